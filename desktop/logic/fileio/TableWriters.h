// Writers of address-list files, one row at a time with flat memory: delimited text and .xlsx.
// The .xls form is made from an .xlsx by the spreadsheet converter (SpreadsheetConverter.h).
#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include "logic/fileio/TextLineReader.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace fileio {

struct TextWriteStats {
    int unmappableCells = 0;  // cells holding a character CP949 cannot hold, written as "&#N;"
    int delimiterCells = 0;   // cells holding "|": their line has more columns than the others
    // Cells holding a byte kept for want of a character (RawBytes.h), written as "&#N;" to UTF-8
    // and spreadsheets; CP949 text gets the byte back and counts nothing.
    int rawByteCells = 0;
};

// Lines ended by CR LF. With "|" every cell is followed by "|"; a cell holding "|" is written as
// it is and counted. With "," (comma-separated text) cells are separated by ",", and a cell
// holding a comma or a double quote is quoted. Either way a cell holding a line break or starting with a double
// quote is quoted, so that it reads back as it was (TextFields.h). CP949 writes a character it
// cannot hold as "&#N;" (N its code point in decimal) and counts the cell.
class TextTableWriter {
public:
    explicit TextTableWriter(TextEncoding encoding = TextEncoding::Cp949, QChar delimiter = QLatin1Char('|'))
        : encoding_(encoding), delimiter_(delimiter) {}
    ~TextTableWriter() { close(); }
    // Creates (or empties) the file; false when it cannot be created.
    bool open(const QString &path);
    void writeRow(const QStringList &cells);
    // Writes what is buffered and closes; false when any write failed.
    bool close();
    const TextWriteStats &stats() const { return stats_; }

private:
    void flush();
    void encodeLines(qsizetype from, qsizetype to, QByteArray &out);

    TextEncoding encoding_;
    QChar delimiter_;
    QFile file_;
    QStringList batch_;              // lines not yet written
    QList<QStringList> batchCells_;  // their cells, looked at again only where CP949 falls short
    qsizetype batchSize_ = 0;
    TextWriteStats stats_;
    bool failed_ = false;
};

// One worksheet of a new .xlsx; columns 1..7 carry the text format "@" so that postcodes and
// phone numbers keep their leading zeros. The file's bytes follow from its cells alone (its
// creation time is fixed), so the same list saved twice gives the same file. A kept byte is
// written as "&#N;" and its cell counted.
class XlsxTableWriter {
public:
    XlsxTableWriter() = default;
    ~XlsxTableWriter();
    XlsxTableWriter(const XlsxTableWriter &) = delete;
    XlsxTableWriter &operator=(const XlsxTableWriter &) = delete;

    bool open(const QString &path);
    void writeRow(const QStringList &cells);
    bool close();
    const TextWriteStats &stats() const { return stats_; }

private:
    TextWriteStats stats_;
    lxw_workbook *book_ = nullptr;
    lxw_worksheet *sheet_ = nullptr;
    lxw_format *text_ = nullptr;
    unsigned row_ = 0;
};

}  // namespace fileio
