// dorvanta-cli convert: an address list read as the workbench imports it (text or spreadsheet,
// column mapping) and written as the workbench saves it (text, .xlsx, .xls).
#include <QFileInfo>

#include <algorithm>

#include "CliCommon.h"
#include "logic/fileio/Export.h"
#include "logic/fileio/FileKinds.h"
#include "logic/fileio/Import.h"
#include "logic/fileio/OwnHeading.h"
#include "logic/fileio/SpreadsheetConverter.h"

namespace cli {
namespace {

struct ConvertOptions {
    fileio::ImportSettings settings;
    QString output;
    bool utf8 = false;
    bool force = false;
    bool header = true;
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

bool parseConvertOptions(const QStringList &args, ConvertOptions &o, QString &error) {
    QStringList files;
    QList<int> columns{1, 2, 3, 4, 5, 6};
    QList<int> sheets{1};
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QStringLiteral("--delimiter") && hasValue) {
            const QString d = args[++i];
            o.settings.delimiter = d == QStringLiteral("tab") ? QChar(QLatin1Char('\t')) : (d.isEmpty() ? QChar(QLatin1Char('|')) : d[0]);
        } else if (a == QStringLiteral("--columns") && hasValue) {
            if (!parseIntList(args[++i], columns) || columns.size() != 6) {
                error = QStringLiteral("--columns 에는 쉼표로 나눈 여섯 개의 열 번호(0 은 없음)를 적어 주세요.");
                return false;
            }
        } else if (a == QStringLiteral("--sheets") && hasValue) {
            if (!parseIntList(args[++i], sheets) || sheets.contains(0)) {
                error = QStringLiteral("--sheets 에는 쉼표로 나눈 시트 번호(1부터)를 적어 주세요.");
                return false;
            }
        } else if (a == QStringLiteral("--skip-first")) {
            o.settings.skipFirstLine = true;
        } else if (a == QStringLiteral("--skip-blank")) {
            o.settings.blanks = fileio::BlankLines::Skip;
        } else if (a == QStringLiteral("--utf8")) {
            o.utf8 = true;
        } else if (a == QStringLiteral("--force")) {
            o.force = true;
        } else if (a == QStringLiteral("--no-header")) {
            o.header = false;
        } else if (a.startsWith(QStringLiteral("--"))) {
            error = QStringLiteral("알 수 없는 옵션이거나 값이 없습니다: ") + a;
            return false;
        } else {
            files.append(a);
        }
    }
    if (files.size() != 2) {
        error = QStringLiteral("입력 파일과 출력 파일을 적어 주세요: dorvanta-cli convert 입력 출력");
        return false;
    }
    o.settings.path = files[0];
    o.output = files[1];
    for (int i = 0; i < 6; ++i) o.settings.columns[size_t(i)] = columns[i];
    for (const int s : sheets) o.settings.sheets.append(s - 1);
    return true;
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
    QString error;
    if (!parseConvertOptions(args, o, error)) {
        err(error);
        return kUsage;
    }
    StreamNotifier notifier(o.force);
    o.settings.spreadsheet = fileio::isSpreadsheetPath(o.settings.path);
    if (o.settings.spreadsheet && !prepareSheets(o.settings, notifier)) return kNothing;
    fileio::adoptOwnHeading(o.settings);
    ListTable list;
    const fileio::LoadResult loaded = fileio::loadList(o.settings, list, notifier);
    if (!loaded.opened || loaded.limitReached) return kNothing;
    list.setRowCount(loaded.rowsWritten);  // the grid keeps one empty row; a file does not
    const fileio::AddressExportGrid grid(list);
    const fileio::ExportOutcome outcome =
        fileio::isSpreadsheetPath(o.output)
            ? fileio::exportSpreadsheet(grid, o.output, fileio::findSpreadsheetConverter(), notifier)
            : fileio::exportText(grid, o.output, o.header, notifier,
                                 o.utf8 ? fileio::TextEncoding::Utf8 : fileio::TextEncoding::Cp949);
    if (!outcome.done) return kNothing;
    out(fileio::completionText(QStringLiteral("%1건을 저장했습니다: %2").arg(list.rowCount()).arg(o.output), outcome.text)
            .replace(QLatin1Char('\r'), QLatin1Char('\n'))
            .replace(QStringLiteral("\n\n"), QStringLiteral("\n")));
    if (loaded.leftAfterBlank > 0) out(fileio::leftAfterBlankText(loaded.leftAfterBlank));
    return kFound;
}

}  // namespace cli
