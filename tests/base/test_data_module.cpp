// The data module: data folder, the size check, read-only connections, one per thread, and
// named parameters.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <thread>

#include "logic/base/DataModule.h"
#include "DesktopTestSupport.h"

using desktopfx::qs;

namespace {
// The content is filler; only the file's size matters. A failed open returns from this helper
// only, not from the case.
void writeSizedDatabase(const QString &dataDir, qint64 size) {
    QDir().mkpath(dataDir + QStringLiteral("/db"));
    QFile f(dataDir + QStringLiteral("/db/telvora.db"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
}
}  // namespace

TEST(DataModule, SizeCheckRejectsFilesBelow1024Bytes) {
    testfx::TempDir tmp;
    TdmMain dm(qs(tmp.path()));
    // No file gives a size of −1, which the check rejects.
    EXPECT_EQ(dm.databaseFileSize(), -1);
    EXPECT_FALSE(dm.databaseSizeOk());
    // The same module rereads the size after each write, so the size is not held over. 1023 bytes
    // is refused and 1024 accepted, so the limit is inclusive.
    for (const auto &[size, ok] : {std::pair{qint64(1023), false}, std::pair{qint64(1024), true}}) {
        writeSizedDatabase(qs(tmp.path()), size);
        EXPECT_EQ(dm.databaseFileSize(), size);
        EXPECT_EQ(dm.databaseSizeOk(), ok) << size;
    }
    EXPECT_EQ(TdmMain::kDatabaseSizeMessage,
              QStringLiteral("telvora.db 파일의 크기가 비정상입니다.\r\rDB파일을 확인하시기 바랍니다."));
}

TEST(DataModule, DataFolderDefaultsToTheProgramAndFollowsDorvantaHome) {
    qunsetenv("DORVANTA_HOME");
    EXPECT_EQ(TdmMain::defaultDataDir(), TdmMain::programDir());
    // The running binary lies directly in programDir, so that path ends with a separator.
    EXPECT_EQ(QFileInfo(TdmMain::programDir() + QStringLiteral("base_tests")).isFile(), true);
    // The folder named by DORVANTA_HOME gets a trailing slash, and the database and ZipDB paths
    // are built from it.
    qputenv("DORVANTA_HOME", "/srv/postdata");
    TdmMain dm;
    EXPECT_EQ(dm.dataDir(), QStringLiteral("/srv/postdata/"));
    EXPECT_EQ(dm.databasePath(), QStringLiteral("/srv/postdata/db/telvora.db"));
    EXPECT_EQ(dm.zipDbDir(), QStringLiteral("/srv/postdata/ZipDB/"));
    // Cleared again so later cases see the default folder.
    qunsetenv("DORVANTA_HOME");
}

// Opening a missing database fails and leaves no empty file behind. Queries then throw DbError
// instead of returning a failed query.
TEST(DataModule, MissingDatabaseDoesNotOpenAndIsNotCreated) {
    testfx::TempDir tmp;
    TdmMain dm(qs(tmp.path()));
    EXPECT_FALSE(dm.openDatabase());
    EXPECT_FALSE(QFileInfo::exists(dm.databasePath()));
    EXPECT_THROW(dm.exec(QStringLiteral("SELECT 1")), DbError);
}

TEST(DataModule, OpensTheSampleReadOnly) {
    // The sample file's parent folder plus "/.." is the data folder, because the database is
    // looked up under db/ inside it.
    TdmMain dm(QFileInfo(QStringLiteral(DORVANTA_SAMPLE_DB)).path() + QStringLiteral("/.."));
    const QByteArray before = [&] {
        QFile f(dm.databasePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_TRUE(dm.openDatabase());
    QSqlQuery count = dm.exec(QStringLiteral("SELECT COUNT(*) FROM PICMT0885"));
    ASSERT_TRUE(count.next());
    EXPECT_GT(count.value(0).toInt(), 0);
    // Writes and schema changes both throw, and the file's bytes are compared afterwards to show
    // nothing reached the disk.
    EXPECT_THROW(dm.exec(QStringLiteral("DELETE FROM PICMT0885")), DbError);
    EXPECT_THROW(dm.exec(QStringLiteral("CREATE TABLE t (a)")), DbError);
    QFile f(dm.databasePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST(DataModule, NamedParameterUsedTwiceTakesOneValue) {
    TdmMain dm(QFileInfo(QStringLiteral(DORVANTA_SAMPLE_DB)).path() + QStringLiteral("/.."));
    // :a appears twice in the statement and is bound once.
    QSqlQuery q = dm.exec(QStringLiteral("SELECT :a || '/' || :b || '/' || :a, :e = ''"),
                          {{QStringLiteral(":a"), QStringLiteral("가")},
                           {QStringLiteral(":b"), QStringLiteral("나")},
                           {QStringLiteral(":e"), QString()}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("가/나/가"));
    EXPECT_EQ(q.value(1).toInt(), 1);  // a null QString is bound as an empty text
}

// Each thread gets a differently named connection from the same module.
TEST(DataModule, EachThreadHasItsOwnConnection) {
    TdmMain dm(QFileInfo(QStringLiteral(DORVANTA_SAMPLE_DB)).path() + QStringLiteral("/.."));
    const QString mine = dm.database().connectionName();
    QString theirs;
    int rows = -1;
    std::thread worker([&] {
        theirs = dm.database().connectionName();
        QSqlQuery q = dm.exec(QStringLiteral("SELECT COUNT(*) FROM PICMT0889"));
        rows = q.next() ? q.value(0).toInt() : -1;
        // The query is released first, so nothing still uses the worker's connection when
        // closeDatabase removes it.
        q = QSqlQuery();
        dm.closeDatabase();
    });
    worker.join();
    EXPECT_NE(mine, theirs);
    EXPECT_GT(rows, 0);
    // Closing in the worker removes only that thread's connection; the main thread's stays open.
    EXPECT_TRUE(dm.database().isOpen());
    EXPECT_FALSE(QSqlDatabase::contains(theirs));
}
