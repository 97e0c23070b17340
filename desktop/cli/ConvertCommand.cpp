// dorvanta-cli convert: an address list read as the workbench imports it (text or spreadsheet,
// column mapping) and written as the workbench saves it (text, .xlsx, .xls).
#include <QFileInfo>

#include <algorithm>

#include "CommandLine.h"
#include "Commands.h"
#include "Terminal.h"
#include "logic/base/Notifier.h"
#include "logic/fileio/Export.h"
#include "logic/fileio/FileKinds.h"
#include "logic/fileio/Import.h"
#include "logic/fileio/OwnHeading.h"
#include "logic/fileio/SpreadsheetConverter.h"

namespace cli {
namespace {

struct ConvertOptions {
    fileio::ImportSettings settings;
    QList<int> columns{1, 2, 3, 4, 5, 6};
    QList<int> sheets{1};
    bool utf8 = false;
    bool force = false;
    bool noHeader = false;
    bool skipBlank = false;  // --skip-blank: blank lines are passed over instead of ending the list
};

// The list in memory, filled by the import and read by the export.
class ListTable : public rows::RowSource, public fileio::ImportTarget {
public:
    QList<rows::AddressRow> rows;
    int rowCount() const override { return int(rows.size()); }
    QString cell(int row, int column) const override { return rows[row - 1][column]; }
    bool hasAddress1() const override { return false; }
    void clearFailures() override {}
    void clearRows() override { rows.clear(); }
    void setRow(int row, const rows::AddressRow &cells) override {
        if (rows.size() < row) rows.resize(row);
        rows[row - 1] = cells;
    }
    void setRowCount(int count) override { rows.resize(count); }
};

bool parseIntList(const QString &text, QList<int> &out) {
    out.clear();
    for (const QString &piece : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int value = piece.trimmed().toInt(&ok);
        if (!ok || value < 0) return false;
        out.append(value);
    }
    return true;
}

// "tab", else the first character of `text`, "|" when it is empty.
bool parseAnyDelimiter(const QString &text, QChar &delimiter) {
    delimiter = text == QStringLiteral("tab") ? QChar(QLatin1Char('\t')) : (text.isEmpty() ? QChar(QLatin1Char('|')) : text[0]);
    return true;
}

// Reads the options into `o`; false after the usage error.
bool readOptions(const QStringList &args, ConvertOptions &o, CommandLine &line) {
    line.flag("--skip-first", o.settings.skipFirstLine)
        .flag("--utf8", o.utf8)
        .flag("--force", o.force)
        .flag("--skip-blank", o.skipBlank)
        .flag("--no-header", o.noHeader)
        .value("--delimiter", "구분자", [&](const QString &v) { return parseAnyDelimiter(v, o.settings.delimiter); }, "")
        .value("--columns", "열 번호",
               [&](const QString &v) { return parseIntList(v, o.columns) && o.columns.size() == 6; },
               "--columns 에는 쉼표로 나눈 여섯 개의 열 번호(0 은 없음)를 적어 주세요.")
        .value("--sheets", "시트 번호", [&](const QString &v) { return parseIntList(v, o.sheets) && !o.sheets.contains(0); },
               "--sheets 에는 쉼표로 나눈 시트 번호(1부터)를 적어 주세요.");
    if (!line.parse(args)) return false;
    if (o.skipBlank) o.settings.blanks = fileio::BlankLines::Skip;
    if (line.words().size() != 2) {
        line.usageError(QStringLiteral("입력 파일과 출력 파일을 적어 주세요."));
        return false;
    }
    o.settings.path = line.words()[0];
    for (int i = 0; i < 6; ++i) o.settings.columns[size_t(i)] = o.columns[i];
    for (const int s : std::as_const(o.sheets)) o.settings.sheets.append(s - 1);
    return true;
}

// The output kinds the export writes, told by the name: "|" text, .xlsx, .xls.
bool writableOutput(const QString &path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("txt") || suffix == QStringLiteral("xlsx") || suffix == QStringLiteral("xls");
}

// Sheet count and column count of a spreadsheet input, as the import dialog finds them.
bool prepareSheets(fileio::ImportSettings &s, Notifier &notifier) {
    fileio::WorkbookStatus status{};
    auto book = fileio::openWorkbook(s.path, status);
    if (!book) {
        notifier.error(QString(), status == fileio::WorkbookStatus::NoReader ? fileio::importProgramMissingText(s.path)
                                                                             : fileio::openFailedText(s.path));
        return false;
    }
    for (const int sheet : s.sheets)
        if (sheet >= book->sheets().size()) {
            notifier.error(QString(), QStringLiteral("없는 시트 번호입니다: %1").arg(sheet + 1));
            return false;
        }
    s.previewColumns = std::min(book->sheets()[s.sheets[0]].usedColumns + 1, fileio::kMaxSheetPreviewColumns);
    return true;
}

}  // namespace

int runConvert(const QStringList &args) {
    ConvertOptions o;
    CommandLine line;
    if (!readOptions(args, o, line)) return kUsage;
    const QString output = line.words()[1];
    if (!writableOutput(output))
        return line.usageError(QStringLiteral("출력 파일은 .txt, .xlsx, .xls 로만 쓸 수 있습니다: ") + output);
    if (QFileInfo::exists(output) && !o.force) {
        err(QStringLiteral("같은 이름의 파일이 있습니다. 덮어쓰려면 --force 를 붙이세요."));
        return kNothing;
    }
    StreamNotifier notifier(true);  // the export's overwrite question: --force answered it
    o.settings.spreadsheet = fileio::isSpreadsheetPath(o.settings.path);
    if (o.settings.spreadsheet && !prepareSheets(o.settings, notifier)) return kNothing;
    fileio::adoptOwnHeading(o.settings);
    ListTable list;
    const fileio::LoadResult loaded = fileio::loadList(o.settings, list, notifier);
    if (!loaded.opened || loaded.limitReached) return kNothing;
    list.setRowCount(loaded.rowsWritten);  // the grid keeps one empty row; a file does not
    const fileio::AddressExportGrid grid(list);
    const fileio::ExportOutcome outcome =
        fileio::isSpreadsheetPath(output)
            ? fileio::exportSpreadsheet(grid, output, fileio::findSpreadsheetConverter(), notifier)
            : fileio::exportText(grid, output, !o.noHeader, notifier,
                                 o.utf8 ? fileio::TextEncoding::Utf8 : fileio::TextEncoding::Cp949);
    if (!outcome.done) return kNothing;
    out(fileio::completionText(QStringLiteral("%1건을 저장했습니다: %2").arg(list.rowCount()).arg(output), outcome.text)
            .replace(QLatin1Char('\r'), QLatin1Char('\n'))
            .replace(QStringLiteral("\n\n"), QStringLiteral("\n")));
    if (loaded.leftAfterBlank > 0) out(fileio::leftAfterBlankText(loaded.leftAfterBlank));
    return kFound;
}

}  // namespace cli
