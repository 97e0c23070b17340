// What a bulk run is given, what it counts, and where it writes: the set-up window fills a
// BulkJob, the run fills BulkCounters, and both result files are named from the input's name.
#pragma once

#include <QChar>
#include <QString>
#include <array>

#include "logic/rows/AddressRow.h"

namespace bulk {

// A record holds at most this many fields, text and spreadsheet alike (a wider worksheet row is
// cut).
inline constexpr int kMaxRecordFields = 20;

enum class SourceKind { Text, Spreadsheet };

// Spreadsheet when the last four characters, lower-cased, are ".xls", ".nxl", "cell" or "xlsx".
SourceKind sourceKindOf(const QString &path);

// The six items of a record: the address row's columns 원본우편번호 to 전화2 (logic/rows) in their
// order, item k being column k + rows::kOrigZip. A job gives the field that feeds each (0 = none,
// k = field k).
enum Item {
    OrigZip = rows::kOrigZip - rows::kOrigZip,
    Addr1 = rows::kAddr1 - rows::kOrigZip,
    Addr2 = rows::kAddr2 - rows::kOrigZip,
    Receiver = rows::kRecipient - rows::kOrigZip,
    Phone1 = rows::kPhone1 - rows::kOrigZip,
    Phone2 = rows::kPhone2 - rows::kOrigZip,
    ItemCount
};

struct BulkJob {
    QString sourcePath;
    SourceKind kind = SourceKind::Text;
    QString saveFolder;
    QChar delimiter = QLatin1Char('|');
    std::array<int, ItemCount> columns{};
    bool skipFirstLine = false;
    bool skipBlankLines = false;  // text: blank lines are passed over instead of ending the file
    qint64 totalCount = 0;  // records counted when the file was loaded, heading included
    int threads = 0;        // resolving threads; 0 = one per core
};

struct BulkCounters {
    qint64 processed = 0, succeeded = 0, failed = 0;  // processed = succeeded + failed
    qint64 blankLines = 0;  // blank lines of a stream, each answered, none of them processed
    std::array<qint64, 9> typeCount{};  // [1]..[8]
};

// `folder` followed by "/" unless it already ends with "/" or "\".
QString folderWithSeparator(const QString &folder);
// The input's file name without its folder, every occurrence of its extension (from the last
// ".", compared without regard to case) removed: "a.TXT.txt" gives "a".
QString resultBaseName(const QString &sourcePath);

struct ResultPaths {
    QString success, failure;
};
// Text runs keep the input's extension ("list_성공.csv"); spreadsheet runs write ".txt".
ResultPaths resultPaths(const BulkJob &job);

}  // namespace bulk
