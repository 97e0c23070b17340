/*
 * Reads an address list from a delimited text file or from chosen sheets of a workbook. It first
 * builds a preview that sets counts, blank-line handling and the sheet choice, then loads the list
 * in full into an ImportTarget. Both sources yield Records through a RecordReader, with field 1 as
 * the first column. mapRecord picks each grid column's field from ImportSettings, and GridFiller
 * writes the rows, counts cells holding raw bytes and moves the progress. loadList opens the
 * source before touching the grid and stops at kMaxListRows.
 */
#include "logic/fileio/Import.h"

#include <QLocale>

#include <algorithm>

#include "logic/base/RawBytes.h"
#include "logic/fileio/DelimitedTextReader.h"
#include "logic/fileio/FileKinds.h"
#include "logic/fileio/TextFields.h"
#include "logic/fileio/TextLineReader.h"

namespace fileio {

int ImportSettings::highestColumn() const { return *std::max_element(columns.begin(), columns.end()); }

QList<int> listedSheets(const Workbook &book) {
    QList<int> listed;
    for (int i = 0; i < book.sheets().size(); ++i)
        if (book.sheets()[i].usedRows > 1) listed.append(i);
    return listed;
}

namespace {

// The first records of `preview`'s text file split by `delimiter`, and its counts.
bool readTextRecords(Preview &preview, const QString &path, QChar delimiter) {
    // The counts come from a separate pass over the file; the reader then takes at most
    // kPreviewRecords record texts and does not split them into fields.
    preview.lines = countTextRecords(path, delimiter);
    DelimitedTextReader reader(delimiter, preview.blanks);
    if (!preview.lines.opened || !reader.open(path)) return false;
    preview.count = preview.lines.total(preview.blanks);
    preview.records.clear();
    QString text;
    while (preview.records.size() < kPreviewRecords && reader.nextRecordText(text)) preview.records.append({{}, text});
    preview.encoding = reader.encoding();
    preview.byteOrderMark = reader.byteOrderMark();
    return true;
}

Preview readTextPreview(const QString &path, Notifier &notifier) {
    Preview preview;
    if (!readTextRecords(preview, path, QLatin1Char('|'))) {
        notifier.error(QStringLiteral("주소록"), openFailedText(path));
        return {};
    }
    preview.opened = true;
    // The question comes only when records follow a blank line; choosing to skip rereads the
    // preview, so those records and the larger count appear.
    preview.blanks = askBlankLines(preview.lines, notifier);
    if (preview.blanks == BlankLines::Skip) readTextRecords(preview, path, QLatin1Char('|'));
    return preview;
}

}  // namespace

QString blankLinesQuestion(qint64 lines) {
    return QStringLiteral("빈 줄 뒤에 %1줄이 더 있습니다. 빈 줄을 건너뛰고 모두 불러올까요?").arg(lines);
}

QString leftAfterBlankText(qint64 lines) { return QStringLiteral("빈 줄 뒤에 남은 줄: %1").arg(lines); }

BlankLines askBlankLines(const TextCount &count, Notifier &notifier) {
    if (count.afterBlank > 0 && notifier.question(QString(), blankLinesQuestion(count.afterBlank)))
        return BlankLines::Skip;
    return BlankLines::Stop;
}

void rereadTextPreview(Preview &preview, const QString &path, QChar delimiter) {
    // Only text files depend on the delimiter; a spreadsheet preview stays as it is.
    if (!preview.spreadsheet) preview.opened = readTextRecords(preview, path, delimiter);
}

namespace {

// The sheets to load: sheet 1 unless several sheets hold more than a title row and the user
// ticks some of them. False when the choice was cancelled.
bool chooseSheets(const Workbook &book, SheetChooser &chooser, QList<int> &sheets) {
    sheets = {0};
    if (book.sheets().size() <= 1) return true;
    const QList<int> listed = listedSheets(book);
    // With fewer than two sheets holding data, sheet 1 is loaded without asking.
    if (listed.size() < 2) return true;
    QStringList names;
    for (const int i : listed) names.append(book.sheets()[i].name);
    QList<int> ticked;
    if (!chooser.choose(names, ticked)) return false;
    if (ticked.isEmpty()) return true;
    sheets.clear();
    // Ticked positions index the listed sheets: with sheets 0..3, listed {0, 2, 3} and ticked {1},
    // sheet 2 is loaded.
    for (const int k : ticked) sheets.append(listed[k]);
    return true;
}

std::unique_ptr<Workbook> openForImport(const QString &path, Notifier &notifier, const QString &caption) {
    WorkbookStatus status = WorkbookStatus::Ok;
    auto book = openWorkbook(path, status);
    // A missing reader program gets its own message; any other failure to open gets the
    // open-failed text under the caller's caption.
    if (status == WorkbookStatus::NoReader) notifier.error(QString(), importProgramMissingText(path));
    else if (!book) notifier.error(caption, openFailedText(path));
    return book;
}

}  // namespace

Record sheetRecord(const QStringList &cells, int columnCount) {
    Record record;
    record.raw = QStringLiteral("*");
    // Field 0 stays empty so the first cell becomes field 1; example: columnCount 4 and cells {a}
    // give fields {"", a, "", ""}.
    record.fields.append(QString());
    for (int c = 0; c + 1 < columnCount; ++c) record.fields.append(c < cells.size() ? cells[c] : QString());
    return record;
}

namespace {

Preview readSheetPreview(const QString &path, Notifier &notifier, SheetChooser &chooser) {
    Preview preview;
    preview.spreadsheet = true;
    auto book = openForImport(path, notifier, QStringLiteral("주소록"));
    if (!book || !chooseSheets(*book, chooser, preview.sheets)) return preview;
    preview.opened = true;
    for (const int s : preview.sheets) preview.count += book->sheets()[s].usedRows;
    // One more than the used columns, to allow for the empty field 0, capped at
    // kMaxSheetPreviewColumns.
    preview.columnCount = std::min(book->sheets()[preview.sheets[0]].usedColumns + 1, kMaxSheetPreviewColumns);
    auto rows = book->openRows(preview.sheets[0]);
    QStringList cells;
    // Only the first chosen sheet is previewed, while count sums the used rows of every chosen
    // sheet.
    while (rows && preview.records.size() < std::min<qint64>(preview.count, kPreviewRecords) && rows->nextRow(cells))
        preview.records.append(sheetRecord(cells, preview.columnCount));
    return preview;
}

}  // namespace

Preview readPreview(const QString &path, Notifier &notifier, SheetChooser &sheets) {
    return isSpreadsheetPath(path) ? readSheetPreview(path, notifier, sheets) : readTextPreview(path, notifier);
}

SheetRecordReader::SheetRecordReader(std::unique_ptr<Workbook> book, QList<int> sheets, int columnCount,
                                     bool skipFirstRow)
    : book_(std::move(book)), sheets_(std::move(sheets)), columnCount_(columnCount), skipFirstRow_(skipFirstRow) {}

bool SheetRecordReader::nextRecord(Record &record) {
    QStringList cells;
    while (true) {
        if (!rows_) {
            // Sheets are read in the order chosen; a sheet that cannot be opened is passed over.
            if (next_ >= sheets_.size()) return false;
            rows_ = book_->openRows(sheets_[next_++]);
            if (!rows_) continue;
            // The title row is dropped on each sheet, not only on the first.
            if (skipFirstRow_) rows_->nextRow(cells);
        }
        if (rows_->nextRow(cells)) {
            record = sheetRecord(cells, columnCount_);
            return true;
        }
        error_ = rows_->errorText();
        rows_.reset();
        // An error ends the whole read; a sheet that simply ran out moves on to the next one.
        if (!error_.isEmpty()) return false;
    }
}

QString applyCheckMessage(const ApplyState &s) {
    // Checks run in this order and only the first failure is returned; the text is empty when
    // every check passes.
    if (s.recordCount >= kMaxListRows + 1) return QStringLiteral("한번에 십오만건을 초과하여 사용하실 수 없습니다.");
    if (s.path.isEmpty()) return QStringLiteral("입력할 파일을 선택하십시요");
    if (s.previewEmpty) return QStringLiteral("입력할 자료가 없습니다.");
    if (!s.spreadsheet && !s.delimiterChosen) return QStringLiteral("구분자를 선택하십시요.");
    if (std::all_of(s.columns.begin(), s.columns.end(), [](int c) { return c == 0; }))
        return QStringLiteral("열의 항목을 선택하십시요.");
    // 0 means the list column has no file column mapped; position 1 is the one this message
    // requires.
    if (s.columns[1] == 0) return QStringLiteral("주소1은 필수 항목입니다. 반드시 선택하십시요.");
    return {};
}

QString recordCountText(qint64 count) {
    QLocale locale;
    // Keeps group separators, so 150000 is written with the locale's separator, e.g. "150,000 건"
    // in an English locale.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(count) + QStringLiteral(" 건");
}

QStringList mappingItems(int columns) {
    QStringList items{QStringLiteral("없음")};
    // Item k names file column k, and at most 20 are offered; example: 3 columns give 없음, 1열, 2열,
    // 3열.
    for (int k = 1; k <= std::min(columns, 20); ++k) items.append(QString::number(k) + QStringLiteral("열"));
    return items;
}

void keepOneListPerColumn(std::array<int, 6> &choices, int changed) {
    // Choosing "없음" (0) clears nothing; example: {2, 3, 2, 0, 0, 0} with changed 0 becomes {2, 3,
    // 0, 0, 0, 0}.
    const int k = choices[size_t(changed)];
    if (k <= 0) return;
    for (size_t i = 0; i < choices.size(); ++i)
        if (int(i) != changed && choices[i] == k) choices[i] = 0;
}

rows::AddressRow mapRecord(const Record &record, const ImportSettings &settings) {
    rows::AddressRow row;
    // A spreadsheet record holds previewColumns - 1 cells after field 0; field numbers past what
    // the source gives read as empty.
    const int readable = settings.spreadsheet ? settings.previewColumns - 1 : kMaxTextFields;
    auto fieldAt = [&](int k) { return k <= readable ? record.field(k) : QString(); };
    for (size_t i = 0; i < kMappedGridColumns.size(); ++i) row[kMappedGridColumns[i]] = fieldAt(settings.columns[i]);
    row[rows::kZip] = fieldAt(settings.postcodeColumn);
    row[rows::kDeliveryCode] = fieldAt(settings.deliveryColumn);
    return row;
}

QString rawBytesImportText(int cells) {
    return QStringLiteral("글자로 읽을 수 없는 바이트가 든 칸이 %1개 있습니다.\r그 바이트는 그대로 두었다가 "
                          "텍스트(CP949)로 저장할 때 원래대로 씁니다.")
        .arg(cells);
}

namespace {

// Puts records into the grid from `row` on; false when the row limit stopped it.
class GridFiller {
public:
    GridFiller(const ImportSettings &s, ImportTarget &t, Notifier &n, Progress *p)
        : settings_(s), target_(t), notifier_(n), progress_(p),
          step_(std::max<qint64>(1, s.recordCount / 20)) {}

