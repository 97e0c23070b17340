// Program start: the single-instance guard, the database size check, the engine's two failure
// paths, the caption from the stored dates and the engine message bridge.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <functional>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "logic/base/DataModule.h"
#include "logic/datacheck/DataManifest.h"
#include "logic/base/EngineMessages.h"
#include "GuiTestSupport.h"
#include "logic/base/IniFile.h"
#include "gui/shell/InstanceGuard.h"
#include "LibKestrionPost.h"
#include "logic/base/Notifier.h"
#include "gui/shell/StartUp.h"
#include "gui/shell/uMain.h"
#include "gui/shell/uSplash.h"

using guifx::u8;
using Kind = RecordingNotifier::Kind;

namespace {

// Each test gets empty temporary program and data folders with db and ZipDB already made, and
// fills only what its case needs. options points StartUp at them, and the lock file sits in the
// program folder.
class StartUpTest : public ::testing::Test {
public:
    void SetUp() override {
        // Clears any display name left by earlier code, so titles read in these tests start from
        // the same value.
        QGuiApplication::setApplicationDisplayName(QString());
        options.programDir = programDir.path();
        options.dataDir = dataDir.path();
        options.lockPath = programDir.path() + QStringLiteral("/dorvanta.lock");
        ASSERT_TRUE(QDir().mkpath(dataDir.path() + QStringLiteral("/db")));
        ASSERT_TRUE(QDir().mkpath(dataDir.path() + QStringLiteral("/ZipDB")));
    }
    // Removes any message target a test installed, so no later test starts with it.
    void TearDown() override { InstallEngineMessages(nullptr); }

    QString dbPath() const { return dataDir.path() + QStringLiteral("/db/telvora.db"); }
    // ASSERT inside a void helper returns only from the helper, so the calling test goes on after
    // a failed copy.
    void copySampleDatabase() {
        ASSERT_TRUE(QFile::copy(guifx::sampleDir() + QStringLiteral("db/telvora.db"), dbPath()));
    }
    // Copies only the plain files of the sample ZipDB folder, not its subfolders.
    void copySampleEngineData() {
        const QDir from(guifx::sampleDir() + QStringLiteral("ZipDB"));
        for (const QString &f : from.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(f), dataDir.path() + QStringLiteral("/ZipDB/") + f));
    }
    // Matches kind, caption and text exactly, so a message with different wording does not count.
    bool contains(Kind kind, const QString &caption, const QString &text) const {
        return notifier.messages.contains(RecordingNotifier::Message{kind, caption, text});
    }

    QTemporaryDir programDir, dataDir;
    StartUpOptions options;
    RecordingNotifier notifier;
};

TEST_F(StartUpTest, ASecondCopyIsRefusedWithItsTitleAndEnds) {
    // Read before StartUp runs, so the warning caption is compared with the title in force at
    // start.
    const QString title = QGuiApplication::applicationDisplayName();
    auto first = std::make_unique<InstanceGuard>(options.lockPath);
    ASSERT_TRUE(first->acquired());
    {
        // Scoped so that the refused StartUp is destroyed before the messages are checked and
        // before the lock is tried again.
        StartUp second(notifier, options);
        second.run();
        EXPECT_TRUE(second.quitRequested());
        EXPECT_EQ(second.mainWindow(), nullptr);
        EXPECT_EQ(second.exec(), 1);
    }
    EXPECT_EQ(notifier.messages, (QList<RecordingNotifier::Message>{{Kind::Warning, title, kAlreadyRunning}}));
    first.reset();
    // A fresh guard gets the lock once the first is released, so the refused copy did not keep it.
    EXPECT_TRUE(InstanceGuard(options.lockPath).acquired());
}

