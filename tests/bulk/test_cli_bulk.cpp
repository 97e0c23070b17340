// dorvanta-cli bulk as a process on data built by the real builder: the two files and the counts,
// standard input to standard output in input order, usage errors.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BulkTestSupport.h"
#include "ProcessRun.h"
#include "logic/base/Cp949.h"

using namespace bulkfx;

namespace {

ProcessRun cli(const QStringList &args, const QByteArray &input = {}) {
    return runProcess(QStringLiteral(DORVANTA_CLI), args, input);
}

}  // namespace

TEST(CliBulk, FilesStandardStreamsAndUsage) {
    const QString dataDir = data().dm().dataDir();
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("고객.txt"));
    writeBytes(input, cp949Lines({qs("이름;주소;전화"), qs("김;서울 강남구 테헤란로 152;02-1"),
                                  qs("이;서울 종로구 없는로 1;02-2"), qs("박;가평군 가평읍 석봉로 123;02-3")}));
    const ProcessRun files = cli({"bulk", "--data", dataDir, "--delimiter", ";", "--columns", "0,2,0,1,3,0",
                                  "--skip-first", "--threads", "2", "--out", dir.path(), input});
    ASSERT_EQ(files.code, 0) << files.err.toStdString();
    EXPECT_EQ(files.out.mid(0, 4), QStringList({qs("전체: 3 건"), qs("변환: 2 건"), qs("실패: 1 건"),
                                                 qs("유형1: 0 건 (특별시/광역시/도가 없거나 유효하지 않음)")}));
    EXPECT_TRUE(files.out.contains(qs("유형2: 1 건 (유효한 행정주소가 아님)")));
    EXPECT_TRUE(files.out.join(u'\n').contains(qs("처리시간 : 00:00:")));
    EXPECT_TRUE(files.err.isEmpty()) << files.err.toStdString();  // no progress line off a terminal
    EXPECT_EQ(readBytes(dir.filePath(qs("고객_성공.txt"))),
              cp949Lines({qs("순번|우편번호|원본우편번호|주소1|주소2|수취인|전화1|전화2"),
                          qs("1|06236||서울 강남구 테헤란로 152||김|02-1|"),
                          qs("3|12423||가평군 가평읍 석봉로 123||박|02-3|")}));
    EXPECT_EQ(readBytes(dir.filePath(qs("고객_실패.txt"))),
              cp949Lines({qs("순번|우편번호|원본우편번호|주소1|주소2|수취인|전화1|전화2|오류유형"),
                          qs("2|||서울 종로구 없는로 1||이|02-2||유형2")}));

    // Standard input: UTF-8 after a byte-order mark, a CP949 line, a tab delimiter, a blank line
    // answered as such and the line after it.
    const QByteArray stream = "\xEF\xBB\xBF" + qs("김\t서울 강남구 테헤란로 152\r\n").toUtf8() +
                              cp949::encode(qs("이\t서울 종로구 없는로 1\n")) + qs("박\t강남구 테헤란로 152\n\n정\tx\n").toUtf8();
    const ProcessRun piped = cli({"bulk", "--data", dataDir, "--delimiter", "tab", "--columns", "0,2,0,1,0,0", "-"}, stream);
    ASSERT_EQ(piped.code, 0) << piped.err.toStdString();
    EXPECT_EQ(piped.out, QStringList({qs("1|06236||서울 강남구 테헤란로 152||김|||성공"),
                                      qs("2|||서울 종로구 없는로 1||이|||유형2"),
                                      qs("3|06236||강남구 테헤란로 152||박|||성공"), qs("4||||||||빈 줄"),
                                      qs("5|||x||정|||유형8")}));
    EXPECT_TRUE(piped.err.contains(qs("전체: 4 건\n변환: 2 건\n실패: 2 건\n빈 줄: 1 건\n")));

    const ProcessRun missing = cli({"bulk", "--data", dataDir, "--out", dir.path(), dir.filePath("none.txt")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.err.contains(qs("파일열기에 실패하였습니다")));
    for (const QStringList &args : {QStringList{"bulk", input}, QStringList{"bulk", "--delimiter", "x", "-"},
                                    QStringList{"bulk", "--columns", "1,2", "-"}, QStringList{"bulk", "--bogus", "-"},
                                    QStringList{"bulk", "--skip-blank", "-"}})
        EXPECT_EQ(cli(args).code, 2) << args.join(u' ').toStdString();
    const ProcessRun help = cli({"--help"});
    EXPECT_TRUE(help.out.join(u'\n').contains(qs("bulk --out 폴더 파일")));
}

