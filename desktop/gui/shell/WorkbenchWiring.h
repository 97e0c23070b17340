// The workbench's buttons joined to the features that do their work: file import and export,
// the assignment run and label printing.
#pragma once

#include <vector>

#include "gui/workbench/WorkbenchActions.h"
#include "logic/fileio/Import.h"
#include "logic/rows/AddressRow.h"

class AreaNameTable;
class TdmMain;
class TfrmAddr;
namespace workbench {
class AddressTable;
}

// The hooks for every workbench the main window opens; `dm` and `areas` (the area names the
// in-grid search analyses with) outlive the main window.
WorkbenchActions MakeWorkbenchActions(TdmMain &dm, const AreaNameTable &areas);

// The address list as the file import fills it. Rows arrive in order from one start row; they
// are kept and handed to the table in one piece, so that a list of 150,000 rows is not
// announced cell by cell.
class ImportIntoWorkbench : public fileio::ImportTarget {
public:
    explicit ImportIntoWorkbench(TfrmAddr &form);

    int rowCount() const override;
    bool hasAddress1() const override;
    void clearFailures() override;
    void clearRows() override;
    void setRow(int row, const rows::AddressRow &cells) override;
    void setRowCount(int dataRows) override;
    void endLoad() override { flush(); }

private:
    void flush();

    TfrmAddr &form_;
    workbench::AddressTable &table_;
    std::vector<rows::AddressRow> pending_;
    int first_ = 1;
};
