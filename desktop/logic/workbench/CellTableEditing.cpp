// The editing operations of the grids: copy, paste, fill handle and double-click fill.
#include "logic/workbench/CellTable.h"

#include <algorithm>

#include "logic/rows/AddressRow.h"

namespace workbench {

namespace {

constexpr QChar kTab = u'\t';
constexpr QChar kCr = u'\r';
constexpr QChar kLf = u'\n';

}  // namespace

// Clamps the range to data cells, rows 1 to rowCount and columns 1 to the last column, so a range
// that clamps to nothing yields an empty string. Computed columns are copied as they are shown,
// for example the address grid's row numbers.
QString CellTable::copyText(const CellRange &range) const {
    const int top = std::max(range.top, 1), bottom = std::min(range.bottom, rowCount());
    const int left = std::max(range.left, 1), right = std::min(range.right, columns_ - 1);
    QString out;
    for (int r = top; r <= bottom; ++r) {
        if (r > top) out += QStringLiteral("\r\n");
        for (int c = left; c <= right; ++c) {
            if (c > left) out += kTab;
            if (isStored(c))
                out += cellView(r, c);
            else
                out += computedCell(r, c);
        }
    }
    return out;
}

// For example "a\nb\n" counts 3, because a trailing LF still counts as a line.
int CellTable::lineCount(const QString &text) { return 1 + int(text.count(kLf)); }

// Announces the added rows as an insertion, not as cell changes. identify runs only on the new
// slice from index first - 1 on, so existing rows keep their identities.
void CellTable::growTo(int dataRows) {
    if (dataRows <= rowCount()) return;
    const int first = rowCount() + 1;
    emit rowsAboutToBeInserted(first, dataRows);
    rows_.resize(size_t(dataRows));
    identify(size_t(first - 1), rows_.size());
    emit rowsInserted();
    noteRowsMoved();
}

PasteResult CellTable::paste(CellPos start, const QString &text) {
    PasteResult result;
    if (text.isEmpty()) return result;
    result.pasted = true;
    const bool oneLine = kind_ == Kind::Failure;
    const int startRow = std::max(start.row, 1), startColumn = std::max(start.column, 1);
    int r = startRow, c = startColumn;
    QString current;  // the text the current cell receives
    bool active = true;
    int lastRow = startRow, rightmost = startColumn;
    // Computed columns (the failure grid's 오류유형) take nothing.
    auto writable = [&](int column) {
        return isStored(column) && !(kind_ == Kind::Failure && column == rows::kErrCandidates);
    };
    auto flush = [&] {
        if (!active || !writable(c)) return;
        writeCell(r, c, current);
        rightmost = std::max(rightmost, c);
    };
    const qsizetype n = text.size();
    // Grows before the walk so that writeCell finds the rows. For example "a\tb\nc" pasted at row
    // 2 has one LF that is not the last character, so the table grows to row 3. The failure grid
    // never grows and puts every line on the start row.
    if (!oneLine) {
        // The rows the walk enters: one per LF that is not the last character.
        const qsizetype moves = text.count(kLf) - (text.endsWith(kLf) ? 1 : 0);
        growTo(int(std::min<qsizetype>(startRow + moves, kMaxDataRows)));
    }
    // Trace of "a\tb\nc" pasted at (2,1): the TAB writes "a" to (2,1), the LF writes "b" to (2,2)
    // and moves to (3,1), and the final flush writes "c" to (3,1).
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (ch == kCr) continue;
        const bool last = i == n - 1;
        if (ch == kTab) {
            flush();
            ++c;
        } else if (ch == kLf) {
            flush();
            c = startColumn;
            if (!oneLine) {
                // The LF has already flushed its cell. Breaking with active false stops the final
                // flush from writing, so no row past kMaxDataRows is ever entered.
                if (!last && r + 1 > kMaxDataRows) {
                    active = false;
                    result.limitReached = true;
                    break;
                }
                ++r;
            }
        } else {
            // Characters meant for a column that takes nothing are dropped, so current stays empty
            // there.
            if (writable(c)) current += ch;
            continue;
        }
        current.clear();
        // After a separator that ends the text, no cell is entered: "a\t" writes only "a" and
        // leaves the next cell alone, while "a\t\tb" empties column 2. lastRow follows only rows
        // that were actually entered.
        active = !last;
        if (active) lastRow = r;
    }
    flush();
    result.written = {startRow, startColumn, lastRow, std::min(rightmost, columns_ - 1)};
    // The announcement runs to the last column rather than to rightmost. The address grid also
    // announces column 0, its computed row numbers, for the rows the walk reached.
    announceCells({startRow, startColumn, lastRow, columns_ - 1});
    if (kind_ == Kind::Address) announceCells({startRow, 0, lastRow, 0});
    return result;
}

