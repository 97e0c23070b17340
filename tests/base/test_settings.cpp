// The settings files: case-insensitive look-ups, CP949 values, writes that keep the rest of the
// file byte for byte, the folder they live in, and the date parser that never fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "DesktopTestSupport.h"
#include "logic/base/IniFile.h"
#include "logic/base/ProgramState.h"
#include "logic/base/Settings.h"

using desktopfx::qs;

namespace {

// A missing or unreadable file reads as empty bytes.
QByteArray readBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Comments, a CP949 comment, blanks around "=", mixed line breaks and a last line without one.
const QByteArray kFile =
    "; \xB5\xB5\xB8\xA3\xB9\xDD\xC5\xB8 settings\r\n"
    "[Http]\r\n"
    "Host = http://a.example \r\n"
    "\r\n"
    "[update]\n"
    "DbUpdate=2024-01-05\r\n"
    "PrgUpdate=2023-12-31\r\n"
    "\r\n"
    "[PRINT]\r\n"
    "PAPER=3";

// A new temporary folder for each case. path is declared after tmp, so tmp already exists when
// path is built from it.
class IniTest : public ::testing::Test {
protected:
    testfx::TempDir tmp;
    QString path = qs(tmp.file("dorvanta.ini"));
};

}  // namespace

TEST_F(IniTest, SectionsAndKeysMatchWithoutRegardToCase) {
    writeBytes(path, kFile);
    EXPECT_EQ(ini::read(path, QStringLiteral("HTTP"), QStringLiteral("HOST")), QStringLiteral("http://a.example"));
    EXPECT_EQ(ini::read(path, QStringLiteral("Update"), QStringLiteral("dbupdate")), QStringLiteral("2024-01-05"));
    EXPECT_EQ(ini::read(path, QStringLiteral("print"), QStringLiteral("paper")), QStringLiteral("3"));
    EXPECT_EQ(ini::read(path, QStringLiteral("PRINT"), QStringLiteral("TOP")), QString());
    EXPECT_EQ(ini::read(path, QStringLiteral("NONE"), QStringLiteral("PAPER")), QString());
    EXPECT_EQ(ini::read(qs(tmp.file("missing.ini")), QStringLiteral("HTTP"), QStringLiteral("HOST")), QString());
}

// Each case starts from the same file bytes and checks the whole file after one write.
TEST_F(IniTest, WriteChangesOnlyTheValue) {
    struct Case {
        const char *section, *key, *value;
        QByteArray expected;
    };
    QByteArray replaced = kFile, inserted = kFile, appended = kFile;
    // An existing key keeps its spelling and place; only the text after "=" changes.
    replaced.replace("DbUpdate=2024-01-05", "DbUpdate=2025-02-01");
    // A new key goes straight after the last line of its section, with CRLF, spelled as the caller
    // gave it, even though the section header is spelled differently.
    inserted.replace("PrgUpdate=2023-12-31\r\n", "PrgUpdate=2023-12-31\r\nUPDATEMETHOD=1\r\n");
    // A new section goes at the end. Its leading CRLF first ends the unterminated "PAPER=3" line,
    // so no blank line is added.
    appended += "\r\n[NEW]\r\nKEY=v\r\n";
    const Case cases[] = {
        {"UPDATE", "DBUPDATE", "2025-02-01", replaced},
        {"update", "UPDATEMETHOD", "1", inserted},
        {"NEW", "KEY", "v", appended},
    };
    for (const Case &c : cases) {
        writeBytes(path, kFile);
        ASSERT_TRUE(ini::write(path, qs(c.section), qs(c.key), qs(c.value)));
        EXPECT_EQ(readBytes(path), c.expected) << c.section << " " << c.key;
        EXPECT_EQ(ini::read(path, qs(c.section), qs(c.key)), qs(c.value));
    }
}

TEST_F(IniTest, ValuesAreCp949) {
    // The file does not exist yet: the write creates it with the section header and CRLF breaks.
    // The value is written as CP949 bytes, 똠 becoming 8C 63.
    ASSERT_TRUE(ini::write(path, QStringLiteral("PRINT"), QStringLiteral("ADDCHAR"), QStringLiteral("똠 귀하")));
    EXPECT_EQ(readBytes(path), QByteArray("[PRINT]\r\nADDCHAR=\x8C\x63 \xB1\xCD\xC7\xCF\r\n"));
    EXPECT_EQ(ini::read(path, QStringLiteral("print"), QStringLiteral("addchar")), QStringLiteral("똠 귀하"));
}

