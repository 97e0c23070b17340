#include "DemoRun.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "logic/base/EngineMessages.h"
#include "logic/base/EngineStart.h"
#include "logic/base/Remembered.h"
#include "gui/bulk/uBulkOpen.h"
#include "gui/shell/uMain.h"
#include "gui/workbench/GridView.h"
#include "gui/workbench/uAddr.h"
#include "logic/rows/AddressRow.h"

namespace {

void clickChild(QWidget *parent, const char *name);

void takeScreenshot(TfrmMain *window, const QString &file) {
    // Let layout and painting settle before grabbing.
    QTimer::singleShot(500, window, [window, file] {
        const bool saved = window->grab().save(file, "PNG");
        QApplication::exit(saved ? 0 : 1);
    });
}

// A laptop's screen with a task bar: the window fitted to the screen less 40 pixels, at the top
// left; once the workbench is open it takes the whole width, as maximised.
constexpr int kTaskBar = 40;
constexpr int kTitleBar = 30;

void fitToLaptop(TfrmMain *window) {
    const QRect screen = window->screen()->availableGeometry();
    window->fitToScreen(screen.size() - QSize(0, kTaskBar));
    window->move(screen.topLeft());
}

void maximiseOnLaptop(TfrmMain *window) {
    const QRect screen = window->screen()->availableGeometry();
    window->resize(screen.width(), screen.height() - kTaskBar - kTitleBar);
    window->move(screen.topLeft());
}

// Opens the save dialog of "파일저장" and saves the whole screen, the dialog over the workbench,
// while it shows; the dialog is then left by quitting.
void screenshotSaveDialog(TfrmAddr *bench, const QString &file) {
    // An empty folder and the .xlsx format, as a user who saved there before would find them.
    static QTemporaryDir folder;
    remembered::setValue(remembered::kDialogSection, QStringLiteral("LIST_SAVE_DIR"), folder.path());
    remembered::setValue(remembered::kDialogSection, QStringLiteral("LIST_SAVE_FILTER"),
                         QStringLiteral("엑셀(2007) 파일(*.xlsx)"));
    QTimer::singleShot(1000, bench, [bench, file] {
        const bool saved = bench->screen()->grabWindow(0).save(file, "PNG");
        QApplication::exit(saved ? 0 : 1);
    });
    clickChild(bench, "sbSaveFile");
}

// Opens the workbench, pastes the list in `file` through the clipboard and shows the large view.
void pasteList(TfrmMain *window, const QString &file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return;
    window->openWorkbench();
    TfrmAddr *bench = window->workbench();
    QApplication::clipboard()->setText(QString::fromUtf8(in.readAll()));
    bench->gridAddr()->setCurrentCell({1, 1});
    bench->gridAddr()->pasteClipboard();
    bench->setView(workbench::View::Large);
    bench->gridAddr()->setCurrentCell({1, 3});
}

void clickChild(QWidget *parent, const char *name) {
    if (auto *button = parent->findChild<QAbstractButton *>(QString::fromLatin1(name))) button->click();
}

// Shows the failure tab after a clean-up run ("주소정제") and opens a candidate list on failure
// row 1: the first line of `file` is typed into that row's 주소1 editor and Enter pressed.
void showFailures(TfrmAddr *bench, const QString &file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return;
    clickChild(bench, "btnResultOk");
    bench->showFailureTab();
    clickChild(bench, "sbModify");
    const QString typed = QString::fromUtf8(in.readAll()).remove(QLatin1Char('\r')).section(QLatin1Char('\n'), 0, 0);
    GridView *grid = bench->gridError();
    grid->setFocus();
    grid->setCurrentCell({1, rows::kErrAddr1});
    grid->edit(grid->currentIndex());
    if (auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()))) {
        editor->setText(typed);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
    }
}

// The two halves of the bulk shot side by side: the set-up and the result panel.
bool saveSideBySide(const QPixmap &left, const QPixmap &right, const QString &file) {
    constexpr int kGap = 16;
    QImage image(left.width() + kGap + right.width(), std::max(left.height(), right.height()), QImage::Format_RGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&image);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + kGap, 0, right);
    painter.end();
    return image.save(file, "PNG");
}

