// What the postcode assignment run needs from the workbench's two grids. The run calls it on the
// window thread only; the workbench table implements it. Rows are numbered as in the grids: row 0
// is the title row, data rows are 1..rowCount-1; columns are rows::AddrColumn and rows::ErrColumn.
#pragma once

#include <QString>
#include <array>

namespace assign {

// The counters shown under the grids after a run.
struct ResultCounts {
    int total = 0, succeeded = 0, failed = 0;  // over gridAddr rows holding an address
    std::array<int, 8> types{};                // types[t - 1]: rows of failure type t in the run
};

class AssignGrids {
public:
    virtual ~AssignGrids() = default;

    // gridAddr: row count including the title row, and the cells of its data rows.
    virtual int addrRowCount() const = 0;
    virtual QString addrCell(int row, int column) const = 0;
    virtual void setAddrCell(int row, int column, const QString &text) = 0;

    // gridError: row count including the title row (at least 2); a larger count adds empty rows,
    // a smaller one drops the rows below.
    virtual int errRowCount() const = 0;
    virtual void setErrRowCount(int count) = 0;
    virtual QString errCell(int row, int column) const = 0;
    virtual void setErrCell(int row, int column, const QString &text) = 0;

    // stTotalCnt, stSuccCnt, stFailCnt and stFailCnt1..8.
    virtual void showCounts(const ResultCounts &counts) = 0;
};

// Operations built on the interface.
void clearErrData(AssignGrids &grids);  // empties columns 1..6 of every failure row (clearGridData)
void resetErrGrid(AssignGrids &grids);  // 2 rows with an empty row 1: the empty failure grid

}  // namespace assign
