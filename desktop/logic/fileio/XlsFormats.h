// The number formats of an .xls workbook's cells (BIFF8, read from its compound file): FreeXL
// gives a number cell's bare value (6236), these give the format the sheet shows it with
// ("00000": 06236), so that .xls cells read as the .xlsx reader reads them.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "logic/fileio/CellText.h"

namespace fileio {

class XlsFormats {
public:
    // Reads the workbook stream of `path`; false when it cannot (every number is then General).
    bool read(const QString &path);
    bool date1904() const { return date1904_; }
    // The format of the number cell at `row`, `column` (0-based) of the worksheet named `sheet`;
    // General when it has none of its own.
    NumberFormat format(const QString &sheet, int row, int column) const;

private:
    void readGlobals(const QByteArray &stream);
    void readSheet(const QByteArray &stream, qsizetype at, const QString &name);

    bool date1904_ = false;
    QHash<int, QString> codes_;   // custom format codes by format id
    QList<int> xfFormats_;        // format id by cell style (XF) index
    struct SheetStart {
        QString name;
        qsizetype at;
    };
    QList<SheetStart> sheetStarts_;
    // Per sheet name: the cells shown with a format other than General, by row << 16 | column.
    QHash<QString, QHash<quint32, NumberFormat>> cells_;
};

}  // namespace fileio
