// dorvanta-cli run as a process on the bundled sample: output lines and exit codes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>

#include "ProcessRun.h"

namespace {

using CliRun = ProcessRun;

// Every test goes through this helper: it starts the built dorvanta-cli (path from the
// DORVANTA_CLI build macro) with `args` and writes `input` to its standard input. The result holds
// the exit code, standard output as a list of lines and standard error as one text. The default
// empty `input` gives the process nothing to read.
CliRun cli(const QStringList &args, const QByteArray &input = {}) {
    return runProcess(QStringLiteral(DORVANTA_CLI), args, input);
}

// copySample appends "ZipDB" and "db" to this path with no separator in between, so the macro's
// folder path has to end with one.
const QString kData = QStringLiteral(DORVANTA_SAMPLE_DIR);

// The sample's data files (ZipDB/ and db/) copied into `dir`.
bool copySample(const QString &dir) {
    // The error_code overload of std::filesystem::copy reports a failure through `error` instead
    // of throwing, so callers get a plain boolean to ASSERT on.
    std::error_code error;
    for (const char *folder : {"ZipDB", "db"})
        std::filesystem::copy((kData + QLatin1String(folder)).toStdString(), (dir + u'/' + QLatin1String(folder)).toStdString(),
                              std::filesystem::copy_options::recursive, error);
    return !error;
}

}  // namespace

// The exit codes pinned here: 0 when rows are printed, 1 when the search runs but finds nothing,
// and 2 for a missing query, an unreadable data folder or an unknown command.
TEST(Cli, FindPrintsRowsAndExitCodes) {
    // Default output is one tab-separated line per row: postcode, Korean address, English line.
    const CliRun found = cli({"find", "--data", kData, "서울", "강남구", "테헤란로", "152"});
    ASSERT_EQ(found.code, 0) << found.err.toStdString();
    EXPECT_EQ(found.out.first().toStdString(),
              "06236\t서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)\t152, Teheran-ro, Gangnam-gu, Seoul, "
              "06236, Rep. of KOREA");
    // --fields widens each row to nine tab-separated columns without changing how many rows are
    // printed.
    const CliRun fields = cli({"find", "--fields", "--data", kData, "서울", "강남구", "테헤란로", "152"});
    ASSERT_EQ(fields.code, 0);
    EXPECT_EQ(fields.out.first().split('\t').size(), 9);
    EXPECT_EQ(fields.out.size(), found.out.size());

    // With no result, standard output stays empty and only the no-result line goes to standard
    // error.
    const CliRun none = cli({"find", "--data", kData, "없는건물이름입니다"});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains(QStringLiteral("- 검색 결과가 없습니다 -")));

    EXPECT_EQ(cli({"find", "--data", kData}).code, 2);
    EXPECT_EQ(cli({"find", "--data", "/nonexistent-dorvanta", "테헤란로"}).code, 2);
    EXPECT_EQ(cli({"nonsense"}).code, 2);
    // --help exits 0, and its text must mention the parse command.
    const CliRun help = cli({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.join('\n').contains(QStringLiteral("parse")));
}

// Each parse output line has four tab-separated columns: postcode, result code, address type and
// the input address. An input that resolves gets result code 0, here with type 1, and one that
// does not gets a nonzero code.
TEST(Cli, ParseArgumentsAndStandardInput) {
    const CliRun args = cli({"parse", "--data", kData, "서울 강남구 테헤란로 152", "서울 종로구 없는로 1"});
    ASSERT_EQ(args.code, 0) << args.err.toStdString();
    ASSERT_EQ(args.out.size(), 2);
    EXPECT_EQ(args.out[0].toStdString(), "06236\t0\t1\t서울 강남구 테헤란로 152");
    EXPECT_NE(args.out[1].split('\t')[1], QStringLiteral("0"));
    // Standard input is read one address per line. The blank middle line gives no output, so three
    // input lines yield exactly two output lines, each equal to the argument run's first line.
    const CliRun in = cli({"parse", "--data", kData}, "서울 강남구 테헤란로 152\n\n서울 강남구 테헤란로 152\n");
    EXPECT_EQ(in.out, QStringList({args.out[0], args.out[0]}));
}

