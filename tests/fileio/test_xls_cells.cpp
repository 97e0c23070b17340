// .xls cells read from BIFF8 workbook streams built here record by record and put in a compound
// file: shared strings split across CONTINUE records, every cell record, and the damage crafted
// files carry, each giving its rows and a damaged sheet, or a workbook that cannot be opened.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <QtEndian>

#include "FileioTestSupport.h"
#include "logic/fileio/Workbook.h"

using namespace fileio;

namespace {

QByteArray le16(quint32 value) {
    QByteArray bytes(2, '\0');
    qToLittleEndian(quint16(value), bytes.data());
    return bytes;
}
QByteArray le32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}
QByteArray f64(double value) {
    QByteArray bytes(8, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}
QByteArray record(quint16 type, const QByteArray &data) { return le16(type) + le16(quint32(data.size())) + data; }
QByteArray utf16(const QString &text) {
    QByteArray bytes;
    for (const QChar c : text) bytes += le16(c.unicode());
    return bytes;
}
// A string with its two-byte length and flag byte: UTF-16, or Latin-1 bytes.
QByteArray wide(const QString &text) { return le16(quint32(text.size())) + '\x01' + utf16(text); }
QByteArray narrow(const QByteArray &latin1) { return le16(quint32(latin1.size())) + '\x00' + latin1; }
// The row, column and style that open every cell record.
QByteArray at(int row, int column, int xf = 0) { return le16(row) + le16(column) + le16(xf); }
QByteArray bof(int kind) { return record(0x0809, le16(0x0600) + le16(kind) + QByteArray(12, '\0')); }
QByteArray eof() { return record(0x000A, {}); }
QByteArray labelSst(int row, int column, quint32 index) { return record(0x00FD, at(row, column) + le32(index)); }

// A workbook of one worksheet "주소": the globals (with `globals` before the sheet list), then the
// worksheet's substream holding `sheet`.
QByteArray workbook(const QByteArray &globals, const QByteArray &sheet) {
    const QByteArray nameAndKind = QByteArray(2, '\0') + char(2) + '\x01' + utf16(QStringLiteral("주소"));
    const QByteArray head = bof(0x0005) + globals;
    const qsizetype sheetAt = head.size() + 4 + 4 + nameAndKind.size() + eof().size();
    return head + record(0x0085, le32(quint32(sheetAt)) + nameAndKind) + eof() + bof(0x0010) + sheet + eof();
}

// The shared strings "서울 종로구", "Seoul" (rich text and phonetic data), "ab가" (Latin-1 going on
// in UTF-16) and "부산": the first and the third split across CONTINUE records, each continuation
// of characters behind a flag byte of its own, the fourth starting a CONTINUE.
QByteArray splitStrings() {
    const QByteArray sst = le32(4) + le32(4) + le16(6) + '\x01' + utf16(QStringLiteral("서울"));
    const QByteArray more = QByteArray("\x01") + utf16(QStringLiteral(" 종로구")) + le16(5) + '\x0C' + le16(1) + le32(4) +
                            "Seoul" + QByteArray(8, '\x7F') + le16(3) + '\x00' + "ab";
    const QByteArray last = QByteArray("\x01") + utf16(QStringLiteral("가")) + wide(QStringLiteral("부산"));
    return record(0x00FC, sst) + record(0x003C, more) + record(0x003C, last);
}

// Formats: XF 0 General, XF 1 "00000", XF 2 the built-in date 14.
QByteArray formats() {
    const auto xf = [](int format) { return record(0x00E0, le16(0) + le16(format) + QByteArray(16, '\0')); };
    return record(0x041E, le16(164) + narrow("00000")) + xf(0) + xf(164) + xf(14);
}

QByteArray dimensions(int rows, int columns) {
    return record(0x0200, le32(0) + le32(rows) + le16(0) + le16(columns) + le16(0));
}
QByteArray formula(int row, int column, const QByteArray &result) {
    return record(0x0006, at(row, column) + result + le16(0) + le32(0) + le16(0));
}
// A formula's non-number result: its kind (0 string, 1 boolean, 2 error) and value byte.
QByteArray special(char kind, char value = 0) {
    return QByteArray(1, kind) + '\0' + QByteArray(1, value) + QByteArray(3, '\0') + le16(0xFFFF);
}

}  // namespace

