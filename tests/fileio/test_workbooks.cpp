// Spreadsheets read by content: .xlsx by two writers and by hand, .xls through the converter,
// .nxl/.cell holding either container, damaged and empty files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "FileioTestSupport.h"
#include "logic/fileio/Import.h"
#include "logic/fileio/SpreadsheetConverter.h"
#include "logic/fileio/Workbook.h"

using namespace fileio;

namespace {

// Streams every row of `sheet` into a list of cell lists. If the sheet cannot be opened, the
// expectation fails and the result is empty, so the callers' size assertions end the test.
QList<QStringList> allRows(Workbook &book, int sheet) {
    auto rows = book.openRows(sheet);
    EXPECT_TRUE(rows);
    QList<QStringList> out;
    QStringList cells;
    while (rows && rows->nextRow(cells)) out.append(cells);
    return out;
}

// A Python script that uses openpyxl to write a three-sheet workbook to the path given as its
// first argument: a title sheet with one cell, a sheet of text, numbers and datetimes, and a
// second address sheet. E2 and E3 get the format "00000", so 1234 and 7 are expected as "01234"
// and "00007". D2 gets "yyyy-mm-dd", while D3 keeps openpyxl's default datetime format. Tests run
// the script as it stands or append lines to it.
const char kOpenpyxlBook[] = R"(
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = '제목'
ws.append(['주소록'])
s2 = wb.create_sheet('서울')
s2.append(['우편번호', '주소1', '금액', '날짜', '코드'])
s2.append(['01234', '서울 종로구 세종대로 209', 12345, datetime.datetime(2024, 3, 1), 1234])
s2.append(['06236', '테헤란로 152 😀', 0.5, datetime.datetime(1999, 12, 31, 13, 30), 7])
s2['D2'].number_format = 'yyyy-mm-dd'
s2['E2'].number_format = '00000'
s2['E3'].number_format = '00000'
s3 = wb.create_sheet('부산')
s3.append(['우편번호', '주소1'])
s3.append(['48058', '부산 해운대구 센텀중앙로 79'])
s3.append(['48059', '부산 해운대구 우동'])
wb.save(sys.argv[1])
)";

// Flips bytes in the middle of the compressed data of the worksheet part.
void flipSheetData(QByteArray &zip) {
    // A ZIP local file header is 30 bytes long and the part name follows it, so the header starts
    // 30 bytes before the first occurrence of the name. Local headers precede the central
    // directory, which repeats the name.
    const qsizetype header = zip.indexOf("xl/worksheets/sheet1.xml") - 30;
    ASSERT_GE(header, 0);
    // Reads a little-endian 16-bit value.
    auto u16 = [&](qsizetype at) { return int(uchar(zip[at])) | int(uchar(zip[at + 1])) << 8; };
    // The data starts after the header, the name (its length at offset 26) and the extra field
    // (its length at offset 28).
    const qsizetype data = header + 30 + u16(header + 26) + u16(header + 28);
    // The low two bytes of the compressed size, which sits at offset 18.
    const qsizetype size = u16(header + 18);
    // XOR with 0x5A over the middle half of the compressed bytes. With a size of 400, bytes 100 to
    // 299 change, leaving the header and both ends of the stream intact.
    for (qsizetype i = data + size / 4; i < data + size * 3 / 4; ++i) zip[i] = char(zip[i] ^ 0x5A);
}

// An inline-string cell holding its own reference.
QByteArray cell(const char *reference) {
    // cell("B1") gives an inline-string cell at B1 whose text is "B1", so a misplaced cell shows
    // its own reference.
    return QByteArray("<c r=\"") + reference + "\" t=\"inlineStr\"><is><t>" + reference + "</t></is></c>";
}

}  // namespace

