// The update check against a server on 127.0.0.1: which files are fetched, the question, the
// dates written, the installers and the hand-over, and every failure that must stop it.
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QThread>

#include "UpdateCheckFixture.h"
#include "logic/update/UpdateFiles.h"

using update::CheckOutcome;
using Kind = RecordingNotifier::Kind;

namespace {

// Local midnight of the given day, in seconds. A fetched file's time is expected to equal this for
// its entry's date.
qint64 midnightOf(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)).toSecsSinceEpoch(); }
qint64 modified(const QString &path) { return QFileInfo(path).lastModified().toSecsSinceEpoch(); }

// Polls up to 100 times at 50 ms, about five seconds, because the updater runs as a separate
// process and its output can appear after the check has returned.
bool waitForFile(const QString &path) {
    for (int i = 0; i < 100 && !QFileInfo::exists(path); ++i) QThread::msleep(50);
    return QFileInfo::exists(path);
}

using UpdateCheckTest = UpdateCheckFixture;

TEST_F(UpdateCheckTest, EmptyDownloadListAsksNothingAndRecordsTheProgramDate) {
    // An empty list gives nothing to fetch, so no question is asked. The list's own date still
    // goes to PRGUPDATE, and the list is kept in the update folder.
    serveList(update::kDownloadList, QStringLiteral("2025-01-15"), {});
    EXPECT_EQ(runCheck(), CheckOutcome::Done);
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(setting(QStringLiteral("PRGUPDATE")).toStdString(), "2025-01-15");
    EXPECT_TRUE(QFileInfo::exists(dir(QStringLiteral("update/dorvantadown.lst"))));
}

TEST_F(UpdateCheckTest, FileWithTheRightDateIsFetchedOnlyAfterItsDateChanged) {
    serveList(update::kDownloadList, QStringLiteral("2025-01-15"), {QStringLiteral("data.txt=1,2025-01-10,$app,")});
    serve(QStringLiteral("data.txt"), "new data");
    writeBytes(dir(QStringLiteral("data.txt")), "old data");
    // A file whose modification date equals its entry's date counts as current: no question is
    // asked and no request is made.
    ASSERT_TRUE(update::setModifiedDate(dir(QStringLiteral("data.txt")), QDate(2025, 1, 10)));
    EXPECT_EQ(runCheck(), CheckOutcome::Done);
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_TRUE(fileRequests().isEmpty());

    // Moving the date one day past the entry's also counts as a change. A file is fetched whenever
    // its date differs, not only when it is older.
    ASSERT_TRUE(update::setModifiedDate(dir(QStringLiteral("data.txt")), QDate(2025, 1, 11)));
    notifier.answers = {true};
    EXPECT_EQ(runCheck(), CheckOutcome::Done);
    EXPECT_EQ(notifier.messages,
              (QList<RecordingNotifier::Message>{{Kind::Question, update::kQuestionCaption, update::kQuestion}}));
    EXPECT_EQ(fileRequests(), QStringList{QStringLiteral("/up/data.txt")});
    EXPECT_EQ(readBytes(dir(QStringLiteral("data.txt"))), "new data");
    // After fetching, the file's time is set to midnight of its entry date.
    EXPECT_EQ(modified(dir(QStringLiteral("data.txt"))), midnightOf(2025, 1, 10));
}

TEST_F(UpdateCheckTest, CancelFetchesAndWritesNothing) {
    serveList(update::kDownloadList, QStringLiteral("2025-01-15"), {QStringLiteral("data.txt=1,2025-01-10,$app,")});
    serve(QStringLiteral("data.txt"), "new data");
    // Answering no ends the check before any file request and without recording the program date.
    notifier.answers = {false};
    EXPECT_EQ(runCheck(), CheckOutcome::Cancelled);
    EXPECT_TRUE(fileRequests().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir(QStringLiteral("data.txt"))));
    EXPECT_TRUE(setting(QStringLiteral("PRGUPDATE")).isEmpty());
}

