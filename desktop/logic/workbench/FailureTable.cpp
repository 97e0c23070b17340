/*
 * Keeps the failure list tied to the address list. Each stored row holds the identity of its
 * address row, and 순번 and 오류유형 are computed from that identity through addresses_ whenever they
 * are read. Two connections keep the grid current. A change in the address table's rows drops
 * failure rows whose address row is gone and re-announces 순번. A change in 우편번호 to 주소2 re-announces
 * every row, because 오류유형 compares those cells with the copies kept in slots 5 to 7 when the row
 * was appended. The empty state, one row without text, identity or type, is replaced by the first
 * append and restored when the last row is removed.
 */
#include "logic/workbench/FailureTable.h"

#include <algorithm>

#include "logic/assign/PostcodeAssigner.h"
#include "logic/workbench/AddressTable.h"

namespace workbench {

namespace {

// The slots after the five texts: the address row's cells when the failure row was written.
constexpr std::array<int, 3> kAddressCells{rows::kZip, rows::kAddr1, rows::kAddr2};
// Slots 0 to 4 take the five stored column texts, so the copies of kAddressCells go to slots 5, 6
// and 7 in that order.
constexpr int kFirstKeptSlot = 5;

}  // namespace

FailureTable::FailureTable(const AddressTable &addresses, QObject *parent)
    : CellTable(Kind::Failure, 1, parent), addresses_(addresses) {
    connect(&addresses_, &CellTable::rowsMoved, this, &FailureTable::followAddressRows);
    connect(&addresses_, &CellTable::cellsChanged, this, &FailureTable::followAddressCells);
}

void FailureTable::followAddressCells(int, int left, int, int right) {
    // Skips changes whose columns lie wholly outside 우편번호 to 주소2. Otherwise any failure row may
    // gain or lose 수정됨, so the whole table is announced.
    if (isEmptyState() || right < rows::kZip || left > rows::kAddr2) return;
    announceCells({1, 0, rowCount(), columnCount() - 1});
}

void FailureTable::reset() { replaceAllRows(std::vector<StoredRow>(1)); }

bool FailureTable::isEmptyState() const {
    if (rowCount() != 1) return false;
    const StoredRow &only = row(1);
    return only.text.isEmpty() && only.id == 0 && only.type == 0;
}

void FailureTable::appendRows(const QVector<FailureRow> &rows) {
    if (rows.isEmpty()) return;
    // In the empty state the first new row overwrites row 1. For example, appending 3 rows yields
    // rows 1 to 3, and only rows 2 and 3 are announced as inserted. Otherwise the new rows go
    // after the last row.
    const int first = isEmptyState() ? 1 : rowCount() + 1;
    const int last = first + int(rows.size()) - 1;
    if (last > rowCount()) {
        emit rowsAboutToBeInserted(rowCount() + 1, last);
        rows_.resize(size_t(last));
        emit rowsInserted();
    }
    for (int i = 0; i < rows.size(); ++i) {
        const FailureRow &from = rows[i];
        StoredRow stored;
        for (int c = 1; c < rows::kErrColumnCount; ++c)
            if (isStored(c)) stored.write(storedIndex(c), kStoredSlots, from.cells[size_t(c)]);
        stored.id = addresses_.rowId(from.addressRow);
        // A failure row whose address row has no identity keeps id 0 and no copies, so
        // addressEdited is false for it and followAddressRows never drops it.
        if (stored.id != 0)
            for (size_t k = 0; k < kAddressCells.size(); ++k) {
                const QStringView kept = addresses_.cellView(from.addressRow, kAddressCells[k]);
                stored.write(kFirstKeptSlot + int(k), kStoredSlots, kept);
            }
        // Out-of-range types are clamped into 0 to assign::kFailureTypes rather than rejected.
        stored.type = quint32(std::clamp(from.type, 0, assign::kFailureTypes));
        row(first + i) = std::move(stored);
    }
    announceCells({first, 0, last, columnCount() - 1});
    noteRowsMoved();
}

void FailureTable::appendFailure(int addressRow, int type) {
    FailureRow failure{addressRow, type, {}};
    failure.cells[rows::kErrZip] = addresses_.cell(addressRow, rows::kZip);
    failure.cells[rows::kErrAddr1] = addresses_.cell(addressRow, rows::kAddr1);
    failure.cells[rows::kErrAddr2] = addresses_.cell(addressRow, rows::kAddr2);
    appendRows({failure});
}

int FailureTable::removeRowsAt(const QList<int> &rows) {
    // Duplicates and numbers outside 1 to rowCount are ignored, so {3, 3, 9} on a five-row table
    // removes one row. The remaining rows are rebuilt in order and installed as a reset.
    std::vector<bool> gone(rows_.size(), false);
    int removed = 0;
    for (const int r : rows)
        if (r >= 1 && r <= rowCount() && !gone[size_t(r - 1)]) {
            gone[size_t(r - 1)] = true;
            ++removed;
        }
    if (removed == 0) return 0;
    std::vector<StoredRow> kept;
    kept.reserve(rows_.size() - size_t(removed));
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!gone[i]) kept.push_back(rows_[i]);
    if (kept.empty()) kept.emplace_back();
    replaceAllRows(std::move(kept));
    return removed;
}