TEST_F(IniTest, FailedWriteReportsFalse) {
    writeBytes(path, kFile);
    // A plain file where a folder should be: the write cannot happen.
    EXPECT_FALSE(ini::write(path + QStringLiteral("/x.ini"), QStringLiteral("A"), QStringLiteral("B"),
                            QStringLiteral("c")));
    EXPECT_EQ(readBytes(path), kFile);
}

TEST(SettingsFolder, BesideTheProgramElseTheConfigurationFolder) {
    testfx::TempDir tmp;
    const QString program = qs(tmp.path());
    // An existing program folder is used as it is, with a slash added.
    EXPECT_EQ(settings::folder(program), program + u'/');
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(program + QStringLiteral("/config")));
    // For a folder that does not exist, the path falls under XDG_CONFIG_HOME, and that folder is
    // created.
    const QString fallback = settings::folder(program + QStringLiteral("/no-such-folder"));
    EXPECT_TRUE(fallback.startsWith(program + QStringLiteral("/config/"))) << fallback.toStdString();
    EXPECT_TRUE(QDir(fallback).exists());
    EXPECT_EQ(settings::path(program, settings::kDorvantaIni), program + QStringLiteral("/dorvanta.ini"));
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(ParseDate, NeverFails) {
    const QDate base(1899, 1, 1);
    const struct {
        const char *text;
        QDate expected;
    } cases[] = {
        {"2024-03-05", QDate(2024, 3, 5)}, {" 2024-3-5 ", QDate(2024, 3, 5)}, {"", base},
        {"--", base},                      {" - ", base},                      {"2024-13-01", base},
        {"2024-02-30", base},              {"20240305", base},                 {"날짜", base},
        {"2024-03-05x", base},             {"2024/03/05", base},               {"1899-01-01", base},
    };
    // Only trimmed text of the form year-month-day with a real date parses, and single-digit
    // months and days are allowed. Anything else, even another separator or trailing text, gives
    // 1899-01-01.
    for (const auto &c : cases) EXPECT_EQ(settings::ParseDate(qs(c.text)), c.expected) << c.text;
}

TEST(ProgramStateTest, EmptyHostIsFilledWithTheDefaultAndSaved) {
    testfx::TempDir tmp;
    const QString dir = qs(tmp.path());
    const QString ini = dir + QStringLiteral("/dorvanta.ini");
    writeBytes(ini, "[HTTP]\r\nHOST=\r\n");
    // An empty HOST takes kDefaultUpdateHost, and that value is written back into the file.
    const ProgramState s = LoadProgramState(dir, dir);
    EXPECT_EQ(s.UpdateHost, QString::fromLatin1(kDefaultUpdateHost));
    EXPECT_EQ(ini::read(ini, QStringLiteral("HTTP"), QStringLiteral("HOST")), s.UpdateHost);
    EXPECT_EQ(s.ProgramDir, dir + u'/');
    EXPECT_TRUE(s.HomeDir.endsWith(u'/'));

    writeBytes(ini, "[HTTP]\r\nHOST= http://mirror.example \r\n");
    const ProgramState other = LoadProgramState(dir, dir);
    // The host is trimmed. The update path "/post/newzipcode/" is appended to it, and MakerNetwork
    // is "N" for this host.
    EXPECT_EQ(other.UpdateHost, QStringLiteral("http://mirror.example"));
    EXPECT_EQ(other.UpdateUrl, QStringLiteral("http://mirror.example/post/newzipcode/"));
    EXPECT_EQ(other.MakerNetwork, QStringLiteral("N"));
}

TEST(ProgramStateTest, MakerServerChoosesItsDownloadPath) {
    const QString host = QStringLiteral("http://dl.quibrant.net");
    // For this host, the download path is "/pm/download/newzipcode/" and MakerNetwork is "Y".
    EXPECT_EQ(UpdateUrlFor(host), host + QStringLiteral("/pm/download/newzipcode/"));
    EXPECT_EQ(MakerNetworkFor(host), QStringLiteral("Y"));
}
