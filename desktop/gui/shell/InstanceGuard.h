// One running copy of the program: an exclusive lock on a file in the user's runtime folder.
// The system releases the lock when the process ends, however it ends.
#pragma once

#include <QString>

class InstanceGuard {
public:
    // `lockPath` empty: defaultLockPath().
    explicit InstanceGuard(const QString &lockPath = QString());
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard &) = delete;
    InstanceGuard &operator=(const InstanceGuard &) = delete;

    // False when another process (or another guard) holds the lock.
    bool acquired() const { return acquired_; }

    // The runtime folder + the program file's name + ".lock".
    static QString defaultLockPath();

private:
    int fd_ = -1;
    bool acquired_ = false;
};
