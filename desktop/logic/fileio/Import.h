// File import into the address list: the settings the import dialog collects, the preview and
// record count of a chosen file, the Apply checks and the load through the column mapping.
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <memory>

#include "logic/base/Notifier.h"
#include "logic/fileio/DelimitedTextReader.h"
#include "logic/fileio/Progress.h"
#include "logic/fileio/Record.h"
#include "logic/fileio/TextCount.h"
#include "logic/fileio/Workbook.h"
#include "logic/rows/AddressRow.h"

namespace fileio {

// One list holds at most this many rows.
inline constexpr int kMaxListRows = 150000;
inline constexpr int kPreviewRecords = 5;
// A spreadsheet preview shows column 0 and at most 15 sheet columns.
inline constexpr int kMaxSheetPreviewColumns = 16;

// The grid columns the six mapping lists feed, in list order.
inline constexpr std::array<int, 6> kMappedGridColumns{rows::kOrigZip, rows::kAddr1,  rows::kAddr2,
                                                       rows::kRecipient, rows::kPhone1, rows::kPhone2};

struct ImportSettings {
    QString path;
    bool spreadsheet = false;
    QChar delimiter = QLatin1Char('|');
    std::array<int, 6> columns{};  // 0 "없음", else the 1-based file column
    bool skipFirstLine = false;
    bool append = false;           // "파일추가"
    qint64 recordCount = 0;
    QList<int> sheets;             // chosen worksheets, 0-based, in list order
    int previewColumns = 0;        // spreadsheet: used columns + 1, at most 16
    BlankLines blanks = BlankLines::Stop;  // text: the first blank line ends the file, or is passed over
    // The program's own list (OwnHeading.h): the file columns of 우편번호 and 집배코드, 0 none.
    int postcodeColumn = 0;
    int deliveryColumn = 0;

