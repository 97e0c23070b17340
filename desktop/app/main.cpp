// dorvanta: the desktop program. Start-up runs to the message loop; the program ends when the
// main window closes.
#include <QApplication>
#include <QFont>
#include <QIcon>

#include "DemoRun.h"
#include "logic/base/EngineMessages.h"
#include "gui/common/DocumentOpener.h"
#include "gui/common/GuiNotifier.h"
#include "gui/common/KoreanTranslation.h"
#include "gui/shell/StartUp.h"
#include "gui/shell/uMain.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    InstallKoreanTranslation(app);
    QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 10));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/img/dorvanta.svg")));
    GuiNotifier notifier;
    DocumentOpener opener(notifier);
    opener.install();
    int result = 0;
    {
        // startUp lives only in this block, so it is destroyed before the engine messages are
        // reset to null below. Its exec() result is kept as the process's exit code.
        StartUp startUp(notifier);
        startUp.run();
        // The notifier is given the main window as owner before the demo run is scheduled and the
        // event loop starts, so every message shown from here on has that window.
        notifier.setOwner(startUp.mainWindow());
        ScheduleDemoRun(startUp.mainWindow(), notifier);
        result = startUp.exec();
    }
    InstallEngineMessages(nullptr);
    return result;
}
