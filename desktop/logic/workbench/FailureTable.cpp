#include "logic/workbench/FailureTable.h"

namespace workbench {

FailureTable::FailureTable(QObject *parent) : CellTable(Kind::Failure, 1, parent) {}

void FailureTable::reset() { replaceAllRows(std::vector<StoredRow>(1)); }

bool FailureTable::isEmptyState() const { return rowCount() == 1 && rowText(1).isEmpty(); }

void FailureTable::appendRows(const QVector<FailureRow> &rows) {
    if (rows.isEmpty()) return;
    const int first = isEmptyState() ? 1 : rowCount() + 1;
    const int last = first + int(rows.size()) - 1;
    if (last > rowCount()) {
        emit rowsAboutToBeInserted(rowCount() + 1, last);
        rows_.resize(size_t(last));
        emit rowsInserted();
    }
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < rows::kErrColumnCount; ++c) writeCell(first + i, c, rows[i].cells[size_t(c)]);
    announceCells({first, 0, last, columnCount() - 1});
}

int FailureTable::removeRowsWhere(int column, const QString &text) {
    std::vector<StoredRow> kept;
    kept.reserve(rows_.size());
    for (int r = 1; r <= rowCount(); ++r)
        if (cellView(r, column) != text) kept.push_back(row(r));
    const int removed = rowCount() - int(kept.size());
    if (removed == 0) return 0;
    if (kept.empty()) kept.emplace_back();
    replaceAllRows(std::move(kept));
    return removed;
}

}  // namespace workbench
