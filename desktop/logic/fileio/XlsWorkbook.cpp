// .xls (BIFF in an OLE compound file) read with FreeXL, which keeps the decoded workbook in
// memory, numbers shown through their cells' formats (XlsFormats.h); an .xls sheet holds at most
// 65,536 rows.
#include <freexl.h>

#include <QFile>

#include "logic/fileio/CellText.h"
#include "logic/fileio/Workbook.h"
#include "logic/fileio/XlsFormats.h"

namespace fileio {
namespace {

// A cell's text as the sheet shows it; `format` is asked only for a number.
template <typename Format>
QString cellText(const void *handle, unsigned row, unsigned short column, const Format &format) {
    FreeXL_CellValue value;
    if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK) return {};
    switch (value.type) {
    case FREEXL_CELL_INT:
        return format(double(value.value.int_value));
    case FREEXL_CELL_DOUBLE:
        return format(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(value.value.text_value);
    default:
        return {};
    }
}

class XlsRows : public SheetRows {
public:
    XlsRows(const void *handle, const SheetInfo &sheet, const XlsFormats &formats)
        : handle_(handle), sheet_(sheet), formats_(formats) {}
    bool nextRow(QStringList &cells) override {
        if (row_ >= sheet_.usedRows) return false;
        cells.clear();
        for (int c = 0; c < sheet_.usedColumns; ++c) {
            const auto shown = [&](double number) {
                return formatNumber(number, formats_.format(sheet_.name, row_, c), formats_.date1904());
            };
            cells.append(cellText(handle_, unsigned(row_), static_cast<unsigned short>(c), shown));
        }
        while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
        ++row_;
        return true;
    }

private:
    const void *handle_;
    const SheetInfo sheet_;
    const XlsFormats &formats_;
    int row_ = 0;
};

class XlsWorkbook : public Workbook {
public:
    ~XlsWorkbook() override {
        if (handle_) freexl_close(handle_);
    }
    bool open(const QString &path) {
        if (freexl_open(QFile::encodeName(path).constData(), &handle_) != FREEXL_OK) return false;
        unsigned count = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) return false;
        for (unsigned i = 0; i < count; ++i) {
            SheetInfo info;
            const char *name = nullptr;
            if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name) == FREEXL_OK && name)
                info.name = QString::fromUtf8(name);
            if (!select(int(i))) return false;
            findUsedRange(info);
            sheets_.append(info);
        }
        // Without readable formats every number shows in General form.
        formats_.read(path);
        return true;
    }
    std::unique_ptr<SheetRows> openRows(int index) override {
        if (index < 0 || index >= sheets_.size() || !select(index)) return nullptr;
        return std::make_unique<XlsRows>(handle_, sheets_[index], formats_);
    }

private:
    bool select(int index) {
        return freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) == FREEXL_OK;
    }
    // The last row and column holding a value, within the sheet's recorded dimensions.
    void findUsedRange(SheetInfo &info) {
        unsigned rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK) return;
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle_, r, c, &value) != FREEXL_OK || value.type == FREEXL_CELL_NULL) continue;
                info.usedRows = std::max(info.usedRows, int(r) + 1);
                info.usedColumns = std::max(info.usedColumns, int(c) + 1);
            }
    }

    const void *handle_ = nullptr;
    XlsFormats formats_;
};

}  // namespace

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
