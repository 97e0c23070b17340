// dorvanta-cli update: lists what would be fetched, fetches with --yes.
#include <QProcess>

#include "logic/base/IniFile.h"
#include "UpdateCheckFixture.h"

namespace {

using UpdateCliTest = UpdateCheckFixture;

TEST_F(UpdateCliTest, ListsWithoutYesAndFetchesWithIt) {
    // A host without the maker's name serves below "/post/newzipcode/".
    const QString host = QString::fromStdString(server.base()).chopped(1);
    // The server base without its last character goes into the INI's HTTP/HOST, so the CLI fetches
    // the list and files from the fixture's server.
    ini::write(ini(), QStringLiteral("HTTP"), QStringLiteral("HOST"), host);
    // The first line's date is what PRGUPDATE must hold afterwards; the one entry, data.txt, goes
    // to the $app folder.
    server.serve("post/newzipcode/dorvantadown.lst", "UPDATE=2025-01-15\r\ndata.txt=1,2025-01-10,$app,\r\n");
    server.serve("post/newzipcode/data.txt", "new data");
    // Each case gives extra arguments, the expected exit code and whether data.txt must hold "new
    // data" afterwards. The listing-only case runs first, so its check on data.txt sees no fetched
    // file.
    const struct {
        QStringList extra;
        int exitCode;
        bool fetched;
    } cases[] = {{{}, 1, false}, {{QStringLiteral("--yes")}, 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.exitCode);
        QProcess cli;
        cli.start(QStringLiteral(DORVANTA_CLI), QStringList{QStringLiteral("update"), QStringLiteral("--program"), dir()} + c.extra);
        ASSERT_TRUE(cli.waitForFinished(30000));
        // On a wrong exit code, stderr is printed to explain it.
        EXPECT_EQ(cli.exitCode(), c.exitCode) << cli.readAllStandardError().toStdString();
        // Both runs print the entry name on the first output line.
        EXPECT_EQ(cli.readAllStandardOutput().split('\n').value(0), "data.txt");
        EXPECT_EQ(readBytes(dir(QStringLiteral("data.txt"))) == "new data", c.fetched);
    }
    // Checked once, after both runs have finished.
    EXPECT_EQ(setting(QStringLiteral("PRGUPDATE")).toStdString(), "2025-01-15");
    QProcess usage;
    // An unknown option is a usage error, exit code 2, even without --program.
    usage.start(QStringLiteral(DORVANTA_CLI), {QStringLiteral("update"), QStringLiteral("--bogus")});
    ASSERT_TRUE(usage.waitForFinished(30000));
    EXPECT_EQ(usage.exitCode(), 2);
}

}  // namespace