TEST_F(StartUpTest, DatabaseSizeIsCheckedAt1024Bytes) {
    // The two sizes straddle the limit. At 1023 bytes only the information message appears, and
    // the program stays open with the engine unstarted. At 1024 bytes the size check passes, start
    // goes on to fail, logs kStatusDbFailed and asks to quit.
    for (const qint64 size : {qint64(1023), qint64(1024)}) {
        SCOPED_TRACE(size);
        notifier.messages.clear();
        QFile db(dbPath());
        // Truncate makes the second pass leave exactly 1024 bytes rather than adding to the first
        // file.
        ASSERT_TRUE(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(db.write(QByteArray(size, '\0')), size);
        db.close();
        StartUp s(notifier, options);
        s.run();
        const bool rejected = contains(Kind::Information, QString(), TdmMain::kDatabaseSizeMessage);
        EXPECT_EQ(rejected, size < 1024);
        // A rejected database leaves the engine unstarted and the program open.
        EXPECT_EQ(s.statusLog().contains(kStatusDbFailed), size >= 1024);
        EXPECT_EQ(s.quitRequested(), size >= 1024);
        // Both outcomes still build a main window.
        EXPECT_NE(s.mainWindow(), nullptr);
    }
    EXPECT_NE(u8(TdmMain::kDatabaseSizeMessage).find("telvora.db 파일"), std::string::npos);
}

TEST_F(StartUpTest, MissingEngineDataEndsTheProgramWithTheRightStatus) {
    copySampleDatabase();
    // The installer pass comes second because the empty file it creates stays in ZipDB. With it
    // the log shows updating and no message; without it the log shows failure and one message.
    // Neither pass reaches the starting status.
    for (const bool installer : {false, true}) {
        SCOPED_TRACE(installer ? "installer present" : "no installer");
        if (installer) {
            QFile f(dataDir.path() + QStringLiteral("/ZipDB/") + kDataInstaller);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        notifier.messages.clear();
        StartUp s(notifier, options);
        s.run();
        EXPECT_TRUE(s.quitRequested());
        EXPECT_EQ(s.exec(), 1);
        EXPECT_EQ(s.statusLog().contains(kStatusUpdatingDb), installer);
        EXPECT_EQ(s.statusLog().contains(kStatusDbFailed), !installer);
        EXPECT_FALSE(s.statusLog().contains(kStatusStartingDb));
        // The failure message names the missing file.
        const QString named = kEngineFailed + QStringLiteral("\r\r주소 엔진 데이터 파일이 없습니다:\r") +
                              QDir::toNativeSeparators(dataDir.path() + QStringLiteral("/ZipDB/AddressTreeDataLN.bin"));
        EXPECT_EQ(notifier.messages.size(), installer ? 0 : 1);
        if (!installer) {
            // Position 0 means the message begins with the failure text and the full path of the
            // missing file.
            EXPECT_EQ(u8(notifier.messages[0].text).find(u8(named)), 0u) << u8(notifier.messages[0].text);
        }
    }
}

// One broken-data setup: a trace name, a prepare step applied to the fixture, the prefix the
// single message must start with, and the path under the data folder it must name.
struct DataErrorCase {
    const char *name;
    std::function<void(StartUpTest &)> prepare;
    const char *says;
    const char *atFault;  // under the data folder
};

TEST_F(StartUpTest, DataThatCannotServeIsNamedAndTheWindowOffersNoSearch) {
    const DataErrorCase cases[] = {
        {"data folder missing", [](StartUpTest &t) { t.options.dataDir += QStringLiteral("/absent"); },
         "주소 데이터 폴더가 없습니다", "/absent"},
        {"database missing", [](StartUpTest &t) { t.copySampleEngineData(); }, "주소 데이터베이스 파일이 없습니다",
         "/db/telvora.db"},
        {"engine file truncated",
         [](StartUpTest &t) {
             t.copySampleDatabase();
             t.copySampleEngineData();
             const QString rd = t.dataDir.path() + QStringLiteral("/ZipDB/AddressTreeDataRD.bin");
             // Cuts the file to two thirds of its size, for example 900 bytes to 600.
             ASSERT_TRUE(QFile::resize(rd, QFileInfo(rd).size() / 3 * 2));
         },
         "주소 데이터 파일이 손상되었습니다", "/ZipDB/AddressTreeDataRD.bin"},
        {"database unreadable",
         [](StartUpTest &t) {
             t.copySampleEngineData();
             // Of the size the manifest records, so that only opening it finds the damage.
             QFile db(t.dbPath());
             ASSERT_TRUE(db.open(QIODevice::WriteOnly));
             // Writing 'x' bytes to the same size as the sample database means a size check alone
             // cannot catch the damage.
             db.write(QByteArray(QFileInfo(guifx::sampleDir() + QStringLiteral("db/telvora.db")).size(), 'x'));
         },
         "주소 데이터베이스를 열 수 없습니다", "/db/telvora.db"},
    };
    for (const DataErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        notifier.messages.clear();
        // Each case starts from an empty data folder and a reset options.dataDir, since the first
        // case changes that path.
        QDir(dataDir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dataDir.path() + QStringLiteral("/db")));
        ASSERT_TRUE(QDir().mkpath(dataDir.path() + QStringLiteral("/ZipDB")));
        options.dataDir = dataDir.path();
        c.prepare(*this);
        StartUp s(notifier, options);
        s.run();
        ASSERT_EQ(notifier.messages.size(), 1);
        const QString text = notifier.messages[0].text;
        EXPECT_EQ(u8(text).find(c.says), 0u) << u8(text);
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(dataDir.path() + QString::fromUtf8(c.atFault)))) << u8(text);
        // The message must hold the program's own wording, never a driver error that mentions
        // database.
        EXPECT_FALSE(text.contains(QStringLiteral("database"), Qt::CaseInsensitive)) << "no driver text in a box";
        // The program stays open without the engine, and says why it cannot search.
        ASSERT_NE(s.mainWindow(), nullptr);
        EXPECT_FALSE(s.quitRequested());
        EXPECT_FALSE(s.statusLog().contains(kStatusStartingDb));
        // With data unusable the window opens with search disabled and a visible reason. A search
        // forced through anyway must produce neither a result nor a second message.
        EXPECT_FALSE(s.mainWindow()->dataAvailable());
        EXPECT_FALSE(guifx::child(s.mainWindow(), QStringLiteral("editSearch"))->isEnabled());
        EXPECT_FALSE(guifx::child(s.mainWindow(), QStringLiteral("btnSearch"))->isEnabled());
        auto *why = s.mainWindow()->findChild<QLabel *>(QStringLiteral("lblDataError"));
        ASSERT_NE(why, nullptr);
        EXPECT_TRUE(why->isVisibleTo(s.mainWindow()));
        EXPECT_TRUE(why->text().startsWith(kDataUnavailable));
        s.mainWindow()->search();
        EXPECT_FALSE(s.mainWindow()->searchDone());
        EXPECT_EQ(notifier.messages.size(), 1);
    }
}

