// dorvanta-cli run as a process on the bundled sample: output lines and exit codes.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "ProcessRun.h"

namespace {

using CliRun = ProcessRun;

CliRun cli(const QStringList &args, const QByteArray &input = {}) {
    return runProcess(QStringLiteral(DORVANTA_CLI), args, input);
}

const QString kData = QStringLiteral(DORVANTA_SAMPLE_DIR);

}  // namespace

TEST(Cli, FindPrintsRowsAndExitCodes) {
    const CliRun found = cli({"find", "--data", kData, "서울", "강남구", "테헤란로", "152"});
    ASSERT_EQ(found.code, 0) << found.err.toStdString();
    EXPECT_EQ(found.out.first().toStdString(),
              "06236\t서울특별시 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)\t152, Teheran-ro, Gangnam-gu, Seoul, "
              "06236, Rep. of KOREA");
    const CliRun fields = cli({"find", "--fields", "--data", kData, "서울", "강남구", "테헤란로", "152"});
    ASSERT_EQ(fields.code, 0);
    EXPECT_EQ(fields.out.first().split('\t').size(), 9);
    EXPECT_EQ(fields.out.size(), found.out.size());

    const CliRun none = cli({"find", "--data", kData, "없는건물이름입니다"});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains(QStringLiteral("- 검색 결과가 없습니다 -")));

    EXPECT_EQ(cli({"find", "--data", kData}).code, 2);
    EXPECT_EQ(cli({"find", "--data", "/nonexistent-dorvanta", "테헤란로"}).code, 2);
    EXPECT_EQ(cli({"nonsense"}).code, 2);
    const CliRun help = cli({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.join('\n').contains(QStringLiteral("parse")));
}

TEST(Cli, ParseArgumentsAndStandardInput) {
    const CliRun args = cli({"parse", "--data", kData, "서울 강남구 테헤란로 152", "서울 종로구 없는로 1"});
    ASSERT_EQ(args.code, 0) << args.err.toStdString();
    ASSERT_EQ(args.out.size(), 2);
    EXPECT_EQ(args.out[0].toStdString(), "06236\t0\t1\t서울 강남구 테헤란로 152");
    EXPECT_NE(args.out[1].split('\t')[1], QStringLiteral("0"));
    const CliRun in = cli({"parse", "--data", kData}, "서울 강남구 테헤란로 152\n\n서울 강남구 테헤란로 152\n");
    EXPECT_EQ(in.out, QStringList({args.out[0], args.out[0]}));
}

TEST(Cli, ParseExitsOneWhenNothingResolvesAndReadsCp949Input) {
    const CliRun none = cli({"parse", "--data", kData, "서울 종로구 없는로 1", "가"});
    EXPECT_EQ(none.code, 1);
    ASSERT_EQ(none.out.size(), 2);
    EXPECT_EQ(none.out[1].split('\t')[1], QStringLiteral("9"));
    // "서울 강남구 테헤란로 152" and a name with 똠 in CP949 bytes, as a Korean Windows file holds them.
    const QByteArray cp949 = QByteArray::fromHex("bcadbfef20b0adb3b2b1b820c5d7c7ecb6f5b7ce20313532") + "\n\x8c\x63\n";
    const CliRun in = cli({"parse", "--header", "--data", kData}, cp949);
    ASSERT_EQ(in.out.size(), 3) << in.err.toStdString();
    EXPECT_EQ(in.out[0].toStdString(), "우편번호\t결과 코드\t주소 유형\t주소");
    EXPECT_EQ(in.out[1].toStdString(), "06236\t0\t1\t서울 강남구 테헤란로 152");
    EXPECT_EQ(in.out[2].split('\t').last(), QStringLiteral("똠"));
    EXPECT_EQ(in.code, 0);
}

TEST(Cli, FindHeaderVersionAndVerify) {
    const CliRun fields = cli({"find", "--fields", "--header", "--data", kData, "테헤란로", "152"});
    ASSERT_EQ(fields.code, 0);
    EXPECT_EQ(fields.out[0].split('\t').size(), 9);
    EXPECT_TRUE(fields.out[0].startsWith(QStringLiteral("우편번호\t주소\t영문 주소\t")));
    EXPECT_TRUE(fields.out[1].startsWith(QStringLiteral("06236\t")));
    const CliRun version = cli({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.value(0).startsWith(QStringLiteral("dorvanta-cli 1."))) << version.out.value(0).toStdString();
    const CliRun help = cli({"--help"});
    for (int code = 1; code <= 10; ++code)
        EXPECT_TRUE(help.out.join('\n').contains(QRegularExpression(QStringLiteral("^  %1 +\\S").arg(code),
                                                                    QRegularExpression::MultilineOption)))
            << code;

    const CliRun ok = cli({"verify", "--data", kData});
    EXPECT_EQ(ok.code, 0) << ok.err.toStdString();
    EXPECT_EQ(ok.out.size(), 13);
    EXPECT_EQ(ok.out.filter(QRegularExpression(QStringLiteral("^정상\t"))).size(), 12);
    EXPECT_EQ(cli({"verify", "--data", "/nonexistent-dorvanta"}).code, 2);
}

// An empty query asks for one; the database-size message reads as lines on a terminal.
TEST(Cli, FindEmptyQueryAndDatabaseSizeMessage) {
    for (const QStringList &args : {QStringList{"find", "--data", kData, ""}, QStringList{"find", "--data", kData, " "}}) {
        const CliRun empty = cli(args);
        EXPECT_EQ(empty.code, 2);
        EXPECT_TRUE(empty.err.contains(QStringLiteral("검색어를 입력해 주세요."))) << empty.err.toStdString();
    }
    const CliRun missing = cli({"find", "--data", "/nonexistent-dorvanta", "테헤란로"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_FALSE(missing.err.contains(u'\r'));
    EXPECT_TRUE(missing.err.contains(QStringLiteral("/nonexistent-dorvanta"))) << missing.err.toStdString();
}
