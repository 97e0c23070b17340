// The data module: where the data lives, the read-only connections to the address database
// (one per thread) and the program-wide state.
#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <mutex>
#include <stdexcept>

#include "logic/base/ProgramState.h"

// A failed database statement; `what()` is the driver's message in UTF-8.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// Named parameters (":p0") with their values; a name used twice in the SQL takes one value.
using SqlParams = QList<QPair<QString, QVariant>>;

class TdmMain {
public:
    // `dataDir` holds ZipDB/ and db/; empty means defaultDataDir().
    explicit TdmMain(const QString &dataDir = QString());
    ~TdmMain();
    TdmMain(const TdmMain &) = delete;
    TdmMain &operator=(const TdmMain &) = delete;

    static QString programDir();      // folder of the running program, trailing "/"
    // $DORVANTA_HOME when set; else the folder chosen in the settings (chosenDataDir); else
    // programDir(), or installedDataDir() when that exists and the program's folder holds neither
    // ZipDB nor db.
    static QString defaultDataDir();
    // The data folder stored in dorvanta.ini of `programDir` (trailing "/"), empty when none is.
    static QString chosenDataDir(const QString &programDir);
    static QString installedDataDir();  // programDir() + "../share/kestrion/", cleaned

    const QString &dataDir() const { return dataDir_; }  // trailing "/"
    QString databasePath() const;                       // dataDir + "db/telvora.db"
    QString zipDbDir() const;                           // dataDir + "ZipDB/"

    // Size of the database file, -1 when it is missing; below kMinDatabaseSize it is unusable
    // and the caller shows kDatabaseSizeMessage instead of starting the engine.
    qint64 databaseFileSize() const;
    bool databaseSizeOk() const { return databaseFileSize() >= kMinDatabaseSize; }
    static constexpr qint64 kMinDatabaseSize = 1024;
    static const QString kDatabaseSizeMessage;

    // Opens the calling thread's connection read-only (closing it first when open); false when
    // the open fails, with nothing reported.
    bool openDatabase();
    // Closes the calling thread's connection and forgets it. A worker thread calls this before
    // it ends.
    void closeDatabase();
    // The calling thread's connection, opened on first use. Check isOpen() before relying on it.
    QSqlDatabase database();

    // Prepares `sql` on this thread's connection, binds `params` and runs it; throws DbError on
    // any failure. User text only ever travels in `params`. A null QString is bound as an empty
    // text; pass QVariant() for SQL NULL.
    QSqlQuery exec(const QString &sql, const SqlParams &params = {});

    ProgramState state;

private:
    QString connectionName() const;

    QString dataDir_;
    std::mutex mutex_;
    QList<QString> connections_;  // guarded by mutex_: every connection this module created
};
