// dorvanta-cli labels: an address list printed to a PDF file on one of the nine label layouts.
#include <QRegularExpression>

#include "CommandLine.h"
#include "Commands.h"
#include "Terminal.h"
#include "logic/labels/LabelRenderer.h"
#include "logic/labels/ListFile.h"

namespace cli {
namespace {

// layoutGiven records that a valid --layout was seen, since layoutIndex alone cannot tell a given
// index from its default.
struct LabelsOptions {
    labels::LabelRun run;
    bool layoutGiven = false;
    QString out;
};

// value is left untouched when the text is not a number.
bool takeNumber(const QString &text, double &value) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok) value = number;
    return ok;
}

// A margin is a finite number of millimetres within the range the sheets allow.
bool takeMargin(const QString &text, double &value) {
    double number = 0;
    if (!takeNumber(text, number) || !labels::marginInRange(number)) return false;
    value = number;
    return true;
}

// Only whole numbers from 0 up to but not including kLayoutCount pass; "3.5" fails the
// whole-number test. layoutIndex is written even on failure, so callers must go by layoutGiven.
bool takeLayout(const QString &text, LabelsOptions &o) {
    double number = -1;
    o.layoutGiven = takeNumber(text, number) && number >= 0 && number < labels::kLayoutCount &&
                    number == static_cast<int>(number);
    o.run.job.layoutIndex = static_cast<int>(number);
    return o.layoutGiven;
}

// Only the exact texts "1" or "2" are accepted, so " 1" with a blank fails.
bool takeZipMode(const QString &text, labels::PrintSettings &settings) {
    if (text != QStringLiteral("1") && text != QStringLiteral("2")) return false;
    settings.zipMode = labels::zipModeFrom(text);
    return true;
}

// For example, "2-3" sets firstSheet 2 and lastSheet 3 and turns off printAll. Blanks around the
// range are trimmed first.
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
    // Each value callback returns false to make the parser show the message beside it. --honorific
    // accepts any text.
    labels::PrintSettings &s = o.run.settings;
    line.value("--layout", "번호", [&](const QString &v) { return takeLayout(v, o); },
               "--layout 은 0 부터 8 까지의 번호입니다.")
        .value("--zip-mode", "번호", [&](const QString &v) { return takeZipMode(v, s); }, "--zip-mode 는 1 또는 2 입니다.")
        .value("--honorific", "호칭", [&](const QString &v) { s.honorific = labels::storedHonorific(v); return true; }, "")
        .value("--top", "밀리미터", [&](const QString &v) { return takeMargin(v, s.topMm); },
               "--top 은 -20 부터 50 까지의 밀리미터 숫자입니다.")
        .value("--left", "밀리미터", [&](const QString &v) { return takeMargin(v, s.leftMm); },
               "--left 는 -20 부터 50 까지의 밀리미터 숫자입니다.")
        .value("--sheets", "범위", [&](const QString &v) { return takeSheets(v, o.run.job); },
               "--sheets 는 시작-끝 형식입니다(예: 2-3).")
        .value("--out", "PDF 파일", o.out)
        .flag("--test", o.run.job.testPrint);
    if (!line.parse(args)) return false;
    // A successful parse does not ensure that --layout and --out were given, so both are checked
    // here, along with exactly one list-file word.
    if (!o.layoutGiven || o.out.isEmpty() || line.words().size() != 1) {
        line.usageError(QStringLiteral("--layout, --out 과 목록파일 하나를 모두 적어 주세요."));
        return false;
    }
    return true;
}

}  // namespace

// Exits kUsage for bad options. It exits kNothing for an unreadable list, no data rows, an
// unwritable PDF or no label drawn, and kFound when at least one label was drawn.
int runLabels(const QStringList &args) {
    LabelsOptions o;
    // No option here sets framed, so every run of this command draws labels without frames.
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
    const int lastData = labels::lastDataRow(rows, layout.dataColumns);
    // A lastData of 0 means no row has data in the layout's data columns.
    if (lastData == 0) {
        err(QStringLiteral("인쇄할 자료가 없습니다."));
        return kNothing;
    }
    // Rows without a postcode are reported on standard error but are still printed.
    const QString missing = labels::missingPostcodeText(labels::rowsWithoutPostcode(rows, lastData));
    if (!missing.isEmpty()) err(missing);
    labels::RenderResult result;
    if (!labels::writeLabelsPdf(o.out, rows, o.run, &result, &error)) {
        err(withDetail(QStringLiteral("PDF 파일을 쓰지 못했습니다: ") + o.out, error));
        return kNothing;
    }
    out(QStringLiteral("%1: %2쪽, 라벨 %3개 (%4)")
            .arg(o.out)
            .arg(result.pages)
            .arg(result.drawn)
            .arg(QString::fromUtf8(layout.footerText)));
    // The PDF is still written when nothing was drawn, and the exit code is then kNothing.
    if (result.drawn == 0) err(QStringLiteral("범위 안에 인쇄할 라벨이 없어 빈 쪽만 썼습니다."));
    return result.drawn > 0 ? kFound : kNothing;
}

}  // namespace cli