TEST(Cli, ParseExitsOneWhenNothingResolvesAndReadsCp949Input) {
    // Exit code 1 only when no input resolves; the lone syllable "가" gets result code 9.
    const CliRun none = cli({"parse", "--data", kData, "서울 종로구 없는로 1", "가"});
    EXPECT_EQ(none.code, 1);
    ASSERT_EQ(none.out.size(), 2);
    EXPECT_EQ(none.out[1].split('\t')[1], QStringLiteral("9"));
    // "서울 강남구 테헤란로 152" and a name with 똠 in CP949 bytes, as a Korean Windows file holds them.
    const QByteArray cp949 = QByteArray::fromHex("bcadbfef20b0adb3b2b1b820c5d7c7ecb6f5b7ce20313532") + "\n\x8c\x63\n";
    // --header puts a line of column names first. The CP949 bytes must be decoded so that the
    // first address resolves exactly as its UTF-8 form did and the second line comes back as 똠.
    const CliRun in = cli({"parse", "--header", "--data", kData}, cp949);
    ASSERT_EQ(in.out.size(), 3) << in.err.toStdString();
    EXPECT_EQ(in.out[0].toStdString(), "우편번호\t결과 코드\t주소 유형\t주소");
    EXPECT_EQ(in.out[1].toStdString(), "06236\t0\t1\t서울 강남구 테헤란로 152");
    EXPECT_EQ(in.out[2].split('\t').last(), QStringLiteral("똠"));
    // Exit 0 here because at least one line resolved, unlike the all-failing run above.
    EXPECT_EQ(in.code, 0);
}

