// dorvanta-cli suggest as a process on the correction's built data: the proposal or the
// candidate lines, standard input in both encodings, exit codes.
#include <gtest/gtest.h>

#include "AssignTestSupport.h"
#include "ProcessRun.h"
#include "RefineTestSupport.h"
#include "logic/base/Cp949.h"

using assignfx::qs;

namespace {

// Runs the built CLI as a child process, with input fed to its standard input.
ProcessRun cli(const QStringList &args, const QByteArray &input = {}) {
    return runProcess(QStringLiteral(DORVANTA_CLI), args, input);
}

}  // namespace

TEST(CliSuggest, ProposalsCandidatesAndExitCodes) {
    const QString dir = refinefx::refineData().dm().dataDir();
    const ProcessRun one = cli({"suggest", "--data", dir, qs("서울 강남구 테헤란로 152")});
    EXPECT_EQ(one.code, 0) << one.err.toStdString();
    EXPECT_EQ(one.out, QStringList{qs("서울특별시 강남구 테헤란로 152")});

    // Two equally good candidates are both written, one per line, and still exit with 0.
    const ProcessRun tie = cli({"suggest", "--data", dir, qs("서울 서초구 반포동 래미안 101동")});
    EXPECT_EQ(tie.code, 0);
    EXPECT_EQ(tie.out, (QStringList{qs("서울특별시 서초구 반포동 래미안에스티지 101동"),
                                    qs("서울특별시 서초구 반포동 래미안퍼스티지 101동")}));

    // One address without a proposal makes the exit code 1; the others are still written.
    const ProcessRun some = cli({"suggest", "--data", dir, qs("가나다 라마바 123"), qs("서울 강남구 역삼1동 737")});
    EXPECT_EQ(some.code, 1);
    EXPECT_EQ(some.out, (QStringList{qs("# 1 가나다 라마바 123"), qs("# 2 서울 강남구 역삼1동 737"),
                                     qs("서울특별시 강남구 역삼동 737")}));
    EXPECT_TRUE(some.err.contains(qs("가나다 라마바 123")));

    // The byte order mark is skipped and the blank line is dropped without taking a number, while
    // the CP949 line is still read, so the headers count 1 and 2.
    const QByteArray input = QByteArray("\xEF\xBB\xBF") + qs("경기 가평군 대곡리 100\n").toUtf8() + "  \n" +
                             cp949::encode(qs("서울 강남구 역삼1동 737\r\n"));
    const ProcessRun in = cli({"suggest", "--data", dir}, input);
    EXPECT_EQ(in.code, 0) << in.err.toStdString();
    EXPECT_EQ(in.out, (QStringList{qs("# 1 경기 가평군 대곡리 100"), qs("경기도 가평군 가평읍 대곡리 100"),
                                   qs("# 2 서울 강남구 역삼1동 737"), qs("서울특별시 강남구 역삼동 737")}));
    EXPECT_EQ(cli({"suggest", "--data", dir}, qs("없는곳\n").toUtf8()).code, 1);

    // Exit code 2 marks a bad option or a data directory that does not exist.
    EXPECT_EQ(cli({"suggest", "--bogus"}).code, 2);
    EXPECT_EQ(cli({"suggest", "--data", "/nonexistent-dorvanta", "x"}).code, 2);
    EXPECT_TRUE(cli({"--help"}).out.join(u'\n').contains(qs("suggest [--tsv] [주소...]")));
}
