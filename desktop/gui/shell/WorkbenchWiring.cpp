/*
 * Builds the workbench's button hooks and the import target that fills the workbench's address
 * list. MakeWorkbenchActions returns a set of lambdas; each takes the workbench form it is called
 * for and passes the form's tables, notifier and work mode, with the shared data module, to the
 * feature's run function. ImportIntoWorkbench collects consecutive rows in `pending_` and writes
 * them to the address table in one call when the run of rows breaks, the row count is set or
 * loading ends.
 */
#include "gui/shell/WorkbenchWiring.h"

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
#include "logic/base/Notifier.h"
#include "logic/lookup/AreaTables.h"
#include "logic/workbench/Proposals.h"
#include "logic/workbench/WorkbenchGrids.h"

ImportIntoWorkbench::ImportIntoWorkbench(TfrmAddr &form) : form_(form), table_(form.addressTable()) {}

int ImportIntoWorkbench::rowCount() const { return table_.rowCount(); }
void ImportIntoWorkbench::clearRows() { table_.clearGridData(); }

// Rows are numbered from 1. An empty table gives false. Rows still held in `pending_` are not seen
// until they are flushed.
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
    // A row that does not follow the held run ends it. Example: rows 5, 6 and 7 held; row 8 joins
    // them, but row 10 flushes rows 5 to 7 first and starts a new run at 10.
    if (!pending_.empty() && row != first_ + int(pending_.size())) flush();
    if (pending_.empty()) first_ = row;
    pending_.push_back(cells);
}

void ImportIntoWorkbench::setRowCount(int dataRows) {
    // Flushing first means the replace-or-append choice in flush() is judged against the row count
    // the table had before resizing.
    flush();
    table_.setRowCount(dataRows);
}

void ImportIntoWorkbench::flush() {
    if (pending_.empty()) return;
    // A run starting at row 1 replaces the table's rows. A run starting just past the last row is
    // appended: with 100 rows, a run from 101 appends. Any other start, such as 40, overwrites
    // existing rows cell by cell.
    if (first_ == 1) {
        table_.replaceRows(pending_);
    } else if (first_ == table_.rowCount() + 1) {
        table_.appendRows(pending_);
    } else {
        // Only the columns numbered from rows::kZip to rows::kDeliveryCode are written; the rows'
        // other columns keep their values.
        for (size_t i = 0; i < pending_.size(); ++i)
            for (int column = rows::kZip; column <= rows::kDeliveryCode; ++column)
                table_.setCell(first_ + int(i), column, pending_[i][column]);
    }
    // Emptying the buffer makes a second flush, such as endLoad after setRowCount, do nothing.
    pending_.clear();
}

namespace {

// The form's two lists for a run; the counters go to the form.
workbench::WorkbenchGrids gridsOf(TfrmAddr &form) {
    // The counts callback holds the form by reference, so the returned grids must not be used
    // after the form is gone.
    return workbench::WorkbenchGrids(form.addressTable(), form.failureTable(),
                                     [&form](const assign::ResultCounts &counts) { form.showCounts(counts); });
}

// Read-only view of the failure list for the export. It holds a reference, so it is valid only
// while the table lives.
class FailureListSource : public fileio::FailureSource {
public:
    explicit FailureListSource(const workbench::FailureTable &table) : table_(table) {}
    int rowCount() const override { return table_.rowCount(); }
    QString cell(int row, int column) const override { return table_.cell(row, column); }

private:
    const workbench::FailureTable &table_;
};

ResultPanel *resultPanelOf(TfrmAddr &form) {
    // A direct-child panel from an earlier run is reused; the first run creates one owned by the
    // form as its Qt parent.
    auto *panel = form.findChild<ResultPanel *>(QString(), Qt::FindDirectChildrenOnly);
    return panel ? panel : new ResultPanel(&form);
}

}  // namespace

WorkbenchActions MakeWorkbenchActions(TdmMain &dm, const AreaNameTable &areas) {
    WorkbenchActions actions;
    // The lambdas capture `dm` and `areas` by reference, not copies, and read them each time a
    // button is used.
    actions.openFile = [&dm](TfrmAddr &form) {
        ImportIntoWorkbench target(form);
        // The cursor goes to the first cell only when the import reports success.
        if (fileio::runImport(&form, target, form.notifier(), dm.state.MakerNetwork))
            form.gridAddr()->setCurrentCell({1, 1});
    };
    actions.saveFile = [&dm](TfrmAddr &form) {
        FailureListSource failures(form.failureTable());
        fileio::runExport(&form, form.gridModeText(), form.addressTable(), failures, dm.state.LocalIp,
                          form.notifier());
    };
    actions.saveOnClose = [&dm](TfrmAddr &form) {
        return fileio::runSaveOnClose(&form, form.addressTable(), dm.state.LocalIp, form.notifier());
    };
    actions.assignPostcodes = [&dm](TfrmAddr &form) {
        workbench::WorkbenchGrids grids = gridsOf(form);
        runAssignment(&form, grids, form.workMode(), dm, form.notifier(), resultPanelOf(form));
    };
    actions.cleanUp = [&dm](TfrmAddr &form) {
        // Clean-up runs only on the failure list. The mode is switched to CleanUp for the run and
        // set back to Failure afterwards.
        if (form.workMode() != assign::WorkMode::Failure) return;
        workbench::WorkbenchGrids grids = gridsOf(form);
        form.setWorkMode(assign::WorkMode::CleanUp);
        runCleanUp(&form, grids, dm, form.notifier());
        form.setWorkMode(assign::WorkMode::Failure);
    };
    actions.applyProposals = [](TfrmAddr &form) {
        const workbench::AppliedProposals applied = workbench::applyProposals(form.failureTable());
        // A note appears only when at least one proposal was skipped as edited by hand.
        if (applied.editedByHand > 0)
            form.notifier().information(workbench::kAlertCaption, workbench::editedByHandNote(applied.editedByHand));
    };
    // The integer argument is not used; labels are printed from the whole address list.
    actions.printLabels = [](TfrmAddr &form, int) { runLabelPrint(&form, form.addressTable(), form.notifier()); };
    actions.makeDeliveryCodes = [&dm](TfrmAddr &form) {
        workbench::WorkbenchGrids grids = gridsOf(form);
        runDeliveryCodes(&form, grids, form.workMode(), dm, form.notifier());
    };
    actions.searchAddressInGrid = [&dm, &areas](TfrmAddr &form, int row) {
        searchAddressInGrid(form, row, {dm, areas, form.notifier()});
    };
    actions.failureCellDoubleClicked = [](TfrmAddr &form, int row, int column) {
        // Rows below 1 are ignored. The sequence column jumps to the matching address row, the
        // proposal column accepts that proposal, and any other column does nothing.
        if (row < 1) return;
        if (column == rows::kErrSeq) {
            form.showAddressRow(form.failureTable().addressRow(row));
            return;
        }
        if (column == rows::kErrProposal) acceptProposalAt(form, row);
    };
    actions.proposalListRequested = [&dm](TfrmAddr &form, int row) { showProposalList(form, row, dm); };
    return actions;
}