TEST(Cli, FindHeaderVersionAndVerify) {
    // With --header, the header row has the same nine columns as the --fields data rows, so the
    // data starts on line two.
    const CliRun fields = cli({"find", "--fields", "--header", "--data", kData, "테헤란로", "152"});
    ASSERT_EQ(fields.code, 0);
    EXPECT_EQ(fields.out[0].split('\t').size(), 9);
    EXPECT_TRUE(fields.out[0].startsWith(QStringLiteral("우편번호\t주소\t영문 주소\t")));
    EXPECT_TRUE(fields.out[1].startsWith(QStringLiteral("06236\t")));
    const CliRun version = cli({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.value(0).startsWith(QStringLiteral("dorvanta-cli 1."))) << version.out.value(0).toStdString();
    const CliRun help = cli({"--help"});
    // The help text must list each exit code from 1 to 10 on its own line: two spaces, the number,
    // at least one blank, then text. MultilineOption lets ^ match at every line start.
    for (int code = 1; code <= 10; ++code)
        EXPECT_TRUE(help.out.join('\n').contains(QRegularExpression(QStringLiteral("^  %1 +\\S").arg(code),
                                                                    QRegularExpression::MultilineOption)))
            << code;

    // On the sample, verify prints 13 lines, 12 of which start with "정상" and a tab. The first line
    // is the data-date line checked in GlobalOptionsStandBeforeOrAfterTheCommand.
    const CliRun ok = cli({"verify", "--data", kData});
    EXPECT_EQ(ok.code, 0) << ok.err.toStdString();
    EXPECT_EQ(ok.out.size(), 13);
    EXPECT_EQ(ok.out.filter(QRegularExpression(QStringLiteral("^정상\t"))).size(), 12);
    EXPECT_EQ(cli({"verify", "--data", "/nonexistent-dorvanta"}).code, 2);
}

// An empty query asks for one; the database-size message reads as lines on a terminal.
TEST(Cli, FindEmptyQueryAndDatabaseSizeMessage) {
    // An empty argument and a lone blank both count as no query: exit 2 with the request to type a
    // search term.
    for (const QStringList &args : {QStringList{"find", "--data", kData, ""}, QStringList{"find", "--data", kData, " "}}) {
        const CliRun empty = cli(args);
        EXPECT_EQ(empty.code, 2);
        EXPECT_TRUE(empty.err.contains(QStringLiteral("검색어를 입력해 주세요."))) << empty.err.toStdString();
    }
    const CliRun missing = cli({"find", "--data", "/nonexistent-dorvanta", "테헤란로"});
    EXPECT_EQ(missing.code, 2);
    // The message for a missing data folder must contain no carriage return and must name the path
    // exactly as given.
    EXPECT_FALSE(missing.err.contains(u'\r'));
    EXPECT_TRUE(missing.err.contains(QStringLiteral("/nonexistent-dorvanta"))) << missing.err.toStdString();
}

// --data, --verbose, --version and -h are accepted before the command, after it or between query
// words. --version wins even without --data, and a missing value after --data is its own error.
TEST(Cli, GlobalOptionsStandBeforeOrAfterTheCommand) {
    const struct {
        QStringList args;
        int code;
        const char *firstLine;  // of standard output, or of standard error when there is none
    } cases[] = {
        {{"--data", kData, "verify"}, 0, "자료 기준일: "},
        {{"verify", "--data", kData}, 0, "자료 기준일: "},
        {{"--verbose", "--data", kData, "find", "테헤란로", "152"}, 0, "06236\t"},
        {{"find", "테헤란로", "--data", kData, "152", "--verbose"}, 0, "06236\t"},
        {{"--data", kData, "--version"}, 0, "dorvanta-cli 1."},
        {{"find", "테헤란로", "--version"}, 0, "dorvanta-cli 1."},
        {{"--data", kData, "find", "-h"}, 0, "사용법: dorvanta-cli"},
        {{"--data", kData}, 2, "사용법: dorvanta-cli"},
        {{"--data", kData, "nonsense"}, 2, "알 수 없는 명령입니다: nonsense"},
        {{"find", "--data"}, 2, "--data 뒤에 데이터 폴더를 적어 주세요."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliRun run = cli(c.args);
        EXPECT_EQ(run.code, c.code) << run.err.toStdString();
        // Usage errors print only to standard error, so the check falls back to the text before
        // its first newline when standard output is empty.
        const QString first = run.out.isEmpty() ? run.err.section(u'\n', 0, 0) : run.out.first();
        EXPECT_TRUE(first.startsWith(QString::fromUtf8(c.firstLine))) << first.toStdString();
    }
}

// Nothing found for a road name alone: the user is told to add the building number.
TEST(Cli, FindAsksForTheBuildingNumberAfterABareRoadName) {
    // The building-number hint appears only when a bare road name finds nothing. 테헤란로 alone finds
    // rows (code 0) with no hint, and an unknown building name fails with code 1 but gets no hint
    // either.
    const struct {
        const char *query;
        int code;
        bool hint;
    } cases[] = {{"세종대로", 1, true}, {"강남대로10길", 1, true}, {"테헤란로", 0, false},
                 {"테헤란로 152", 0, false}, {"없는건물이름입니다", 1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        // The query is split at blanks into separate arguments, as a shell would pass typed words.
        const CliRun run = cli(QStringList{"find", "--data", kData} + QString::fromUtf8(c.query).split(u' '));
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.err.contains(QStringLiteral("건물번호를 붙여")), c.hint) << run.err.toStdString();
    }
}

// Every damaged or missing file is named at once; a command that does not read those files still
// answers.
TEST(Cli, ADamagedDataFolderNamesEveryDamagedFile) {
    // The damaged copy has AddressListDataLN.bin cut to 100 bytes and AddressMapDataPN.bin
    // deleted, so each command must report both files in one run.
    QTemporaryDir dir;
    ASSERT_TRUE(copySample(dir.path()));
    ASSERT_TRUE(QFile::resize(dir.filePath("ZipDB/AddressListDataLN.bin"), 100));
    ASSERT_TRUE(QFile::remove(dir.filePath("ZipDB/AddressMapDataPN.bin")));
    // The trailing separator matches how kData is used. The expected paths below go through
    // toNativeSeparators because the messages print native paths.
    const QString data = dir.path() + u'/';
    const QStringList commands[] = {{"find", "테헤란로", "152"}, {"parse", "서울 강남구 테헤란로 152"},
                                    {"assign", "서울 강남구 테헤란로 152"}, {"bulk", "-"}};
    for (const QStringList &command : commands) {
        SCOPED_TRACE(command.first().toStdString());
        // --data is placed after the command's own arguments. Every command gets the same standard
        // input line, whether or not it reads standard input.
        const CliRun run = cli(command + QStringList{"--data", data}, "김|서울 강남구 테헤란로 152\n");
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(QStringLiteral("손상되었습니다(크기 100바이트"))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(data + "ZipDB/AddressListDataLN.bin")));
        EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(data + "ZipDB/AddressMapDataPN.bin")));
    }
    // suggest still answers from the damaged folder, so it does not depend on the two damaged
    // files.
    const CliRun suggest = cli({"suggest", "--data", data, "서울 강남구 테헤란로 152"});
    EXPECT_EQ(suggest.code, 0) << suggest.err.toStdString();
    EXPECT_EQ(suggest.out, QStringList{QStringLiteral("서울특별시 강남구 테헤란로 152")});
}

