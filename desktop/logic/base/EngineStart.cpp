#include "logic/base/EngineStart.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <vector>

#include "LibKestrionPost.h"

namespace {

void quiet(const char *, const char *) {}

}  // namespace

bool StartEngine(const QString &dataDir) {
    // The engine reads $KESTRION_HOME/ZipDB, else ZipDB beside the program.
    qputenv("KESTRION_HOME", QDir::cleanPath(dataDir).toLocal8Bit());
    return Kestrion_init() == 0;
}

bool WaitForEngine(int timeoutMs) {
    std::vector<char> out(KESTRION_SEARCH_BUFFER_SIZE, 0);
    QElapsedTimer timer;
    timer.start();
    Kestrion_setMessageHandler(quiet);
    bool ready = false;
    while (!ready && timer.elapsed() < timeoutMs) {
        // Command type 0 does nothing and answers -1 only while the data is loading.
        ready = Kestrion_cmdAddSrch(0, "", "", "", "", 0, 0, 0, out.data()) != -1;
        if (!ready) QThread::msleep(5);
    }
    Kestrion_setMessageHandler(nullptr);
    return ready;
}
