/*
 * Writes a workbench grid to a file the user chose: text rows go through TextTableWriter, and
 * sheets go through XlsxTableWriter. A format other than .xlsx is first written as .xlsx in a
 * temporary directory and then turned into the target by an external converter. Both paths ask
 * before replacing an existing file and report failures through the Notifier. The save flows pick
 * the grid from the SaveContext, ask for a path, export, and show a completion text built from the
 * writer's counts.
 */
#include "logic/fileio/Export.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include "logic/fileio/FileKinds.h"
#include "logic/fileio/SpreadsheetConverter.h"

namespace fileio {
namespace {

const char kOverwrite[] = "동일한 파일명이 존재합니다. 파일을 덮어 쓰시겠습니까?";

QString createFailedText(const QString &path) {
    return path + QStringLiteral("파일생성을 실패하였습니다 \r해당파일이 열려있는지 확인하십시오.");
}

// True when the file may be written: it does not exist, or the user agreed to replace it.
bool mayWrite(const QString &path, Notifier &notifier) {
    return !QFileInfo::exists(path) || notifier.question(QString(), QString::fromUtf8(kOverwrite));
}

// Row 0 stands for the title line; hidden columns are left out, and column 0 is kept.
QStringList textLine(const ExportGrid &grid, int row, bool titles) {
    QStringList cells;
    for (int c = 0; c < grid.columnCount(); ++c)
        if (!grid.hidden(c)) cells.append(titles ? grid.title(c) : grid.cell(row, c));
    return cells;
}

// Unlike textLine, starts at column 1 and keeps hidden columns, so the first sheet cell of a row
// is grid column 1.
QStringList sheetLine(const ExportGrid &grid, int row, bool titles) {
    QStringList cells;
    for (int c = 1; c < grid.columnCount(); ++c) cells.append(titles ? grid.title(c) : grid.cell(row, c));
    return cells;
}

// Each call adds 20, capped at 100; the four calls in exportSpreadsheet reach 80.
void step(Progress *progress, int &percent) {
    percent = std::min(100, percent + 20);
    if (progress) progress->setPercent(percent);
}

}  // namespace

QString xlsTooLongText() {
    return QStringLiteral("엑셀(97-2003) 파일에는 65,536줄까지만 저장됩니다.\r엑셀(2007) 파일(*.xlsx)로 저장해 주십시오.");
}

bool addressHeaderFlag(const QString &localIp) {
    for (const char *prefix : {"10.2", "172.20", "172.21", "172.17"})
        if (localIp.startsWith(QLatin1String(prefix))) return false;
    return true;
}

ExportOutcome exportText(const ExportGrid &grid, const QString &path, bool header, Notifier &notifier,
                         TextEncoding encoding) {
    ExportOutcome outcome;
    if (!mayWrite(path, notifier)) return outcome;
    // The old file is replaced only once the new one could be created.
    TextTableWriter writer(encoding, textDelimiterOf(path));
    if (!writer.open(path)) {
        notifier.error(QStringLiteral("주소록"), createFailedText(path));
        return outcome;
    }
    if (header) writer.writeRow(textLine(grid, 0, true));
    // Row 0 is the title line, so data rows run from 1 through rowCount(), empty ones included.
    for (int row = 1; row <= grid.rowCount(); ++row) writer.writeRow(textLine(grid, row, false));
    // Success is taken from close(); the writer's counts are kept even when it fails.
    outcome.done = writer.close();
    outcome.text = writer.stats();
    if (!outcome.done) notifier.error(QStringLiteral("주소록"), createFailedText(path));
    return outcome;
}

int lastDataRow(const ExportGrid &grid) {
    // Scans from the bottom and ignores column 0; example: with rows 1..5, where only row 5 has
    // nothing outside column 0, the result is 4.
    for (int row = grid.rowCount(); row >= 1; --row)
        for (int c = 1; c < grid.columnCount(); ++c)
            if (!grid.cell(row, c).isEmpty()) return row;
    return 0;
}

namespace {

bool writeXlsx(const ExportGrid &grid, const QString &path, int lastRow, TextWriteStats &stats) {
    XlsxTableWriter writer;
    if (!writer.open(path)) return false;
    writer.writeRow(sheetLine(grid, 0, true));
    for (int row = 1; row <= lastRow; ++row) writer.writeRow(sheetLine(grid, row, false));
    stats = writer.stats();
    return writer.close();
}

}  // namespace

ExportOutcome exportSpreadsheet(const ExportGrid &grid, const QString &path, const QString &converter,
                                Notifier &notifier, Progress *progress) {
    ExportOutcome outcome;
    int percent = 0;
    const int lastRow = lastDataRow(grid);
    const SheetFormat format = sheetFormatOf(path);
    const bool viaConverter = format != SheetFormat::Xlsx;
    // Formats with no converter are refused before anything is asked or written.
    if ((format == SheetFormat::Xls && converter.isEmpty()) || format == SheetFormat::Nxl || format == SheetFormat::Cell) {
        notifier.error(QString(), exportProgramMissingText(path));
        return outcome;
    }
    // An .xls sheet ends at row 65,536; a longer list would lose its last rows there.
    if (format != SheetFormat::Xlsx && lastRow + 1 > kMaxXlsRows) {
        notifier.error(QString(), xlsTooLongText());
        return outcome;
    }
    // The progress shows from here on: the overwrite question comes first.
    if (!mayWrite(path, notifier)) return outcome;
    step(progress, percent);
    // QTemporaryDir removes itself and the intermediate .xlsx when it goes out of scope; for .xlsx
    // output it is created but not used.
    QTemporaryDir work;
    const QString xlsxPath = viaConverter ? work.filePath(QStringLiteral("list.xlsx")) : path;
    // A temporary directory that could not be made counts as a failed write; a direct .xlsx write
    // does not need it.
    bool written = (!viaConverter || work.isValid()) && writeXlsx(grid, xlsxPath, lastRow, outcome.text);
    step(progress, percent);
    QString error;
    if (written && viaConverter) written = convertWorkbook(converter, xlsxPath, path, QStringLiteral("xls"), error);
    step(progress, percent);
    if (!written) {
        notifier.error(QStringLiteral("주소록"), createFailedText(path));
        return outcome;
    }
    step(progress, percent);
    outcome.done = true;
    return outcome;
}

QString saveDefaultName() { return QStringLiteral("Noname1"); }

QString saveFilter() {
    return QStringLiteral(
        "텍스트 파일(*.txt)|*.txt|엑셀(97-2003) 파일(*.xls)|*.xls|엑셀(2007) 파일(*.xlsx)|*.xlsx|"
        "넥셀(2003-2007) 파일(*.nxl)|*.nxl|한셀(2010) 파일(*.cell)|*.cell");
}

// Example: 3 unmappable cells and no other counts give the base, a blank line and one note;
// several notes are separated by \r.
QString completionText(const QString &base, const TextWriteStats &stats) {
    QStringList notes;
    if (stats.unmappableCells > 0)
        notes << QStringLiteral("CP949로 쓸 수 없는 문자가 든 칸 %1개는 그 문자를 &#번호; 형태로 저장했습니다.")
                     .arg(stats.unmappableCells);
    if (stats.rawByteCells > 0)
        notes << QStringLiteral("글자로 읽을 수 없었던 바이트가 든 칸 %1개는 그 바이트를 &#번호; 형태로 저장했습니다.")
                     .arg(stats.rawByteCells);
    if (stats.delimiterCells > 0)
        notes << QStringLiteral("구분자 \"|\"가 든 칸이 %1개 있어 그 줄은 다른 줄보다 열이 많습니다.").arg(stats.delimiterCells);
    return notes.isEmpty() ? base : base + QStringLiteral("\r\r") + notes.join(QLatin1Char('\r'));
}

namespace {

ExportOutcome exportTo(const ExportGrid &grid, const QString &path, bool header, const SaveContext &context,
                       Notifier &notifier, Progress *progress) {
    // Text exports use exportText's default encoding.
    if (isSpreadsheetPath(path)) return exportSpreadsheet(grid, path, context.converter, notifier, progress);
    return exportText(grid, path, header, notifier);
}

// The grid counts as empty when it has no rows, or when row 1 has nothing but spaces in column 0.
bool emptyGrid(const ExportGrid &grid) { return grid.rowCount() < 1 || grid.cell(1, 0).trimmed().isEmpty(); }

}  // namespace

bool runSaveFile(const SaveContext &context, SaveFileChooser &chooser, Notifier &notifier, Progress *progress) {
    while (true) {
        // Both the mode text and its matching source are needed; any other pairing is an error.
        const bool addressMode = context.gridMode == QStringLiteral("주소") && context.addresses;
        if (!addressMode && !(context.gridMode == QStringLiteral("오류") && context.failures)) {
            notifier.error(QString(), QStringLiteral("변환 작업 처리구분 오류입니다."));
            return false;
        }
        std::unique_ptr<ExportGrid> chosen;
        if (addressMode) chosen = std::make_unique<AddressExportGrid>(*context.addresses);
        else chosen = std::make_unique<FailureExportGrid>(*context.failures);
        const ExportGrid &grid = *chosen;
        if (emptyGrid(grid)) {
            notifier.information(QStringLiteral("알림"), QStringLiteral("저장할 자료가 없습니다."));
            return false;
        }
        const QString path = chooser.choose();
        if (path.isEmpty()) return false;
        const bool header = addressMode ? addressHeaderFlag(context.localIp) : true;
        const ExportOutcome outcome = exportTo(grid, path, header, context, notifier, progress);
        if (outcome.done) {
            notifier.information(QStringLiteral("알림"), completionText(QStringLiteral("저장이 완료되었습니다."), outcome.text));
            return true;
        }
        // Another pass, with the dialog shown again, happens only for an address list aimed at a
        // spreadsheet; a failed text save or failure-list save ends here.
        if (!addressMode || !isSpreadsheetPath(path)) return false;
    }
}

bool runSaveOnClose(const SaveContext &context, SaveFileChooser &chooser, Notifier &notifier, Progress *progress) {
    // Without an address source, nothing is asked or shown.
    if (!context.addresses) return false;
    const AddressExportGrid grid(*context.addresses);
    if (emptyGrid(grid)) {
        notifier.information(QString(), QStringLiteral("\r작업할 데이타가 없습니다."));
        return false;
    }
    const QString path = chooser.choose();
    if (path.isEmpty()) return false;
    // The address header rule applies, since only the address list is saved here.
    const ExportOutcome outcome = exportTo(grid, path, addressHeaderFlag(context.localIp), context, notifier, progress);
    if (outcome.done) notifier.information(QString(), completionText(QStringLiteral("저장완료"), outcome.text));
    return outcome.done;
}

}  // namespace fileio