TEST_F(UpdateCheckTest, InstallersRunAfterTheOldDataFilesWereDeleted) {
    for (const QString &f : {QStringLiteral("ZipDB/AddressListDataGR.bin"), QStringLiteral("ZipDB/AddressTreeDataLN.bin"),
                             QStringLiteral("ZipDB/keep.txt"), QStringLiteral("db/telvora.db")})
        writeBytes(dir(f), "old");
    // The last field names the target folder under the program folder. These two entries are
    // installers for ZipDB and db.
    serveList(update::kDownloadList, QStringLiteral("2025-01-15"),
              {QStringLiteral("zipdb=1,2025-01-10,$app,ZipDB\\"), QStringLiteral("telvora=1,2025-01-10,$app,db\\")});
    // The script lists its working folder into the parent folder, so its output shows what was
    // left in ZipDB when it ran. It then writes a fresh data file.
    serve(QStringLiteral("zipdb"), "#!/bin/sh\nls > ../zipdb-saw.txt\necho engine > AddressListDataGR.bin\n");
    serve(QStringLiteral("telvora"), "#!/bin/sh\nls > ../telvora-saw.txt\n");
    notifier.answers = {true};
    EXPECT_EQ(runCheck(), CheckOutcome::Done);
    // Only keep.txt and the installer itself remained. Both .bin data files were removed before
    // the installer ran, but keep.txt was not.
    EXPECT_EQ(readBytes(dir(QStringLiteral("zipdb-saw.txt"))), "keep.txt\nzipdb\n");
    EXPECT_EQ(readBytes(dir(QStringLiteral("ZipDB/AddressListDataGR.bin"))), "engine\n");
    // Likewise, db/telvora.db was already gone when the db installer ran.
    EXPECT_EQ(readBytes(dir(QStringLiteral("telvora-saw.txt"))), "telvora\n");
    EXPECT_EQ(setting(QStringLiteral("PRGUPDATE")).toStdString(), "2025-01-15");
}

TEST_F(UpdateCheckTest, FlaggedProgramFileHandsOverToTheUpdater) {
    // The stub updater lists the update folder, proving the program file was already in place when
    // it started.
    writeScript(dir(QStringLiteral("dorvantaupd")), "ls update > updater-saw.txt\n");
    serveList(update::kDownloadList, QStringLiteral("2025-01-15"),
              {QStringLiteral("Dorvanta=1,2025-01-10,$app,update\\")});
    serve(QStringLiteral("Dorvanta"), "program");
    notifier.answers = {true};
    EXPECT_EQ(runCheck(), CheckOutcome::HandedOver);
    EXPECT_EQ(readBytes(dir(QStringLiteral("update/Dorvanta"))), "program");
    ASSERT_TRUE(waitForFile(dir(QStringLiteral("updater-saw.txt"))));
    // A short pause after the file appears lets ls finish writing it.
    QThread::msleep(100);
    EXPECT_TRUE(readBytes(dir(QStringLiteral("updater-saw.txt"))).contains("Dorvanta\n"));
    EXPECT_TRUE(setting(QStringLiteral("PRGUPDATE")).isEmpty());
}

