// dorvanta-labels-demo setup|preview FILE.png: shows the label set-up window, or a preview page
// of a short sample list on the 21-label layout, saves it as PNG and quits (exit 0 when saved).
#include <QApplication>
#include <QFont>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include "logic/base/IniFile.h"
#include "gui/labels/uPrint.h"
#include "logic/labels/LabelRenderer.h"
#include "logic/labels/ListFile.h"

namespace {

// Sample rows in the list-file form that labels::parseList reads; main joins them with newlines.
const char *const kSample[] = {
    "1|06236|135-080|서울특별시 강남구 테헤란로 152|강남파이낸스센터 12층|김민준|02-555-0101|010-2345-0101|",
    "2|03154|110-050|서울특별시 종로구 세종대로 209|정부서울청사 별관 3층|이서연|02-730-0202||1101-12",
    "3|48058|612-020|부산광역시 해운대구 센텀중앙로 79|센텀사이언스파크 803호|박지호|051-740-0303|010-3456-0303|",
    "4|34126|305-340|대전광역시 유성구 대학로 99|충남대학교 공과대학 2호관 415호|최수아|042-821-0404||",
    "5|61452|501-190|광주광역시 동구 금남로 245|전일빌딩 5층|정도윤|062-225-0505|010-4567-0505|2203-07",
    "6|63122|690-170|제주특별자치도 제주시 문연로 6|제주도청 2청사|강하은|064-710-0606||",
    "7|16490|442-190|경기도 수원시 팔달구 효원로 241|경기도청 신관 7층 민원실|윤서준|031-120-0707|010-5678-0707|",
};

// Grabs the widget as it is drawn on screen. Returns false when the PNG cannot be written.
bool save(QWidget *window, const QString &file) {
    return window->grab().save(file, "PNG");
}

int showSetup(const QString &iniPath, const labels::ListRows &rows, const QString &file) {
    // Written before the window is built, because the window reads the ini file in its
    // constructor. The screenshot therefore shows these fixed choices and the initial margins.
    ini::write(iniPath, labels::kPrintSection, QStringLiteral("PAPERTYPE"), QStringLiteral("6"));
    ini::write(iniPath, labels::kPrintSection, QStringLiteral("ADDCHAR"), QStringLiteral("귀하"));
    ini::write(iniPath, labels::kPrintSection, QStringLiteral("TOP"), labels::kInitialTop);
    ini::write(iniPath, labels::kPrintSection, QStringLiteral("LEFT"), labels::kInitialLeft);
    TfrmPrt setup(iniPath, labels::lastDataRow(rows, rows::kPhone2));
    setup.show();
    int result = 1;
    // By the time half a second has passed the window has been painted. The shot is taken, and
    // reject then ends exec with the result already set. If the timer never fires, the result
    // stays 1.
    QTimer::singleShot(500, &setup, [&] {
        result = save(&setup, file) ? 0 : 1;
        setup.reject();
    });
    setup.exec();
    return result;
}

int showPreview(const labels::ListRows &rows, const QString &file) {
    labels::LabelRun run;
    // The run is filled in by hand here instead of coming from the window or an ini file.
    run.job.layoutIndex = 6;
    run.settings.honorific = QStringLiteral("귀하");
    run.settings.topMm = 13;
    run.settings.leftMm = 5;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    QPrintPreviewDialog dialog(&printer);
    dialog.setWindowTitle(QStringLiteral("미리보기"));
    dialog.resize(900, 1000);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *target) {
        labels::renderLabels(*target, rows, run);
    });
    int result = 1;
    // The first wait lets the pages render before they are fitted into the view. The nested wait
    // lets that repaint finish before the grab.
    QTimer::singleShot(1000, &dialog, [&] {
        if (auto *view = dialog.findChild<QPrintPreviewWidget *>()) view->fitInView();
        QTimer::singleShot(500, &dialog, [&] {
            result = save(&dialog, file) ? 0 : 1;
            dialog.reject();
        });
    });
    dialog.exec();
    return result;
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    // Sets one application font for every window the demo shows.
    QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 10));
    const QStringList args = QApplication::arguments();
    // Exit codes are 2 for wrong usage, 1 for a failed save and 0 for a saved image.
    if (args.size() != 3 || (args[1] != QStringLiteral("setup") && args[1] != QStringLiteral("preview"))) {
        qWarning("usage: dorvanta-labels-demo setup|preview FILE.png");
        return 2;
    }
    QStringList lines;
    for (const char *line : kSample) lines << QString::fromUtf8(line);
    const labels::ListRows rows = labels::parseList(lines.join(QLatin1Char('\n')));
    // The ini file lives in a temporary folder that is removed on exit, so the setup demo writes
    // nothing outside it.
    QTemporaryDir dir;
    if (args[1] == QStringLiteral("setup")) return showSetup(dir.filePath(QStringLiteral("dorvanta.ini")), rows, args[2]);
    return showPreview(rows, args[2]);
}