    bool add(const Record &record, bool mayHoldRawBytes) {
        // The limit is checked before mapping, so the record that hits it is not written.
        if (row_ >= kMaxListRows) {
            notifier_.information(QString(), QStringLiteral("한번에 십오만건을 초과하여 사용하실 수 없습니다."));
            limit_ = true;
            return false;
        }
        const rows::AddressRow row = mapRecord(record, settings_);
        if (mayHoldRawBytes)
            for (int column = rows::kZip; column <= rows::kDeliveryCode; ++column)
                if (rawbytes::contains(row[column])) ++rawByteCells_;
        // Rows are numbered from 1, so the first record goes to row_ + 1.
        target_.setRow(++row_, row);
        ++written_;
        if (progress_ && written_ % step_ == 0) {
            // Each step adds 5%, never going above 100.
            percent_ = std::min(100, percent_ + 5);
            progress_->setPercent(percent_);
        }
        return true;
    }
    int row_ = 0;
    int written_ = 0;
    int rawByteCells_ = 0;
    bool limit_ = false;

private:
    const ImportSettings &settings_;
    ImportTarget &target_;
    Notifier &notifier_;
    Progress *progress_;
    qint64 step_;
    int percent_ = 0;
};

}  // namespace

std::unique_ptr<RecordReader> openRecords(const ImportSettings &settings, Notifier &notifier) {
    if (settings.spreadsheet) {
        auto book = openForImport(settings.path, notifier, QStringLiteral("주소록관리"));
        if (!book) return nullptr;
        auto reader = std::make_unique<SheetRecordReader>(std::move(book), settings.sheets, settings.previewColumns,
                                                          settings.skipFirstLine);
        return reader;
    }
    auto reader = std::make_unique<DelimitedTextReader>(settings.delimiter, settings.blanks);
    if (!reader->open(settings.path)) {
        notifier.error(QStringLiteral("주소록관리"), openFailedText(settings.path));
        return nullptr;
    }
    // Drops one record, which may span several lines when a quoted field holds line breaks.
    if (settings.skipFirstLine) reader->skipLine();
    return reader;
}

LoadResult loadList(const ImportSettings &settings, ImportTarget &target, Notifier &notifier, Progress *progress) {
    LoadResult result;
    // The file is opened before the grid is emptied, so a file that cannot be read loses nothing.
    auto reader = openRecords(settings, notifier);
    if (!reader) return result;
    result.opened = true;
    GridFiller filler(settings, target, notifier, progress);
    if (settings.append) {
        // Appended rows follow the last existing row.
        filler.row_ = target.rowCount();
    } else {
        target.clearRows();
    }
    target.beginLoad();
    Record record;
    while (reader->nextRecord(record))
        if (!filler.add(record, reader->mayHoldRawBytes())) break;
    target.endLoad();
    // After the row limit, the rest is left unread and uncounted.
    if (!filler.limit_) result.leftAfterBlank = reader->recordsLeftAfterBlank();
    // A sheet damaged part-way: the rows read so far stay, and the user is told.
    if (!reader->errorText().isEmpty()) notifier.error(QStringLiteral("주소록관리"), openFailedText(settings.path));
    // The grid ends at the last row written (one empty row when there is none), also when the
    // row limit stopped the load, so that every row read is shown.
    target.setRowCount(std::max(filler.row_, 1));
    result.rowsWritten = filler.written_;
    result.limitReached = filler.limit_;
    result.rawByteCells = filler.rawByteCells_;
    // Progress ends at 100 even when the steps stopped short of it.
    if (progress) progress->setPercent(100);
    if (result.rawByteCells > 0) notifier.information(QStringLiteral("알림"), rawBytesImportText(result.rawByteCells));
    return result;
}

}  // namespace fileio