    int highestColumn() const;
};

// The workbench's address grid as the loader fills it.
class ImportTarget {
public:
    virtual ~ImportTarget() = default;
    virtual int rowCount() const = 0;       // data rows now (the grid's row count - 1)
    virtual bool hasAddress1() const = 0;   // some row has a non-empty 주소1
    virtual void clearFailures() = 0;       // empties the failure grid and sets address mode
    virtual void clearRows() = 0;           // empties every data cell; the row count stays
    // Writes row `row` (1-based; at most rowCount() + 1, which adds the row): columns 1..8 of
    // `cells` (1 and 8 are empty unless the file is the program's own list), column 0 the row
    // number.
    virtual void setRow(int row, const rows::AddressRow &cells) = 0;
    virtual void setRowCount(int rows) = 0;
    // Around a load: the grid may stop repainting in between.
    virtual void beginLoad() {}
    virtual void endLoad() {}
};

// The sheet choice of a workbook with several listed sheets: indices into `names` of the ticked
// names; false when cancelled.
class SheetChooser {
public:
    virtual ~SheetChooser() = default;
    virtual bool choose(const QStringList &names, QList<int> &chosen) = 0;
};

// What the dialog shows after a file was opened. Text records hold the raw record only (the
// dialog splits them by the delimiter chosen); sheet records hold the cells.
struct Preview {
    bool opened = false;
    bool spreadsheet = false;
    qint64 count = 0;        // records to load (text: as `blanks` says)
    QList<Record> records;   // at most five
    int columnCount = 0;     // spreadsheet: used columns + 1, at most 16
    QList<int> sheets;
    // Text files: the encoding found, the records before and after the first blank line, and
    // whether blank lines are passed over.
    TextEncoding encoding = TextEncoding::Cp949;
    bool byteOrderMark = false;
    TextCount lines;
    BlankLines blanks = BlankLines::Stop;
};

// Reads the preview and record count of `path` (spreadsheet or text by its name); failures are
// reported through `notifier` and leave `opened` false and the count 0. A text file is split
// into records by "|"; when records follow a blank line the user is asked (askBlankLines).
Preview readPreview(const QString &path, Notifier &notifier, SheetChooser &sheets);

// A text preview read again with records split by `delimiter` (a quoted field may hold line
// breaks, so the records may differ), keeping the blank-line choice; for
// `preview.lines.byDelimiter` files when the delimiter changes.
void rereadTextPreview(Preview &preview, const QString &path, QChar delimiter);

// "빈 줄 뒤에 N줄이 더 있습니다. 빈 줄을 건너뛰고 모두 불러올까요?" when records follow the first
// blank line: Skip when the user answers yes; Stop otherwise (the first blank line ends the file).
BlankLines askBlankLines(const TextCount &count, Notifier &notifier);
QString blankLinesQuestion(qint64 lines);
// "빈 줄 뒤에 남은 줄: N": what the terminal program says of the records a blank line left out.
QString leftAfterBlankText(qint64 lines);

// The names of the sheets offered for choice: sheets whose used range has more than one row.
QList<int> listedSheets(const Workbook &book);

// Input of the Apply checks of the import dialog.
struct ApplyState {
    qint64 recordCount = 0;
    QString path;
    bool previewEmpty = true;
    bool spreadsheet = false;
    bool delimiterChosen = false;
    std::array<int, 6> columns{};
};

// The message of the first failing Apply check, empty when all pass.
QString applyCheckMessage(const ApplyState &state);

// "12,345" with the locale's thousands separator, followed by " 건".
QString recordCountText(qint64 count);

// Items of a mapping list: "없음", then "1열".."N열".
QStringList mappingItems(int columns);

// The delimiter choices of the import and bulk dialogs, in item order, and their captions.
inline constexpr std::array<char, 5> kDelimiters{'|', ';', ':', ',', '\t'};
inline constexpr std::array<const char *, 5> kDelimiterItems{"세로바(|)", "세미콜론(;)", "콜론(:)", "콤마(,)", "탭"};
// The captions of the six mapping lists, in list order.
inline constexpr std::array<const char *, 6> kListCaptions{"우편번호", "주소1", "주소2", "수취인", "전화번호1",
                                                           "전화번호2(휴대폰)"};

// A file column feeds at most one item: choosing column k in list `changed` puts every other
// list showing k back to 0 ("없음").
void keepOneListPerColumn(std::array<int, 6> &choices, int changed);

struct LoadResult {
    bool opened = false;
    int rowsWritten = 0;       // rows of the file put into the grid
    bool limitReached = false;
    int rawByteCells = 0;      // cells holding a byte that stands for no character (RawBytes.h)
    qint64 leftAfterBlank = 0;  // records after the blank line that ended the file, not loaded
};

// Loads the file into `target` as the settings say (after Apply). Text fields are trimmed,
// sheet cells kept as they are. Stops with the 150,000-row message when the grid is full.
// Cells holding kept bytes are counted and the count shown (rawBytesImportText).
LoadResult loadList(const ImportSettings &settings, ImportTarget &target, Notifier &notifier,
                    Progress *progress = nullptr);

// Records of the chosen sheets in order: fields 1..(columnCount - 1) of every row, the first
// row of each sheet dropped when `skipFirstRow`.
class SheetRecordReader : public RecordReader {
public:
    SheetRecordReader(std::unique_ptr<Workbook> book, QList<int> sheets, int columnCount, bool skipFirstRow);
    bool nextRecord(Record &record) override;
    QString errorText() const override { return error_; }

private:
    std::unique_ptr<Workbook> book_;
    QList<int> sheets_;
    int columnCount_;
    bool skipFirstRow_;
    qsizetype next_ = 0;
    std::unique_ptr<SheetRows> rows_;
    QString error_;
};

// "글자로 읽을 수 없는 바이트가 든 칸이 N개 있습니다. …": the bytes are kept and written back to
// CP949 text as they were.
QString rawBytesImportText(int cells);

// A worksheet row as a record: raw "*", fields 1..(columnCount - 1).
Record sheetRecord(const QStringList &cells, int columnCount);

// The records `settings` name, positioned after a skipped first line; null (with the message
// shown) when the file cannot be read.
std::unique_ptr<RecordReader> openRecords(const ImportSettings &settings, Notifier &notifier);

// Record of `settings`' file mapped to an address row.
rows::AddressRow mapRecord(const Record &record, const ImportSettings &settings);

}  // namespace fileio
