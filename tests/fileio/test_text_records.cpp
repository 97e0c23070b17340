// Quoted fields as spreadsheet programs write them, for every delimiter: delimiters, quotes and
// line breaks inside quotes, fields that only look quoted, records over several lines, and the
// writers quoting what would not read back otherwise.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FileioTestSupport.h"
#include "logic/base/Cp949.h"
#include "logic/fileio/DelimitedTextReader.h"
#include "logic/fileio/Export.h"
#include "logic/fileio/TextCount.h"
#include "logic/fileio/TextFields.h"

using namespace fileio;

namespace {

QList<QStringList> readRecords(const QString &path, QChar delimiter, BlankLines blanks = BlankLines::Stop) {
    DelimitedTextReader reader(delimiter, blanks);
    EXPECT_TRUE(reader.open(path));
    QList<QStringList> records;
    Record record;
    while (reader.nextRecord(record)) {
        QStringList fields = record.fields.mid(1);
        while (!fields.isEmpty() && fields.last().isEmpty()) fields.removeLast();
        records.append(fields);
    }
    return records;
}

}  // namespace

TEST(QuotedFields, EveryDelimiterReadsFieldsAsSpreadsheetsWriteThem) {
    struct Case { const char *name; QString text; char delimiter; QStringList fields; };
    const Case cases[] = {
        {"comma inside quotes", QStringLiteral("\"서울 강남구 테헤란로 152, 10층\",홍길동"), ',',
         {QStringLiteral("서울 강남구 테헤란로 152, 10층"), QStringLiteral("홍길동")}},
        {"bar inside quotes", QStringLiteral("a|\"b|c\"|d"), '|', {QStringLiteral("a"), QStringLiteral("b|c"), QStringLiteral("d")}},
        {"doubled quotes, tab", QStringLiteral("\"그가 \"\"예\"\"라 함\"\tx"), '\t',
         {QStringLiteral("그가 \"예\"라 함"), QStringLiteral("x")}},
        {"semicolon, blanks around the quotes", QStringLiteral(" \" a \" ;b"), ';', {QStringLiteral(" a "), QStringLiteral("b")}},
        {"colon, empty quoted field last", QStringLiteral("x:\"\""), ':', {QStringLiteral("x"), QString()}},
        {"text after the closing quote: plain", QStringLiteral("\"우리\" 상사|b"), '|',
         {QStringLiteral("\"우리\" 상사"), QStringLiteral("b")}},
        {"never closed: plain", QStringLiteral("\"열린|x"), '|', {QStringLiteral("\"열린"), QStringLiteral("x")}},
        {"quote inside a field: plain", QStringLiteral("12\"3|x"), '|', {QStringLiteral("12\"3"), QStringLiteral("x")}},
        {"line break inside quotes", QStringLiteral("a,\"1\r\n2\",b"), ',', {QStringLiteral("a"), QStringLiteral("1\r\n2"), QStringLiteral("b")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Record record = splitRecord(c.text, QLatin1Char(c.delimiter));
        EXPECT_EQ(record.fields.size(), 21);
        EXPECT_EQ(record.fields.mid(1, c.fields.size()), c.fields);
        EXPECT_EQ(record.field(int(c.fields.size()) + 1), QString());
        EXPECT_EQ(splitPreview(c.text, QLatin1Char(c.delimiter)).fields.mid(1), c.fields);
    }
}

// A quoted field with line breaks makes one record of several lines (a blank line inside it is
// text); a quote that never closes, or whose close is not a field's end, is text and each line
// is a record of its own. The count follows the same rules, and the delimiter decides them.
TEST(QuotedFields, RecordsOverSeveralLinesAndTheCount) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quoted.csv"));
    fxt::writeBytes(path, fxt::textBytes({QStringLiteral("이름,주소,메모"),
                                          QStringLiteral("홍길동,\"서울 강남구"),
                                          QString(),
                                          QStringLiteral("테헤란로 152\",끝"),
                                          QStringLiteral("\"a,b"),
                                          QStringLiteral("c\"d,e"),
                                          QStringLiteral("\"열린 따옴표,x"),
                                          QStringLiteral("김,부산")},
                                         false));
    const QList<QStringList> records = readRecords(path, QLatin1Char(','));
    const QList<QStringList> expected{
        {QStringLiteral("이름"), QStringLiteral("주소"), QStringLiteral("메모")},
        {QStringLiteral("홍길동"), QStringLiteral("서울 강남구\r\n\r\n테헤란로 152"), QStringLiteral("끝")},
        {QStringLiteral("\"a"), QStringLiteral("b")},
        {QStringLiteral("c\"d"), QStringLiteral("e")},
        {QStringLiteral("\"열린 따옴표"), QStringLiteral("x")},
        {QStringLiteral("김"), QStringLiteral("부산")},
    };
    EXPECT_EQ(records, expected);
    const TextCount byComma = countTextRecords(path, QLatin1Char(','));
    EXPECT_TRUE(byComma.byDelimiter);
    EXPECT_EQ(byComma.records, 6);
    EXPECT_EQ(byComma.afterBlank, 0);
    // Split by "|" no field starts with a quote: the blank line ends the file after two records.
    const TextCount byBar = countTextRecords(path, QLatin1Char('|'));
    EXPECT_EQ(byBar.records, 2);
    EXPECT_EQ(byBar.afterBlank, 5);
    EXPECT_EQ(readRecords(path, QLatin1Char('|')).size(), 2);

    // A quote open for more than kMaxRecordLines lines is text: every line is read.
    QStringList lines{QStringLiteral("\"x|1")};
    for (int i = 0; i < kMaxRecordLines + 20; ++i) lines.append(QStringLiteral("y|%1").arg(i));
    lines.append(QStringLiteral("z\"|end"));
    const QString longPath = dir.filePath(QStringLiteral("long.txt"));
    fxt::writeBytes(longPath, fxt::textBytes(lines, true));
    const QList<QStringList> all = readRecords(longPath, QLatin1Char('|'));
    ASSERT_EQ(all.size(), lines.size());
    EXPECT_EQ(all.first(), (QStringList{QStringLiteral("\"x"), QStringLiteral("1")}));
    EXPECT_EQ(all.last(), (QStringList{QStringLiteral("z\""), QStringLiteral("end")}));
    EXPECT_EQ(countTextRecords(longPath, QLatin1Char('|')).records, lines.size());
}

// Comma-separated text quotes a cell holding a comma, a quote or a line break; "|" text quotes a
// cell holding a line break or starting with a quote, and writes "|" as it is. Both read back
// cell for cell.
TEST(QuotedFields, WritersQuoteWhatWouldNotReadBack) {
    QTemporaryDir dir;
    fxt::MemoryList list;
    list.rows.resize(2);
    list.rows[0][rows::kAddr1] = QStringLiteral("서울 강남구 테헤란로 152, 10층");
    list.rows[0][rows::kAddr2] = QStringLiteral("그가 \"예\"라 함");
    list.rows[0][rows::kRecipient] = QStringLiteral("\"우리\"");
    list.rows[1][rows::kAddr1] = QStringLiteral("두 줄\r\n주소");
    list.rows[1][rows::kPhone1] = QStringLiteral("a|b");
    RecordingNotifier notifier;
    struct Case { const char *name; QChar delimiter; QString firstRow; int delimiterCells; };
    const Case cases[] = {
        {"list.csv", QLatin1Char(','),
         QStringLiteral("1,,,\"서울 강남구 테헤란로 152, 10층\",\"그가 \"\"예\"\"라 함\",\"\"\"우리\"\"\",,,\r\n"), 0},
        {"list.txt", QLatin1Char('|'),
         QStringLiteral("1|||서울 강남구 테헤란로 152, 10층|그가 \"예\"라 함|\"\"\"우리\"\"\"||||\r\n"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        const ExportOutcome outcome = exportText(AddressExportGrid(list), path, false, notifier);
        ASSERT_TRUE(outcome.done);
        EXPECT_EQ(outcome.text.delimiterCells, c.delimiterCells);
        const QByteArray bytes = fxt::readBytes(path);
        EXPECT_TRUE(bytes.startsWith(cp949::encode(c.firstRow))) << fxt::u8(cp949::decode(bytes));
        const QList<QStringList> back = readRecords(path, c.delimiter);
        ASSERT_EQ(back.size(), 2);
        EXPECT_EQ(back[0].mid(3, 3), (QStringList{list.rows[0][rows::kAddr1], list.rows[0][rows::kAddr2],
                                                 list.rows[0][rows::kRecipient]}));
        EXPECT_EQ(back[1].value(3), list.rows[1][rows::kAddr1]);
    }
}
