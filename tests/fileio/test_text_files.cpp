// Delimited text: encodings found per file, bytes kept byte for byte, the field rules, the record
// count, streaming.
#include <gtest/gtest.h>

#include <QStringEncoder>
#include <QTemporaryDir>

#include "logic/base/Cp949.h"
#include "FileioTestSupport.h"
#include "logic/base/RawBytes.h"
#include "logic/fileio/DelimitedTextReader.h"
#include "logic/fileio/Export.h"
#include "logic/fileio/TextCount.h"
#include "logic/fileio/TextFields.h"
#include "logic/fileio/TextLineReader.h"

using namespace fileio;

namespace {

const QStringList kLines{
    QStringLiteral("06236|서울 강남구 테헤란로 152|강남파이낸스센터 3층|홍길동|02-1234-5678|010-0000-0001"),
    QStringLiteral("04524|서울 중구 세종대로 110| 똠방각하 |金敎授|031-000-0000|"),
    QStringLiteral("01234|경기 양평군 양서면 도곡리 400|펲|李|  |010")};

QList<QStringList> readAll(const QString &path, TextEncoding *encoding = nullptr, BlankLines blanks = BlankLines::Stop) {
    DelimitedTextReader reader(QLatin1Char('|'), blanks);
    EXPECT_TRUE(reader.open(path));
    QList<QStringList> records;
    Record record;
    while (reader.nextRecord(record)) records.append(record.fields);
    if (encoding) *encoding = reader.encoding();
    return records;
}

// `lines` joined by CR LF in UTF-16 with its byte-order mark.
QByteArray utf16Bytes(const QStringList &lines, bool bigEndian) {
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (const QChar c : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

}  // namespace

TEST(TextFiles, EncodingIsFoundPerFileAndGivesTheSameCells) {
    QTemporaryDir dir;
    struct Case { const char *name; QByteArray bytes; TextEncoding expected; bool bom; const char *shown; };
    const Case cases[] = {{"cp949.txt", fxt::textBytes(kLines, false), TextEncoding::Cp949, false, "CP949"},
                          {"utf8.txt", fxt::textBytes(kLines, true), TextEncoding::Utf8, false, "UTF-8"},
                          {"utf8bom.txt", fxt::textBytes(kLines, true, true), TextEncoding::Utf8, true, "UTF-8 (BOM)"},
                          {"utf16le.txt", utf16Bytes(kLines, false), TextEncoding::Utf16Le, true, "UTF-16 LE"},
                          {"utf16be.txt", utf16Bytes(kLines, true), TextEncoding::Utf16Be, true, "UTF-16 BE"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        fxt::writeBytes(path, c.bytes);
        TextEncoding found{};
        const auto records = readAll(path, &found);
        EXPECT_EQ(found, c.expected);
        bool bom = !c.bom;
        EXPECT_EQ(detectTextEncoding(path, &bom), c.expected);
        EXPECT_EQ(bom, c.bom);
        EXPECT_EQ(encodingName(found, bom), QString::fromLatin1(c.shown));
        const TextCount count = countTextRecords(path, QLatin1Char('|'));
        EXPECT_EQ(count.records, 3);
        EXPECT_EQ(count.afterBlank, 0);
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
    EXPECT_EQ(countTextRecords(path, QLatin1Char('|')).records, lines.size());
}

// A UTF-8 file with a few stray bytes stays UTF-8: its Hangul reads right and the stray bytes
// are kept; a CP949 file whose syllables happen to hold a valid UTF-8 pair stays CP949.
TEST(TextFiles, Utf8IsDecidedOnceForTheFileAndAFewStrayBytesDoNotTurnItIntoCp949) {
    QTemporaryDir dir;
    QByteArray utf8 = fxt::textBytes(kLines, true);
    utf8.insert(utf8.indexOf("|") + 1, "\xFF");
    utf8.insert(utf8.lastIndexOf("|"), "\xC0");
    const QString path = dir.filePath(QStringLiteral("stray-utf8.txt"));
    fxt::writeBytes(path, utf8);
    DelimitedTextReader reader(QLatin1Char('|'));
    ASSERT_TRUE(reader.open(path));
    Record record;
    QList<QStringList> records;
    while (reader.nextRecord(record)) records.append(record.fields);
    EXPECT_EQ(reader.encoding(), TextEncoding::Utf8);
    EXPECT_TRUE(reader.mayHoldRawBytes());
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0][2], QChar(char16_t(0xEFFF)) + QStringLiteral("서울 강남구 테헤란로 152"));
    EXPECT_EQ(records[1][3], QStringLiteral("똠방각하"));

    // 치 is C4 A1 in CP949, a valid UTF-8 pair on its own; the syllables around it are not.
    const QString cp = dir.filePath(QStringLiteral("cp949.txt"));
    fxt::writeBytes(cp, fxt::textBytes({QStringLiteral("서울특별시 종로구|치과")}, false));
    EXPECT_EQ(detectTextEncoding(cp), TextEncoding::Cp949);
    EXPECT_EQ(readAll(cp).value(0).value(2), QStringLiteral("치과"));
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

// One record read into again and again: each line's fields are its own (none left over from a
// longer line before, a field kept from an earlier record unchanged), plain or quoted, and an
// empty field is an empty string where a missing one is null.
TEST(TextFields, RecordReadIntoAgainHoldsOnlyItsLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reuse.txt"));
    const QStringList lines{QStringLiteral("a| 서울 종로구 |c|d|e|f|g"), QStringLiteral("x||z"),
                            QStringLiteral("\"q|1\"|긴 주소 한 줄|"), QStringLiteral("k")};
    const QList<QStringList> expected{
        {QStringLiteral("a"), QStringLiteral("서울 종로구"), QStringLiteral("c"), QStringLiteral("d"),
         QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")},
        {QStringLiteral("x"), QStringLiteral(""), QStringLiteral("z")},
        {QStringLiteral("q|1"), QStringLiteral("긴 주소 한 줄"), QStringLiteral("")},
        {QStringLiteral("k")}};
    fxt::writeBytes(path, fxt::textBytes(lines, false));
    DelimitedTextReader reader(QLatin1Char('|'));
    ASSERT_TRUE(reader.open(path));
    Record record;
    QList<QStringList> kept;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(reader.nextRecord(record));
        EXPECT_EQ(record.raw, lines[i]);
        ASSERT_EQ(record.fields.size(), 21);
        EXPECT_EQ(record.fields.mid(1, expected[i].size()), expected[i]);
        for (qsizetype k = 1; k <= 20; ++k)
            EXPECT_EQ(record.fields[k].isNull(), k > expected[i].size()) << k;
        kept.append(record.fields.mid(1, expected[i].size()));
    }
    EXPECT_FALSE(reader.nextRecord(record));
    EXPECT_EQ(kept, expected);
}

// LF, CR LF and CR alone each end a line; the first blank line ends the file unless blank lines
// are passed over, and the records after it are counted either way.
TEST(TextFiles, LineEndsBlankLinesAndTheCount) {
    QTemporaryDir dir;
    struct Case { const char *name; QByteArray bytes; qint64 records, afterBlank; };
    const Case cases[] = {
        {"third empty", "a|1\r\nb|2\r\n\r\nc|3\r\nd|4\r\n", 2, 2},
        {"lf only, no final break", "a\nb\nc", 3, 0},
        {"cr only", "a\rb\rc\r", 3, 0},
        {"cr only with a blank line", "a\r\rb\r\r\rc", 1, 2},
        {"mixed ends", "a\r\nb\nc\rd", 4, 0},
        {"empty file", "", 0, 0},
        {"first line empty", "\r\nx\r\n", 0, 1},
        {"bom and one line", "\xEF\xBB\xBF" "a|b\r\n", 1, 0},
        {"blank lines at the end only", "a\r\n\r\n\r\n", 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("count.txt"));
        fxt::writeBytes(path, c.bytes);
        const TextCount count = countTextRecords(path, QLatin1Char('|'));
        EXPECT_TRUE(count.opened);
        EXPECT_FALSE(count.byDelimiter);
        EXPECT_EQ(count.records, c.records);
        EXPECT_EQ(count.afterBlank, c.afterBlank);
        EXPECT_EQ(readAll(path).size(), c.records);
        EXPECT_EQ(readAll(path, nullptr, BlankLines::Skip).size(), c.records + c.afterBlank);
        DelimitedTextReader stopped(QLatin1Char('|'));
        ASSERT_TRUE(stopped.open(path));
        Record record;
        while (stopped.nextRecord(record)) {}
        EXPECT_EQ(stopped.recordsLeftAfterBlank(), c.afterBlank);
    }
    EXPECT_FALSE(countTextRecords(dir.filePath(QStringLiteral("missing.txt")), QLatin1Char('|')).opened);

    // A CR that ends one 1 MB piece of the file and the LF that starts the next are one line end.
    QByteArray split((1 << 20) - 1, 'x');
    split += "\r\nlast\r\n";
    const QString path = dir.filePath(QStringLiteral("split.txt"));
    fxt::writeBytes(path, split);
    EXPECT_EQ(readAll(path).size(), 2);
    EXPECT_EQ(countTextRecords(path, QLatin1Char('|')).afterBlank, 0);
}

// Line ends at every position of an eight-byte word, beside bytes one bit away from CR and LF
// (8A, 8D, 0B, 0C, trail bytes of CP949 pairs): each line and its end read as written.
TEST(TextFiles, LineEndsAtEveryOffset) {
    const QByteArray pieces[] = {"a", "\xB0\x8A", "\x0B", "\xB0\x8D", "\x0C", "bc"};
    const QByteArray ends[] = {"\r\n", "\n", "\r"};
    QList<QByteArray> lines;
    QByteArray file;
    for (int length = 0; length < 20; ++length) {
        for (int e = 0; e < 3; ++e) {
            QByteArray line = length == 0 ? QByteArray("x") : QByteArray();
            for (int k = 0; k < length; ++k) line += pieces[(k + e) % 6];
            lines.append(line + ends[e]);
            file += line + ends[e];
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("offsets.txt"));
    fxt::writeBytes(path, file);
    TextLineReader reader;
    ASSERT_TRUE(reader.open(path));
    QString line;
    QList<QByteArray> read;
    while (reader.nextLine(line)) read.append(cp949::encode(line) + reader.lineEnd().toString().toLatin1());
    EXPECT_EQ(reader.encoding(), TextEncoding::Cp949);
    EXPECT_EQ(read, lines);
    EXPECT_EQ(countTextRecords(path, QLatin1Char('|')).records, lines.size());
}

// The lines with their line ends, written back in the encoding found, give the file again
// after its byte-order mark (a kept byte as that byte): a U+FEFF in the text is a character,
// also right after the mark, after a kept byte and at the start of a later piece of the file.
TEST(TextFiles, LinesWrittenBackGiveTheFileAgain) {
    const QByteArray firstMegabyte = "\xEA\xB0\x80\n" + QByteArray((1 << 20) - 5, 'a') + "\n";
    const struct {
        const char *name;
        QByteArray bytes;
        qsizetype mark;
    } cases[] = {
        {"UTF-8 mark, then U+FEFF", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"), 3},
        {"U+FEFF after a stray byte of UTF-8", QByteArray("\xD7\xBB\xBF\xEF\xBB\xBF"), 0},
        {"UTF-16 LE mark, then U+FEFF", QByteArray("\xFF\xFE\xFF\xFE" "a\0\n\0", 8), 2},
        {"UTF-16 BE mark, then U+FEFF", QByteArray("\xFE\xFF\xFE\xFF\0a", 6), 2},
        {"U+FEFF starting the second megabyte of UTF-8", firstMegabyte + "\xEF\xBB\xBFx\r\n", 0},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("marks.txt"));
        fxt::writeBytes(path, c.bytes);
        TextLineReader reader;
        ASSERT_TRUE(reader.open(path));
        QString text, line;
        while (reader.nextLine(line)) text += line + reader.lineEnd().toString();
        QByteArray again;
        switch (reader.encoding()) {
        case TextEncoding::Utf8: again = rawbytes::encodeUtf8(text).replace("&#191;", "\xBF"); break;
        case TextEncoding::Utf16Le: again = QStringEncoder(QStringConverter::Utf16LE).encode(text); break;
        case TextEncoding::Utf16Be: again = QStringEncoder(QStringConverter::Utf16BE).encode(text); break;
        case TextEncoding::Cp949: again = cp949::encode(text); break;
        }
        EXPECT_EQ(again, c.bytes.mid(c.mark));
    }
}

// A stray byte and a pair of the user-defined area are kept byte for byte: the rest of the line
// and the file read on, and written back to CP949 the file comes out unchanged.
TEST(TextFiles, Cp949BytesWithoutACharacterSurviveReadingAndWriting) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stray.txt"));
    QByteArray bytes = fxt::textBytes(kLines, false);
    bytes.insert(bytes.indexOf("|") + 1, "\xFF");
    bytes.insert(bytes.indexOf("\x8C\x63"), "\xC9\xA1");  // before 똠
    fxt::writeBytes(path, bytes);
    TextEncoding found{};
    const auto records = readAll(path, &found);
    EXPECT_EQ(found, TextEncoding::Cp949);
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0][2], QChar(char16_t(0xEFFF)) + QStringLiteral("서울 강남구 테헤란로 152"));
    EXPECT_EQ(records[1][3], QString(QChar(char16_t(0xEFC9))) + QChar(char16_t(0xEFA1)) + QStringLiteral("똠방각하"));

    TextLineReader reader;
    ASSERT_TRUE(reader.open(path));
    QByteArray again;
    QString line;
    while (reader.nextLine(line)) again += cp949::encode(line) + reader.lineEnd().toString().toLatin1();
    EXPECT_TRUE(reader.rawBytesSeen());
    EXPECT_EQ(again, bytes);
}
