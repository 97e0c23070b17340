// dorvanta-cli convert: a list read as the import reads it and written as the export writes it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "FileioTestSupport.h"
#include "logic/base/Cp949.h"
#include "logic/fileio/Export.h"

namespace {

// Runs the built program with convert put before the test's arguments and returns its exit code.
// Output and errors are read only after the wait, as UTF-8, and only into the pointers given.
int runCli(const QStringList &args, QString *output = nullptr, QString *errors = nullptr) {
    QProcess cli;
    cli.start(QStringLiteral(DORVANTA_CLI), QStringList{QStringLiteral("convert")} + args);
    cli.waitForFinished(60000);
    if (output) *output = QString::fromUtf8(cli.readAllStandardOutput());
    if (errors) *errors = QString::fromUtf8(cli.readAllStandardError());
    return cli.exitCode();
}

}  // namespace

// Both directions and the exit codes: 0 for a conversion, 1 for an existing output without
// --force, 2 for a call without an output path or with two --columns numbers where the others give
// six.
TEST(CliConvert, TextToXlsxAndBackWithExitCodes) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.txt"));
    fxt::writeBytes(in, fxt::textBytes({QStringLiteral("이름,주소,우편"), QStringLiteral("홍길동, 서울 종로구 똠방길 1 ,01234")}, false));
    const QString xlsx = dir.filePath(QStringLiteral("out.xlsx"));
    const QString back = dir.filePath(QStringLiteral("back.txt"));
    QString output;
    // --skip-first drops the heading line, so only the data line is saved, which is the 1건
    // reported.
    EXPECT_EQ(runCli({in, xlsx, QStringLiteral("--delimiter"), QStringLiteral(","), QStringLiteral("--skip-first"),
                      QStringLiteral("--columns"), QStringLiteral("3,2,0,1,0,0")}, &output), 0);
    EXPECT_TRUE(output.contains(QStringLiteral("1건을 저장했습니다")));
    // Read back with --skip-first and written with --utf8 and --no-header, the file holds only the
    // data line as UTF-8; the address padded with spaces in the input comes back trimmed.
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
    // Each of these names is refused with exit 2, the extensionless one and csv included; the
    // error lists the three writable kinds and no output appears.
    for (const char *name : {"y.pdf", "y", "y.csv", "y.nxl", "y.cell"}) {
        SCOPED_TRACE(name);
        const QString out = dir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(runCli({in, out, QStringLiteral("--force")}, nullptr, &errors), 2);
        EXPECT_TRUE(errors.contains(QStringLiteral(".txt, .xlsx, .xls"))) << errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out));
    }
    // The extension is matched regardless of case, and no earlier case created y.TXT, so no
    // --force is needed.
    EXPECT_EQ(runCli({in, dir.filePath(QStringLiteral("y.TXT"))}), 0);
}

// The program's own list converts to the same file; an empty input saves 0 rows; a blank line
// ends the input unless --skip-blank, and the lines it left out are named.
TEST(CliConvert, OwnListsEmptyInputsAndBlankLines) {
    QTemporaryDir dir;
    fxt::MemoryList list;
    // The second row has only a delivery code and no address, yet it still counts on the way back.
    list.rows.resize(2);
    list.rows[0][rows::kZip] = QStringLiteral("06236");
    list.rows[0][rows::kAddr1] = QStringLiteral("서울 강남구 테헤란로 152");
    list.rows[1][rows::kDeliveryCode] = QStringLiteral("A1");
    const QString own = dir.filePath(QStringLiteral("own.txt"));
    RecordingNotifier notifier;
    ASSERT_TRUE(fileio::exportText(fileio::AddressExportGrid(list), own, true, notifier).done);
    const QString again = dir.filePath(QStringLiteral("again.txt"));
    QString output;
    EXPECT_EQ(runCli({own, again}, &output), 0);
    EXPECT_TRUE(output.contains(QStringLiteral("2건을 저장했습니다"))) << fxt::u8(output);
    EXPECT_EQ(fxt::readBytes(again), fxt::readBytes(own));

    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    fxt::writeBytes(empty, QByteArray());
    const QString emptyOut = dir.filePath(QStringLiteral("empty-out.txt"));
    EXPECT_EQ(runCli({empty, emptyOut}, &output), 0);
    EXPECT_TRUE(output.contains(QStringLiteral("0건을 저장했습니다"))) << fxt::u8(output);
    // With no input rows the output is just the heading: the titles joined by bars, a closing bar
    // and CRLF, in CP949.
    EXPECT_EQ(fxt::readBytes(emptyOut), cp949::encode(rows::addrColumnTitles().join(QLatin1Char('|')) + QStringLiteral("|\r\n")));

    const QString gap = dir.filePath(QStringLiteral("gap.txt"));
    // Blank lines are second and fourth; without --skip-blank reading stops at the first, saving
    // one line and reporting the 2 data lines after it.
    fxt::writeBytes(gap, fxt::textBytes({QStringLiteral("1|서울"), QString(), QStringLiteral("2|부산"), QString(), QStringLiteral("3|대구")}, false));
    const QString gapOut = dir.filePath(QStringLiteral("gap-out.txt"));
    EXPECT_EQ(runCli({gap, gapOut}, &output), 0);
    EXPECT_TRUE(output.contains(QStringLiteral("1건을 저장했습니다"))) << fxt::u8(output);
    EXPECT_TRUE(output.contains(QStringLiteral("빈 줄 뒤에 남은 줄: 2"))) << fxt::u8(output);
    // gapOut exists from the previous call, hence --force; with --skip-blank all three data lines
    // are saved.
    EXPECT_EQ(runCli({gap, gapOut, QStringLiteral("--skip-blank"), QStringLiteral("--force")}, &output), 0);
    EXPECT_TRUE(output.contains(QStringLiteral("3건을 저장했습니다"))) << fxt::u8(output);
    EXPECT_FALSE(output.contains(QStringLiteral("빈 줄 뒤에"))) << fxt::u8(output);
}