int FailureTable::type(int row) const {
    return row >= 1 && row <= rowCount() ? int(this->row(row).type) : 0;
}

void FailureTable::setType(int row, int type) {
    if (row < 1 || row > rowCount()) return;
    this->row(row).type = quint32(std::clamp(type, 0, assign::kFailureTypes));
    announceCells({row, rows::kErrType, row, rows::kErrType});
}

int FailureTable::addressRow(int row) const {
    return row >= 1 && row <= rowCount() ? addresses_.rowOfId(this->row(row).id) : 0;
}

bool FailureTable::addressEdited(int row) const {
    const int at = addressRow(row);
    if (at == 0) return false;
    const StoredRow &failure = this->row(row);
    for (size_t k = 0; k < kAddressCells.size(); ++k)
        if (failure.cell(kFirstKeptSlot + int(k)) != addresses_.cellView(at, kAddressCells[k])) return true;
    return false;
}

bool FailureTable::rowMayContain(int row, const QString &text) const {
    // The type text is computed and is not part of row.text. Without the second test, a search for
    // 수정됨 or for a type text would skip every failure row.
    return CellTable::rowMayContain(row, text) || computedCell(row, rows::kErrType).contains(text, Qt::CaseSensitive);
}

QString FailureTable::computedCell(int row, int column) const {
    if (column == rows::kErrSeq) {
        const int at = addressRow(row);
        return at > 0 ? QString::number(at) : QString();
    }
    if (column == rows::kErrType) {
        const int t = type(row);
        // 수정됨 only replaces a nonzero type. A row with type 0 shows nothing even when its address
        // row was edited.
        if (t > 0 && addressEdited(row)) return kFixedTypeText;
        return t > 0 ? assign::failureTypeText(t) : QString();
    }
    return {};
}

void FailureTable::clearComputed(int row, int column) {
    // Emptying 오류유형 sets the type to 0, which also hides 수정됨 for that row.
    if (column == rows::kErrType) this->row(row).type = 0;
}

void FailureTable::followAddressRows() {
    if (isEmptyState()) return;
    QList<int> orphans;
    for (int r = 1; r <= rowCount(); ++r)
        if (row(r).id != 0 && addresses_.rowOfId(row(r).id) == 0) orphans.append(r);
    if (!orphans.isEmpty()) removeRowsAt(orphans);
    // Announced even when nothing was removed, because inserting or moving address rows renumbers
    // 순번.
    announceCells({1, rows::kErrSeq, rowCount(), rows::kErrSeq});
}

}  // namespace workbench

#include "moc_FailureTable.cpp"
