// What the postcode assignment run needs from the workbench's two grids. The run calls it on the
// window thread only; the workbench tables implement it (workbench::WorkbenchGrids). Rows are
// numbered as in the grids: row 0 is the title row, data rows are 1..rowCount-1; columns are
// rows::AddrColumn and rows::ErrColumn.
//
// A failure row belongs to an address row, not to a position: it follows that row when rows are
// inserted, deleted or moved on the address grid, and it knows whether the row's 우편번호, 주소1
// or 주소2 changed since the failure row was written (a fix made by hand there).
#pragma once

#include <QList>
#include <QString>

#include "logic/assign/RunTypes.h"

namespace assign {

class AssignGrids {
public:
    virtual ~AssignGrids() = default;

    // gridAddr: row count including the title row, and the cells of its data rows.
    virtual int addrRowCount() const = 0;
    virtual QString addrCell(int row, int column) const = 0;
    virtual void setAddrCell(int row, int column, const QString &text) = 0;
    // The counters over gridAddr (rows holding 주소1 or 주소2; found when the 우편번호 without
    // blanks is not empty); `types` left at 0.
    virtual ResultCounts countAddresses() const = 0;

    // gridError: row count including the title row (2 for the empty list, one empty row).
    virtual int errRowCount() const = 0;
    // A cell as shown: 순번 is the address row's number now, 오류유형 "유형N".
    virtual QString errCell(int row, int column) const = 0;
    // Writes one of the texts: 우편번호, 주소1, 주소2, 수정주소, 수정리스트.
    virtual void setErrCell(int row, int column, const QString &text) = 0;
    virtual void setFailureType(int row, int type) = 0;
    // The address row failure row `row` belongs to, as numbered now; 0 when it has none.
    virtual int failureAddressRow(int row) const = 0;
    // True when that address row's 우편번호, 주소1 or 주소2 changed since the failure row was
    // written.
    virtual bool failureAddressEdited(int row) const = 0;
    // The empty failure list.
    virtual void clearFailures() = 0;
    // A new failure row for address row `addrRow`: its 우편번호, 주소1 and 주소2, failure type
    // `type`, tied to that row.
    virtual void addFailure(int addrRow, int type) = 0;
    // Removes failure rows (numbers as they stand before the call, in any order); a list left
    // without rows is the empty list.
    virtual void removeFailures(const QList<int> &rows) = 0;

    // stTotalCnt, stSuccCnt, stFailCnt and stFailCnt1..8.
    virtual void showCounts(const ResultCounts &counts) = 0;
};

}  // namespace assign