// Inside the modal bulk window: opens `list` (a "|" list with a heading line, the six items in
// file order), maps the six lists, picks a temporary result folder, grabs the set-up, runs, and
// once the result panel shows saves both halves to `file` and quits.
void driveBulkWindow(TfrmBulkOpen *bulk, const QString &list, const QString &file) {
    static QTemporaryDir results;
    bulk->dialogs.openFile = [list](QWidget *) { return list; };
    bulk->dialogs.chooseFolder = [](QWidget *, const QString &) { return results.path(); };
    clickChild(bulk, "BitBtnOpen");
    for (int i = 1; i <= 6; ++i)
        if (auto *box = bulk->findChild<QComboBox *>(QStringLiteral("ComboBox%1").arg(i))) box->setCurrentIndex(i);
    if (auto *first = bulk->findChild<QCheckBox *>(QStringLiteral("chbFirst"))) first->setChecked(true);
    clickChild(bulk, "BitBtnSave");
    QTimer::singleShot(500, bulk, [bulk, file] {
        const QPixmap setup = bulk->grab();
        clickChild(bulk, "sbZipcode");
        auto *poll = new QTimer(bulk);
        QObject::connect(poll, &QTimer::timeout, bulk, [bulk, file, setup, poll] {
            QWidget *panel = bulk->findChild<QWidget *>(QStringLiteral("pnlResult"));
            if (!panel || !panel->isVisible()) return;
            poll->stop();
            QTimer::singleShot(500, bulk, [bulk, file, setup] {
                QApplication::exit(file.isEmpty() || saveSideBySide(setup, bulk->grab(), file) ? 0 : 1);
            });
        });
        poll->start(100);
    });
}

}  // namespace

void ScheduleDemoRun(TfrmMain *window, Notifier &notifier) {
    const QString query = qEnvironmentVariable("DORVANTA_DEMO_QUERY");
    const QString file = qEnvironmentVariable("DORVANTA_SCREENSHOT");
    const QString list = qEnvironmentVariable("DORVANTA_DEMO_PASTE");
    const bool assign = qEnvironmentVariable("DORVANTA_DEMO_ASSIGN") == QStringLiteral("1");
    const QString failures = qEnvironmentVariable("DORVANTA_DEMO_FAILURES");
    const QString bulkList = qEnvironmentVariable("DORVANTA_DEMO_BULK");
    const bool laptop = qEnvironmentVariable("DORVANTA_DEMO_LAPTOP") == QStringLiteral("1");
    const bool saveDialog = qEnvironmentVariable("DORVANTA_DEMO_SAVE") == QStringLiteral("1");
    if (!window || (query.isEmpty() && file.isEmpty() && list.isEmpty() && bulkList.isEmpty())) return;
    QTimer::singleShot(0, window, [window, &notifier, query, file, list, assign, failures, bulkList, laptop, saveDialog] {
        // A demo shows the program as first started: no remembered sizes.
        remembered::setFile(QString());
        if (laptop) fitToLaptop(window);
        else window->fitToScreen(window->screen()->availableGeometry().size());
        if (!query.isEmpty() || assign || !bulkList.isEmpty()) {
            WaitForEngine(30000);
            InstallEngineMessages(&notifier);  // the wait kept the engine's messages quiet
        }
        if (!query.isEmpty()) {
            if (auto *box = window->findChild<QLineEdit *>(QStringLiteral("editSearch"))) {
                box->setFocus();
                box->setText(query);
            }
            window->search();
        }
        if (!list.isEmpty()) pasteList(window, list);
        if (laptop && window->workbench()) maximiseOnLaptop(window);
        if (assign && window->workbench()) clickChild(window->workbench(), "sbZipcode");
        if (!failures.isEmpty() && window->workbench()) showFailures(window->workbench(), failures);
        if (!bulkList.isEmpty()) {
            QTimer::singleShot(0, window, [window, bulkList, file] { driveBulkWindow(window->bulkWindow(), bulkList, file); });
            window->openBulk();  // modal until the demo quits
            return;
        }
        if (saveDialog && window->workbench() && !file.isEmpty()) {
            screenshotSaveDialog(window->workbench(), file);
            return;
        }
        if (!file.isEmpty()) takeScreenshot(window, file);
    });
}