TEST_F(UpdateCheckTest, AFailedFileStopsTheDownloadAndNothingIncompleteRuns) {
    // Just over 3000 bytes, so closing the connection after 1500 of them leaves a half-received
    // file.
    const QByteArray installer = "#!/bin/sh\ntouch ran.txt\n" + QByteArray(3000, '#');
    // Three ways the installer can fail: never served, answered with status 500 and a body, or cut
    // off partway.
    const struct {
        const char *why;
        std::function<void()> serveInstaller;
    } cases[] = {
        {"missing", [] {}},
        {"server error", [&] { server.serve("up/zipdb", "<html>error</html>", 500); }},
        {"dropped", [&] { server.drop("up/zipdb", installer.toStdString(), 1500); }},
    };
    // Order matters. a.txt comes before the failing installer and is fetched. b.txt and the
    // program file come after it, so b.txt must never be fetched and the updater must never start.
    serveList(update::kDownloadList, QStringLiteral("2025-01-15"),
              {QStringLiteral("a.txt=1,2025-01-10,$app,"), QStringLiteral("zipdb=3,2025-01-10,$app,ZipDB\\"),
               QStringLiteral("b.txt=1,2025-01-10,$app,"), QStringLiteral("Dorvanta=1,2025-01-10,$app,update\\")});
    serve(QStringLiteral("a.txt"), "a");
    serve(QStringLiteral("b.txt"), "b");
    serve(QStringLiteral("Dorvanta"), "program");
    writeScript(dir(QStringLiteral("dorvantaupd")), "touch updater-ran.txt\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Reset on each pass, so the check that the data file survived means something.
        writeBytes(dir(QStringLiteral("ZipDB/AddressListDataGR.bin")), "old");
        c.serveInstaller();
        notifier.messages.clear();
        notifier.answers = {true};
        EXPECT_EQ(runCheck(), CheckOutcome::DownloadFailed);
        // Two messages are expected: the question, answered yes, and then a warning that names the
        // failed file.
        ASSERT_EQ(notifier.messages.size(), 2);
        EXPECT_EQ(notifier.messages[1].kind, Kind::Warning);
        EXPECT_TRUE(notifier.messages[1].text.startsWith(QStringLiteral("업데이트 파일을 받지 못했습니다.")));
        // Korean throughout: only the file's own name is in Latin letters.
        EXPECT_TRUE(notifier.messages[1].text.contains(QStringLiteral("zipdb: ")));
        // Once the file name is removed, no Latin letter may remain in the warning.
        EXPECT_FALSE(QString(notifier.messages[1].text).remove(QStringLiteral("zipdb")).contains(
            QRegularExpression(QStringLiteral("[A-Za-z]"))))
            << notifier.messages[1].text.toStdString();
        // Hidden files are listed too, so a leftover partial download would show up. Only the
        // untouched data file may be there.
        EXPECT_EQ(QDir(dir(QStringLiteral("ZipDB"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("AddressListDataGR.bin")});
        EXPECT_FALSE(QFileInfo::exists(dir(QStringLiteral("b.txt"))));
        // The file fetched before the failure keeps its content and its date.
        EXPECT_EQ(modified(dir(QStringLiteral("a.txt"))), midnightOf(2025, 1, 10));
        EXPECT_TRUE(setting(QStringLiteral("PRGUPDATE")).isEmpty());
        // Removed so the next pass must fetch it again rather than find it current.
        QFile::remove(dir(QStringLiteral("a.txt")));
    }
    // Gives a wrongly started updater time to create its file before the test checks that none
    // ran.
    QThread::msleep(200);
    EXPECT_FALSE(QFileInfo::exists(dir(QStringLiteral("updater-ran.txt"))));
}

TEST_F(UpdateCheckTest, ServerListNamesTheServerForTheRestOfTheCheck) {
    const QString other = QString::fromStdString(server.base()) + QStringLiteral("other/");
    // The server list's second line is the loopback "other/" path. The check's context must end up
    // on it, and the download list is then read from there.
    serve(update::kServerList, ("http://first.example/\n" + other.toLatin1() + "\n\n"));
    server.serve("other/dorvantadown.lst", "UPDATE=2025-02-02\r\n");
    // The same mark is passed to both runs. After the first run, the second returns AlreadyRan
    // without sending a request.
    update::CheckMark mark = update::CheckMark::Idle;
    update::UpdateCheck check(context(), notifier);
    EXPECT_EQ(check.run(mark), CheckOutcome::Done);
    EXPECT_EQ(check.context().updateUrl, other);
    EXPECT_EQ(setting(QStringLiteral("PRGUPDATE")).toStdString(), "2025-02-02");
    // The mark lets the check run once.
    const std::size_t before = server.requestCount();
    EXPECT_EQ(check.run(mark), CheckOutcome::AlreadyRan);
    EXPECT_EQ(server.requestCount(), before);
}

TEST_F(UpdateCheckTest, UnreachableServerOrMissingListEndsSilently) {
    update::CheckMark mark = update::CheckMark::Idle;
    auto c = context();
    // Nothing is expected to listen on port 1 of the loopback, so the connection fails and the
    // check reports Unreachable.
    c.updateUrl = QStringLiteral("http://127.0.0.1:1/up/");
    update::UpdateCheck unreachable(c, notifier);
    EXPECT_EQ(unreachable.run(mark), CheckOutcome::Unreachable);
    // A reachable server that serves no download list ends the check with NoDownloadList. Neither
    // case shows a message or writes the program date.
    EXPECT_EQ(runCheck(), CheckOutcome::NoDownloadList);
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_TRUE(setting(QStringLiteral("PRGUPDATE")).isEmpty());
}

TEST_F(UpdateCheckTest, DataDateListBringsDatesUpToTheServers) {
    writeBytes(dir(QStringLiteral("newer.bin")), "n");
    writeBytes(dir(QStringLiteral("older.bin")), "o");
    const qint64 olderBefore = modified(dir(QStringLiteral("older.bin")));
    // Only the data-date list is served. The test expects newer.bin to be stamped with its entry's
    // midnight and older.bin to keep the time it had when written.
    serveList(update::kDataDateList, QStringLiteral("2025-03-01"),
              {QStringLiteral("newer.bin=1,2025-02-01,$app,"), QStringLiteral("older.bin=1,2024-12-01,$app,"),
               QStringLiteral("absent.bin=1,2025-02-15,$app,")});
    EXPECT_EQ(runCheck(), CheckOutcome::NoDownloadList);
    EXPECT_EQ(modified(dir(QStringLiteral("newer.bin"))), midnightOf(2025, 2, 1));
    EXPECT_EQ(modified(dir(QStringLiteral("older.bin"))), olderBefore);
    // DBUPDATE takes the latest entry date, which belongs to a file that doesn't exist locally,
    // rather than the list's header date.
    EXPECT_EQ(setting(QStringLiteral("DBUPDATE")).toStdString(), "2025-02-15");
}

TEST_F(UpdateCheckTest, UnsafeEntriesAreRefusedAndNeverFetched) {
    serveList(update::kDownloadList, QStringLiteral("2025-01-15"),
              {QStringLiteral("x.txt=1,2025-01-10,$app,..\\..\\"), QStringLiteral("y.txt=1,2025-01-10,/etc,")});
    EXPECT_EQ(runCheck(), CheckOutcome::Done);
    EXPECT_EQ(refused.size(), 2);
    EXPECT_TRUE(fileRequests().isEmpty());
}

}  // namespace
