// Delimited text: encodings found per file, the field rules, the record count, streaming.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "logic/base/Cp949.h"
#include "FileioTestSupport.h"
#include "logic/fileio/DelimitedTextReader.h"
#include "logic/fileio/TextFields.h"
#include "logic/fileio/TextLineReader.h"

using namespace fileio;

namespace {

const QStringList kLines{
    QStringLiteral("06236|서울 강남구 테헤란로 152|강남파이낸스센터 3층|홍길동|02-1234-5678|010-0000-0001"),
    QStringLiteral("04524|서울 중구 세종대로 110| 똠방각하 |金敎授|031-000-0000|"),
    QStringLiteral("01234|경기 양평군 양서면 도곡리 400|펲|李|  |010")};

QList<QStringList> readAll(const QString &path, TextEncoding *encoding = nullptr) {
    DelimitedTextReader reader(QLatin1Char('|'));
    EXPECT_TRUE(reader.open(path));
    QList<QStringList> records;
    Record record;
    while (reader.nextRecord(record)) records.append(record.fields);
    if (encoding) *encoding = reader.encoding();
    return records;
}

}  // namespace

TEST(TextFiles, EncodingIsFoundPerFileAndGivesTheSameCells) {
    QTemporaryDir dir;
    struct Case { const char *name; bool utf8, bom; TextEncoding expected; };
    const Case cases[] = {{"cp949.txt", false, false, TextEncoding::Cp949},
                          {"utf8.txt", true, false, TextEncoding::Utf8},
                          {"utf8bom.txt", true, true, TextEncoding::Utf8}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        fxt::writeBytes(path, fxt::textBytes(kLines, c.utf8, c.bom));
        TextEncoding found{};
        const auto records = readAll(path, &found);
        EXPECT_EQ(found, c.expected);
        EXPECT_EQ(detectTextEncoding(path), c.expected);
        ASSERT_EQ(records.size(), 3);
        EXPECT_EQ(records[0][1], QStringLiteral("06236"));
        EXPECT_EQ(records[1][3], QStringLiteral("똠방각하"));
        EXPECT_EQ(records[1][4], QStringLiteral("金敎授"));
        EXPECT_EQ(records[2][3], QStringLiteral("펲"));
        EXPECT_EQ(records[2][5], QString());
    }
}

TEST(TextFiles, Cp949LinesStayByteExact) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    const QByteArray bytes = fxt::textBytes(kLines, false);
    fxt::writeBytes(path, bytes);
    TextLineReader reader;
    ASSERT_TRUE(reader.open(path));
    QByteArray again;
    QString line;
    while (reader.nextLine(line)) again += cp949::encode(line) + "\r\n";
    EXPECT_EQ(again, bytes);
}

// A UTF-8 file whose first megabyte is ASCII is still read as UTF-8 where Hangul begins.
TEST(TextFiles, EncodingIsDecidedWhereTheFirstNonAsciiBytesAre) {
    QTemporaryDir dir;
    QStringList lines;
    for (int i = 0; i < 40000; ++i) lines.append(QStringLiteral("%1|plain ascii address line number|x").arg(i, 5, 10, QLatin1Char('0')));
    lines.append(QStringLiteral("99999|서울 종로구 세종대로 209|똠"));
    const QString path = dir.filePath(QStringLiteral("late.txt"));
    fxt::writeBytes(path, fxt::textBytes(lines, true));
    ASSERT_GT(fxt::readBytes(path).size(), 1 << 20);
    TextEncoding found{};
    const auto records = readAll(path, &found);
    ASSERT_EQ(records.size(), lines.size());
    EXPECT_EQ(found, TextEncoding::Utf8);
    EXPECT_EQ(records.last()[2], QStringLiteral("서울 종로구 세종대로 209"));
    EXPECT_EQ(countTextLines(path), lines.size());
}

TEST(TextFields, LoadAndPreviewRules) {
    struct Case { QString line; QStringList load; QStringList preview; };
    const QString d25 = QStringLiteral("f|").repeated(25) + QStringLiteral("tail");
    const Case cases[] = {
        {QStringLiteral(" a | b |c "), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c ")}},
        {QStringLiteral("a|b|"), {QStringLiteral("a"), QStringLiteral("b"), QString()},
         {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        // U+3000 is data, not a blank.
        {QStringLiteral("\u3000x\t|y"), {QStringLiteral("\u3000x"), QStringLiteral("y")},
         {QStringLiteral("\u3000x"), QStringLiteral("y")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(fxt::u8(c.line));
        const Record load = splitRecord(c.line, QLatin1Char('|'));
        ASSERT_EQ(load.fields.size(), 21);
        EXPECT_EQ(load.fields[0], QString());
        EXPECT_EQ(load.fields.mid(1, c.load.size()), c.load);
        for (qsizetype k = c.load.size() + 1; k <= 20; ++k) EXPECT_EQ(load.fields[k], QString());
        EXPECT_EQ(splitPreview(c.line, QLatin1Char('|')).fields.mid(1), c.preview);
    }
    // 25 delimiters: fields 1..20, the rest of the line dropped.
    const Record load = splitRecord(d25, QLatin1Char('|'));
    EXPECT_EQ(load.fields.size(), 21);
    EXPECT_EQ(load.field(20), QStringLiteral("f"));
    EXPECT_EQ(splitPreview(d25, QLatin1Char('|')).fieldCount(), 20);
    EXPECT_EQ(load.field(21), QString());
}

TEST(TextFiles, CountStopsAtTheFirstEmptyLine) {
    QTemporaryDir dir;
    struct Case { const char *name; QByteArray bytes; qint64 count; };
    const Case cases[] = {
        {"third empty", "a|1\r\nb|2\r\n\r\nc|3\r\nd|4\r\n", 2},
        {"lf only, no final break", "a\nb\nc", 3},
        {"empty file", "", 0},
        {"first line empty", "\r\nx\r\n", 0},
        {"bom and one line", "\xEF\xBB\xBF" "a|b\r\n", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("count.txt"));
        fxt::writeBytes(path, c.bytes);
        EXPECT_EQ(countTextLines(path), c.count);
        EXPECT_EQ(readAll(path).size(), c.count);
    }
    EXPECT_EQ(countTextLines(dir.filePath(QStringLiteral("missing.txt"))), -1);
}

// A stray byte spoils only its own character: the rest of the line and the file read on.
TEST(TextFiles, StrayByteInCp949BecomesOneReplacementCharacter) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stray.txt"));
    QByteArray bytes = fxt::textBytes(kLines, false);
    bytes.insert(bytes.indexOf("|") + 1, "\xFF");
    fxt::writeBytes(path, bytes);
    TextEncoding found{};
    const auto records = readAll(path, &found);
    EXPECT_EQ(found, TextEncoding::Cp949);
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0][2], QStringLiteral("\uFFFD서울 강남구 테헤란로 152"));
    EXPECT_EQ(records[1][3], QStringLiteral("똠방각하"));
}
