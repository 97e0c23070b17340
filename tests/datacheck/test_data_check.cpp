// A data folder that cannot serve is named in the message: missing folder, database or engine
// file, a file truncated behind the manifest's back, an unreadable database; verify hashes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

#include "DesktopTestSupport.h"
#include "logic/base/DataModule.h"
#include "logic/base/MainCaption.h"
#include "logic/base/IniFile.h"
#include "logic/datacheck/DataCheck.h"
#include "logic/datacheck/DataFolderChoice.h"

using desktopfx::BuiltData;

namespace {

// One address row is enough for BuiltData to build a folder that passes every check. Each test and
// each loop iteration builds its own folder from it, so damage done in one case never reaches the
// next.
std::vector<zipfx::DbRow> rows() {
    return {{"06236", "서울특별시", "강남구", "", "테헤란로", "0", "152", "0", "", "강남파이낸스센터", "1168010100",
             "역삼동", "", "역삼1동", "0", "737", "0"}};
}

// Changes the file's length in place and keeps its leading bytes. The cases use it to make a file
// too short without removing it.
bool resize(const QString &path, qint64 size) { return QFile::resize(path, size); }

// Truncates and rewrites the whole file. It reports success only when the open works and every
// byte was written, so an ASSERT on it also catches a short write.
bool overwrite(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Converts to std::string, so the comparisons and the streamed failure messages work on plain
// text.
std::string u8(const QString &s) { return s.toStdString(); }

// One kind of damage. The lambda damages a freshly built folder and returns whether it managed to.
// atFault is appended to the folder path and must equal the path that CheckDataFiles reports; an
// empty atFault means the folder itself. says is a fragment the message must contain.
struct ProblemCase {
    const char *name;
    std::function<bool(const QString &dir)> damage;
    const char *atFault;  // relative to the data folder
    DataProblemKind kind;
    const char *says;
};

}  // namespace

TEST(DataCheck, EachProblemIsNamedWithThePathAtFault) {
    const ProblemCase cases[] = {
        {"folder missing", [](const QString &d) { return QDir(d).removeRecursively(); }, "", DataProblemKind::FolderMissing,
         "주소 데이터 폴더가 없습니다"},
        {"database missing", [](const QString &d) { return QFile::remove(d + "db/telvora.db"); }, "db/telvora.db",
         DataProblemKind::DatabaseMissing, "주소 데이터베이스 파일이 없습니다"},
        {"database too small", [](const QString &d) { return resize(d + "db/telvora.db", 1023); }, "db/telvora.db",
         DataProblemKind::DatabaseTooSmall, "telvora.db 파일의 크기가 비정상입니다"},
        {"engine file missing", [](const QString &d) { return QFile::remove(d + "ZipDB/AddressListDataGR.bin"); },
         "ZipDB/AddressListDataGR.bin", DataProblemKind::EngineFileMissing, "주소 엔진 데이터 파일이 없습니다"},
        {"engine file truncated",
         [](const QString &d) {
             // Two thirds of the real size leaves the file present and not empty, so the check
             // must notice the wrong size (reported as FileDamaged) rather than a missing file.
             const QString f = d + "ZipDB/AddressTreeDataRD.bin";
             return resize(f, QFileInfo(f).size() * 2 / 3);
         },
         "ZipDB/AddressTreeDataRD.bin", DataProblemKind::FileDamaged, "주소 데이터 파일이 손상되었습니다"},
        {"manifest garbled", [](const QString &d) { return overwrite(d + "ZipDB/manifest", "PK\x03\x04 not a manifest"); },
         "ZipDB/manifest", DataProblemKind::ManifestUnreadable, "목록(manifest)을 읽을 수 없습니다"},
    };
    // Each case first proves that the undamaged folder passes, so any problem found afterwards
    // comes from the damage alone.
    for (const ProblemCase &c : cases) {
        SCOPED_TRACE(c.name);
        BuiltData data(rows());
        // The trailing slash matters because the paths are built by plain concatenation. For the
        // missing folder, the expected path is this string with nothing appended.
        const QString dir = data.dir() + u'/';
        ASSERT_TRUE(CheckDataFiles(dir).ok());
        ASSERT_TRUE(c.damage(dir));
        const DataProblem p = CheckDataFiles(dir);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(u8(p.path), u8(dir + QString::fromUtf8(c.atFault)));
        EXPECT_NE(u8(p.message).find(c.says), std::string::npos) << u8(p.message);
        // The too-small database is the only case whose message is not required to quote the path.
        // Every other message must contain it with the platform's native separators.
        if (c.kind != DataProblemKind::DatabaseTooSmall) {
            EXPECT_TRUE(p.message.contains(QDir::toNativeSeparators(p.path))) << u8(p.message);
        }
    }
}

// With the manifest gone there is nothing to compare the file sizes against, yet the folder still
// passes. DataDate, called with no database, then gives an empty string.
TEST(DataCheck, AFolderWithoutManifestPassesTheSizeCheck) {
    BuiltData data(rows());
    const QString dir = data.dir() + u'/';
    ASSERT_TRUE(QFile::remove(dir + kManifestPath));
    EXPECT_TRUE(CheckDataFiles(dir).ok());
    EXPECT_TRUE(DataDate(dir).isEmpty());
}

// 4096 bytes of 'x' leave the database present and large, so only reading it fails. The message
// must name the file, and the absence of the word "database" in any letter case is taken as the
// sign that the driver's own text stayed out.
TEST(DataCheck, AnUnreadableDatabaseKeepsTheDriversTextOutOfTheMessage) {
    BuiltData data(rows());
    const QString dir = data.dir() + u'/';
    ASSERT_TRUE(overwrite(dir + "db/telvora.db", QByteArray(4096, 'x')));
    TdmMain dm(dir);
    const DataProblem p = CheckDatabaseReadable(dm);
    EXPECT_EQ(p.kind, DataProblemKind::DatabaseUnreadable);
    EXPECT_TRUE(p.message.contains(QDir::toNativeSeparators(dm.databasePath())));
    EXPECT_FALSE(p.message.contains(QStringLiteral("database"), Qt::CaseInsensitive)) << u8(p.message);
    // A second, undamaged folder shows that the same check passes on a readable database.
    BuiltData other(rows());
    TdmMain readable(other.dir());
    EXPECT_TRUE(CheckDatabaseReadable(readable).ok());
}

TEST(DataCheck, VerifyFindsAChangedByteThatKeepsTheSize) {
    BuiltData data(rows());
    const QString dir = data.dir() + u'/';
    const std::optional<DataManifest> m = ReadManifest(dir);
    ASSERT_TRUE(m);
    // The manifest lists every engine data file plus exactly one more entry.
    ASSERT_EQ(m->files.size(), EngineDataFiles().size() + 1);
    for (const FileVerdict &v : VerifyData(dir, *m)) EXPECT_EQ(v.status, FileVerdict::Ok) << u8(v.name);
    // Flipping the lowest bit of the first byte changes the content but not the size, so only the
    // hash comparison can tell.
    QFile f(dir + "ZipDB/AddressListDataLN.bin");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray first = f.read(1);
    ASSERT_TRUE(f.seek(0));
    f.write(QByteArray(1, char(first[0] ^ 0x01)));
    f.close();
    // A second file is removed as well. CheckDataFiles reports the missing one, and VerifyData
    // must still give a verdict for every listed file rather than stop at the first problem.
    ASSERT_TRUE(QFile::remove(dir + "ZipDB/AddressMapDataPN.bin"));
    EXPECT_TRUE(CheckDataFiles(dir).kind == DataProblemKind::EngineFileMissing);
    for (const FileVerdict &v : VerifyData(dir, *m)) {
        // Each file has exactly one expected status: HashDiffers for the flipped file, Missing for
        // the removed one, and Ok for all others.
        const FileVerdict::Status want = v.name.endsWith(QStringLiteral("ListDataLN.bin")) ? FileVerdict::HashDiffers
                                         : v.name.endsWith(QStringLiteral("MapDataPN.bin")) ? FileVerdict::Missing
                                                                                           : FileVerdict::Ok;
        EXPECT_EQ(v.status, want) << u8(v.name);
    }
}

// With the manifest present the date is 10 characters long. After the manifest is removed, passing
// an open TdmMain must give the same date from the database, so openDatabase has to succeed first.
TEST(DataCheck, TheDataDateComesFromTheManifestElseTheDatabase) {
    BuiltData data(rows());
    const QString dir = data.dir() + u'/';
    const QString date = DataDate(dir);
    ASSERT_EQ(date.size(), 10);
    ASSERT_TRUE(QFile::remove(dir + kManifestPath));
    TdmMain dm(dir);
    ASSERT_TRUE(dm.openDatabase());
    EXPECT_EQ(u8(DataDate(dir, &dm)), u8(date));
}

// dbUpdate and prgUpdate go into dorvanta.ini and telvoraPrg into telvora.ini, all under UPDATE.
// dataDate is what the caller passes, and caption is the exact title expected.
struct CaptionCase {
    const char *dbUpdate, *prgUpdate, *telvoraPrg, *dataDate, *caption;
    bool sample = false;
};

// Traced rows: with all stored dates empty, the data date is shown. Blank-only values give no
// brackets at all. DBUPDATE 2024-03-01 against telvora 2024-02-01 shows 2024-03-01; equal values
// show the data date instead, unless dorvanta's PRGUPDATE 2024-02-15 is set, which is then shown.
// The sample flag appends its marker after any date.
TEST(MainCaption, ShowsTheDataDateWhereTheStoredDatesAreEmptyAndNeverEmptyBrackets) {
    const CaptionCase cases[] = {
        {"", "", "", "2026-12-01", "우편번호(주소) 찾기 (2026-12-01)"},
        {"", "", "", "", "우편번호(주소) 찾기"},
        {"  ", "", "", " ", "우편번호(주소) 찾기"},
        {"2024-03-01", "", "2024-02-01", "2026-12-01", "우편번호(주소) 찾기 (2024-03-01)"},
        {"2024-03-01", "", "2024-03-01", "2026-12-01", "우편번호(주소) 찾기 (2026-12-01)"},
        {"2024-03-01", "2024-02-15", "2024-03-01", "2026-12-01", "우편번호(주소) 찾기 (2024-02-15)"},
        {"", "", "", "2026-12-01", "우편번호(주소) 찾기 (2026-12-01) [예시 자료]", true},
        {"", "", "", "", "우편번호(주소) 찾기 [예시 자료]", true},
    };
    for (const CaptionCase &c : cases) {
        SCOPED_TRACE(std::string(c.dbUpdate) + "/" + c.prgUpdate + "/" + c.telvoraPrg);
        QTemporaryDir dir;
        const QString dorvanta = dir.path() + QStringLiteral("/dorvanta.ini"), telvora = dir.path() + QStringLiteral("/telvora.ini");
        const QString section = QStringLiteral("UPDATE");
        ASSERT_TRUE(ini::write(dorvanta, section, QStringLiteral("DBUPDATE"), QString::fromUtf8(c.dbUpdate)));
        ASSERT_TRUE(ini::write(dorvanta, section, QStringLiteral("PRGUPDATE"), QString::fromUtf8(c.prgUpdate)));
        ASSERT_TRUE(ini::write(telvora, section, QStringLiteral("PRGUPDATE"), QString::fromUtf8(c.telvoraPrg)));
        const QString caption = MainWindowCaption(dir.path() + u'/', QString::fromUtf8(c.dataDate), c.sample);
        EXPECT_EQ(u8(caption), c.caption);
        // The title must occur exactly once, whichever date branch was taken.
        EXPECT_EQ(caption.count(kAppTitle), 1);
    }
}

TEST(DataCheck, OnlyAManifestMarkedKindSampleIsTheSample) {
    BuiltData data(rows());
    const QString dir = data.dir() + u'/';
    EXPECT_FALSE(IsSampleData(dir));
    QFile manifest(dir + kManifestPath);
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    const QByteArray text = manifest.readAll();
    manifest.close();
    // The inner indexOf finds the line that starts with "date "; the outer one finds that line's
    // newline. The +1 makes afterDate the offset just past it, so the kind line is inserted right
    // after the date line.
    const int afterDate = text.indexOf('\n', text.indexOf("\ndate ") + 1) + 1;
    for (const auto &[kind, sample] : {std::pair{"kind sample\n", true}, std::pair{"kind real\n", false}}) {
        ASSERT_TRUE(overwrite(dir + kManifestPath, text.left(afterDate) + kind + text.mid(afterDate)));
        EXPECT_EQ(IsSampleData(dir), sample) << kind;
        // An added kind line, sample or real, must not upset the file checks.
        EXPECT_TRUE(CheckDataFiles(dir).ok()) << kind;
    }
    // Without any manifest the folder is never taken for the sample.
    ASSERT_TRUE(QFile::remove(dir + kManifestPath));
    EXPECT_FALSE(IsSampleData(dir));
}

TEST(DataFolderChoice, OnlyAFolderThatCanServeIsStoredAndTheMessageNamesWhatIsWrong) {
    struct Case {
        const char *name;
        std::function<bool(const QString &dir)> damage;
        const char *atFault;
    };
    const Case cases[] = {
        {"folder missing", [](const QString &d) { return QDir(d).removeRecursively(); }, ""},
        {"engine file truncated",
         [](const QString &d) { return resize(d + "ZipDB/AddressTreeDataRD.bin", 100) && resize(d + "ZipDB/AddressListDataLN.bin", 100); },
         "ZipDB/AddressListDataLN.bin"},
        {"database unreadable", [](const QString &d) { return overwrite(d + "db/telvora.db", QByteArray(4096, 'x')); },
         "db/telvora.db"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir program;
        BuiltData data(rows());
        const QString dir = data.dir() + u'/';
        ASSERT_TRUE(c.damage(dir));
        // Each damaged folder is refused. Nothing is stored, the message quotes the faulty path
        // with native separators and ends with kDataFolderRefused, and chosenDataDir for the
        // program folder stays empty.
        const DataFolderChoice choice = ChooseDataFolder(program.path() + u'/', dir);
        EXPECT_FALSE(choice.stored);
        EXPECT_TRUE(choice.message.contains(QDir::toNativeSeparators(dir + QString::fromUtf8(c.atFault)))) << u8(choice.message);
        EXPECT_TRUE(choice.message.endsWith(kDataFolderRefused)) << u8(choice.message);
        EXPECT_TRUE(TdmMain::chosenDataDir(program.path() + u'/').isEmpty());
    }
    // Here the data folder is passed without a trailing slash, yet both chosenDataDir and the
    // DATA/FOLDER entry in dorvanta.ini hold it with one added. The message is kDataFolderStored
    // filled with that same path.
    QTemporaryDir program;
    BuiltData data(rows());
    const DataFolderChoice choice = ChooseDataFolder(program.path() + u'/', data.dir());
    EXPECT_TRUE(choice.stored) << u8(choice.message);
    EXPECT_EQ(u8(TdmMain::chosenDataDir(program.path() + u'/')), u8(data.dir() + u'/'));
    EXPECT_EQ(u8(ini::read(program.path() + QStringLiteral("/dorvanta.ini"), QStringLiteral("DATA"), QStringLiteral("FOLDER"))),
              u8(data.dir() + u'/'));
    EXPECT_EQ(u8(choice.message), u8(kDataFolderStored.arg(data.dir() + u'/')));
}
