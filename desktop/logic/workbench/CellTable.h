// The compact cell store under the workbench grids. Each data row keeps its cells in one string
// with the end offset of every cell, so an empty row costs a few dozen bytes and a full address
// row a few hundred. Rows are numbered from 1; row 0 is the title row and is not stored.
// Every change is announced by a signal, once per operation, so a model can follow it.
#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <QVector>

#include <array>
#include <memory>
#include <vector>

namespace workbench {

// A cell position; rows and columns as the grid numbers them (row 0 titles, column 0 numbers).
struct CellPos {
    int row = 0;
    int column = 0;
    bool operator==(const CellPos &) const = default;
};

// An inclusive rectangle of cells.
struct CellRange {
    int top = 0, left = 0, bottom = -1, right = -1;
    bool isEmpty() const { return bottom < top || right < left; }
    int rows() const { return isEmpty() ? 0 : bottom - top + 1; }
    bool operator==(const CellRange &) const = default;
};

// One cell write of a batch (a run's results applied on the window thread).
struct CellUpdate {
    int row = 0;
    int column = 0;
    QString text;
};

// Stored cells of one row: the cells' texts run together, and where each one ends.
struct StoredRow {
    QString text;
    std::array<quint32, 8> ends{};

    // Cell `index` of `stored` cells (0-based among the stored ones).
    QStringView cell(int index) const;
    void write(int index, int stored, QStringView value);
    bool operator==(const StoredRow &other) const;
};

// The most rows the workbench holds.
inline constexpr int kMaxDataRows = 150000;

// What a paste did.
struct PasteResult {
    bool pasted = false;        // the text was walked (false: no text)
    bool limitReached = false;  // the walk stopped at kMaxDataRows; the rest was dropped
    CellRange written;          // the cells the walk covered
};

class CellTable : public QObject {
    Q_OBJECT
public:
    // The address grid numbers its rows itself (column 0 is the row index); the failure grid
    // stores column 0 (the address grid's row number of the failed row).
    enum class Kind { Address, Failure };

    CellTable(Kind kind, int dataRows, QObject *parent = nullptr);

    Kind kind() const { return kind_; }
    int columnCount() const { return columns_; }
    int rowCount() const { return int(rows_.size()); }
    bool contains(int row, int column) const;

    // Text of a cell; the row number in column 0 of the address grid; empty outside the table.
    QString cell(int row, int column) const;
    // The same without a copy; valid until the row changes.
    QStringView cellView(int row, int column) const;
    // Whole text of a row's stored cells (all cells run together), for quick scans.
    QStringView rowText(int row) const;

    // Writes one cell; outside the table or on the address grid's row numbers nothing happens.
    void setCell(int row, int column, const QString &text);
    // Writes a batch and announces it once.
    void applyCells(const QVector<CellUpdate> &updates);

    // Grows with empty rows or cuts rows at the end.
    void setRowCount(int dataRows);
    // Inserts `count` empty rows before `row` (1 .. rowCount + 1).
    void insertRows(int row, int count);
    // Removes rows first .. first + count - 1 (clamped to the table).
    void removeRows(int first, int count);
    // Empties columns 1 to last of every row; row count and column 0 stay.
    void clearGridData();
    // Empties the given cells of data rows and columns 1 to last.
    void clearCells(const CellRange &range);

    // Editing (the grid's keys, mouse and row menu).

    // Selected cells as text: cells of a row joined by TAB, rows by CR LF, nothing after the end.
    // Only data cells (row > 0, column > 0) are taken.
    QString copyText(const CellRange &range) const;
    // Clipboard text walked from `start` (at least row 1, column 1): CR skipped, TAB to the
    // next column, LF to the next row at the start column (the failure grid stays on one row
    // and never writes its hidden column 6); the cell entered is emptied unless the separator
    // was the last character. The table grows to the last row that received a line, at most to
    // kMaxDataRows rows.
    PasteResult paste(CellPos start, const QString &text);
    // Number of clipboard lines: 1 + the number of LF characters.
    static int lineCount(const QString &text);
    // Fill-handle drag from the selection `saved` to `now` (up, down, left or right; dragging up
    // never writes column 1).
    void fillHandle(const CellRange &saved, const CellRange &now);
    // Copies the cell down its column until a row whose 주소1 is empty or the last row; returns
    // the number of cells written.
    int fillDown(CellPos from);

    // Replaces every occurrence of `from` (case-sensitive) in columns 1 to last of every row;
    // returns the number of cells changed.
    int replaceEverywhere(const QString &from, const QString &to);

signals:
    void cellsChanged(int top, int left, int bottom, int right);
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted();
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved();
    void aboutToReset();
    void resetDone();

protected:
    using Row = StoredRow;

    int firstStoredColumn() const { return kind_ == Kind::Address ? 1 : 0; }
    int storedColumns() const { return columns_ - firstStoredColumn(); }
    Row &row(int r) { return rows_[size_t(r - 1)]; }
    const Row &row(int r) const { return rows_[size_t(r - 1)]; }
    // Writes without announcing; false outside the table.
    bool writeCell(int r, int column, QStringView text);
    void announceCells(const CellRange &range);
    // Replaces every row at once (import, undo); announced as a reset.
    void replaceAllRows(std::vector<Row> rows);
    // Grows to `dataRows` rows without announcing cell changes.
    void growTo(int dataRows);

    Kind kind_;
    int columns_;
    std::vector<Row> rows_;
};

}  // namespace workbench
