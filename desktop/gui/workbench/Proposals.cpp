/*
 * Two actions on a failure row's 수정주소. One accepts the stored proposal through
 * workbench::acceptProposal. The other refines the row's address again against the database and
 * offers the results in a list, and the chosen text is written back through acceptAddress.
 */
#include "gui/workbench/Proposals.h"

#include "gui/workbench/GridAddressSearch.h"
#include "gui/workbench/uAddr.h"
#include "logic/assign/AddressRefiner.h"
#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"
#include "logic/rows/AddressRow.h"
#include "logic/workbench/CandidateChoice.h"
#include "logic/workbench/FailureTable.h"
#include "logic/workbench/Proposals.h"

void acceptProposalAt(TfrmAddr &form, int row) {
    workbench::acceptProposal(form.failureTable(), row);
}

// The address is rebuilt from the row's two failure-address cells and refined. With no candidates,
// the single proposal is offered alone, and with neither, nothing opens. The callback holds form
// by reference and row by value, and trims trailing blanks from the choice.
void showProposalList(TfrmAddr &form, int row, TdmMain &dm) {
    auto &failures = form.failureTable();
    const QString address = assign::refineInput(failures.cell(row, rows::kErrAddr1),
                                                failures.cell(row, rows::kErrAddr2), true);
    assign::Refinement refined;
    try {
        refined = assign::refineAddress(address, 0, dm);
    } catch (const DbError &e) {
        form.notifier().error(QStringLiteral("DB 에러!!"), e.message());
        return;
    }
    QStringList texts = refined.candidates;
    if (texts.isEmpty() && !refined.proposal.isEmpty()) texts.append(refined.proposal);
    if (texts.isEmpty()) return;
    openProposalList(form, row, texts, [&form, row](const QString &text) {
        workbench::acceptAddress(form.failureTable(), row, workbench::trimTrailingBlanks(text));
    });
}