TEST(Workbooks, LibxlsxwriterSharedStringsNumbersAndUsedRange) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lx.xlsx"));
    // libxlsxwriter puts the strings into the shared-strings part, and texts starting with "="
    // become formulas whose values the reader must give as text.
    fxt::writeXlsxLibxlsxwriter(path, {{QStringLiteral("목록"),
                                        {{QStringLiteral("우편번호"), QStringLiteral("주소1")},
                                         {QStringLiteral("01234"), QStringLiteral("金敎授 댁"), QStringLiteral("=12345")},
                                         {},
                                         {QStringLiteral("=0.25"), QString(), QString(), QStringLiteral("=1e20")}}}});
    WorkbookStatus status{};
    auto book = openWorkbook(path, status);
    ASSERT_EQ(status, WorkbookStatus::Ok);
    ASSERT_EQ(book->sheets().size(), 1);
    EXPECT_EQ(book->sheets()[0].name, QStringLiteral("목록"));
    // Row 4 holds four cells, so the used range is 4 by 4 even though row 2 has two cells and row
    // 3 none.
    EXPECT_EQ(book->sheets()[0].usedRows, 4);
    EXPECT_EQ(book->sheets()[0].usedColumns, 4);
    const auto rows = allRows(*book, 0);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("01234"), QStringLiteral("金敎授 댁"), QStringLiteral("12345")}));
    // The blank third row is still streamed, as an empty list, so row positions stay aligned.
    EXPECT_TRUE(rows[2].isEmpty());
    // Null cells keep their places up to the last value, and 1e20 shows as "1E+20".
    EXPECT_EQ(rows[3], (QStringList{QStringLiteral("0.25"), QString(), QString(), QStringLiteral("1E+20")}));
}

TEST(Workbooks, OpenpyxlDatesFormatsAndSheetList) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("py.xlsx"));
    // runPython returns false when the script cannot run, and the message points at the package
    // install.
    ASSERT_TRUE(fxt::runPython(QString::fromUtf8(kOpenpyxlBook), path)) << "python3-openpyxl is installed by install-deps.sh";
    WorkbookStatus status{};
    auto book = openWorkbook(path, status);
    ASSERT_EQ(status, WorkbookStatus::Ok);
    ASSERT_EQ(book->sheets().size(), 3);
    EXPECT_EQ(book->sheets()[0].usedRows, 1);
    // The title sheet, with its one used row, is not listed; the two address sheets are.
    EXPECT_EQ(listedSheets(*book), (QList<int>{1, 2}));
    const auto rows = allRows(*book, 1);
    ASSERT_EQ(rows.size(), 3);
    // 1234 under "00000" shows as "01234" and the date under "yyyy-mm-dd" shows as "2024-03-01";
    // the unformatted 12345 stays as written.
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("01234"), QStringLiteral("서울 종로구 세종대로 209"),
                                    QStringLiteral("12345"), QStringLiteral("2024-03-01"), QStringLiteral("01234")}));
    // 0.5 keeps its decimal form, and the datetime without an explicit format shows date and time.
    EXPECT_EQ(rows[2], (QStringList{QStringLiteral("06236"), QStringLiteral("테헤란로 152 😀"), QStringLiteral("0.5"),
                                    QStringLiteral("1999-12-31 13:30:00"), QStringLiteral("00007")}));
}

