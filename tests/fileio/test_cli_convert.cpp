// dorvanta-cli convert: a list read as the import reads it and written as the export writes it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "FileioTestSupport.h"

namespace {

int runCli(const QStringList &args, QString *output = nullptr, QString *errors = nullptr) {
    QProcess cli;
    cli.start(QStringLiteral(DORVANTA_CLI), QStringList{QStringLiteral("convert")} + args);
    cli.waitForFinished(60000);
    if (output) *output = QString::fromUtf8(cli.readAllStandardOutput());
    if (errors) *errors = QString::fromUtf8(cli.readAllStandardError());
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

// An existing output needs --force; an output kind the export cannot write is refused before
// anything is read or written.
TEST(CliConvert, RefusesAnExistingFileWithoutForceAndAnUnwritableKind) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.txt"));
    fxt::writeBytes(in, fxt::textBytes({QStringLiteral("1|서울 종로구 똠방길 1")}, true));
    const QString existing = dir.filePath(QStringLiteral("existing.txt"));
    fxt::writeBytes(existing, "keep");
    QString errors;
    EXPECT_EQ(runCli({in, existing}, nullptr, &errors), 1);
    EXPECT_EQ(errors.trimmed(), QStringLiteral("같은 이름의 파일이 있습니다. 덮어쓰려면 --force 를 붙이세요."));
    EXPECT_EQ(fxt::readBytes(existing), "keep");
    for (const char *name : {"y.pdf", "y", "y.csv", "y.nxl", "y.cell"}) {
        SCOPED_TRACE(name);
        const QString out = dir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(runCli({in, out, QStringLiteral("--force")}, nullptr, &errors), 2);
        EXPECT_TRUE(errors.contains(QStringLiteral(".txt, .xlsx, .xls"))) << errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    EXPECT_EQ(runCli({in, dir.filePath(QStringLiteral("y.TXT"))}), 0);
}
