// The failure list of the workbench (gridError's seven columns, column 6 hidden). Column 0 holds
// the address list's row number of the failed row. Empty state: one empty row.
#pragma once

#include <QVector>

#include <array>

#include "logic/workbench/CellTable.h"
#include "logic/rows/AddressRow.h"

namespace workbench {

struct FailureRow {
    std::array<QString, rows::kErrColumnCount> cells;
};

class FailureTable : public CellTable {
    Q_OBJECT
public:
    explicit FailureTable(QObject *parent = nullptr);

    // Back to one empty row.
    void reset();
    // True in the empty state (a single row without text).
    bool isEmptyState() const;
    // Appends failure rows; the first one replaces the empty state's row.
    void appendRows(const QVector<FailureRow> &rows);
    // Removes every row whose column holds `text` (e.g. "성공" after a re-run); a table left
    // without rows keeps one empty row. Returns the number removed.
    int removeRowsWhere(int column, const QString &text);
    // Number of failure rows (0 in the empty state).
    int failureCount() const { return isEmptyState() ? 0 : rowCount(); }
};

}  // namespace workbench