TEST(XlsCells, HandMadeAndDamagedWorkbookStreams) {
    const QString seoul = QStringLiteral("서울 종로구");
    const struct {
        const char *what;
        QByteArray stream;
        WorkbookStatus status;
        QList<QStringList> rows;
        bool damaged;
    } cases[] = {
        {"shared strings split across CONTINUE",
         workbook(splitStrings(), dimensions(2, 2) + labelSst(0, 0, 0) + labelSst(0, 1, 1) + labelSst(1, 0, 2) +
                                      labelSst(1, 1, 3)),
         WorkbookStatus::Ok, {{seoul, QStringLiteral("Seoul")}, {QStringLiteral("ab가"), QStringLiteral("부산")}}, false},
        {"a shared string cut inside its characters",
         workbook(record(0x00FC, le32(1) + le32(1) + le16(10) + '\x01' + utf16(QStringLiteral("서울"))), labelSst(0, 0, 0)),
         WorkbookStatus::CannotOpen, {}, false},
        {"a shared-string index past the table",
         workbook(record(0x00FC, le32(1) + le32(1) + narrow("a")), labelSst(0, 0, 0) + labelSst(1, 0, 1)),
         WorkbookStatus::Ok, {{QStringLiteral("a")}}, true},
        {"LABEL in UTF-16 and Latin-1, then one longer than its record",
         workbook({}, record(0x0204, at(0, 0) + wide(QStringLiteral("주소"))) + record(0x0204, at(0, 1) + narrow("Busan")) +
                          record(0x0204, at(1, 0) + le16(50) + '\x01' + utf16(QStringLiteral("부산")))),
         WorkbookStatus::Ok, {{QStringLiteral("주소"), QStringLiteral("Busan")}}, true},
        {"MULRK through the cells' formats, a chart's cells left out",
         workbook(formats(), dimensions(1, 4) +
                                 record(0x00BD, le16(0) + le16(0) + le16(1) + le32(6236 << 2 | 2) + le16(0) +
                                                    le32(0x3FF80000) + le16(2) + le32(45352 << 2 | 2) + le16(0) +
                                                    le32(12345 << 2 | 3) + le16(3)) +
                                 bof(0x0020) + record(0x0203, at(3, 3) + f64(1)) + eof()),
         WorkbookStatus::Ok, {{QStringLiteral("06236"), QStringLiteral("1.5"), QStringLiteral("2024-03-01"),
                               QStringLiteral("123.45")}}, false},
        {"FORMULA results: a STRING record after another record, a number, a boolean, an error; BOOLERR and NUMBER",
         workbook({}, formula(0, 0, special(0)) + record(0x04BC, QByteArray(8, '\0')) +
                          record(0x0207, wide(QStringLiteral("합계"))) + formula(0, 1, f64(42.5)) +
                          formula(0, 2, special(1, 1)) + formula(0, 3, special(2, 0x07)) +
                          record(0x0205, at(1, 0) + '\x00' + '\x00') + record(0x0203, at(1, 1) + f64(0.25))),
         WorkbookStatus::Ok, {{QStringLiteral("합계"), QStringLiteral("42.5"), QStringLiteral("TRUE"), QStringLiteral("#DIV/0!")},
                              {QStringLiteral("FALSE"), QStringLiteral("0.25")}}, false},
        {"a cell below the sheet's dimensions",
         workbook({}, dimensions(1, 1) + record(0x0203, at(0, 0) + f64(1)) + record(0x0203, at(5, 0) + f64(2))),
         WorkbookStatus::Ok, {{QStringLiteral("1")}}, true},
        {"a sheet cut inside a record", workbook({}, record(0x0203, at(0, 0) + f64(7)) + record(0x0203, at(1, 0) + f64(8))).chopped(6),
         WorkbookStatus::Ok, {{QStringLiteral("7")}}, true},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("book.xls"));
        fxt::writeBytes(path, fxt::compoundFile(c.stream));
        WorkbookStatus status{};
        auto book = openWorkbook(path, status);
        ASSERT_EQ(status, c.status);
        if (!book) continue;
        ASSERT_EQ(book->sheets().size(), 1);
        EXPECT_EQ(book->sheets()[0].name, QStringLiteral("주소"));
        EXPECT_EQ(book->sheets()[0].usedRows, c.rows.size());
        auto rows = book->openRows(0);
        QList<QStringList> read;
        QStringList cells;
        while (rows->nextRow(cells)) read.append(cells);
        EXPECT_EQ(read, c.rows);
        EXPECT_EQ(!rows->errorText().isEmpty(), c.damaged);
    }
}
