// dorvanta-cli replace: the workbench's replace-all over a list on standard input.
#include <gtest/gtest.h>

#include <QProcess>

namespace {

struct CliRun {
    int code;
    QString out, err;
};

// Runs the tool at DORVANTA_CLI as "replace" plus `args`, feeds `input` on standard input and
// waits up to 60 seconds. The write channel is closed first so the tool reaches the end of its
// input.
CliRun replace(const QStringList &args, const QByteArray &input) {
    QProcess p;
    p.start(QStringLiteral(DORVANTA_CLI), QStringList{QStringLiteral("replace")} + args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

TEST(CliReplace, ReplacesEveryCellAndKeepsTheColumns) {
    // Two cells hold the text, one of them twice, so the count is 2. CRLF rows come back ending in
    // LF, and empty cells keep their tabs.
    const CliRun r = replace({"아파트", "APT"}, "\t03154\t서울 아파트 아파트\t\r\n\t\t부산\t아파트 101동\r\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out.toStdString(), "\t03154\t서울 APT APT\t\n\t\t부산\tAPT 101동\n");
    EXPECT_EQ(r.err.trimmed().toStdString(), "총 2건의 문자열을 변경하였습니다.");
    const CliRun none = replace({"없음", "x"}, "a\tb\n");
    // Exit code 1 means nothing was found, and the list still comes back unchanged. Code 2 means a
    // single argument or an empty search text.
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.out.toStdString(), "a\tb\n");
    EXPECT_EQ(none.err.trimmed().toStdString(), "문자열을 찾지 못했습니다!!");
    EXPECT_EQ(replace({"한개만"}, "a\n").code, 2);
    EXPECT_EQ(replace({"", "x"}, "a\n").code, 2);
}
