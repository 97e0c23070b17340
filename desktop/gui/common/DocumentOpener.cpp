/*
 * Opens each URL by starting program_ with the URL as its one argument, then reports how that
 * ended. install makes open the QDesktopServices handler for the three schemes, and the destructor
 * removes them. running_ counts processes not yet ended. A process's first end shows a message on
 * failure, emits finished and deletes the process.
 */
#include "gui/common/DocumentOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <QVariant>

#include "logic/base/Notifier.h"

namespace {
const QStringList kSchemes = {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")};
}  // namespace

DocumentOpener::DocumentOpener(Notifier &notifier, QString program, QObject *parent)
    : QObject(parent), notifier_(notifier), program_(std::move(program)) {
    if (program_.isEmpty()) program_ = qEnvironmentVariable("DORVANTA_OPENER", QStringLiteral("xdg-open"));
}

DocumentOpener::~DocumentOpener() { uninstall(); }

void DocumentOpener::install() {
    for (const QString &scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "open");
}

void DocumentOpener::uninstall() {
    for (const QString &scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
}

void DocumentOpener::open(const QUrl &url) {
    auto *process = new QProcess(this);
    ++running_;
    const auto done = [this, process, url](bool ok) {
        // finished and errorOccurred may both fire for one process; the "reported" property lets
        // only the first count, so running_ drops once.
        if (process->property("reported").toBool()) return;
        process->setProperty("reported", true);
        --running_;
        if (!ok) notifier_.information(QString(), kDocumentOpenFailed);
        emit finished(url, ok);
        process->deleteLater();
    };
    connect(process, &QProcess::finished, this, [process, done](int code, QProcess::ExitStatus status) {
        done(status == QProcess::NormalExit && code == 0);
    });
    connect(process, &QProcess::errorOccurred, this, [done](QProcess::ProcessError error) {
        // Other errors, such as a crash, are followed by finished, which reports them.
        if (error == QProcess::FailedToStart) done(false);
    });
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program_, {url.isLocalFile() ? url.toLocalFile() : url.toString()});
}

#include "moc_DocumentOpener.cpp"