// Absolute and relative part names, inline strings, rows and cells without references, no
// <dimension>, phonetic runs left out, a chart sheet not listed.
TEST(Workbooks, HandMadePackageWithAbsolutePathsAndInlineStrings) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hand.xlsx"));
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // The package root points at the workbook by the absolute name /book/wb.xml. The workbook's
    // relationships use an absolute target for the worksheet, a relative one for the chart sheet,
    // and "../strings/ss.xml", which from book/ resolves to strings/ss.xml.
    fxt::writeZip(path, {
        {QStringLiteral("_rels/.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"" + relNs + "officeDocument\" Target=\"/book/wb.xml\"/></Relationships>"},
        {QStringLiteral("book/wb.xml"),
         "<workbook " + ns + "><sheets><sheet name=\"차트\" sheetId=\"1\" r:id=\"c1\"/>"
         "<sheet name=\"주소\" sheetId=\"2\" r:id=\"s1\"/></sheets></workbook>"},
        {QStringLiteral("book/_rels/wb.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"s1\" Type=\"" + relNs + "worksheet\" Target=\"/parts/s.xml\"/>"
         "<Relationship Id=\"c1\" Type=\"" + relNs + "chartsheet\" Target=\"c.xml\"/>"
         "<Relationship Id=\"t1\" Type=\"" + relNs + "sharedStrings\" Target=\"../strings/ss.xml\"/></Relationships>"},
        {QStringLiteral("strings/ss.xml"),
         "<sst " + ns + "><si><r><t>서울 </t></r><r><t>중구</t></r><rPh><t>ソウル</t></rPh></si></sst>"},
        {QStringLiteral("parts/s.xml"),
         "<worksheet " + ns + "><sheetData>"
         "<row><c t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>인라인 글</t></is></c></row>"
         "<row r=\"3\"><c r=\"C3\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> 0012 </t></is></c>"
         "<c r=\"ZZZZZZZZ3\" t=\"inlineStr\"><is><t>past the last column</t></is></c></row>"
         "</sheetData></worksheet>"},
    });
    WorkbookStatus status{};
    auto book = openWorkbook(path, status);
    ASSERT_EQ(status, WorkbookStatus::Ok);
    // The chart sheet is left out, so the address sheet is the only one.
    ASSERT_EQ(book->sheets().size(), 1);
    EXPECT_EQ(book->sheets()[0].name, QStringLiteral("주소"));
    EXPECT_EQ(book->sheets()[0].usedRows, 3);
    // The cell at column ZZZZZZZZ adds nothing: the used range stays three columns wide.
    EXPECT_EQ(book->sheets()[0].usedColumns, 3);
    const auto rows = allRows(*book, 0);
    ASSERT_EQ(rows.size(), 3);
    // A row without r is row 1, and its cells without r fill A and B in order. The shared string
    // joins its two runs and leaves out the phonetic run.
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("서울 중구"), QStringLiteral("인라인 글")}));
    // Row 2 does not appear in the part; it comes back empty because the next row names itself row
    // 3.
    EXPECT_TRUE(rows[1].isEmpty());
    // xml:space="preserve" keeps the spaces around " 0012 " and its leading zeros.
    EXPECT_EQ(rows[2], (QStringList{QString(), QString(), QStringLiteral(" 0012 ")}));
}

TEST(Workbooks, DamagedEmptyAndForeignFiles) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.xlsx"));
    fxt::writeXlsxLibxlsxwriter(good, {{QStringLiteral("s"), {{QStringLiteral("a")}}}});
    const QByteArray bytes = fxt::readBytes(good);
    QByteArray flipped = bytes;
    // The flipped copy is checked after the table, because the damage may show at opening or only
    // while streaming.
    flipSheetData(flipped);
    struct Case { const char *name; QByteArray content; WorkbookStatus expected; };
    // Files are judged by content, not by extension. Half an .xlsx, an empty file and text named
    // .xls cannot be opened. The two Hancom-named files without a readable workbook give NoReader,
    // and a valid .xlsx named .cell opens.
    const Case cases[] = {
        {"cut.xlsx", bytes.left(bytes.size() / 2), WorkbookStatus::CannotOpen},
        {"empty.xlsx", QByteArray(), WorkbookStatus::CannotOpen},
        {"text.xls", "a|b\r\n", WorkbookStatus::CannotOpen},
        {"hancom.cell", "HCell\x00\x01 own format", WorkbookStatus::NoReader},
        {"hancom.nxl", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'), WorkbookStatus::NoReader},
        {"xlsx-inside.cell", bytes, WorkbookStatus::Ok},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        fxt::writeBytes(path, c.content);
        WorkbookStatus status{};
        auto book = openWorkbook(path, status);
        EXPECT_EQ(status, c.expected);
        // A workbook object comes back exactly when the status is Ok.
        EXPECT_EQ(book != nullptr, c.expected == WorkbookStatus::Ok);
    }
    // A damaged worksheet part: refused at opening, or its rows stop with an error.
    const QString path = dir.filePath(QStringLiteral("flipped.xlsx"));
    fxt::writeBytes(path, flipped);
    WorkbookStatus status{};
    auto book = openWorkbook(path, status);
    // Both outcomes are accepted, but a book that does open must not stream the damaged part to a
    // clean end: the drained stream has to carry error text.
    if (book) {
        auto rows = book->openRows(0);
        QStringList cells;
        while (rows->nextRow(cells)) {}
        EXPECT_FALSE(rows->errorText().isEmpty());
    } else {
        EXPECT_EQ(status, WorkbookStatus::CannotOpen);
    }
}

