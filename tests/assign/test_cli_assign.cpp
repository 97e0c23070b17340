// dorvanta-cli assign as a process on data built by the real builder: lines, input encodings and
// exit codes.
#include <gtest/gtest.h>

#include "AssignTestSupport.h"
#include "ProcessRun.h"
#include "logic/base/Cp949.h"

using assignfx::qs;

namespace {

using CliRun = ProcessRun;

CliRun cli(const QStringList &args, const QByteArray &input = {}) {
    return runProcess(QStringLiteral(DORVANTA_CLI), args, input);
}

}  // namespace

TEST(CliAssign, ArgumentsStandardInputAndExitCodes) {
    searchfx::SearchData data(searchfx::smallSources());
    const QString dir = data.dm().dataDir();
    const CliRun found =
        cli({"assign", "--data", dir, qs("강남구 테헤란로 152"), qs("서울 강남구 테헤란로 152 (역삼동)")});
    EXPECT_EQ(found.code, 0) << found.err.toStdString();
    EXPECT_EQ(found.out, QStringList({qs("06236\t성공\t강남구 테헤란로 152"),
                                      qs("06236\t성공\t서울 강남구 테헤란로 152 (역삼동)")}));

    const CliRun failed =
        cli({"assign", "--data", dir, qs("서울 종로구 없는로 1"), qs("경기 가평군 가평읍 석봉로 10")});
    EXPECT_EQ(failed.code, 1);
    EXPECT_EQ(failed.out,
              QStringList({qs("\t유형2\t서울 종로구 없는로 1"), qs("12422\t성공\t경기 가평군 가평읍 석봉로 10")}));

    // Standard input: a UTF-8 line (after a byte order mark), a blank line, a CP949 line.
    const QByteArray input = QByteArray("\xEF\xBB\xBF") + qs("가평군 가평읍 석봉로 123\r\n").toUtf8() + "  \n" +
                             cp949::encode(qs("  서울 강남구 테헤란 로 152\n"));
    const CliRun in = cli({"assign", "--data", dir}, input);
    EXPECT_EQ(in.code, 0) << in.err.toStdString();
    EXPECT_EQ(in.out,
              QStringList({qs("12423\t성공\t가평군 가평읍 석봉로 123"), qs("06236\t성공\t서울 강남구 테헤란 로 152")}));

    EXPECT_EQ(cli({"assign", "--bogus"}).code, 2);
    EXPECT_EQ(cli({"assign", "--data", "/nonexistent-dorvanta", "x"}).code, 2);
    const CliRun help = cli({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.join(u'\n').contains(qs("assign [주소...]")));
}