TEST_F(StartUpTest, WithoutStoredDatesTheCaptionShowsTheDataDateAndMarksTheSample) {
    copySampleDatabase();
    copySampleEngineData();
    const QString manifestPath = dataDir.path() + u'/' + kManifestPath;
    QFile file(manifestPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray sampleManifest = file.readAll();
    file.close();
    // The test depends on the sample manifest having this line, so it stops here if that line is
    // absent.
    ASSERT_TRUE(sampleManifest.contains("\nkind sample\n"));
    QByteArray realManifest = sampleManifest;
    // Replacing the line with a single newline keeps the lines around it apart.
    realManifest.replace("\nkind sample\n", "\n");
    // The sample manifest is written first and the real one second; the file is rewritten before
    // each start.
    for (const auto &[manifest, sample] : {std::pair{sampleManifest, true}, std::pair{realManifest, false}}) {
        SCOPED_TRACE(sample);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(manifest) == manifest.size());
        file.close();
        StartUp s(notifier, options);
        s.run();
        ASSERT_NE(s.mainWindow(), nullptr);
        const std::optional<DataManifest> read = ReadManifest(dataDir.path() + u'/');
        ASSERT_TRUE(read && !read->date.isEmpty());
        // For a date of 2024-03-01 the caption is the title, " (2024-03-01)", and the sample mark
        // only in the sample pass.
        EXPECT_EQ(u8(s.mainWindow()->windowTitle()), u8(kAppTitle + QStringLiteral(" (") + read->date + u')' +
                                                        (sample ? kSampleCaptionMark : QString())));
        EXPECT_TRUE(s.mainWindow()->dataAvailable());
        const auto *notice = s.mainWindow()->findChild<QLabel *>(QStringLiteral("lblSampleData"));
        // The sample notice exists only for sample data and links to the real-data anchor. The
        // data folder label exists in both passes.
        EXPECT_EQ(notice != nullptr, sample);
        if (notice) {
            EXPECT_TRUE(notice->text().contains(QStringLiteral("href=\"#real-data\""))) << u8(notice->text());
        }
        EXPECT_NE(s.mainWindow()->findChild<QLabel *>(QStringLiteral("lblDataFolder")), nullptr);
    }
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// The three dates written to the two ini files, and whether the caption is expected to show
// programDate rather than dataDate.
struct CaptionCase {
    const char *dataDate, *telvoraProgramDate, *programDate;
    bool showsProgramDate;
};

TEST_F(StartUpTest, StartsOnGoodDataWithTheCaptionOfTheNewerDate) {
    copySampleDatabase();
    copySampleEngineData();
    // In these cases programDate is shown when telvoraProgramDate is not older than dataDate:
    // equal in the first case, newer in the third. The data date is shown when telvoraProgramDate
    // is older, as in the second case.
    const CaptionCase cases[] = {
        {"2024-03-01", "2024-03-01", "2024-02-15", true},
        {"2024-03-01", "2024-02-01", "2024-02-15", false},
        {"2024-01-01", "2024-02-01", "2023-12-31", true},
    };
    const QString dorvanta = programDir.path() + QStringLiteral("/dorvanta.ini");
    const QString telvora = programDir.path() + QStringLiteral("/telvora.ini");
    for (const CaptionCase &c : cases) {
        SCOPED_TRACE(c.dataDate);
        // All three keys are rewritten on each pass, so nothing carries over from the case before.
        ASSERT_TRUE(ini::write(dorvanta, QStringLiteral("UPDATE"), QStringLiteral("DBUPDATE"), QString::fromLatin1(c.dataDate)));
        ASSERT_TRUE(ini::write(dorvanta, QStringLiteral("UPDATE"), QStringLiteral("PRGUPDATE"), QString::fromLatin1(c.programDate)));
        ASSERT_TRUE(ini::write(telvora, QStringLiteral("UPDATE"), QStringLiteral("PRGUPDATE"), QString::fromLatin1(c.telvoraProgramDate)));
        StartUp s(notifier, options);
        s.run();
        ASSERT_NE(s.mainWindow(), nullptr);
        EXPECT_FALSE(s.quitRequested());
        const QString shown = QString::fromLatin1(c.showsProgramDate ? c.programDate : c.dataDate);
        // The sample mark always follows, because the copied manifest is the sample one.
        EXPECT_EQ(u8(s.mainWindow()->windowTitle()), u8(kAppTitle + QStringLiteral(" (") + shown + u')' + kSampleCaptionMark));
        // A full good start logs exactly this sequence, with initialising twice.
        EXPECT_EQ(s.statusLog(), (QStringList{kStatusInitialising, kStatusInitialising, kStatusStartingDb, kStatusFinishing}));
        // The platform appends a display name to a caption not ending with it: the program sets
        // none, so its name shows once.
        EXPECT_NE(u8(QGuiApplication::applicationDisplayName()), u8(kAppTitle));
        EXPECT_EQ(s.mainWindow()->windowTitle().count(kAppTitle), 1);
        EXPECT_EQ(s.mainWindow()->size(), QSize(546, 825));
    }
    EXPECT_TRUE(notifier.messages.isEmpty());
    // After a start with no HOST stored, the program's ini holds the default update host.
    EXPECT_EQ(u8(ini::read(programDir.path() + QStringLiteral("/dorvanta.ini"), QStringLiteral("HTTP"), QStringLiteral("HOST"))),
              kDefaultUpdateHost);
}

// Remembers on which thread each message arrived.
class ThreadRecorder : public RecordingNotifier {
public:
    // Records threads only for information messages; other kinds pass through unrecorded.
    void information(const QString &caption, const QString &text) override {
        threads.append(QThread::currentThread());
        RecordingNotifier::information(caption, text);
    }
    QList<QThread *> threads;
};

// The same engine message is raised once from a separate thread and once from the window thread.
// Both must reach the notifier on the application thread, with identical text.
TEST(EngineMessages, AMessageFromAnotherThreadIsShownOnTheWindowThread) {
    ThreadRecorder recorder;
    InstallEngineMessages(&recorder);
    std::atomic<bool> done{false};
    // The main thread pumps events until the engine thread finishes, so a message handed to the
    // window thread can be handled before join.
    std::thread engineThread([&] {
        Kestrion_about();
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents);
    engineThread.join();
    Kestrion_about();
    InstallEngineMessages(nullptr);
    ASSERT_EQ(recorder.messages.size(), 2);
    EXPECT_EQ(recorder.messages[0], recorder.messages[1]);
    EXPECT_FALSE(recorder.messages[0].text.isEmpty());
    // The other thread's message is delivered on qApp's thread, not on the thread that raised it.
    EXPECT_EQ(recorder.threads, (QList<QThread *>{qApp->thread(), qApp->thread()}));
}

}  // namespace