// A value outside the used range is never dropped unseen: the rows end with an error.
TEST(Workbooks, ValuesOutsideTheUsedRangeMarkTheSheetDamaged) {
    // Each case is one sheet body. A cell at B1 beyond A1:A2 fails on the first row, so nothing
    // streams. Rows 2 then 1 give two rows before the step back is met. A dimension wider than the
    // values pads out to its five rows without error, and an empty row 7 beyond A1:A1 holds no
    // value and is not an error.
    const struct {
        const char *name;
        QByteArray body;
        int rows;  // rows streamed before the end
        bool damaged;
    } cases[] = {
        {"a row below the dimension",
         "<dimension ref=\"A1:A1\"/><sheetData><row r=\"1\">" + cell("A1") + "</row><row r=\"2\">" + cell("A2") +
             "</row></sheetData>", 1, true},
        {"a cell right of the dimension",
         "<dimension ref=\"A1:A2\"/><sheetData><row r=\"1\">" + cell("A1") + cell("B1") + "</row></sheetData>", 0, true},
        {"rows out of order",
         "<sheetData><row r=\"2\">" + cell("A2") + "</row><row r=\"1\">" + cell("A1") + "</row></sheetData>", 2, true},
        {"a row repeated", "<sheetData><row r=\"1\">" + cell("A1") + "</row><row r=\"1\">" + cell("B1") + "</row>" +
             "<row r=\"2\">" + cell("A2") + "</row></sheetData>", 1, true},
        {"a part broken after the used rows",
         "<dimension ref=\"A1:A1\"/><sheetData><row r=\"1\">" + cell("A1") + "</row>", 1, true},
        {"a dimension wider than the values",
         "<dimension ref=\"A1:C5\"/><sheetData><row r=\"1\">" + cell("A1") + "</row></sheetData>", 5, false},
        {"an empty row below the dimension",
         "<dimension ref=\"A1:A1\"/><sheetData><row r=\"1\">" + cell("A1") + "</row><row r=\"7\"/></sheetData>", 1,
         false},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("range.xlsx"));
        // Each body becomes a one-sheet package that opens with Ok, so every check falls on
        // streaming.
        fxt::writeOneSheet(path, c.body);
        WorkbookStatus status{};
        auto book = openWorkbook(path, status);
        ASSERT_EQ(status, WorkbookStatus::Ok);
        auto rows = book->openRows(0);
        QStringList cells;
        int count = 0;
        while (rows->nextRow(cells)) ++count;
        EXPECT_EQ(count, c.rows);
        EXPECT_EQ(!rows->errorText().isEmpty(), c.damaged);
        EXPECT_FALSE(rows->nextRow(cells)) << "the end stays the end";
    }
}

