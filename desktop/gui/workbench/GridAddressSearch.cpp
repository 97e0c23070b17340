/*
 * Connects the workbench grids to the address lookup. searchAddressInGrid closes any open popup,
 * looks up the 주소1 cell's text in workbench mode, and either writes the immediate choice through
 * applyCandidate or opens the candidate popup with a handler that does so later. applyCandidate
 * writes postcode and address into the grid, carries a failure row's choice into its linked
 * address row, moves to the next column and reopens the editor. openProposalList reuses the same
 * popup for a failure row's proposal texts.
 */
#include "gui/workbench/GridAddressSearch.h"

#include <QApplication>
#include <QLineEdit>

#include "gui/common/WaitCursor.h"
#include "gui/workbench/CandidatePopup.h"
#include "gui/workbench/GridView.h"
#include "gui/workbench/uAddr.h"
#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"
#include "logic/lookup/SearchContext.h"
#include "logic/lookup/SearchQuery.h"
#include "logic/rows/AddressRow.h"
#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FailureTable.h"

using workbench::CellPos;

namespace {

// A database error is reported and becomes an empty list, so the caller then also shows its
// no-candidate warning.
QList<ResultRow> findCandidates(const LookUpServices &services, const QString &text, SearchQuery &analysed) {
    WaitCursor wait;
    try {
        return LookUp(services, text, SearchMode::Workbench, &analysed);
    } catch (const DbError &e) {
        services.notifier.error(kDbErrorCaption, e.message());
        return {};
    }
}

// Gives `grid` the focus and opens the editor of its current cell with the caret rule.
void reopenEditor(GridView *grid) {
    grid->setFocus();
    const QModelIndex index = grid->currentIndex();
    // A non-editable current cell only gets the focus.
    if (!(grid->model()->flags(index) & Qt::ItemIsEditable)) return;
    grid->edit(index);
    // The editor is the cell's index widget when set, else the focused widget; only a QLineEdit
    // gets its selection cleared and its caret placed by workbench::caretPosition.
    if (auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(index) ? grid->indexWidget(index)
                                                                           : QApplication::focusWidget())) {
        editor->deselect();
        editor->setCursorPosition(workbench::caretPosition(editor->text()));
    }
}

}  // namespace

void applyCandidate(TfrmAddr &form, const ResultRow &candidate, const workbench::ChoiceTarget &target) {
    GridView *grid = target.addressMode ? form.gridAddr() : form.gridError();
    const workbench::ChoiceWrite w = workbench::chooseCandidate(candidate, target);
    if (w.writesPostcode) grid->table().setCell(w.row, rows::kZip, w.postcode);
    grid->table().setCell(w.row, w.column, w.text);
    // A failure row's choice fixes its address row as the same choice there would; the
    // failure row then shows as fixed.
    if (!target.addressMode) {
        // A positive row means the failure row is linked to an address row; otherwise only the
        // failure grid changes.
        if (const int at = form.failureTable().addressRow(w.row); at > 0) {
            const QString postcode = candidate.postcode.trimmed();
            // The address row takes the trimmed postcode and the written 주소1 text in one
            // applyCells call.
            form.addressTable().applyCells({{at, rows::kZip, postcode}, {at, rows::kAddr1, w.text}});
            grid->table().setCell(w.row, rows::kErrZip, postcode);
        }
    }
    grid->setCurrentCell({w.row, w.nextColumn});
    reopenEditor(grid);
}

void searchAddressInGrid(TfrmAddr &form, int row, const LookUpServices &services) {
    GridView *grid = form.currentGrid();
    // Rows below 1 are ignored.
    if (row < 1) return;
    form.closeCandidatePopup();
    const int column = rows::kAddr1;  // the same column in both grids
    SearchQuery analysed;
    const QList<ResultRow> found = findCandidates(services, grid->table().cell(row, column), analysed);
    if (found.isEmpty()) {
        services.notifier.warning(workbench::kAlertCaption, workbench::kNoCandidateText);
        return;
    }
    workbench::ChoiceTarget target;
    target.addressMode = grid == form.gridAddr();
    target.row = row;
    target.column = column;
    // The number parts of the analysed query go into the target for chooseCandidate.
    target.savedMainNo = analysed.MainNo;
    target.savedSubNo = analysed.SubNo;
    const QList<workbench::CandidateItem> items = workbench::candidateItems(found);
    // A non-negative index means one item is taken without showing the popup.
    if (const int at = workbench::immediateChoice(items); at >= 0) {
        applyCandidate(form, items[at].row, target);
        return;
    }
    const QRect cell = form.cellRect(grid, {row, column});
    form.candidatePopup()->open(items, workbench::popupLayout(form.view(), workbench::PopupFor::Address1, cell, form.height()),
                                [&form, target](const workbench::CandidateItem &item) {
                                    applyCandidate(form, item.row, target);
                                });
}

void openProposalList(TfrmAddr &form, int row, const QStringList &texts,
                      std::function<void(const QString &)> onChoose) {
    form.closeCandidatePopup();
    const QRect cell = form.cellRect(form.gridError(), {row, rows::kErrProposal});
    form.candidatePopup()->open(workbench::proposalItems(texts),
                                workbench::popupLayout(form.view(), workbench::PopupFor::Proposal, cell, form.height()),
                                [onChoose = std::move(onChoose)](const workbench::CandidateItem &item) {
                                    // Only the item's address text is passed on; with an empty
                                    // handler the choice is dropped.
                                    if (onChoose) onChoose(item.row.address);
                                });
}
