/*
 * Sets and compares file modification dates at local midnight through one helper, so a date
 * written by setModifiedDate is the date hasModifiedDate accepts later. It also finds data folders
 * by name in any case and runs installers in them. installData deletes the old files first, then
 * starts the installer with its output forwarded and polls it until it ends.
 */
#include "logic/update/UpdateFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimeZone>
#include <fcntl.h>
#include <sys/stat.h>

namespace update {

namespace {
qint64 midnight(const QDate &date) { return QDateTime(date, QTime(0, 0)).toSecsSinceEpoch(); }
}  // namespace

bool setModifiedDate(const QString &path, const QDate &date) {
    // UTIME_OMIT leaves the access time as it is; only the modification time is set, in whole
    // seconds.
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(midnight(date)), 0}};
    return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

bool hasModifiedDate(const QString &path, const QDate &date) {
    const QFileInfo info(path);
    return info.isFile() && info.lastModified().toSecsSinceEpoch() == midnight(date);
}

QString dataFolder(const QString &dataDir, const QString &folderName) {
    QDir dir(dataDir);
    for (const QString &existing : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (existing.compare(folderName, Qt::CaseInsensitive) == 0) return dir.filePath(existing) + u'/';
    dir.mkpath(folderName);
    return dir.filePath(folderName) + u'/';
}

bool installData(const QString &folder, const QStringList &files, const QString &installer) {
    for (const QString &name : files) QFile::remove(folder + name);
    QFile::setPermissions(installer, QFile::permissions(installer) | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                         QFileDevice::ExeOther);
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(installer, {});
    if (!process.waitForStarted()) return false;
    // Waiting in 100 ms steps lets the window handle events; the state check ends the loop once
    // the process is no longer running, even when the wait reported no finish.
    while (!process.waitForFinished(100)) {
        if (process.state() == QProcess::NotRunning) break;
        QCoreApplication::processEvents();
    }
    return true;
}

}  // namespace update