// Messages are Korean sentences: no "error:" or "question:" prefixes, no carriage returns, no
// system error texts unless --verbose asks for them.
TEST(Cli, MessagesAreKoreanWithoutPrefixesOrSystemTexts) {
    QTemporaryDir dir;
    // Both files get the same pipe-separated line. `existing` exists before the run and serves as
    // the output path of the --force convert.
    const QString list = dir.filePath("list.txt"), existing = dir.filePath("existing.txt");
    for (const QString &path : {list, existing}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1||서울 강남구 테헤란로 152|\n");
    }
    const QString missing = dir.filePath("none.txt");
    const QStringList cases[] = {
        {"find", "--data", kData, "산38"},
        {"convert", missing, dir.filePath("out.txt")},
        {"convert", list, existing, "--force"},
        {"bulk", "--data", kData, "--out", dir.path(), missing},
        {"labels", "--layout", "1", "--out", dir.filePath("x.pdf"), missing},
    };
    // A line of standard error that starts with an English level prefix fails the test;
    // MultilineOption anchors ^ at every line.
    const QRegularExpression english(QStringLiteral("^(info|warning|error|question):"), QRegularExpression::MultilineOption);
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliRun run = cli(args);
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_FALSE(run.err.contains(english)) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(u'\r'));
        EXPECT_FALSE(run.err.contains(QStringLiteral("No such file"))) << run.err.toStdString();
    }
    // With --verbose, the missing list file's message goes on after its path with " (", where the
    // system text this test keeps out of plain runs is placed.
    const CliRun verbose = cli({"labels", "--verbose", "--layout", "1", "--out", dir.filePath("x.pdf"), missing});
    EXPECT_TRUE(verbose.err.contains(QStringLiteral("목록파일을 읽지 못했습니다: ") + missing + QStringLiteral(" (")))
        << verbose.err.toStdString();
}

// An empty result is followed by the typo proposals on standard error; the exit code stays 1.
TEST(Cli, FindProposesNearNamesAfterAnEmptyResult) {
    const struct {
        const char *query;
        QStringList after;  // standard error after the no-result line
    } cases[] = {
        {"테헤란노 212", {"혹시 이 주소를 찾으셨나요?", "06220\t서울특별시 강남구 테헤란로 212"}},
        {"파주시 시청노 10", {"혹시 이 주소를 찾으셨나요?", "10932\t경기도 파주시 시청로 10",
                              "26411\t강원특별자치도 원주시 시청로 10", "37749\t경상북도 포항시 남구 시청로 10",
                              "14234\t경기도 광명시 시청로 10", "14955\t경기도 시흥시 시청로 10"}},
        {"테헤란노 9999", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        const CliRun run = cli(QStringList{"find", "--data", kData} + QString::fromUtf8(c.query).split(u' '));
        // Every case exits 1 with empty standard output, whether or not proposals follow.
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.out.isEmpty());
        // Standard error is split into non-empty lines and the sample notice is dropped, leaving
        // the no-result line followed by the proposals in order. "테헤란노 212" leaves three lines:
        // no-result, the question, and one postcode-address line. "테헤란노 9999" leaves the no-result
        // line alone.
        QStringList err = run.err.split(u'\n', Qt::SkipEmptyParts);
        err.removeAll(QStringLiteral("예시 자료로 찾은 결과입니다 (실제 우편번호와 다를 수 있습니다)"));
        EXPECT_EQ(err, QStringList{"- 검색 결과가 없습니다 -"} + c.after);
    }
}

