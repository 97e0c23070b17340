#include "DemoRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include "logic/base/EngineMessages.h"
#include "logic/base/EngineStart.h"
#include "gui/lookup/uMain.h"
#include "gui/workbench/GridView.h"
#include "gui/workbench/uAddr.h"

namespace {

void takeScreenshot(TfrmMain *window, const QString &file) {
    // Let layout and painting settle before grabbing.
    QTimer::singleShot(500, window, [window, file] {
        const bool saved = window->grab().save(file, "PNG");
        QApplication::exit(saved ? 0 : 1);
    });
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

}  // namespace

void ScheduleDemoRun(TfrmMain *window, Notifier &notifier) {
    const QString query = qEnvironmentVariable("DORVANTA_DEMO_QUERY");
    const QString file = qEnvironmentVariable("DORVANTA_SCREENSHOT");
    const QString list = qEnvironmentVariable("DORVANTA_DEMO_PASTE");
    const bool assign = qEnvironmentVariable("DORVANTA_DEMO_ASSIGN") == QStringLiteral("1");
    if (!window || (query.isEmpty() && file.isEmpty() && list.isEmpty())) return;
    QTimer::singleShot(0, window, [window, &notifier, query, file, list, assign] {
        if (!query.isEmpty() || assign) {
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
        if (assign && window->workbench()) {
            if (auto *button = window->workbench()->findChild<QAbstractButton *>(QStringLiteral("sbZipcode")))
                button->click();
        }
        if (!file.isEmpty()) takeScreenshot(window, file);
    });
}