TEST(Workbooks, XlsThroughTheConverter) {
    const QString converter = fxt::converter();
    if (converter.isEmpty()) GTEST_SKIP() << "libreoffice-calc-nogui (scripts/install-deps.sh) is not installed";
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("src.xlsx"));
    fxt::writeXlsxLibxlsxwriter(xlsx, {{QStringLiteral("첫째"), {{QStringLiteral("x")}}},
                                       {QStringLiteral("주소"),
                                        {{QStringLiteral("우편번호"), QStringLiteral("주소1")},
                                         {QStringLiteral("01234"), QStringLiteral("서울 종로구 똠방길 1"), QStringLiteral("=42")}}}});
    // A BIFF file under the .nxl name, which the reader has to recognise by its content.
    const QString xls = dir.filePath(QStringLiteral("list.nxl"));  // an .nxl holding BIFF
    QString error;
    ASSERT_TRUE(convertWorkbook(converter, xlsx, xls, QStringLiteral("xls"), error)) << fxt::u8(error);
    WorkbookStatus status{};
    auto book = openWorkbook(xls, status);
    ASSERT_EQ(status, WorkbookStatus::Ok);
    ASSERT_EQ(book->sheets().size(), 2);
    EXPECT_EQ(book->sheets()[1].name, QStringLiteral("주소"));
    EXPECT_EQ(book->sheets()[1].usedRows, 2);
    const auto rows = allRows(*book, 1);
    ASSERT_EQ(rows.size(), 2);
    // The formula =42 reads back as "42", and the leading zero of the text "01234" survives the
    // conversion.
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("01234"), QStringLiteral("서울 종로구 똠방길 1"), QStringLiteral("42")}));
}

// An .xls number shows through its cell's format as the .xlsx reader shows it ("00000" keeps the
// leading zero, dates as dates): the openpyxl workbook read as .xlsx and, converted, as .xls. The
// small workbook's stream lies in the compound file's short-stream container, the large one's in
// ordinary sectors.
TEST(Workbooks, XlsNumbersShowAsTheirFormatsSayLikeXlsx) {
    const QString converter = fxt::converter();
    if (converter.isEmpty()) GTEST_SKIP() << "libreoffice-calc-nogui (scripts/install-deps.sh) is not installed";
    // Appends a loop that adds 600 rows to the 부산 sheet and saves over the first file, so the .xls
    // stream lies in ordinary sectors rather than in the short-stream container.
    const QString large = QString::fromUtf8(kOpenpyxlBook) +
                          QStringLiteral("for i in range(600): s3.append(['%05d' % i, '부산 해운대구 우동 %d' % i, i])\n"
                                         "wb.save(sys.argv[1])\n");
    for (const QString &script : {QString::fromUtf8(kOpenpyxlBook), large}) {
        // The script length tells the two runs apart in failure output.
        SCOPED_TRACE(script.size());
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("py.xlsx"));
        ASSERT_TRUE(fxt::runPython(script, xlsx)) << "python3-openpyxl is installed by install-deps.sh";
        const QString xls = dir.filePath(QStringLiteral("py.xls"));
        QString error;
        ASSERT_TRUE(convertWorkbook(converter, xlsx, xls, QStringLiteral("xls"), error)) << fxt::u8(error);
        WorkbookStatus status{};
        // The second call overwrites status, so only the returned pointers are checked.
        auto fromXlsx = openWorkbook(xlsx, status);
        auto fromXls = openWorkbook(xls, status);
        ASSERT_TRUE(fromXlsx && fromXls);
        const auto rows = allRows(*fromXls, 1);
        ASSERT_EQ(rows.size(), 3);
        // The .xls numbers in column E must show through "00000", and the date through
        // "yyyy-mm-dd", as the .xlsx reader shows them.
        EXPECT_EQ(rows[1].value(4), QStringLiteral("01234"));
        EXPECT_EQ(rows[2].value(4), QStringLiteral("00007"));
        EXPECT_EQ(rows[1].value(3), QStringLiteral("2024-03-01"));
        EXPECT_EQ(rows, allRows(*fromXlsx, 1));
        // The 부산 sheet is compared whole, which for the large script covers its 600 added rows.
        EXPECT_EQ(allRows(*fromXls, 2), allRows(*fromXlsx, 2));
    }
}
