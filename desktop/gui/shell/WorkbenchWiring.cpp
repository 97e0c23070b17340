#include "gui/shell/WorkbenchWiring.h"

#include <algorithm>

#include "gui/assign/ResultPanel.h"
#include "gui/assign/RunAssignment.h"
#include "gui/assign/RunDeliveryCodes.h"
#include "gui/fileio/FileDialogs.h"
#include "gui/labels/LabelPrint.h"
#include "gui/workbench/GridAddressSearch.h"
#include "gui/workbench/GridView.h"
#include "gui/workbench/Proposals.h"
#include "gui/workbench/uAddr.h"
#include "logic/assign/RunTypes.h"
#include "logic/base/DataModule.h"
#include "logic/lookup/AreaTables.h"
#include "logic/workbench/Proposals.h"

ImportIntoWorkbench::ImportIntoWorkbench(TfrmAddr &form) : form_(form), table_(form.addressTable()) {}

int ImportIntoWorkbench::rowCount() const { return table_.rowCount(); }
void ImportIntoWorkbench::clearRows() { table_.clearGridData(); }

bool ImportIntoWorkbench::hasAddress1() const {
    for (int row = 1; row <= table_.rowCount(); ++row)
        if (!table_.cellView(row, rows::kAddr1).isEmpty()) return true;
    return false;
}

void ImportIntoWorkbench::clearFailures() {
    form_.failureTable().reset();
    form_.showAddressTab();
    form_.blankCounters();
}

void ImportIntoWorkbench::setRow(int row, const rows::AddressRow &cells) {
    if (!pending_.empty() && row != first_ + int(pending_.size())) flush();
    if (pending_.empty()) first_ = row;
    pending_.push_back(cells);
}

void ImportIntoWorkbench::setRowCount(int dataRows) {
    flush();
    table_.setRowCount(dataRows);
}

void ImportIntoWorkbench::flush() {
    if (pending_.empty()) return;
    if (first_ == 1) {
        table_.replaceRows(pending_);
    } else if (first_ == table_.rowCount() + 1) {
        table_.appendRows(pending_);
    } else {
        for (size_t i = 0; i < pending_.size(); ++i)
            for (int column = rows::kZip; column <= rows::kDeliveryCode; ++column)
                table_.setCell(first_ + int(i), column, pending_[i][column]);
    }
    pending_.clear();
}

int WorkbenchGrids::addrRowCount() const { return form_.addressTable().rowCount() + 1; }
QString WorkbenchGrids::addrCell(int row, int column) const { return form_.addressTable().cell(row, column); }
void WorkbenchGrids::setAddrCell(int row, int column, const QString &text) {
    form_.addressTable().setCell(row, column, text);
}
int WorkbenchGrids::errRowCount() const { return form_.failureTable().rowCount() + 1; }
void WorkbenchGrids::setErrRowCount(int count) { form_.failureTable().setRowCount(std::max(count - 1, 1)); }
QString WorkbenchGrids::errCell(int row, int column) const { return form_.failureTable().cell(row, column); }
void WorkbenchGrids::setErrCell(int row, int column, const QString &text) {
    form_.failureTable().setCell(row, column, text);
}
void WorkbenchGrids::showCounts(const assign::ResultCounts &counts) {
    form_.showCounts({counts.total, counts.succeeded, counts.failed}, counts.types);
}

namespace {

class FailureListSource : public fileio::FailureSource {
public:
    explicit FailureListSource(const workbench::FailureTable &table) : table_(table) {}
    int rowCount() const override { return table_.rowCount(); }
    QString cell(int row, int column) const override { return table_.cell(row, column); }

private:
    const workbench::FailureTable &table_;
};

ResultPanel *resultPanelOf(TfrmAddr &form) {
    auto *panel = form.findChild<ResultPanel *>(QString(), Qt::FindDirectChildrenOnly);
    return panel ? panel : new ResultPanel(&form);
}

}  // namespace

WorkbenchActions MakeWorkbenchActions(TdmMain &dm, const AreaNameTable &areas) {
    WorkbenchActions actions;
    actions.openFile = [&dm](TfrmAddr &form) {
        ImportIntoWorkbench target(form);
        if (fileio::runImport(&form, target, form.notifier(), dm.state.MakerNetwork))
            form.gridAddr()->setCurrentCell({1, 1});
    };
    actions.saveFile = [&dm](TfrmAddr &form) {
        FailureListSource failures(form.failureTable());
        fileio::runExport(&form, form.gridModeText(), form.addressTable(), failures, dm.state.LocalIp,
                          form.notifier());
    };
    actions.saveOnClose = [&dm](TfrmAddr &form) {
        fileio::runSaveOnClose(&form, form.addressTable(), dm.state.LocalIp, form.notifier());
    };
    actions.assignPostcodes = [&dm](TfrmAddr &form) {
        WorkbenchGrids grids(form);
        runAssignment(&form, grids, assign::workModeFromGridText(form.gridModeText()), dm, form.notifier(),
                      resultPanelOf(form));
    };
    actions.cleanUp = [&dm](TfrmAddr &form) {
        if (form.workMode() != workbench::WorkMode::Failure) return;
        WorkbenchGrids grids(form);
        form.setWorkMode(workbench::WorkMode::Cleanup);
        runCleanUp(&form, grids, dm, form.notifier());
        form.setWorkMode(workbench::WorkMode::Failure);
    };
    actions.applyProposals = [](TfrmAddr &form) { workbench::applyProposals(form.failureTable()); };
    actions.printLabels = [](TfrmAddr &form, int) { runLabelPrint(&form, form.addressTable(), form.notifier()); };
    actions.makeDeliveryCodes = [&dm](TfrmAddr &form) {
        WorkbenchGrids grids(form);
        runDeliveryCodes(&form, grids, assign::workModeFromGridText(form.gridModeText()), dm, form.notifier());
    };
    actions.searchAddressInGrid = [&dm, &areas](TfrmAddr &form, int row) {
        searchAddressInGrid(form, row, {dm, areas, form.notifier()});
    };
    actions.failureCellDoubleClicked = [](TfrmAddr &form, int row, int column) {
        if (row < 1) return;
        if (column == rows::kErrSeq) {
            form.showAddressRow(form.failureTable().cell(row, rows::kErrSeq).toInt());
            return;
        }
        if (column == rows::kErrProposal) acceptProposalAt(form, row);
    };
    actions.proposalListRequested = [&dm](TfrmAddr &form, int row) { showProposalList(form, row, dm); };
    return actions;
}
