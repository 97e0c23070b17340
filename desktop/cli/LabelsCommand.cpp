// dorvanta-cli labels: an address list printed to a PDF file on one of the nine label layouts.
#include <QGuiApplication>
#include <QRegularExpression>

#include "CliCommon.h"
#include "logic/labels/LabelRenderer.h"
#include "logic/labels/ListFile.h"

namespace cli {
namespace {

const char *const kLabelsHelp =
    "사용법: dorvanta-cli labels --layout 번호 [옵션] --out 파일.pdf 목록파일\n"
    "\n"
    "주소 목록을 A4 라벨 용지 모양의 PDF 파일로 씁니다(라벨인쇄 화면과 같은 배치).\n"
    "목록파일: 한 줄에 한 행, \"|\"로 나눈 순번|우편번호|원본우편번호|주소1|주소2|수취인|전화1|\n"
    "전화2|집배코드 (작업 화면의 텍스트 저장 형식). 첫 줄이 제목 줄이면 건너뜁니다.\n"
    "CP949 와 UTF-8 을 알아서 읽습니다.\n"
    "\n"
    "옵션:\n"
    "  --layout 번호       인쇄타입: 0 6매용(1X6), 1 12매용(2X6), 2 14매용(2x7), 3 16매용(2x8),\n"
    "                      4 18매용(2x9), 5 18매용(3x6), 6 21매용(3x7), 7 24매용(3x8), 8 27매용(3x9)\n"
    "  --zip-mode 1|2      출력 우편번호: 1 우편번호(기본), 2 원본우편번호\n"
    "  --honorific 호칭    수취인 뒤에 붙일 호칭(예: 귀하). 기본은 없음\n"
    "  --top 밀리미터      위쪽 여백(기본 0, 초기값 13)\n"
    "  --left 밀리미터     왼쪽 여백(기본 0, 초기값 5)\n"
    "  --sheets 시작-끝    이 범위의 장만 인쇄합니다(예: 2-3). 기본은 전부\n"
    "  --test              테스트 1장 인쇄: 라벨 한 장 분량까지만 씁니다.\n"
    "  --out 파일.pdf      쓸 PDF 파일\n"
    "  --help, -h          이 도움말을 보여 줍니다.\n"
    "\n"
    "종료 코드: 0 라벨을 씀, 1 인쇄할 자료가 없거나 파일을 읽고 쓰지 못함, 2 사용법 오류.\n";

struct LabelsOptions {
    labels::LabelRun run;
    bool layoutGiven = false;
    QString out, list;
};

bool takeNumber(const QString &text, double &value) {
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

bool parseSheets(const QString &text, labels::LabelJob &job) {
    static const QRegularExpression range(QStringLiteral("^(\\d+)-(\\d+)$"));
    const QRegularExpressionMatch m = range.match(text.trimmed());
    if (!m.hasMatch()) return false;
    job.printAll = false;
    job.firstSheet = m.captured(1).toInt();
    job.lastSheet = m.captured(2).toInt();
    return true;
}

// One option with its value; false with `error` on a bad value.
bool applyOption(const QString &name, const QString &value, LabelsOptions &o, QString &error) {
    double number = 0;
    if (name == QStringLiteral("--layout")) {
        o.layoutGiven = takeNumber(value, number) && number >= 0 && number < labels::kLayoutCount &&
                        number == static_cast<int>(number);
        o.run.job.layoutIndex = static_cast<int>(number);
        if (!o.layoutGiven) error = QStringLiteral("--layout 은 0 부터 8 까지의 번호입니다: ") + value;
        return o.layoutGiven;
    }
    if (name == QStringLiteral("--zip-mode")) {
        if (value != QStringLiteral("1") && value != QStringLiteral("2")) {
            error = QStringLiteral("--zip-mode 는 1 또는 2 입니다: ") + value;
            return false;
        }
        o.run.settings.zipMode = labels::zipModeFrom(value);
        return true;
    }
    if (name == QStringLiteral("--honorific")) {
        o.run.settings.honorific = labels::storedHonorific(value);
        return true;
    }
    if (name == QStringLiteral("--top") || name == QStringLiteral("--left")) {
        if (!takeNumber(value, number)) {
            error = name + QStringLiteral(" 뒤에는 밀리미터 숫자를 적어 주세요: ") + value;
            return false;
        }
        (name == QStringLiteral("--top") ? o.run.settings.topMm : o.run.settings.leftMm) = number;
        return true;
    }
    if (name == QStringLiteral("--sheets")) {
        if (!parseSheets(value, o.run.job)) error = QStringLiteral("--sheets 는 시작-끝 형식입니다(예: 2-3): ") + value;
        return error.isEmpty();
    }
    o.out = value;  // --out
    return true;
}

bool parseLabelsOptions(const QStringList &args, LabelsOptions &o, QString &error) {
    static const QStringList withValue{QStringLiteral("--layout"), QStringLiteral("--zip-mode"),
                                       QStringLiteral("--honorific"), QStringLiteral("--top"),
                                       QStringLiteral("--left"),      QStringLiteral("--sheets"),
                                       QStringLiteral("--out")};
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (withValue.contains(a)) {
            if (i + 1 >= args.size()) {
                error = a + QStringLiteral(" 뒤에 값을 적어 주세요.");
                return false;
            }
            if (!applyOption(a, args[++i], o, error)) return false;
        } else if (a == QStringLiteral("--test")) {
            o.run.job.testPrint = true;
        } else if (a.startsWith(QStringLiteral("--")) || !o.list.isEmpty()) {
            error = QStringLiteral("알 수 없는 인자입니다: ") + a;
            return false;
        } else {
            o.list = a;
        }
    }
    if (!o.layoutGiven || o.out.isEmpty() || o.list.isEmpty())
        error = QStringLiteral("--layout, --out 과 목록파일을 모두 적어 주세요.");
    return error.isEmpty();
}

int runLabels(const QStringList &args) {
    LabelsOptions o;
    o.run.settings.framed = false;
    QString error;
    if (!parseLabelsOptions(args, o, error)) {
        err(error + QStringLiteral(" (dorvanta-cli labels --help)"));
        return kUsage;
    }
    labels::ListRows rows;
    if (!labels::readListFile(o.list, rows, &error)) {
        err(QStringLiteral("목록파일을 읽지 못했습니다: ") + o.list + QStringLiteral(" (") + error + QLatin1Char(')'));
        return kNothing;
    }
    const labels::LabelLayout &layout = labels::layoutAt(o.run.job.layoutIndex);
    if (labels::lastDataRow(rows, layout.dataColumns) == 0) {
        err(QStringLiteral("인쇄할 자료가 없습니다."));
        return kNothing;
    }
    labels::RenderResult result;
    if (!labels::writeLabelsPdf(o.out, rows, o.run, &result, &error)) {
        err(QStringLiteral("PDF 파일을 쓰지 못했습니다: ") + o.out + QStringLiteral(" (") + error + QLatin1Char(')'));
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

}  // namespace

int runLabelsMain(int argc, char **argv) {
    const bool hasDisplay = qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !hasDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(2);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        out(QString::fromUtf8(kLabelsHelp));
        return kFound;
    }
    return runLabels(args);
}

}  // namespace cli
