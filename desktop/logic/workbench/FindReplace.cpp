/*
 * Searches and replaces text in a CellTable's data cells. findText picks a scan by range and
 * direction and returns the first cell after, or before, the current one whose text contains the
 * search text, matched case-sensitively through cellContains. The replace functions write through
 * the table, so its own signals announce the change. Column 0 is never searched, and the failure
 * grid stops at rows::kErrProposal. No scan wraps around past the table's end.
 */
#include "logic/workbench/FindReplace.h"

#include <algorithm>

#include "logic/rows/AddressRow.h"

namespace workbench {

namespace {

bool matches(const CellTable &table, int row, int column, const QString &text) {
    return table.cellContains(row, column, text);
}

// Continues in the current row after the current column, then scans the later rows from column 1.
// rowMayContain lets a row without the text be passed without testing each cell. A current row of
// 0 or below starts at row 1.
std::optional<CellPos> scanForward(const CellTable &t, const QString &text, CellPos cur, int lastColumn) {
    for (int c = cur.column + 1; c <= lastColumn; ++c)
        if (matches(t, cur.row, c, text)) return CellPos{cur.row, c};
    for (int r = std::max(cur.row + 1, 1); r <= t.rowCount(); ++r) {
        if (!t.rowMayContain(r, text)) continue;  // quick skip
        for (int c = 1; c <= lastColumn; ++c)
            if (matches(t, r, c, text)) return CellPos{r, c};
    }
    return std::nullopt;
}

// Starts at the last row and last column whatever the current cell is, so it returns the last
// match in the table.
std::optional<CellPos> scanBackward(const CellTable &t, const QString &text, int lastColumn) {
    for (int r = t.rowCount(); r >= 1; --r) {
        if (!t.rowMayContain(r, text)) continue;
        for (int c = lastColumn; c >= 1; --c)
            if (matches(t, r, c, text)) return CellPos{r, c};
    }
    return std::nullopt;
}

}  // namespace

// With 3 the text reads "총 3건의 문자열을 변경하였습니다.", carrying the count exactly as passed.
QString replacedCountText(int cells) {
    return QStringLiteral("총 ") + QString::number(cells) + QStringLiteral("건의 문자열을 변경하였습니다.");
}

int lastSearchColumn(const CellTable &table) {
    // In the failure grid, columns after rows::kErrProposal are left out of every search.
    return table.kind() == CellTable::Kind::Failure ? int(rows::kErrProposal) : table.columnCount() - 1;
}

std::optional<CellPos> findText(const CellTable &table, const QString &text, FindRange range,
                                FindDirection direction, CellPos current) {
    if (text.isEmpty()) return std::nullopt;
    const int lastColumn = lastSearchColumn(table);
    const bool forward = direction == FindDirection::Forward;
    switch (range) {
    case FindRange::AllCells:
        return forward ? scanForward(table, text, current, lastColumn) : scanBackward(table, text, lastColumn);
    case FindRange::CurrentRow:
        if (forward) {
            for (int c = current.column + 1; c <= lastColumn; ++c)
                if (matches(table, current.row, c, text)) return CellPos{current.row, c};
        } else {
            // Goes backward from the cell left of the current one. The start is clamped, so a
            // current column past lastColumn starts at lastColumn.
            for (int c = std::min(current.column - 1, lastColumn); c >= 1; --c)
                if (matches(table, current.row, c, text)) return CellPos{current.row, c};
        }
        return std::nullopt;
    case FindRange::CurrentColumn:
        // A current column of 0, or one past the searched columns, finds nothing.
        if (current.column < 1 || current.column > lastColumn) return std::nullopt;
        if (forward) {
            for (int r = std::max(current.row + 1, 1); r <= table.rowCount(); ++r)
                if (matches(table, r, current.column, text)) return CellPos{r, current.column};
        } else {
            // Clamped, so a current row below the last row starts the backward walk at the last
            // row.
            for (int r = std::min(current.row - 1, table.rowCount()); r >= 1; --r)
                if (matches(table, r, current.column, text)) return CellPos{r, current.column};
        }
        return std::nullopt;
    case FindRange::SelectedCell:
        if (current.row >= 1 && current.column >= 1 && current.column <= lastColumn &&
            matches(table, current.row, current.column, text))
            return current;
        return std::nullopt;
    }
    return std::nullopt;
}

bool replaceInCell(CellTable &table, CellPos cell, const QString &from, const QString &to) {
    // Returns false without writing when the cell does not match. Otherwise every occurrence in
    // that one cell is replaced, and setCell writes and announces it.
    if (from.isEmpty() || cell.row < 1 || cell.column < 1 || !matches(table, cell.row, cell.column, from))
        return false;
    QString text = table.cell(cell.row, cell.column);
    text.replace(from, to, Qt::CaseSensitive);
    table.setCell(cell.row, cell.column, text);
    return true;
}

int replaceAll(CellTable &table, const QString &from, const QString &to) {
    // Returns the same count as replaceEverywhere, the number of cells changed, not of
    // occurrences.
    return table.replaceEverywhere(from, to);
}

}  // namespace workbench
