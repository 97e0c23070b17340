// The compact cell store under the workbench grids. Each data row keeps its cells in one string
// with the end offset of every cell, so an empty row costs a few dozen bytes and a full address
// row a few hundred. Rows are numbered from 1; row 0 is the title row and is not stored.
// Every change is announced by a signal, once per operation, so a model can follow it.
//
// Some columns are not stored but computed from the row: the address grid's row number, the
// failure grid's 순번 and 오류유형. Every address row carries an identity that stays with it
// when rows are inserted, deleted or moved, so that a failure row can hold on to its row.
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
    quint32 id = 0;    // address row: its identity; failure row: the identity of its address row
    quint32 type = 0;  // failure row: its failure type 1..8 (0 none)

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
    // shows in column 0 the number of the address row each of its rows belongs to.
    enum class Kind { Address, Failure };

    CellTable(Kind kind, int dataRows, QObject *parent = nullptr);

    Kind kind() const { return kind_; }
    int columnCount() const { return columns_; }
    int rowCount() const { return int(rows_.size()); }
    bool contains(int row, int column) const;
    // True for a column kept as text (false for the computed ones).
    bool isStored(int column) const { return column >= 0 && column < columns_ && stored_[size_t(column)] >= 0; }

    // Text of a cell, computed columns included; empty outside the table.
    QString cell(int row, int column) const;
    // A stored cell without a copy, valid until the row changes; empty for a computed column.
    QStringView cellView(int row, int column) const;
    // Whole text of a row's stored cells (all cells run together), for quick scans.
    QStringView rowText(int row) const;
    // True when cell (row, column) holds `text` (case-sensitive).
    bool cellContains(int row, int column, const QString &text) const;
    // False only when no cell of the row can hold `text`: a quick test before cellContains.
    virtual bool rowMayContain(int row, const QString &text) const;
    // True for a row that needs no more work (a failure whose address row was fixed); the grid
    // draws it greyed.
    virtual bool rowSettled(int) const { return false; }

    // Writes one cell; outside the table or on a computed column nothing happens.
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
    // and never writes its type or its hidden column 6); the cell entered is emptied unless the
    // separator was the last character. The table grows to the last row that received a line, at
    // most to kMaxDataRows rows.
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
    // Rows were inserted, removed or replaced: row numbers, and which rows exist, may have
    // changed. Once per operation, after the other signals.
    void rowsMoved();

protected:
    using Row = StoredRow;

    // Stored slots of a row: the address grid's columns 1..8; the failure grid's 우편번호, 주소1,
    // 주소2, 수정주소, 수정리스트 and three slots of its own.
    static constexpr int kStoredSlots = 8;

    Row &row(int r) { return rows_[size_t(r - 1)]; }
    const Row &row(int r) const { return rows_[size_t(r - 1)]; }
    int storedIndex(int column) const { return stored_[size_t(column)]; }
    // Writes without announcing; false outside the table or on a computed column.
    bool writeCell(int r, int column, QStringView text);
    void announceCells(const CellRange &range);
    // Replaces every row at once (import, new list); announced as a reset. Address rows without
    // an identity get a new one.
    void replaceAllRows(std::vector<Row> rows);
    // Grows to `dataRows` rows without announcing cell changes.
    void growTo(int dataRows);
    // Gives rows_[first..end) new identities (address grid).
    void identify(size_t first, size_t end);
    // Counts a change of the rows' order or set and emits rowsMoved (held back while a
    // MovesHeld is alive).
    void noteRowsMoved();
    quint64 movesSeen() const { return moves_; }

    // The text of a computed column (the address grid's row number here).
    virtual QString computedCell(int row, int column) const;
    // Emptying a computed column (Delete, clearGridData); nothing here.
    virtual void clearComputed(int row, int column);

    // Holds rowsMoved back until an operation made of several steps is complete.
    class MovesHeld {
    public:
        explicit MovesHeld(CellTable &table) : table_(table) { ++table_.movesHeld_; }
        ~MovesHeld();
        MovesHeld(const MovesHeld &) = delete;
        MovesHeld &operator=(const MovesHeld &) = delete;

    private:
        CellTable &table_;
    };

    Kind kind_;
    int columns_;
    std::array<int, 9> stored_{};  // column -> stored slot, -1 for a computed column
    std::vector<Row> rows_;

private:
    quint32 nextId_ = 1;
    quint64 moves_ = 0;
    int movesHeld_ = 0;
    bool movePending_ = false;
};

}  // namespace workbench
