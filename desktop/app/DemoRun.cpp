#include "DemoRun.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include "logic/base/EngineMessages.h"
#include "logic/base/EngineStart.h"
#include "gui/lookup/uMain.h"

namespace {

void takeScreenshot(TfrmMain *window, const QString &file) {
    // Let layout and painting settle before grabbing.
    QTimer::singleShot(500, window, [window, file] {
        const bool saved = window->grab().save(file, "PNG");
        QApplication::exit(saved ? 0 : 1);
    });
}

}  // namespace

void ScheduleDemoRun(TfrmMain *window, Notifier &notifier) {
    const QString query = qEnvironmentVariable("DORVANTA_DEMO_QUERY");
    const QString file = qEnvironmentVariable("DORVANTA_SCREENSHOT");
    if (!window || (query.isEmpty() && file.isEmpty())) return;
    QTimer::singleShot(0, window, [window, &notifier, query, file] {
        if (!query.isEmpty()) {
            WaitForEngine(30000);
            InstallEngineMessages(&notifier);  // the wait kept the engine's messages quiet
            if (auto *box = window->findChild<QLineEdit *>(QStringLiteral("editSearch"))) {
                box->setFocus();
                box->setText(query);
            }
            window->search();
        }
        if (!file.isEmpty()) takeScreenshot(window, file);
    });
}
