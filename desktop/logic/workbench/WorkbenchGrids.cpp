/*
 * Adapts the address and failure tables to assign::AssignGrids: each override forwards to the
 * matching AddressTable or FailureTable call. Both tables are held by reference, so they must
 * outlive this object. Only the row counts and showCounts add anything of their own.
 */
#include "logic/workbench/WorkbenchGrids.h"

#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FailureTable.h"

namespace workbench {

WorkbenchGrids::WorkbenchGrids(AddressTable &addresses, FailureTable &failures, CountsSink showCounts)
    : addresses_(addresses), failures_(failures), showCounts_(std::move(showCounts)) {}

// The +1 counts the title row 0 on top of the data rows; for example, 3 data rows give 4.
int WorkbenchGrids::addrRowCount() const { return addresses_.rowCount() + 1; }
QString WorkbenchGrids::addrCell(int row, int column) const { return addresses_.cell(row, column); }
void WorkbenchGrids::setAddrCell(int row, int column, const QString &text) { addresses_.setCell(row, column, text); }
assign::ResultCounts WorkbenchGrids::countAddresses() const { return addresses_.countResults(); }

int WorkbenchGrids::errRowCount() const { return failures_.rowCount() + 1; }
QString WorkbenchGrids::errCell(int row, int column) const { return failures_.cell(row, column); }
void WorkbenchGrids::setErrCell(int row, int column, const QString &text) { failures_.setCell(row, column, text); }
void WorkbenchGrids::setFailureType(int row, int type) { failures_.setType(row, type); }
int WorkbenchGrids::failureAddressRow(int row) const { return failures_.addressRow(row); }
bool WorkbenchGrids::failureAddressEdited(int row) const { return failures_.addressEdited(row); }
void WorkbenchGrids::clearFailures() { failures_.reset(); }
void WorkbenchGrids::addFailure(int addrRow, int type) { failures_.appendFailure(addrRow, type); }
// The value that removeRowsAt returns is not passed on here.
void WorkbenchGrids::removeFailures(const QList<int> &rows) { failures_.removeRowsAt(rows); }

void WorkbenchGrids::showCounts(const assign::ResultCounts &counts) {
    // An empty sink, which is the constructor's default, makes this a no-op.
    if (showCounts_) showCounts_(counts);
}

}  // namespace workbench
