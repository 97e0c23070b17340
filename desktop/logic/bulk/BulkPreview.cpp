#include "logic/bulk/BulkPreview.h"

#include <algorithm>

#include "logic/base/Cp949.h"
#include "logic/fileio/FileKinds.h"
#include "logic/fileio/TextFields.h"
#include "logic/fileio/TextLineReader.h"
#include "logic/fileio/Workbook.h"

namespace bulk {
namespace {

constexpr int kPixelsPerByte = 12;
constexpr int kMaxFieldWidth = 300;

void step(fileio::Progress *progress, int percent) {
    if (progress) progress->setPercent(percent);
}

BulkPreview loadTextPreview(const QString &path, Notifier &notifier, fileio::Progress *progress) {
    BulkPreview preview;
    const qint64 lines = fileio::countTextLines(path);
    fileio::TextLineReader reader;
    if (lines < 0 || !reader.open(path)) {
        notifier.error(kOpenFailedCaption, fileio::openFailedText(path));
        return preview;
    }
    if (lines > kMaxTextLines) {
        notifier.error(QString(), kTextLimitText);
        return preview;
    }
    preview.fileName = FileNameAction::Set;
    QString line;
    while (preview.records.size() < kPreviewRows && reader.nextLine(line)) {
        preview.records.append({{}, line});
        step(progress, int(preview.records.size()) * 100 / kPreviewRows);
    }
    preview.count = lines;
    return preview;
}

fileio::Record sheetRecord(const QStringList &cells, int fields) {
    fileio::Record record;
    record.raw = QStringLiteral("*");
    record.fields.append(QString());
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
    if (sheet.usedRows > kMaxSheetRows) {
        notifier.error(QString(), kSheetLimitText);
        preview.fileName = FileNameAction::Clear;
        return preview;
    }
    preview.listColumns = std::min(sheet.usedColumns, kMaxRecordFields);
    preview.columnsIgnored = sheet.usedColumns > kMaxRecordFields;
    const auto rows = book->openRows(0);
    QStringList cells;
    while (rows && preview.records.size() < std::min<qint64>(sheet.usedRows, kPreviewRows) && rows->nextRow(cells)) {
        preview.records.append(sheetRecord(cells, preview.listColumns));
        step(progress, 10 + int(preview.records.size()) * 90 / kPreviewRows);
    }
    preview.count = sheet.usedRows;
    return preview;
}

int fieldWidth(const QString &field) {
    // An empty field keeps one byte's width so that its column title stays visible.
    return std::min(kMaxFieldWidth, kPixelsPerByte * std::max(1, int(cp949::byteLength(field))));
}

}  // namespace

BulkPreview loadBulkPreview(const QString &path, Notifier &notifier, fileio::Progress *progress) {
    return fileio::isSpreadsheetPath(path) ? loadSheetPreview(path, notifier, progress)
                                           : loadTextPreview(path, notifier, progress);
}

SplitPreview splitPreviewRows(const QStringList &rawLines, QChar delimiter, QList<int> widths) {
    SplitPreview split;
    widths.resize(kMaxRecordFields + 1, 0);
    for (qsizetype r = 0; r < rawLines.size(); ++r) {
        const fileio::Record record = fileio::splitPreview(rawLines[r], delimiter);
        const QStringList fields = record.fields.mid(1);
        const bool lastDelimited = rawLines[r].count(delimiter) >= fields.size();  // rest dropped
        for (qsizetype c = 0; c < fields.size(); ++c) {
            const int width = fieldWidth(fields[c]);
            const bool delimited = c + 1 < fields.size() || lastDelimited;
            int &column = widths[c + 1];
            if ((r == 0 && delimited) || column < width) column = width;
        }
        split.rows.append(fields);
        split.lastRowFields = int(fields.size());
    }
    split.widths = widths;
    return split;
}

}  // namespace bulk
