// dorvanta-cli convert: a list read as the import reads it and written as the export writes it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "FileioTestSupport.h"

namespace {

int runCli(const QStringList &args, QString *output = nullptr) {
    QProcess cli;
    cli.start(QStringLiteral(DORVANTA_CLI), QStringList{QStringLiteral("convert")} + args);
    cli.waitForFinished(60000);
    if (output) *output = QString::fromUtf8(cli.readAllStandardOutput());
    return cli.exitCode();
}

}  // namespace

TEST(CliConvert, TextToXlsxAndBackWithExitCodes) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.txt"));
    fxt::writeBytes(in, fxt::textBytes({QStringLiteral("이름,주소,우편"), QStringLiteral("홍길동, 서울 종로구 똠방길 1 ,01234")}, false));
    const QString xlsx = dir.filePath(QStringLiteral("out.xlsx"));
    const QString back = dir.filePath(QStringLiteral("back.txt"));
    QString output;
    EXPECT_EQ(runCli({in, xlsx, QStringLiteral("--delimiter"), QStringLiteral(","), QStringLiteral("--skip-first"),
                      QStringLiteral("--columns"), QStringLiteral("3,2,0,1,0,0")}, &output), 0);
    EXPECT_TRUE(output.contains(QStringLiteral("1건을 저장했습니다")));
    EXPECT_EQ(runCli({xlsx, back, QStringLiteral("--skip-first"), QStringLiteral("--utf8"), QStringLiteral("--no-header"),
                      QStringLiteral("--columns"), QStringLiteral("2,3,4,5,6,7")}), 0);
    EXPECT_EQ(fxt::readBytes(back), QStringLiteral("1||01234|서울 종로구 똠방길 1||홍길동||||\r\n").toUtf8());
    EXPECT_EQ(runCli({xlsx, back}), 1);  // exists, no --force
    EXPECT_EQ(runCli({xlsx, back, QStringLiteral("--force")}), 0);
    EXPECT_EQ(runCli({xlsx}), 2);
    EXPECT_EQ(runCli({in, back, QStringLiteral("--columns"), QStringLiteral("1,2")}), 2);
}
