/*
 * Keeps the address list in CellTable rows, converts between rows::AddressRow and the packed
 * StoredRow, and adds row identities, import and lookup writes, row-menu edits and a one-step
 * undo. Undo depends on the order of calls. recordChanges compares the rows with snapshot_, the
 * copy left by its previous call, and keeps the old text of the changed block. undo puts that
 * block and the old row count back. rowOfId uses a hash from identity to row number, which is
 * rebuilt only after rows have moved.
 */
#include "logic/workbench/AddressTable.h"

#include <QSet>
#include <algorithm>

#include "logic/base/Blanks.h"

namespace workbench {

namespace {

// Column 0 is the computed row number, so an address row stores only columns 1 to 8.
constexpr int kStored = rows::kAddrColumnCount - 1;  // columns 1..8
// Undo looks this far above the selection and stops after this many equal rows.
constexpr int kUndoWindow = 1000;

const StoredRow &emptyRow() {
    static const StoredRow empty;
    return empty;
}

}  // namespace

QString AddressSnapshot::cell(int row, int column) const {
    if (row < 1 || row > rowCount() || column < 0 || column >= rows::kAddrColumnCount) return {};
    if (column == 0) return QString::number(row);
    // Column c is stored at index c − 1: column 3 of row 5 reads rows_[4].cell(2).
    return rows_[size_t(row - 1)].cell(column - 1).toString();
}

AddressTable::AddressTable(QObject *parent) : CellTable(Kind::Address, kNewWorkbenchRows, parent) { resetUndo(); }

void AddressTable::reset() {
    replaceAllRows(std::vector<StoredRow>(kNewWorkbenchRows));
    resetUndo();
}

void AddressTable::resetUndo() {
    snapshot_ = rows_;
    undoBlock_.clear();
    undoRowCount_ = kNewWorkbenchRows;
    undoFirst_ = undoLast_ = 0;
}

StoredRow AddressTable::toStored(const rows::AddressRow &row) const {
    StoredRow stored;
    for (int c = 1; c < rows::kAddrColumnCount; ++c) stored.write(c - 1, kStored, row[c]);
    return stored;
}

int AddressTable::replaceRows(const std::vector<rows::AddressRow> &rows) {
    const size_t taken = std::min(rows.size(), size_t(kMaxDataRows));
    std::vector<StoredRow> stored;
    stored.reserve(std::max<size_t>(taken, 1));
    for (size_t i = 0; i < taken; ++i) stored.push_back(toStored(rows[i]));
    // An import with no rows still leaves one empty row, so the grid keeps a data row.
    if (stored.empty()) stored.emplace_back();
    replaceAllRows(std::move(stored));
    return int(taken);
}

int AddressTable::appendRows(const std::vector<rows::AddressRow> &rows) {
    const size_t room = size_t(kMaxDataRows - rowCount());
    // Room is 0 when the list is full. With room for 3 and 10 rows given, the first 3 are appended
    // and 3 is returned.
    const size_t taken = std::min(rows.size(), room);
    if (taken == 0) return 0;
    const int first = rowCount() + 1;
    emit rowsAboutToBeInserted(first, first + int(taken) - 1);
    rows_.reserve(rows_.size() + taken);
    for (size_t i = 0; i < taken; ++i) rows_.push_back(toStored(rows[i]));
    // Only the appended rows get new identities; the rows already there keep theirs.
    identify(size_t(first - 1), rows_.size());
    emit rowsInserted();
    noteRowsMoved();
    return int(taken);
}

int AddressTable::putLookupRows(const QList<std::pair<QString, QString>> &rows) {
    const int n = int(std::min<qsizetype>(rows.size(), kMaxDataRows));
    if (n > rowCount()) growTo(n);
    QVector<CellUpdate> updates;
    updates.reserve(2 * n);
    // Only rows 1 to n are written; rows below n keep their postcode and 주소1.
    for (int i = 0; i < n; ++i) {
        updates.append({i + 1, rows::kZip, rows[i].first});
        updates.append({i + 1, rows::kAddr1, rows[i].second});
    }
    // A single batch write, so the written cells are announced as one range.
    applyCells(updates);
    return n;
}

rows::AddressRow AddressTable::addressRow(int row) const {
    rows::AddressRow out;
    if (row < 1 || row > rowCount()) return out;
    for (int c = 1; c < rows::kAddrColumnCount; ++c) out[c] = cellView(row, c).toString();
    return out;
}

std::shared_ptr<const AddressSnapshot> AddressTable::snapshot() const {
    return std::make_shared<const AddressSnapshot>(rows_);
}

int AddressTable::lastDataRow() const {
    // Stored index 6 ends column 7: a non-zero end means text in columns 1 to 7.
    for (int r = rowCount(); r >= 1; --r)
        if (row(r).ends[6] > 0) return r;
    return 0;
}

assign::ResultCounts AddressTable::countResults() const {
    assign::ResultCounts counts;
    for (int r = 1; r <= rowCount(); ++r) {
        if (cellView(r, rows::kAddr1).isEmpty() && cellView(r, rows::kAddr2).isEmpty()) continue;
        // A 우편번호 of blanks only counts as failed.
        if (blanks::trimmed(cellView(r, rows::kZip)).isEmpty()) ++counts.failed;
        else ++counts.succeeded;
    }
    counts.total = counts.succeeded + counts.failed;
    return counts;
}

quint32 AddressTable::rowId(int row) const {
    return row >= 1 && row <= rowCount() ? this->row(row).id : 0;
}

int AddressTable::rowOfId(quint32 id) const {
    if (id == 0) return 0;
    // The index is rebuilt only when the move count differs from the one it was built at;
    // indexedAt_ starts at ~0, so the first call builds it.
    if (indexedAt_ != movesSeen()) {
        rowOfId_.clear();
        rowOfId_.reserve(rowCount());
        for (int r = 1; r <= rowCount(); ++r) rowOfId_.insert(row(r).id, r);
        indexedAt_ = movesSeen();
    }
    return rowOfId_.value(id, 0);
}

int AddressTable::deleteRows(int top, int bottom) {
    top = std::max(top, 1);
    bottom = std::min(bottom, rowCount());
    // An empty range returns the top row, clamped to the last row, instead of 0: deleteRows(7, 3)
    // on 10 rows returns 7.
    if (bottom < top) return std::min(top, rowCount());
    removeRows(top, bottom - top + 1);
    if (rowCount() == 0) insertRows(1, 1);  // the grid keeps one data row
    // Deleting the last rows moves the current row up: deleting rows 8 to 10 of 10 returns 7.
    return top <= rowCount() ? top : rowCount();
}

int AddressTable::insertEmptyRows(int top, int count) {
    if (count <= 0) return top;
    // The insert is all or nothing. A count that would pass kMaxDataRows inserts no rows and
    // returns 0.
    if (rowCount() + count > kMaxDataRows) return 0;
    insertRows(top, count);
    return std::clamp(top, 1, rowCount());
}

PasteResult AddressTable::insertCopied(const CellRange &selection, const QString &text) {
    PasteResult result;
    if (text.isEmpty()) return result;
    const int top = std::max(selection.top, 1);
    // The new empty rows go in at the selection's top and push the selected rows down, so the
    // paste fills the new rows.
    if (insertEmptyRows(top, lineCount(text)) == 0) {
        result.limitReached = true;
        return result;
    }
    return paste({top, std::max(selection.left, 1)}, text);
}

void AddressTable::recordChanges(int selectionTop) {
    // The walk starts at most 1000 rows above the selection: with the selection at row 1500 it
    // starts at row 500.
    const int start = selectionTop > kUndoWindow ? selectionTop - kUndoWindow : 1;
    const int end = std::max(rowCount(), int(snapshot_.size()));
    int equal = 0, first = 0, last = 0;
    for (int r = start; r <= end; ++r) {
        // A row past the end of either list is compared with an empty row, so rows added or
        // removed at the end count as changed.
        const StoredRow &now = r <= rowCount() ? row(r) : emptyRow();
        const StoredRow &before = r <= int(snapshot_.size()) ? snapshot_[size_t(r - 1)] : emptyRow();
        if (now == before) {
            // The equal count is never reset, so more than 1000 equal rows in total end the walk,
            // and rows below are not compared.
            if (++equal > kUndoWindow) break;
            continue;
        }
        if (first == 0) first = r;
        last = r;
    }
    if (first == 0) return;
    undoRowCount_ = int(snapshot_.size());
    undoFirst_ = first;
    undoLast_ = last;
    // Rows of the block past the old list's end stay empty. undo does not reach them, because it
    // first cuts the list back to undoRowCount_.
    undoBlock_.assign(size_t(last - first + 1), StoredRow{});
    for (int r = first; r <= last && r <= int(snapshot_.size()); ++r)
        undoBlock_[size_t(r - first)] = snapshot_[size_t(r - 1)];
    // snapshot_ takes the current row count and the current block. The next recordChanges then
    // compares against the list as it is now, and after the next recordChanges a second undo
    // brings the change back.
    snapshot_.resize(size_t(rowCount()));
    for (int r = first; r <= last && r <= rowCount(); ++r) snapshot_[size_t(r - 1)] = row(r);
}

bool AddressTable::undo() {
    if (!canUndo()) return false;
    const MovesHeld held(*this);  // failure rows look for their rows once the block is back
    // Restoring the count first makes rows undoFirst_ to last exist: rows added since are cut off,
    // and removed rows come back as empty rows before the block fills them.
    setRowCount(undoRowCount_);
    const int last = std::min(undoLast_, rowCount());
    for (int r = undoFirst_; r <= last; ++r) row(r) = undoBlock_[size_t(r - undoFirst_)];
    // Copying whole StoredRows also brings back their old identities, which can clash with rows
    // outside the block.
    keepIdsUnique(undoFirst_, last);
    noteRowsMoved();
    announceCells({undoFirst_, 1, last, columnCount() - 1});
    return true;
}

// The restored rows take back their identities. A row outside the block that still has one of
// them (rows moved above the part the undo walk compared) gets a new identity instead.
void AddressTable::keepIdsUnique(int first, int last) {
    if (last < first) return;
    QSet<quint32> restored;
    restored.reserve(last - first + 1);
    for (int r = first; r <= last; ++r) restored.insert(row(r).id);
    for (int r = 1; r <= rowCount(); ++r) {
        // The loop skips the restored block: on reaching first it goes on after last.
        if (r == first) {
            r = last;
            continue;
        }
        if (restored.contains(row(r).id)) identify(size_t(r - 1), size_t(r));
    }
}

}  // namespace workbench

#include "moc_AddressTable.cpp"
