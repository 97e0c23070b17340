// Read access to a spreadsheet file (.xls, .xlsx, and .nxl/.cell holding either container):
// per worksheet its name, used rows and columns, and its rows streamed as cell texts.
#pragma once

#include <QString>
#include <QStringList>
#include <QList>

#include <memory>

namespace fileio {

struct SheetInfo {
    QString name;
    int usedRows = 0;     // last row holding a value (rows count from 1)
    int usedColumns = 0;  // last column holding a value
};

// Rows 1..usedRows of one worksheet in order, a missing row as no cells.
class SheetRows {
public:
    virtual ~SheetRows() = default;
    // Cell texts of the next row, cells[0] being column 1; false after the last used row or on
    // a read error (see errorText()).
    virtual bool nextRow(QStringList &cells) = 0;
    virtual QString errorText() const { return {}; }
};

class Workbook {
public:
    virtual ~Workbook() = default;
    const QList<SheetInfo> &sheets() const { return sheets_; }
    // Rows of worksheet `index` (0-based); null when it cannot be read.
    virtual std::unique_ptr<SheetRows> openRows(int index) = 0;

protected:
    QList<SheetInfo> sheets_;
};

enum class WorkbookStatus {
    Ok,
    CannotOpen,  // missing, unreadable or damaged file
    NoReader,    // a container this program cannot read (.nxl/.cell in a Hancom format)
};

// Opens `path` by its content: a zip package is read as .xlsx, an OLE compound file as .xls.
std::unique_ptr<Workbook> openWorkbook(const QString &path, WorkbookStatus &status);

// The error of a sheet whose rows end at damage.
QString damagedSheetText();

std::unique_ptr<Workbook> openXlsxWorkbook(const QString &path);
std::unique_ptr<Workbook> openXlsWorkbook(const QString &path);

}  // namespace fileio
