// Writers of address-list files, one row at a time with flat memory: "|"-delimited text and
// .xlsx. The .xls form is made from an .xlsx by the spreadsheet converter (SpreadsheetConverter.h).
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
};

// Every cell followed by "|", lines ended by CR LF, no quoting. CP949 writes a character it
// cannot hold as "&#N;" (N its code point in decimal) and counts the cell.
class TextTableWriter {
public:
    explicit TextTableWriter(TextEncoding encoding = TextEncoding::Cp949) : encoding_(encoding) {}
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
    QFile file_;
    QStringList batch_;              // lines not yet written
    QList<QStringList> batchCells_;  // their cells, looked at again only where CP949 falls short
    qsizetype batchSize_ = 0;
    TextWriteStats stats_;
    bool failed_ = false;
};

// One worksheet of a new .xlsx; columns 1..7 carry the text format "@" so that postcodes and
// phone numbers keep their leading zeros.
class XlsxTableWriter {
public:
    XlsxTableWriter() = default;
    ~XlsxTableWriter();
    XlsxTableWriter(const XlsxTableWriter &) = delete;
    XlsxTableWriter &operator=(const XlsxTableWriter &) = delete;

    bool open(const QString &path);
    void writeRow(const QStringList &cells);
    bool close();

private:
    lxw_workbook *book_ = nullptr;
    lxw_worksheet *sheet_ = nullptr;
    lxw_format *text_ = nullptr;
    unsigned row_ = 0;
};

}  // namespace fileio
