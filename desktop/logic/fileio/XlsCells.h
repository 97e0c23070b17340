// The cells of an .xls workbook (BIFF8): its worksheets, the shared strings, and per worksheet
// the cells holding a value, read from the workbook stream with every length checked.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include "logic/fileio/BiffRecords.h"

namespace fileio {

struct XlsCell {
    quint16 row = 0;     // 0-based
    quint16 column = 0;  // 0-based
    quint16 xf = 0;      // the cell style, for a number's format
    bool isNumber = false;
    double number = 0;
    QString text;  // a text, a boolean ("TRUE") or an error ("#N/A")
};

struct XlsSheetCells {
    QList<XlsCell> cells;  // in the order of the stream
    bool damaged = false;  // the cells end at a damaged record
};

class XlsCells {
public:
    // Reads the globals of `stream`, which must outlive this: false unless they start with a
    // BIFF8 BOF and run whole to their EOF.
    bool read(QByteArrayView stream);
    // The names of the worksheets, in the workbook's order.
    QList<QString> sheetNames() const;
    // The value cells of worksheet `index`, up to the first damaged record: a record too short
    // for its fields, a string running past its record, a shared string the table lacks, a cell
    // outside the sheet's dimensions, or a sheet that ends without its EOF.
    XlsSheetCells cells(int index) const;

private:
    bool readSharedStrings(const BiffRecord &record);

    struct Sheet {
        QString name;
        qsizetype at;  // its BOF in the stream
    };
    QByteArrayView stream_;
    ByteStrings byteStrings_ = ByteStrings::Latin1;
    QList<QString> shared_;
    QList<Sheet> sheets_;
};

}  // namespace fileio