// Only the first direction that matches applies, checked in the order up, down, left, right.
// Example of a drag down: saved rows 3 to 5 in column 2, dragged to row 8, writes row 3's value
// into rows 3 to 8. A drag up copies row B0 into rows T1 to B0, from column 2 on. Computed columns
// take nothing, because writeCell refuses them.
void CellTable::fillHandle(const CellRange &saved, const CellRange &now) {
    const int L0 = saved.left, T0 = saved.top, R0 = saved.right, B0 = saved.bottom;
    const int L1 = now.left, T1 = now.top, R1 = now.right, B1 = now.bottom;
    CellRange target;
    auto put = [&](int r, int c, int minColumn, int fromRow, int fromColumn) {
        if (r < 1 || c < minColumn || c >= columns_) return;
        writeCell(r, c, cell(fromRow, fromColumn));
    };
    if (T1 < T0) {
        for (int r = T1; r <= B0; ++r)
            for (int c = L1; c <= R0; ++c) put(r, c, 2, B0, c);
        target = {T1, L1, B0, R0};
    } else if (B1 > B0) {
        for (int r = T0; r <= B1; ++r)
            for (int c = L0; c <= R1; ++c) put(r, c, 1, T0, c);
        target = {T0, L0, B1, R1};
    } else if (L1 < L0) {
        for (int r = T0; r <= B1; ++r)
            for (int c = L1; c <= L0; ++c) put(r, c, 1, r, L0);
        target = {T0, L1, B1, L0};
    } else if (R1 > R0) {
        for (int r = T0; r <= B1; ++r)
            for (int c = L0; c <= R1; ++c) put(r, c, 1, r, L0);
        target = {T0, L0, B1, R1};
    }
    // When no direction matched, target is still the default empty range.
    announceCells(target);
}

// The test on row.text, all cells run together, is only a quick skip: a match that spans two cells
// passes it but then fails the per-cell test. The count is of cells, not occurrences. Writes go
// straight to the stored slot, and one announcement covers the first to the last changed row.
int CellTable::replaceEverywhere(const QString &from, const QString &to) {
    if (from.isEmpty()) return 0;
    int changed = 0, top = 0, bottom = 0;
    for (int r = 1; r <= rowCount(); ++r) {
        Row &row = this->row(r);
        if (!row.text.contains(from, Qt::CaseSensitive)) continue;
        for (int c = 1; c < columns_; ++c) {
            if (!isStored(c)) continue;
            const int k = storedIndex(c);
            if (!row.cell(k).contains(from, Qt::CaseSensitive)) continue;
            QString replaced = row.cell(k).toString();
            replaced.replace(from, to, Qt::CaseSensitive);
            row.write(k, kStoredSlots, replaced);
            ++changed;
            if (top == 0) top = r;
            bottom = r;
        }
    }
    if (top > 0) announceCells({top, 1, bottom, columns_ - 1});
    return changed;
}

// Example: starting at row 4, with 주소1 filled in rows 5 and 6 and empty in row 7, rows 5 and 6 get
// the value, r stops at 7, and 2 is returned. An empty source writes nothing. When no row is
// written, the announced range has its bottom above its top.
int CellTable::fillDown(CellPos from) {
    if (!contains(from.row, from.column) || from.row < 1 || from.column < 1) return 0;
    const QString value = cell(from.row, from.column);
    if (value.isEmpty()) return 0;
    const int addressColumn = kind_ == Kind::Address ? int(rows::kAddr1) : int(rows::kErrAddr1);
    int r = from.row + 1;
    for (; r <= rowCount() && !cellView(r, addressColumn).isEmpty(); ++r) writeCell(r, from.column, value);
    announceCells({from.row + 1, from.column, r - 1, from.column});
    return r - 1 - from.row;
}

}  // namespace workbench
