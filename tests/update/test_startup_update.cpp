// Step 7 of start-up: the check runs only when UPDATEMETHOD is "1", shows its download in the
// start-up window's status line and bar, gives the bar back, and ends the program when the
// updater takes over.
#include <QLabel>
#include <QProgressBar>
#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include "logic/base/IniFile.h"
#include "logic/base/ProgramState.h"
#include "UpdateCheckFixture.h"
#include "gui/update/StartUpUpdate.h"

namespace {

using StartUpUpdateTest = UpdateCheckFixture;

TEST_F(StartUpUpdateTest, ChecksOnlyWhenTheMethodIsOneAndShowsTheDownload) {
    // The label and bar get the object names lblStatus and pbStatus. The run is expected to change
    // their text and value in the window it is given.
    QWidget splash;
    auto *status = new QLabel(QStringLiteral("프로그램 초기화중입니다."), &splash);
    status->setObjectName(QStringLiteral("lblStatus"));
    auto *bar = new QProgressBar(&splash);
    bar->setObjectName(QStringLiteral("pbStatus"));
    bar->setRange(0, 100);
    bar->setValue(30);
    QStringList shown;
    // Records every value the bar takes, so a value shown only during the download can still be
    // checked after the bar is given back.
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) { shown.append(QString::number(v)); });

    writeScript(dir(QStringLiteral("dorvantaupd")), "true\n");
    // The list has two files. The second carries the test binary's own name with the update
    // folder, which makes the updater take over; the stub updater script just exits.
    serveList(update::kDownloadList, QStringLiteral("2025-01-15"),
              {QStringLiteral("big.bin=40,2025-01-10,$app,"),
               QFileInfo(QCoreApplication::applicationFilePath()).fileName() + QStringLiteral("=1,2025-01-10,$app,update\\")});
    serve(QStringLiteral("big.bin"), QByteArray(40 * 1024, 'b'));
    serve(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), "program");
    ProgramState state;
    state.UpdateUrl = updateUrl();
    notifier.answers = {true};

    // An unset method, and any value other than "1", must return true (carry on starting) without
    // a single request reaching the server.
    for (const QString &method : {QString(), QStringLiteral("0"), QStringLiteral("2")}) {
        ini::write(ini(), QStringLiteral("UPDATE"), QStringLiteral("UPDATEMETHOD"), method);
        EXPECT_TRUE(RunStartUpUpdate(&splash, state, dir(), dir(), notifier));
    }
    EXPECT_EQ(server.requestCount(), 0u);

    ini::write(ini(), QStringLiteral("UPDATE"), QStringLiteral("UPDATEMETHOD"), QStringLiteral("1"));
    EXPECT_FALSE(RunStartUpUpdate(&splash, state, dir(), dir(), notifier)) << "the updater took over";
    // The status line names the file being fetched and its place, here the second of two.
    EXPECT_EQ(status->text().toStdString(),
              QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString() + " 다운로드 중입니다. (2/2)");
    EXPECT_TRUE(shown.contains(QStringLiteral("40"))) << shown.join(u',').toStdString();
    // Range and value must be back at what the window had before the check: 0..100 and 30.
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 30);
    // Once per process.
    const std::size_t before = server.requestCount();
    EXPECT_TRUE(RunStartUpUpdate(&splash, state, dir(), dir(), notifier));
    EXPECT_EQ(server.requestCount(), before);
}

}  // namespace
