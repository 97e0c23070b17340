/*
 * Resolves the data folder and keeps one read-only SQLite connection per thread to the address
 * database, named from this object's address and the calling thread's address. openDatabase
 * records each name under the mutex, closeDatabase drops it, and the destructor removes whatever
 * is still recorded. exec is the single path for statements: it fetches the thread's connection
 * through database(), opening it lazily, and turns every failure into a DbError.
 */
#include "logic/base/DataModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QThread>

#include "logic/base/FolderPath.h"
#include "logic/base/IniFile.h"
#include "logic/base/Settings.h"

// The database is db/telvora.db here, so the message names that file.
const QString TdmMain::kDatabaseSizeMessage =
    QStringLiteral("telvora.db 파일의 크기가 비정상입니다.\r\rDB파일을 확인하시기 바랍니다.");

// An empty argument falls back to defaultDataDir(); either way the stored folder ends in '/',
// which databasePath and zipDbDir rely on when they append.
TdmMain::TdmMain(const QString &dataDir) : dataDir_(folderpath::withSlash(dataDir.isEmpty() ? defaultDataDir() : dataDir)) {}

TdmMain::~TdmMain() {
    // Removes the connections recorded by every thread, under the same mutex that open and close
    // take.
    std::lock_guard lock(mutex_);
    for (const QString &name : std::as_const(connections_)) QSqlDatabase::removeDatabase(name);
}

QString TdmMain::programDir() {
    // Without an application object (a library user, a test's discovery run) the kernel still
    // knows the program file.
    const QString dir = QCoreApplication::instance()
                            ? QCoreApplication::applicationDirPath()
                            : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
    return folderpath::withSlash(dir);
}

// Example: a program in /opt/x/bin/ gives /opt/x/share/kestrion/; cleanPath folds the ".." and
// drops the trailing slash, so one is added back.
QString TdmMain::installedDataDir() { return QDir::cleanPath(programDir() + QStringLiteral("../share/kestrion")) + u'/'; }

QString TdmMain::defaultDataDir() {
    const QString home = qEnvironmentVariable("DORVANTA_HOME");
    if (!home.isEmpty()) return folderpath::withSlash(home);
    const QString beside = programDir();
    if (const QString chosen = chosenDataDir(beside); !chosen.isEmpty()) return chosen;
    const bool dataBeside = QFileInfo::exists(beside + QStringLiteral("ZipDB")) || QFileInfo::exists(beside + QStringLiteral("db"));
    return !dataBeside && QFileInfo(installedDataDir()).isDir() ? installedDataDir() : beside;
}

QString TdmMain::chosenDataDir(const QString &programDir) {
    const QString folder = ini::read(settings::path(programDir, settings::kDorvantaIni), settings::kDataSection,
                                     settings::kDataFolderKey);
    return folder.isEmpty() ? QString() : folderpath::withSlash(folder);
}

QString TdmMain::databasePath() const { return dataDir_ + QStringLiteral("db/telvora.db"); }
QString TdmMain::zipDbDir() const { return dataDir_ + QStringLiteral("ZipDB/"); }

qint64 TdmMain::databaseFileSize() const {
    const QFileInfo info(databasePath());
    return info.isFile() ? info.size() : -1;
}

// The thread's address makes the name differ per thread, since a Qt SQL connection is used only
// from the thread that made it; this object's address keeps two modules on one thread apart.
QString TdmMain::connectionName() const {
    return QStringLiteral("telvora_%1_%2")
        .arg(reinterpret_cast<quintptr>(this), 0, 16)
        .arg(reinterpret_cast<quintptr>(QThread::currentThread()), 0, 16);
}

bool TdmMain::openDatabase() {
    // Closing first takes the name out of connections_, so a repeated open leaves one entry there,
    // not two.
    closeDatabase();
    const QString name = connectionName();
    {
        std::lock_guard lock(mutex_);
        connections_.append(name);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(databasePath());
    // The program never writes the address database; a missing file is not created.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    return db.open();
}

void TdmMain::closeDatabase() {
    const QString name = connectionName();
    if (!QSqlDatabase::contains(name)) return;
    // Passing false fetches the handle without reopening a connection only to close it.
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
    std::lock_guard lock(mutex_);
    connections_.removeAll(name);
}

QSqlDatabase TdmMain::database() {
    const QString name = connectionName();
    // If this open fails, the handle returned below is closed, and exec reports that as a DbError.
    if (!QSqlDatabase::contains(name)) openDatabase();
    return QSqlDatabase::database(name, false);
}

QSqlQuery TdmMain::exec(const QString &sql, const SqlParams &params) {
    QSqlDatabase db = database();
    if (!db.isOpen()) {
        const QString why = db.lastError().text();
        // The driver's message is preferred; when it is empty, the message names the database path
        // instead.
        throw DbError(why.isEmpty() ? QStringLiteral("주소 DB가 열려 있지 않습니다: ") + databasePath() : why);
    }
    QSqlQuery query(db);
    // Forward-only results let the driver skip caching rows it has already returned.
    query.setForwardOnly(true);
    if (!query.prepare(sql)) throw DbError(query.lastError().text());
    for (const auto &[name, value] : params) {
        // A null QString would be bound as SQL NULL, which no comparison matches; an empty text
        // stays an empty text.
        const bool nullText = value.metaType().id() == QMetaType::QString && value.toString().isNull();
        query.bindValue(name, nullText ? QVariant(QStringLiteral("")) : value);
    }
    if (!query.exec()) throw DbError(query.lastError().text());
    return query;
}