// Without --skip-blank a blank line ends the input and the lines after it are named; with it
// they are processed.
TEST(CliBulk, BlankLinesLeftOrSkipped) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("gap.txt"));
    writeBytes(input, cp949Lines({qs("김|서울 강남구 테헤란로 152"), QString(), qs("이|서울 강남구 테헤란로 152"),
                                  qs("박|가평군 가평읍 석봉로 123")}));
    const QStringList args{"bulk", "--data", data().dm().dataDir(), "--columns", "0,2,0,1,0,0", "--out", dir.path(), input};
    const ProcessRun stopped = cli(args);
    ASSERT_EQ(stopped.code, 0) << stopped.err.toStdString();
    EXPECT_EQ(stopped.out.value(0), qs("전체: 1 건"));
    EXPECT_TRUE(stopped.out.contains(qs("빈 줄 뒤에 남은 줄: 2"))) << stopped.out.join(u'\n').toStdString();
    const ProcessRun all = cli(QStringList{args[0], "--skip-blank"} + args.mid(1));
    ASSERT_EQ(all.code, 0) << all.err.toStdString();
    EXPECT_EQ(all.out.value(0), qs("전체: 3 건"));
    EXPECT_FALSE(all.out.join(u'\n').contains(qs("빈 줄 뒤에")));
}

// The text limit, with a generated file: 10,000,002 lines are refused before anything is written.
TEST(CliBulk, MoreThan10000001LinesAreRefused) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("huge.txt"));
    QByteArray lines;
    lines.reserve(2 * 10'000'002);
    for (int i = 0; i < 10'000'002; ++i) lines += "a\n";
    writeBytes(input, lines);
    const ProcessRun refused = cli({"bulk", "--data", data().dm().dataDir(), "--out", dir.path(), input});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(qs("텍스트파일은 최대 1,000만건 까지 가능합니다."))) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(qs("huge_성공.txt"))));
}

// In a pipe each line's answer comes out while the input is still open: a first line shorter
// than a byte-order mark is answered at once, a lone CR ends a line at once, and an LF written
// after it completes that CR LF instead of making a blank line.
TEST(CliBulk, StandardInputAnswersEachLineAsItArrives) {
    struct Step {
        QByteArray written;
        QString answer;
    };
    const Step steps[] = {
        {"\n", qs("1||||||||빈 줄")},
        {qs("김|서울 강남구 테헤란로 152\n").toUtf8(), qs("2|06236||서울 강남구 테헤란로 152||김|||성공")},
        {qs("이|서울 종로구 없는로 1\r").toUtf8(), qs("3|||서울 종로구 없는로 1||이|||유형2")},
        {qs("\n박|가평군 가평읍 석봉로 123\r\n").toUtf8(), qs("4|12423||가평군 가평읍 석봉로 123||박|||성공")},
        {"\n", qs("5||||||||빈 줄")},
    };
    for (const char *threads : {"1", "2"}) {
        QProcess p;
        p.start(QStringLiteral(DORVANTA_CLI), {"bulk", "--data", data().dm().dataDir(), "--threads", threads,
                                               "--columns", "0,2,0,1,0,0", "-"});
        ASSERT_TRUE(p.waitForStarted());
        for (const Step &step : steps) {
            p.write(step.written);
            QByteArray got;
            QElapsedTimer waited;
            waited.start();
            while (!got.endsWith('\n') && waited.elapsed() < 60000 && p.state() == QProcess::Running) {
                p.waitForReadyRead(500);
                got += p.readAllStandardOutput();
            }
            EXPECT_EQ(QString::fromUtf8(got), step.answer + QLatin1Char('\n')) << threads;
        }
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    }
}

