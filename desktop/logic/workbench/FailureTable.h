// The failure list of the workbench (gridError's seven columns, column 6 hidden). Each failure
// row belongs to an address row of its AddressTable: column 0 (순번) shows that row's number as
// it stands now, so inserting, deleting or moving address rows moves the tie with the row;
// deleting the address row drops its failure row. The row also keeps the address row's 우편번호,
// 주소1 and 주소2 as they were when it was written, which tells whether the address row was
// edited by hand since. Column 2 (오류유형) is the failure type, kept as a number and shown as
// "유형N", or as "수정됨" once the address row was fixed. Empty state: one empty row.
#pragma once

#include <QList>
#include <QVector>

#include <array>

#include "logic/rows/AddressRow.h"
#include "logic/workbench/CellTable.h"

namespace workbench {

class AddressTable;

// 오류유형 of a failure row whose address row was fixed since the run.
inline const QString kFixedTypeText = QStringLiteral("수정됨");

// A failure row as a run or a caller adds it.
struct FailureRow {
    int addressRow = 0;  // the address list's row that failed (0: none)
    int type = 0;        // failure type 1..8; 0 none
    // 우편번호, 주소1, 주소2, 수정주소 and 수정리스트 by their column (rows::kErrZip ...); the
    // entries of 순번 and 오류유형 are not read.
    std::array<QString, rows::kErrColumnCount> cells;
};

class FailureTable : public CellTable {
    Q_OBJECT
public:
    explicit FailureTable(const AddressTable &addresses, QObject *parent = nullptr);

    // Back to one empty row.
    void reset();
    // True in the empty state (a single row without text, type or address row).
    bool isEmptyState() const;
    // Appends failure rows, each tied to its address row as that row stands now; the first one
    // replaces the empty state's row.
    void appendRows(const QVector<FailureRow> &rows);
    // A failure row for address row `addressRow`, its 우편번호, 주소1 and 주소2 copied.
    void appendFailure(int addressRow, int type);
    // Removes the given rows (numbers as they stand before the call, any order); a table left
    // without rows keeps one empty row. Returns the number removed.
    int removeRowsAt(const QList<int> &rows);
    // Number of failure rows (0 in the empty state).
    int failureCount() const { return isEmptyState() ? 0 : rowCount(); }

    int type(int row) const;
    void setType(int row, int type);
    // The address row that failure row `row` belongs to, as numbered now; 0 when none.
    int addressRow(int row) const;
    // True when that address row's 우편번호, 주소1 or 주소2 is no longer what it was when the
    // failure row was written (a fix made by hand on the address list).
    bool addressEdited(int row) const;
    // A fixed row: its address row was edited since the run (addressEdited).
    bool rowSettled(int row) const override { return addressEdited(row); }

    bool rowMayContain(int row, const QString &text) const override;

protected:
    QString computedCell(int row, int column) const override;
    void clearComputed(int row, int column) override;

private:
    // Shows 오류유형 again after a change of the address list's 우편번호, 주소1 or 주소2.
    void followAddressCells(int top, int left, int bottom, int right);
    // Drops the rows whose address row no longer exists and shows the new row numbers.
    void followAddressRows();

    const AddressTable &addresses_;
};

}  // namespace workbench
