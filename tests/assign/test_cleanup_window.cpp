// "주소정제" behind its progress window, offscreen: a database that lost a table fails the rows
// that need it, the others still get their proposals, and the error is shown once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QApplication>
#include <QWidget>

#include "AssignTestSupport.h"
#include "RefineTestSupport.h"
#include "gui/assign/RunAssignment.h"
#include "logic/base/DataModule.h"

using assignfx::qs;

namespace {

// A copy of the correction's data without the table of roads.
QString dataWithoutRoads(const QTemporaryDir &dir) {
    // The copy sits under db/telvora.db inside the temporary directory, the layout the data module
    // reads from a data directory.
    const QString db = dir.filePath(QStringLiteral("db/telvora.db"));
    QDir().mkpath(dir.filePath(QStringLiteral("db")));
    EXPECT_TRUE(QFile::copy(refinefx::refineData().dm().databasePath(), db));
    {
        // A named connection keeps this edit apart from any default connection. The braces end the
        // QSqlDatabase handle before removeDatabase, which Qt requires to remove a connection
        // without a live handle.
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("drop_roads"));
        c.setDatabaseName(db);
        EXPECT_TRUE(c.open());
        EXPECT_TRUE(QSqlQuery(c).exec(QStringLiteral("DROP TABLE SIDORD")));
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("drop_roads"));
    return dir.path();
}

}  // namespace

// Rows 1, 2 and 4 need the dropped road table and come back without proposal or mark, while row 3
// still gets its proposal. The error reaches the notifier once for the whole run.
TEST(CleanUpWindow, DatabaseErrorShownOnceForTheRun) {
    QTemporaryDir dir;
    TdmMain dm(dataWithoutRoads(dir));
    assignfx::MemoryGrids grids;
    grids.setFailures({qs("1||유형3|서울 강남구 테헤란로 152||old|"), qs("2||유형3|중구 중앙로 10|||0"),
                       qs("3||유형4|서울 강남구 역삼1동 737||"), qs("4||유형3|부산 중앙로 1||")});
    QWidget host;
    RecordingNotifier notifier;
    QString caption;
    // Fires once events are processed during the run, so the caption is read while the progress
    // window is visible.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("frmVerification") && w->isVisible()) caption = w->windowTitle();
    });
    runCleanUp(&host, grids, dm, notifier);

    EXPECT_EQ(caption, qs("주소 정제"));

    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0].kind, RecordingNotifier::Kind::Error);
    EXPECT_EQ(notifier.messages[0].caption, qs("DB 에러!!"));
    EXPECT_TRUE(notifier.messages[0].text.contains(qs("SIDORD"))) << notifier.messages[0].text.toStdString();
    EXPECT_EQ(grids.failures(), (QStringList{qs("1||유형3|서울 강남구 테헤란로 152|||"), qs("2||유형3|중구 중앙로 10|||"),
                                             qs("3||유형4|서울 강남구 역삼1동 737||서울특별시 강남구 역삼동 737 |"),
                                             qs("4||유형3|부산 중앙로 1|||")}));
}
