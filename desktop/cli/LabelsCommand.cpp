// dorvanta-cli labels: an address list printed to a PDF file on one of the nine label layouts.
#include <QRegularExpression>

#include "CommandLine.h"
#include "Commands.h"
#include "Terminal.h"
#include "logic/labels/LabelRenderer.h"
#include "logic/labels/ListFile.h"

namespace cli {
namespace {

struct LabelsOptions {
    labels::LabelRun run;
    bool layoutGiven = false;
    QString out;
};

bool takeNumber(const QString &text, double &value) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok) value = number;
    return ok;
}

bool takeLayout(const QString &text, LabelsOptions &o) {
    double number = -1;
    o.layoutGiven = takeNumber(text, number) && number >= 0 && number < labels::kLayoutCount &&
                    number == static_cast<int>(number);
    o.run.job.layoutIndex = static_cast<int>(number);
    return o.layoutGiven;
}

bool takeZipMode(const QString &text, labels::PrintSettings &settings) {
    if (text != QStringLiteral("1") && text != QStringLiteral("2")) return false;
    settings.zipMode = labels::zipModeFrom(text);
    return true;
}

bool takeSheets(const QString &text, labels::LabelJob &job) {
    static const QRegularExpression range(QStringLiteral("^(\\d+)-(\\d+)$"));
    const QRegularExpressionMatch m = range.match(text.trimmed());
    if (!m.hasMatch()) return false;
    job.printAll = false;
    job.firstSheet = m.captured(1).toInt();
    job.lastSheet = m.captured(2).toInt();
    return true;
}

// Reads the options into `o`; false after the usage error.
bool readOptions(const QStringList &args, LabelsOptions &o, CommandLine &line) {
    labels::PrintSettings &s = o.run.settings;
    line.value("--layout", "번호", [&](const QString &v) { return takeLayout(v, o); },
               "--layout 은 0 부터 8 까지의 번호입니다.")
        .value("--zip-mode", "번호", [&](const QString &v) { return takeZipMode(v, s); }, "--zip-mode 는 1 또는 2 입니다.")
        .value("--honorific", "호칭", [&](const QString &v) { s.honorific = labels::storedHonorific(v); return true; }, "")
        .value("--top", "밀리미터", [&](const QString &v) { return takeNumber(v, s.topMm); },
               "--top 뒤에는 밀리미터 숫자를 적어 주세요.")
        .value("--left", "밀리미터", [&](const QString &v) { return takeNumber(v, s.leftMm); },
               "--left 뒤에는 밀리미터 숫자를 적어 주세요.")
        .value("--sheets", "범위", [&](const QString &v) { return takeSheets(v, o.run.job); },
               "--sheets 는 시작-끝 형식입니다(예: 2-3).")
        .value("--out", "PDF 파일", o.out)
        .flag("--test", o.run.job.testPrint);
    if (!line.parse(args)) return false;
    if (!o.layoutGiven || o.out.isEmpty() || line.words().size() != 1) {
        line.usageError(QStringLiteral("--layout, --out 과 목록파일 하나를 모두 적어 주세요."));
        return false;
    }
    return true;
}

}  // namespace

int runLabels(const QStringList &args) {
    LabelsOptions o;
    o.run.settings.framed = false;
    CommandLine line("dorvanta-cli labels --help");
    if (!readOptions(args, o, line)) return kUsage;
    const QString list = line.words().first();
    QString error;
    labels::ListRows rows;
    if (!labels::readListFile(list, rows, &error)) {
        err(withDetail(QStringLiteral("목록파일을 읽지 못했습니다: ") + list, error));
        return kNothing;
    }
    const labels::LabelLayout &layout = labels::layoutAt(o.run.job.layoutIndex);
    if (labels::lastDataRow(rows, layout.dataColumns) == 0) {
        err(QStringLiteral("인쇄할 자료가 없습니다."));
        return kNothing;
    }
    labels::RenderResult result;
    if (!labels::writeLabelsPdf(o.out, rows, o.run, &result, &error)) {
        err(withDetail(QStringLiteral("PDF 파일을 쓰지 못했습니다: ") + o.out, error));
        return kNothing;
    }
    out(QStringLiteral("%1: %2쪽, 라벨 %3개 (%4)")
            .arg(o.out)
            .arg(result.pages)
            .arg(result.labels)
            .arg(QString::fromUtf8(layout.footerText)));
    if (result.labels == 0) err(QStringLiteral("범위 안에 인쇄할 라벨이 없어 빈 쪽만 썼습니다."));
    return result.labels > 0 ? kFound : kNothing;
}

}  // namespace cli
