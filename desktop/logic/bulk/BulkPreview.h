// What the bulk set-up window shows of a chosen file: its record count (up to the first blank
// line, or all of them when blank lines are passed over; worksheet 1's used rows), its first
// five records, the limits and their messages, the preview's split by a delimiter and the
// column lists.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "logic/base/Notifier.h"
#include "logic/bulk/BulkJob.h"
#include "logic/fileio/DelimitedTextReader.h"
#include "logic/fileio/Progress.h"
#include "logic/fileio/Record.h"

namespace bulk {

inline constexpr qint64 kMaxTextLines = 10000001;
inline constexpr qint64 kMaxSheetRows = 1000001;
inline constexpr int kPreviewRows = 5;

inline const QString kTextLimitText = QStringLiteral("텍스트파일은 최대 1,000만건 까지 가능합니다.");
inline const QString kSheetLimitText = QStringLiteral("엑셀 프로그램은 최대 100만건 까지 가능합니다.");
inline const QString kOpenFailedCaption = QStringLiteral("주소록");
// Shown under the preview of a worksheet wider than a record.
inline const QString kColumnsIgnoredText = QStringLiteral("※ 21열부터는 처리하지 않습니다 (최대 20열).");

// What the file-name box shows after a load.
enum class FileNameAction { Keep, Set, Clear };

struct BulkPreview {
    bool spreadsheet = false;
    qint64 count = 0;               // 0 after any failure
    FileNameAction fileName = FileNameAction::Keep;
    QList<fileio::Record> records;  // text: the raw line; worksheet: "*" and fields 1..listColumns
    int listColumns = 0;            // worksheet: the lists offer "1열".."N열"
    bool columnsIgnored = false;    // worksheet wider than a record: columns past 20 are not read
    // Text: whether blank lines are passed over (the user's answer), and whether the records
    // depend on the delimiter (quoted fields): then they are read again when it changes.
    fileio::BlankLines blanks = fileio::BlankLines::Stop;
    bool byDelimiter = false;
};

// Loads the count and the preview of `path` (a spreadsheet by its name, else text, split into
// records by "|"); messages go to `notifier`, the bar of `progress` steps while it loads. When
// records follow a blank line of a text file, the user is asked whether to pass blank lines
// over (fileio::askBlankLines).
BulkPreview loadBulkPreview(const QString &path, Notifier &notifier, fileio::Progress *progress = nullptr);

// The text preview of `path` read again with records split by `delimiter`, keeping the
// blank-line choice of `preview`; for `preview.byDelimiter` files when the delimiter changes.
void reloadTextPreview(BulkPreview &preview, const QString &path, QChar delimiter, Notifier &notifier);

// A text preview split by a delimiter: fields trimmed except the untrimmed rest after the last
// delimiter, at most 20 per row.
struct SplitPreview {
    QList<QStringList> rows;  // per preview row fields 1..n (index 0 is field 1)
    QList<int> widths;        // widths of grid columns 0..kMaxRecordFields (index 0 unused)
    int lastRowFields = 0;    // the lists and the grid's column count follow the last row
};

// `widths` are the grid's current column widths (index = grid column). A column narrower than
// 12 px per CP949 byte of a field is widened to that, at most 300; in row 1 every delimited
// field sets its column's width to that value.
SplitPreview splitPreviewRows(const QStringList &rawLines, QChar delimiter, QList<int> widths);

}  // namespace bulk