// Standard input gives one answer line per input line, whatever ends the lines; an empty or
// binary input is refused before anything is written.
TEST(CliBulk, StandardInputIsLineForLine) {
    struct Case {
        const char *name;
        QStringList options;
        QByteArray input;
        int code;
        QStringList out;
        QString err;  // a part of standard error
    };
    const QByteArray gangnam = qs("김|서울 강남구 테헤란로 152").toUtf8();
    const QByteArray gapyeong = qs("이|가평군 가평읍 석봉로 123").toUtf8();
    const QString gangnamAnswer = qs("|06236||서울 강남구 테헤란로 152||김|||성공");
    const QString gapyeongAnswer = qs("|12423||가평군 가평읍 석봉로 123||이|||성공");
    const QString blank = qs("||||||||빈 줄");
    // CP949 with a user-defined pair glibc does not map: its bytes come out as numbers.
    const QByteArray unmapped = cp949::encode(qs("박")) + "\xC9\xA1" + cp949::encode(qs("|서울 강남구 테헤란로 152"));
    const Case cases[] = {
        {"LF, CR LF and CR", {}, gangnam + "\r" + gapyeong + "\r\n" + gangnam + "\n", 0,
         {"1" + gangnamAnswer, "2" + gapyeongAnswer, "3" + gangnamAnswer}, qs("전체: 3 건")},
        {"blank lines of every ending", {}, "\n" + gangnam + "\n\r\n\r\r" + gapyeong, 0,
         {"1" + blank, "2" + gangnamAnswer, "3" + blank, "4" + blank, "5" + blank, "6" + gapyeongAnswer},
         qs("빈 줄: 4 건")},
        {"a blank line only", {}, "\n", 0, {"1" + blank}, qs("전체: 0 건")},
        {"skip first", {"--skip-first"}, qs("이름|주소\r").toUtf8() + gangnam + "\n\n", 0,
         {"1" + gangnamAnswer, "2" + blank}, qs("전체: 1 건")},
        {"skip first after a byte-order mark", {"--skip-first"}, "\xEF\xBB\xBF" + gapyeong + "\n" + gapyeong, 0,
         {"1" + gapyeongAnswer}, qs("전체: 1 건")},
        {"unmapped CP949 bytes", {}, unmapped + "\n", 0,
         {qs("1|06236||서울 강남구 테헤란로 152||박&#201;&#161;|||성공")},
         qs("입력의 잘못된 CP949 바이트가 있는 1건은 그 바이트를 &#번호; 로 썼습니다.")},
        {"empty", {}, "", 1, {}, qs("표준 입력이 비어 있습니다.")},
        {"a byte-order mark only", {}, "\xEF\xBB\xBF", 1, {}, qs("표준 입력이 비어 있습니다.")},
        {"binary", {}, QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), 1, {},
         qs("표준 입력이 텍스트가 아닙니다(NUL 바이트가 있는 이진 자료).")},
    };
    for (const Case &c : cases) {
        for (const char *threads : {"1", "2"}) {
            const ProcessRun run = cli(QStringList{"bulk", "--data", data().dm().dataDir(), "--threads", threads,
                                                   "--columns", "0,2,0,1,0,0"} + c.options + QStringList{"-"},
                                       c.input);
            EXPECT_EQ(run.code, c.code) << c.name;
            EXPECT_EQ(run.out.join(u'\n').toStdString(), c.out.join(u'\n').toStdString()) << c.name << " threads " << threads;
            EXPECT_TRUE(run.err.contains(c.err)) << c.name << ": " << run.err.toStdString();
        }
    }
}

// An empty or binary list file is refused with exit 1 before a result file is made.
TEST(CliBulk, EmptyOrBinaryFilesAreRefused) {
    struct Case {
        const char *name;
        QByteArray bytes;
        QString message;  // after the path
    };
    const Case cases[] = {
        {"empty", "", qs(" 파일이 비어 있습니다.")},
        {"byte-order mark only", "\xEF\xBB\xBF", qs(" 파일이 비어 있습니다.")},
        {"binary", QByteArray("PK\x03\x04\x14\0\0\0\x08\0", 10),
         qs(" 파일은 텍스트 파일이 아닙니다(NUL 바이트가 있는 이진 파일).")},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("list.txt"));
        writeBytes(input, c.bytes);
        const ProcessRun run = cli({"bulk", "--data", data().dm().dataDir(), "--out", dir.path(), input});
        EXPECT_EQ(run.code, 1) << c.name;
        EXPECT_TRUE(run.err.contains(input + c.message)) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
        EXPECT_FALSE(QFile::exists(dir.filePath(qs("list_성공.txt")))) << c.name;
    }
}

// --out names a folder that does not exist yet: it is made, with its parents.
TEST(CliBulk, OutMakesAMissingFolder) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("list.txt"));
    writeBytes(input, cp949Lines({qs("김|서울 강남구 테헤란로 152")}));
    const QString out = dir.filePath(QStringLiteral("new/deeper"));
    const ProcessRun run = cli({"bulk", "--data", data().dm().dataDir(), "--columns", "0,2,0,1,0,0", "--out", out, input});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(readBytes(out + qs("/list_성공.txt")),
              cp949Lines({qs("순번|우편번호|원본우편번호|주소1|주소2|수취인|전화1|전화2"), qs("1|06236||서울 강남구 테헤란로 152||김||")}));
    EXPECT_TRUE(QFile::exists(out + qs("/list_실패.txt")));

    // A failure file that cannot be made: named with the reason, exit 1, the older results whole.
    const QByteArray older = readBytes(out + qs("/list_성공.txt"));
    ASSERT_TRUE(QFile::remove(out + qs("/list_실패.txt")));
    ASSERT_TRUE(QDir().mkdir(out + qs("/list_실패.txt")));
    const ProcessRun blocked = cli({"bulk", "--data", data().dm().dataDir(), "--columns", "0,2,0,1,0,0", "--out", out, input});
    EXPECT_EQ(blocked.code, 1);
    EXPECT_TRUE(blocked.err.contains(qs("결과 파일을 만들 수 없습니다: ") + out + qs("/list_실패.txt"))) << blocked.err.toStdString();
    EXPECT_TRUE(blocked.err.contains(qs("같은 이름의 폴더가 있습니다.")));
    EXPECT_EQ(readBytes(out + qs("/list_성공.txt")), older);
}
