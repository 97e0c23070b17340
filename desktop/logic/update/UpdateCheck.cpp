/*
 * Runs the update check once per CheckMark. It fetches a server list that may switch the update
 * URL, then a data date list that stamps local files and the DBUPDATE setting. It then fetches the
 * download list and flags entries whose local files lack the listed date. After the user agrees,
 * it downloads them on a TThdDownFile worker, stamps them with their dates and runs data
 * installers. Finally it either starts the updater for a new program file or records PRGUPDATE.
 */
#include "logic/update/UpdateCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "logic/base/IniFile.h"
#include "logic/datacheck/DataCheck.h"
#include "logic/base/Notifier.h"
#include "logic/base/Settings.h"
#include "logic/update/TThdDownFile.h"
#include "logic/update/UpdateFiles.h"
#include "updatelib/core/HttpDownload.h"

namespace update {
namespace {

const QString kSection = QStringLiteral("UPDATE");

QString withoutExe(const QString &name) {
    return name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

bool sameName(const QString &a, const QString &b) { return withoutExe(a).compare(withoutExe(b), Qt::CaseInsensitive) == 0; }

}  // namespace

UpdateCheck::UpdateCheck(UpdateContext context, Notifier &notifier, QObject *parent)
    : QObject(parent), context_(std::move(context)), notifier_(notifier) {}

CheckOutcome UpdateCheck::run(CheckMark &mark) {
    // The mark is set to Finished whatever the outcome, so a failed check is not retried with the
    // same mark.
    if (mark != CheckMark::Idle) return CheckOutcome::AlreadyRan;
    mark = CheckMark::Running;
    const CheckOutcome outcome = runSteps();
    mark = CheckMark::Finished;
    return outcome;
}

QString UpdateCheck::updateFolder() const { return context_.programDir + kUpdateFolder; }
QString UpdateCheck::settingsPath() const { return settings::path(context_.programDir, settings::kDorvantaIni); }
QString UpdateCheck::userAgent() const { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }
FolderTokens UpdateCheck::tokens() const { return {context_.programDir, context_.desktopDir, context_.homeDir}; }

QString UpdateCheck::localFileOf(const TUp_fileinfo &e) const {
    // For entries in the update sub folder, the date is checked on the file in the entry's folder
    // itself, while the download writes into folder plus sub folder.
    if (e.subFolder.compare(kUpdateFolder, Qt::CaseInsensitive) == 0) return e.folder + e.name;
    return e.folder + e.subFolder + e.name;
}

QStringList UpdateCheck::flaggedNames() const {
    QStringList names;
    for (const TUp_fileinfo &e : downloads_.entries)
        if (e.flagged()) names.append(e.name);
    return names;
}

CheckOutcome UpdateCheck::runSteps() {
    QDir().mkpath(updateFolder());
    telvora::FetchOptions options;
    options.userAgent = userAgent().toStdString();
    if (!telvora::reachable(context_.updateUrl.toStdString(), options)) return CheckOutcome::Unreachable;
    // A missing server list is not an error; the configured URL stays.
    if (fetchList(kServerList)) readServerList();
    // A missing date list is skipped; only a date that cannot be set on a file aborts the check.
    if (fetchList(kDataDateList) && !applyDataDateList()) return CheckOutcome::Error;
    if (!fetchList(kDownloadList)) return CheckOutcome::NoDownloadList;
    downloads_ = readUpdateList(updateFolder() + kDownloadList);
    flagDownloads();
    QSet<QString> received;
    bool downloadOk = true;
    if (!flaggedNames().isEmpty()) {
        if (!notifier_.question(kQuestionCaption, kQuestion)) return CheckOutcome::Cancelled;
        downloadOk = download(received);
        // Runs even after a failed download, stamping only the files that did come down; the
        // failure is reported later by finish().
        if (!datesAfterDownload(received)) return CheckOutcome::Error;
    }
    runInstallers(received);
    return finish(downloadOk);
}

bool UpdateCheck::fetchList(const QString &name) {
    telvora::FetchOptions options;
    options.userAgent = userAgent().toStdString();
    const auto got = telvora::fetchToFile((context_.updateUrl + name).toStdString(),
                                          QFile::encodeName(updateFolder() + name).toStdString(), {}, options);
    return got.ok;
}

// The last line names the server for the rest of the check.
void UpdateCheck::readServerList() {
    QFile file(updateFolder() + kServerList);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QList<QByteArray> lines = file.readAll().split('\n').mid(0, kMaxListLines);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const QString url = QString::fromLatin1(line->trimmed());
        if (url.isEmpty()) continue;
        if (url.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
            url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
            context_.updateUrl = url;
        return;
    }
}

// Brings the data date, and the dates of the local files the list names, up to the server's.
bool UpdateCheck::applyDataDateList() {
    UpdateList list = readUpdateList(updateFolder() + kDataDateList);
    const QString localDate = ini::read(settingsPath(), kSection, QStringLiteral("DBUPDATE"));
    // Dates compare as text, so the order holds only when both share one fixed-width form.
    // localDate keeps the old value, so every entry below is compared against it.
    if (localDate < list.date) ini::write(settingsPath(), kSection, QStringLiteral("DBUPDATE"), list.date);
    resolveFolders(list.entries, tokens());
    QString lastFlagged;
    for (TUp_fileinfo &e : list.entries) {
        if (!e.refused.isEmpty()) {
            refused_.append(e.name + QStringLiteral(": ") + e.refused);
            continue;
        }
        // Only entries newer than the old local date are flagged.
        if (!(localDate < e.date)) continue;
        e.flag = QStringLiteral("Y");
        lastFlagged = e.date;
        const QString path = e.folder + e.subFolder + e.name;
        // Files that do not exist locally are skipped; an existing file whose date cannot be set
        // stops the check.
        if (QFileInfo::exists(path) && !setModifiedDate(path, settings::ParseDate(e.date))) {
            errorText_ = kDateFailed.arg(path);
            return false;
        }
    }
    // When any entry was flagged, DBUPDATE ends at the date of the last flagged entry in list
    // order, replacing the list date written above.
    if (!lastFlagged.isEmpty()) ini::write(settingsPath(), kSection, QStringLiteral("DBUPDATE"), lastFlagged);
    return true;
}

void UpdateCheck::flagDownloads() {
    resolveFolders(downloads_.entries, tokens());
    for (TUp_fileinfo &e : downloads_.entries) {
        if (!e.refused.isEmpty()) {
            refused_.append(e.name + QStringLiteral(": ") + e.refused);
            continue;
        }
        // The database files named here are never downloaded through this list.
        if (sameName(e.name, QStringLiteral("telvora.mdb")) || sameName(e.name, kDatabaseFile)) continue;
        if (hasModifiedDate(localFileOf(e), settings::ParseDate(e.date))) continue;
        e.flag = QStringLiteral("Y");
        // Only the program file in the update sub folder triggers the hand-over to the updater.
        if (e.subFolder.compare(kUpdateFolder, Qt::CaseInsensitive) == 0 && sameName(e.name, context_.programFile))
            programUpdate_ = true;
    }
}

// The worker fetches; this thread handles events and looks at it once per second.
bool UpdateCheck::download(QSet<QString> &received) {
    QList<DownloadItem> items;
    for (const TUp_fileinfo &e : downloads_.entries) {
        if (!e.flagged()) continue;
        QDir().mkpath(e.folder + e.subFolder);
        // A size that is negative or does not parse becomes 0, which gives the worker a progress
        // step of 1.
        items.append({e.name, qMax<qint64>(0, e.size.toLongLong()), e.folder + e.subFolder});
    }
    TThdDownFile worker(context_.updateUrl, items, userAgent());
    connect(&worker, &TThdDownFile::statusChanged, this, &UpdateCheck::statusChanged, Qt::QueuedConnection);
    connect(&worker, &TThdDownFile::progressRange, this, &UpdateCheck::progressRange, Qt::QueuedConnection);
    connect(&worker, &TThdDownFile::progressPosition, this, &UpdateCheck::progressPosition, Qt::QueuedConnection);
    QEventLoop wait;
    // The finished signal is queued to this thread's loop. The one-second poll below also quits it
    // once the thread has ended.
    connect(&worker, &QThread::finished, &wait, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer poll;
    connect(&poll, &QTimer::timeout, &wait, [&] {
        if (worker.isFinished()) wait.quit();
    });
    poll.start(1000);
    worker.start();
    wait.exec();
    // Ensures run() has returned before result(), received() and error() are read.
    worker.wait();
    // Delivers status and progress signals still queued to this object, so they reach listeners
    // before the method returns.
    QCoreApplication::sendPostedEvents(this);
    received = worker.received();
    if (worker.result() == 0) return true;
    notifier_.warning(kQuestionCaption, kDownloadFailed.arg(worker.error()));
    return false;
}

bool UpdateCheck::datesAfterDownload(const QSet<QString> &received) {
    for (const TUp_fileinfo &e : downloads_.entries) {
        if (!e.flagged() || !received.contains(e.name)) continue;
        const QString path = e.folder + e.subFolder + e.name;
        if (!setModifiedDate(path, settings::ParseDate(e.date))) {
            errorText_ = kDateFailed.arg(path);
            return false;
        }
    }
    return true;
}

// Only an installer that came down complete in this check runs, and only then are the old
// data files deleted.
void UpdateCheck::runInstallers(const QSet<QString> &received) {
    for (const TUp_fileinfo &e : downloads_.entries) {
        if (!e.flagged() || !received.contains(e.name)) continue;
        const QString installer = e.folder + e.subFolder + e.name;
        // sameName ignores case and a trailing .exe, so "ZipDB.exe" selects the engine data
        // install. Other flagged files are not run.
        if (sameName(e.name, QStringLiteral("zipdb")))
            installData(dataFolder(context_.dataDir, QStringLiteral("ZipDB")), EngineDataFiles(), installer);
        else if (sameName(e.name, QStringLiteral("telvora")))
            installData(dataFolder(context_.dataDir, QStringLiteral("db")), {kDatabaseFile}, installer);
    }
}

CheckOutcome UpdateCheck::finish(bool downloadOk) {
    // After a failed download PRGUPDATE is left unchanged.
    if (!downloadOk) return CheckOutcome::DownloadFailed;
    if (programUpdate_) {
        const QString updater = context_.programDir + kUpdater;
        // The updater starts detached in the program folder. PRGUPDATE is not written on this
        // path.
        if (QProcess::startDetached(updater, {}, context_.programDir)) return CheckOutcome::HandedOver;
        notifier_.warning(kQuestionCaption, kUpdaterFailed.arg(updater));
        return CheckOutcome::DownloadFailed;
    }
    ini::write(settingsPath(), kSection, QStringLiteral("PRGUPDATE"), downloads_.date);
    return CheckOutcome::Done;
}

}  // namespace update

#include "moc_UpdateCheck.cpp"
