// Export of the workbench grids: the address list (with its postcodes) or the failure list, as
// "|"-delimited text or as a spreadsheet, with the save flow of "파일저장" and of closing the
// workbench.
#pragma once

#include <QString>
#include <QStringList>

#include "logic/base/Notifier.h"
#include "logic/fileio/Progress.h"
#include "logic/fileio/TableWriters.h"
#include "logic/rows/AddressRow.h"

namespace fileio {

// The failure grid: rows 1..rowCount(), columns 0..6 (rows::ErrColumn); column 0 holds the
// address-grid row number of the failed row.
class FailureSource {
public:
    virtual ~FailureSource() = default;
    virtual int rowCount() const = 0;
    virtual QString cell(int row, int column) const = 0;
};

// A grid as the writers see it: titles, hidden columns and cells of rows 1..rowCount() and
// columns 0..columnCount()-1.
class ExportGrid {
public:
    virtual ~ExportGrid() = default;
    virtual int columnCount() const = 0;
    virtual QString title(int column) const = 0;
    virtual bool hidden(int column) const = 0;
    virtual int rowCount() const = 0;
    virtual QString cell(int row, int column) const = 0;
};

// The address grid: all nine columns, column 0 the row number.
class AddressExportGrid : public ExportGrid {
public:
    explicit AddressExportGrid(const rows::RowSource &rows) : rows_(rows) {}
    int columnCount() const override { return rows::kAddrColumnCount; }
    QString title(int column) const override { return rows::addrColumnTitles()[column]; }
    bool hidden(int) const override { return false; }
    int rowCount() const override { return rows_.rowCount(); }
    QString cell(int row, int column) const override {
        return column == rows::kSeq ? QString::number(row) : rows_.cell(row, column);
    }

private:
    const rows::RowSource &rows_;
};

// The failure grid: 수정리스트 is hidden.
class FailureExportGrid : public ExportGrid {
public:
    explicit FailureExportGrid(const FailureSource &rows) : rows_(rows) {}
    int columnCount() const override { return rows::kErrColumnCount; }
    QString title(int column) const override { return rows::errColumnTitles()[column]; }
    bool hidden(int column) const override { return column == rows::kErrCandidates; }
    int rowCount() const override { return rows_.rowCount(); }
    QString cell(int row, int column) const override { return rows_.cell(row, column); }

private:
    const FailureSource &rows_;
};

// The title line of an address-list text file is left out on machines whose address begins
// with "10.2", "172.20", "172.21" or "172.17"; the failure list always has it.
bool addressHeaderFlag(const QString &localIp);

struct ExportOutcome {
    bool done = false;
    TextWriteStats text;  // what the writer counted
};

// Text export: overwrite question, file creation, every row of the grid (empty rows included),
// the columns not hidden, "|" after each (comma-separated for a ".csv" name), CR LF. `header`
// writes the titles first.
ExportOutcome exportText(const ExportGrid &grid, const QString &path, bool header, Notifier &notifier,
                         TextEncoding encoding = TextEncoding::Cp949);

// Spreadsheet export: titles in row 1, grid rows below up to the last row holding data outside
// column 0, sheet columns 1..n the grid columns 1..n (hidden ones too). .xlsx is written here;
// .xls through `converter` (empty: not installed); .nxl and .cell have no writer.
ExportOutcome exportSpreadsheet(const ExportGrid &grid, const QString &path, const QString &converter,
                                Notifier &notifier, Progress *progress = nullptr);

// Rows of an .xls worksheet, the title row included.
inline constexpr int kMaxXlsRows = 65536;
QString xlsTooLongText();

// The last grid row holding data in any column but 0 (0 when none).
int lastDataRow(const ExportGrid &grid);

// The save dialog of "파일저장": a path, or empty when cancelled.
class SaveFileChooser {
public:
    virtual ~SaveFileChooser() = default;
    virtual QString choose() = 0;
};

// Default file name and filter of the save dialog.
QString saveDefaultName();
QString saveFilter();

struct SaveContext {
    QString gridMode;                         // "주소" or "오류" (the workbench's mode text)
    const rows::RowSource *addresses = nullptr;
    const FailureSource *failures = nullptr;
    QString localIp;
    QString converter;                        // findSpreadsheetConverter()
};

// "파일저장": checks, save dialog, export, messages; the address list saved as a spreadsheet
// that was not written (overwrite declined, no program) opens the dialog again. True when saved.
bool runSaveFile(const SaveContext &context, SaveFileChooser &chooser, Notifier &notifier,
                 Progress *progress = nullptr);

// The save when the workbench closes: the address list, its own messages, no retry.
bool runSaveOnClose(const SaveContext &context, SaveFileChooser &chooser, Notifier &notifier,
                    Progress *progress = nullptr);

// "저장이 완료되었습니다." (or `base`) with the counts of cells written as "&#N;" (characters CP949
// lacks, kept bytes written to UTF-8 or a spreadsheet) and of cells holding "|", when there are
// any.
QString completionText(const QString &base, const TextWriteStats &stats);

}  // namespace fileio
