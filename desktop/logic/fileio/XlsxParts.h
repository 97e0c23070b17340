// The workbook-level parts of an .xlsx package: sheets, shared strings, number styles.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "logic/fileio/CellText.h"
#include "logic/fileio/ZipPackage.h"

namespace fileio {

struct XlsxSheetPart {
    QString name;
    QString part;  // package path of the worksheet part
};

struct XlsxBook {
    QList<XlsxSheetPart> sheets;   // worksheets in workbook order (chart sheets left out)
    QStringList sharedStrings;
    QList<NumberFormat> cellStyles;  // by cell style index (the "s" attribute)
    bool date1904 = false;
};

// Reads the package's workbook, relationships, shared strings and styles; false when the
// package holds no readable workbook.
bool readXlsxBook(ZipPackage &zip, XlsxBook &book);

// Text of a cell: `type` is the "t" attribute, `value` the text of <v> (or of the inline
// string), `style` the "s" attribute.
QString xlsxCellText(const XlsxBook &book, QStringView type, const QString &value, int style);

// Columns of a worksheet ("XFD"); a cell further right is not read.
inline constexpr int kMaxSheetColumns = 16384;

// Column number (1-based) of a cell reference such as "AB12"; 0 when there are no letters,
// kMaxSheetColumns + 1 for any column past the last.
int columnOfReference(QStringView reference);
// Row number of a cell reference; 0 when there are no digits.
int rowOfReference(QStringView reference);

}  // namespace fileio
