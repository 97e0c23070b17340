// .xls: the BIFF8 workbook stream taken out of its compound file and kept in memory, cells read
// by XlsCells, numbers shown through their cells' formats (XlsFormats.h); an .xls sheet holds at
// most 65,536 rows.
#include <QFile>

#include <algorithm>

#include "logic/fileio/CellText.h"
#include "logic/fileio/CompoundFile.h"
#include "logic/fileio/Workbook.h"
#include "logic/fileio/XlsCells.h"
#include "logic/fileio/XlsFormats.h"

namespace fileio {
namespace {

// The used range of `sheet`: the last row and column holding a value.
void findUsedRange(const XlsSheetCells &sheet, SheetInfo &info) {
    for (const XlsCell &cell : sheet.cells) {
        if (!cell.isNumber && cell.text.isEmpty()) continue;
        info.usedRows = std::max(info.usedRows, cell.row + 1);
        info.usedColumns = std::max(info.usedColumns, cell.column + 1);
    }
}

// Rows 1..usedRows from the sheet's cells put in row and column order (a cell given twice: the
// later one); a damaged sheet gives the rows of the cells before the damage, then its error.
class XlsRows : public SheetRows {
public:
    XlsRows(XlsSheetCells sheet, const SheetInfo &info, const XlsFormats &formats)
        : sheet_(std::move(sheet)), info_(info), formats_(formats) {
        std::stable_sort(sheet_.cells.begin(), sheet_.cells.end(), [](const XlsCell &a, const XlsCell &b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
    }
    bool nextRow(QStringList &cells) override {
        if (row_ >= info_.usedRows) return false;
        cells.clear();
        for (; next_ < sheet_.cells.size() && sheet_.cells[next_].row == row_; ++next_) {
            const XlsCell &cell = sheet_.cells[next_];
            while (cells.size() <= cell.column) cells.append(QString());
            cells[cell.column] = cell.isNumber
                                     ? formatNumber(cell.number, formats_.format(cell.xf), formats_.date1904())
                                     : cell.text;
        }
        while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
        ++row_;
        return true;
    }
    QString errorText() const override {
        return sheet_.damaged && row_ >= info_.usedRows ? damagedSheetText() : QString();
    }

private:
    XlsSheetCells sheet_;
    const SheetInfo info_;
    const XlsFormats &formats_;
    int row_ = 0;
    qsizetype next_ = 0;
};

class XlsWorkbook : public Workbook {
public:
    bool open(const QString &path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        stream_ = compoundStream(file.readAll(), QStringLiteral("Workbook"));
        if (!cells_.read(stream_)) return false;
        formats_.read(stream_);
        const QList<QString> names = cells_.sheetNames();
        for (int i = 0; i < names.size(); ++i) {
            SheetInfo info;
            info.name = names[i];
            findUsedRange(cells_.cells(i), info);
            sheets_.append(info);
        }
        return true;
    }
    std::unique_ptr<SheetRows> openRows(int index) override {
        if (index < 0 || index >= sheets_.size()) return nullptr;
        return std::make_unique<XlsRows>(cells_.cells(index), sheets_[index], formats_);
    }

private:
    QByteArray stream_;
    XlsCells cells_;
    XlsFormats formats_;
};

}  // namespace

QString damagedSheetText() { return QStringLiteral("손상된 시트입니다."); }

std::unique_ptr<Workbook> openXlsWorkbook(const QString &path) {
    auto book = std::make_unique<XlsWorkbook>();
    if (!book->open(path)) return nullptr;
    return book;
}

std::unique_ptr<Workbook> openWorkbook(const QString &path, WorkbookStatus &status) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        status = WorkbookStatus::CannotOpen;
        return nullptr;
    }
    const QByteArray head = file.read(8);
    file.close();
    const QString lower = path.toLower();
    const bool hancom = lower.endsWith(QLatin1String(".nxl")) || lower.endsWith(QLatin1String(".cell"));
    std::unique_ptr<Workbook> book;
    if (head.startsWith("PK\x03\x04")) {
        book = openXlsxWorkbook(path);
    } else if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        book = openXlsWorkbook(path);
    } else {
        // Neither container: a Hancom file of its own format, or not a workbook at all.
        status = hancom ? WorkbookStatus::NoReader : WorkbookStatus::CannotOpen;
        return nullptr;
    }
    // A Hancom file in an OLE container of its own is not BIFF either.
    status = book ? WorkbookStatus::Ok : hancom ? WorkbookStatus::NoReader : WorkbookStatus::CannotOpen;
    return book;
}

}  // namespace fileio
