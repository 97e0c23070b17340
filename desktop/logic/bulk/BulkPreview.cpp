/*
 * Loads the first records of a bulk input for the set-up window's preview, together with the
 * record count, and splits preview lines into fields with column widths. Text files are counted,
 * the user may be asked about blank lines, and then the delimited reader reads them. Spreadsheets
 * are opened as workbooks, and only the first sheet is read. A failure shows its message through
 * the notifier, and reloading with another delimiter keeps the earlier blank-line choice.
 */
#include "logic/bulk/BulkPreview.h"

#include <algorithm>

#include "logic/base/Cp949.h"
#include "logic/fileio/FileKinds.h"
#include "logic/fileio/Import.h"
#include "logic/fileio/TextCount.h"
#include "logic/fileio/TextFields.h"
#include "logic/fileio/Workbook.h"

namespace bulk {
namespace {

constexpr int kPixelsPerByte = 12;
constexpr int kMaxFieldWidth = 300;

void step(fileio::Progress *progress, int percent) {
    if (progress) progress->setPercent(percent);
}

// Count and first records of the text file `path` split by `delimiter` with `preview.blanks`;
// false with the message shown when it cannot be read or is too long.
bool readTextRecords(BulkPreview &preview, const QString &path, QChar delimiter, Notifier &notifier,
                     fileio::Progress *progress, bool ask) {
    const fileio::TextCount lines = fileio::countTextRecords(path, delimiter);
    // The blank-line question is asked only on the first load, and only when the file could be
    // counted; a reload passes the earlier answer in preview.blanks.
    if (lines.opened && ask) preview.blanks = fileio::askBlankLines(lines, notifier);
    fileio::DelimitedTextReader reader(delimiter, preview.blanks);
    // Counting and reading open the file separately, and a failure of either gives the same
    // open-failure message.
    if (!lines.opened || !reader.open(path)) {
        notifier.error(kOpenFailedCaption, fileio::openFailedText(path));
        return false;
    }
    // The limit applies to the count under the chosen blank-line handling, so the answer above can
    // decide whether the file is accepted.
    if (lines.total(preview.blanks) > kMaxTextLines) {
        notifier.error(QString(), kTextLimitText);
        return false;
    }
    preview.fileName = FileNameAction::Set;
    preview.byDelimiter = lines.byDelimiter;
    preview.records.clear();
    QString text;
    // At most kPreviewRows records are read, however long the file is, and progress rises with
    // each one.
    while (preview.records.size() < kPreviewRows && reader.nextRecordText(text)) {
        preview.records.append({{}, text});
        step(progress, int(preview.records.size()) * 100 / kPreviewRows);
    }
    // The count covers the whole file, not only the records shown.
    preview.count = lines.total(preview.blanks);
    return true;
}

BulkPreview loadTextPreview(const QString &path, Notifier &notifier, fileio::Progress *progress) {
    BulkPreview preview;
    // On failure the partly filled preview is replaced by an empty one.
    if (!readTextRecords(preview, path, QLatin1Char('|'), notifier, progress, true)) return BulkPreview{};
    return preview;
}

fileio::Record sheetRecord(const QStringList &cells, int fields) {
    fileio::Record record;
    // Sheet records carry "*" as raw text and an empty field 0, so field k is column k, matching a
    // job's one-based field numbers where 0 means none.
    record.raw = QStringLiteral("*");
    record.fields.append(QString());
    // Missing cells become empty fields, so every record has exactly fields + 1 entries.
    for (int c = 0; c < fields; ++c) record.fields.append(cells.value(c));
    return record;
}

BulkPreview loadSheetPreview(const QString &path, Notifier &notifier, fileio::Progress *progress) {
    BulkPreview preview;
    preview.spreadsheet = true;
    preview.fileName = FileNameAction::Set;
    step(progress, 10);
    fileio::WorkbookStatus status = fileio::WorkbookStatus::Ok;
    const auto book = fileio::openWorkbook(path, status);
    if (status == fileio::WorkbookStatus::NoReader) {
        notifier.error(QString(), fileio::importProgramMissingText(path));
        return preview;
    }
    if (!book || book->sheets().isEmpty()) {
        notifier.error(kOpenFailedCaption, fileio::openFailedText(path));
        return preview;
    }
    const fileio::SheetInfo &sheet = book->sheets().first();
    // An oversized sheet also clears the file name, whereas the other failures leave it set.
    if (sheet.usedRows > kMaxSheetRows) {
        notifier.error(QString(), kSheetLimitText);
        preview.fileName = FileNameAction::Clear;
        return preview;
    }
    preview.listColumns = std::min(sheet.usedColumns, kMaxRecordFields);
    preview.columnsIgnored = sheet.usedColumns > kMaxRecordFields;
    const auto rows = book->openRows(0);
    QStringList cells;
    // Reads no more rows than the sheet uses or the preview allows, whichever is smaller; a sheet
    // with 3 used rows yields at most 3 records.
    while (rows && preview.records.size() < std::min<qint64>(sheet.usedRows, kPreviewRows) && rows->nextRow(cells)) {
        preview.records.append(sheetRecord(cells, preview.listColumns));
        // Opening the workbook takes the first 10 percent of progress and the rows take the
        // remaining 90.
        step(progress, 10 + int(preview.records.size()) * 90 / kPreviewRows);
    }
    preview.count = sheet.usedRows;
    return preview;
}

// A field of 5 CP949 bytes gets 60 pixels, and one of 25 bytes or more reaches the 300 cap.
int fieldWidth(const QString &field) {
    // An empty field keeps one byte's width so that its column title stays visible.
    return std::min(kMaxFieldWidth, kPixelsPerByte * std::max(1, int(cp949::byteLength(field))));
}

}  // namespace

BulkPreview loadBulkPreview(const QString &path, Notifier &notifier, fileio::Progress *progress) {
    return fileio::isSpreadsheetPath(path) ? loadSheetPreview(path, notifier, progress)
                                           : loadTextPreview(path, notifier, progress);
}

void reloadTextPreview(BulkPreview &preview, const QString &path, QChar delimiter, Notifier &notifier) {
    // Spreadsheets are not split by a delimiter, so their preview stays as it was loaded.
    if (preview.spreadsheet) return;
    BulkPreview again;
    again.blanks = preview.blanks;
    if (!readTextRecords(again, path, delimiter, notifier, nullptr, false)) again = BulkPreview{};
    preview = again;
}

SplitPreview splitPreviewRows(const QStringList &rawLines, QChar delimiter, QList<int> widths) {
    SplitPreview split;
    // Slot 0 stands for "no field", so kMaxRecordFields + 1 slots let field numbers index widths
    // directly; widths passed in are kept as starting values.
    widths.resize(kMaxRecordFields + 1, 0);
    for (qsizetype r = 0; r < rawLines.size(); ++r) {
        const fileio::Record record = fileio::splitPreview(rawLines[r], delimiter);
        const QStringList fields = record.fields.mid(1);
        const bool lastDelimited = rawLines[r].count(delimiter) >= fields.size();  // rest dropped
        for (qsizetype c = 0; c < fields.size(); ++c) {
            const int width = fieldWidth(fields[c]);
            const bool delimited = c + 1 < fields.size() || lastDelimited;
            int &column = widths[c + 1];
            // The first row sets every column it delimits, even below the given width: a starting
            // width of 100 with "ab" in field 1 becomes 24. Later rows, and an undelimited last
            // field, only widen a column.
            if ((r == 0 && delimited) || column < width) column = width;
        }
        split.rows.append(fields);
        // This is overwritten on each row, so it ends as the field count of the last line.
        split.lastRowFields = int(fields.size());
    }
    split.widths = widths;
    return split;
}

}  // namespace bulk
