/*
 * Routes the engine's caption-and-text callbacks, which arrive in CP949, either to a stored
 * Notifier or to Qt's log. The Notifier pointer is atomic because the engine may call in from any
 * thread.
 */
#include "logic/base/EngineMessages.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <cstdio>

#include "logic/base/Cp949.h"
#include "LibKestrionPost.h"
#include "logic/base/Notifier.h"

namespace {

std::atomic<Notifier *> target{nullptr};

void logMessage(const char *caption, const char *text) {
    qWarning("%s: %s", qUtf8Printable(cp949::decode(QByteArray(caption ? caption : ""))),
             qUtf8Printable(cp949::decode(QByteArray(text ? text : ""))));
}

}  // namespace

void InstallEngineMessages(Notifier *notifier) {
    target.store(notifier);
    // A null notifier clears the handler, which returns the engine to its own default output.
    Kestrion_setMessageHandler(notifier ? ShowEngineMessage : nullptr);
}

void LogEngineMessages() {
    target.store(nullptr);
    Kestrion_setMessageHandler(logMessage);
}

void ShowEngineMessage(const char *caption, const char *text) {
    const QString c = cp949::decode(QByteArray(caption ? caption : ""));
    const QString t = cp949::decode(QByteArray(text ? text : ""));
    Notifier *notifier = target.load();
    QCoreApplication *app = QCoreApplication::instance();
    if (!notifier || !app) {
        // No window thread to show it on (the program is ending): standard error keeps it.
        std::fprintf(stderr, "%s: %s\n", c.toUtf8().constData(), t.toUtf8().constData());
        return;
    }
    // The lambda captures c and t by reference; they stay valid because the blocking queued call
    // returns only after the lambda has run on the window thread.
    auto show = [notifier, &c, &t] { notifier->information(c, t); };
    if (QThread::currentThread() == app->thread())
        show();
    else
        QMetaObject::invokeMethod(app, show, Qt::BlockingQueuedConnection);
}
