/*
 * Holds an exclusive, non-blocking flock on a lock file while the object lives, and acquired_
 * records whether the lock was won. Closing the descriptor in the destructor releases the lock.
 */
#include "gui/shell/InstanceGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceGuard::InstanceGuard(const QString &lockPath) {
    const QString path = lockPath.isEmpty() ? defaultLockPath() : lockPath;
    // The folder is created first so the lock file can be opened in a directory that does not
    // exist yet.
    QDir().mkpath(QFileInfo(path).path());
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A folder where no lock file can be made does not stop the program: it runs unguarded.
    acquired_ = fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

InstanceGuard::~InstanceGuard() {
    if (fd_ >= 0) ::close(fd_);
}

QString InstanceGuard::defaultLockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Falls back to the temp folder when no runtime location is available.
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir + QLatin1Char('/') + QFileInfo(QCoreApplication::applicationFilePath()).fileName() +
           QStringLiteral(".lock");
}