// Several inputs: a "# N input" block each, or "N TAB proposal" lines with --tsv; the places of
// the named district first.
TEST(Cli, SuggestNumbersTheBlocksOfSeveralInputs) {
    // Exit 1 because "없는곳 1" gets no proposal; its block is a header line with nothing under it.
    const CliRun blocks = cli({"suggest", "--data", kData, "중구 중앙로 10", "테헤란노 212", "없는곳 1"});
    EXPECT_EQ(blocks.code, 1);
    ASSERT_GE(blocks.out.size(), 5);
    EXPECT_EQ(blocks.out[0], "# 1 중구 중앙로 10");
    EXPECT_EQ(blocks.out[1], "대전광역시 중구 중앙로 10");
    const qsizetype second = blocks.out.indexOf("# 2 테헤란노 212");
    // The second header sits past index 2, so block 1 holds at least two proposals, all checked
    // below to end in " 중앙로 10".
    ASSERT_GT(second, 2);
    EXPECT_EQ(blocks.out.mid(second), (QStringList{"# 2 테헤란노 212", "서울특별시 강남구 테헤란로 212", "# 3 없는곳 1"}));
    for (const QString &line : blocks.out.mid(2, second - 2)) EXPECT_TRUE(line.endsWith(" 중앙로 10")) << line.toStdString();

    // --tsv drops the "# N" headers and prefixes each proposal with its input number and a tab.
    // That gives the block output's size minus its three header lines. The third input was not
    // given here, and its block had no proposals anyway.
    const CliRun tsv = cli({"suggest", "--tsv", "--data", kData}, "중구 중앙로 10\n테헤란노 212\n");
    // Exit 0 because both inputs received proposals.
    EXPECT_EQ(tsv.code, 0) << tsv.err.toStdString();
    ASSERT_EQ(tsv.out.size(), blocks.out.size() - 3);
    EXPECT_EQ(tsv.out.first(), "1\t대전광역시 중구 중앙로 10");
    EXPECT_EQ(tsv.out.last(), "2\t서울특별시 강남구 테헤란로 212");
    for (const QString &line : tsv.out.mid(0, tsv.out.size() - 1)) EXPECT_TRUE(line.startsWith("1\t")) << line.toStdString();

    // One input alone keeps the plain lines.
    EXPECT_EQ(cli({"suggest", "--data", kData, "테헤란노 212"}).out, QStringList{"서울특별시 강남구 테헤란로 212"});
}

// Every command that answers from the bundled sample says so once on standard error; real data
// (the same files without the manifest's mark) and commands that do not answer from the data
// never do.
TEST(Cli, AnswersFromTheSampleSaySoOnceOnStandardError) {
    const QString notice = QStringLiteral("예시 자료로 찾은 결과입니다 (실제 우편번호와 다를 수 있습니다)");
    // A copy of the sample whose ZipDB/manifest lacks the "kind sample" line: the same data, no
    // longer marked as sample.
    QTemporaryDir real;
    ASSERT_TRUE(copySample(real.path()));
    QFile manifest(real.filePath(QStringLiteral("ZipDB/manifest")));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    QByteArray text = manifest.readAll();
    manifest.close();
    // The line is matched with a newline on each side, so it must not be the manifest's first
    // line. The replacement keeps one newline so that its neighbours stay on separate lines.
    ASSERT_TRUE(text.contains("\nkind sample\n"));
    text.replace("\nkind sample\n", "\n");
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly | QIODevice::Truncate) && manifest.write(text) == text.size());
    manifest.close();
    const struct {
        QStringList args;
        int sampleNotices;
    } cases[] = {
        {{"find", "테헤란로", "152"}, 1},
        {{"find", "없는건물이름입니다"}, 1},
        {{"parse", "서울 강남구 테헤란로 152", "세종대로 209"}, 1},
        {{"delivery", "06236"}, 1},
        {{"verify"}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliRun onSample = cli(QStringList{"--data", kData} + c.args);
        // Each command that answers from the data prints the notice exactly once, even find with
        // no result; verify prints it zero times. The notice never goes to standard output.
        EXPECT_EQ(onSample.err.count(notice), c.sampleNotices) << onSample.err.toStdString();
        EXPECT_TRUE(onSample.out.filter(notice).isEmpty());
        const CliRun onReal = cli(QStringList{"--data", real.path()} + c.args);
        // The unmarked copy gives the same exit codes; only the notice differs.
        EXPECT_EQ(onReal.code, onSample.code);
        EXPECT_FALSE(onReal.err.contains(notice)) << onReal.err.toStdString();
    }
}
