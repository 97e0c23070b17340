// The workbench's two tables as the assignment runs read and write them (assign::AssignGrids):
// row 0 is the title row, failure rows hold on to their address rows by identity. The counters
// go to `showCounts` (the window's counters; nothing when empty).
#pragma once

#include <functional>

#include "logic/assign/AssignGrids.h"

namespace workbench {

class AddressTable;
class FailureTable;

class WorkbenchGrids : public assign::AssignGrids {
public:
    using CountsSink = std::function<void(const assign::ResultCounts &)>;
    WorkbenchGrids(AddressTable &addresses, FailureTable &failures, CountsSink showCounts = {});

    int addrRowCount() const override;
    QString addrCell(int row, int column) const override;
    void setAddrCell(int row, int column, const QString &text) override;
    assign::ResultCounts countAddresses() const override;

    int errRowCount() const override;
    QString errCell(int row, int column) const override;
    void setErrCell(int row, int column, const QString &text) override;
    void setFailureType(int row, int type) override;
    int failureAddressRow(int row) const override;
    bool failureAddressEdited(int row) const override;
    void clearFailures() override;
    void addFailure(int addrRow, int type) override;
    void removeFailures(const QList<int> &rows) override;

    void showCounts(const assign::ResultCounts &counts) override;

private:
    AddressTable &addresses_;
    FailureTable &failures_;
    CountsSink showCounts_;
};

}  // namespace workbench
