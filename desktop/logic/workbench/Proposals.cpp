/*
 * Writes a failure row's proposed address into its 주소1 cell, either for every eligible row at once
 * or for one row, through FailureTable::applyCells. applyProposals queues all its edits and
 * applies them in a single call, then drops the rows whose address was edited by hand.
 * acceptProposal checks the row and its proposal, then hands over to acceptAddress.
 */
#include "logic/workbench/Proposals.h"

#include "logic/rows/AddressRow.h"
#include "logic/workbench/FailureTable.h"

namespace workbench {

AppliedProposals applyProposals(FailureTable &failures) {
    QVector<CellUpdate> updates;
    QList<int> editedByHand;
    AppliedProposals result;
    for (int row = 1; row <= failures.rowCount(); ++row) {
        const QString proposal = failures.cell(row, rows::kErrProposal);
        if (proposal.isEmpty() || failures.cell(row, rows::kErrCandidates) == u"0") continue;
        if (failures.addressEdited(row)) {
            editedByHand.append(row);
            continue;
        }
        updates.append({row, rows::kErrAddr1, proposal});
        updates.append({row, rows::kErrAddr2, QString()});
        updates.append({row, rows::kErrProposal, QString()});
        ++result.applied;
    }
    // Cells are written before any row is removed, so the row numbers queued above still point at
    // the rows they were read from.
    if (!updates.isEmpty()) failures.applyCells(updates);
    result.editedByHand = failures.removeRowsAt(editedByHand);
    return result;
}

QString editedByHandNote(int rows) {
    return QStringLiteral("주소록에서 직접 수정한 %1건은 수정주소를 적용하지 않고 부여실패 목록에서 뺐습니다.").arg(rows);
}

bool acceptProposal(FailureTable &failures, int row) {
    if (row < 1 || row > failures.rowCount()) return false;
    const QString proposal = failures.cell(row, rows::kErrProposal);
    return !proposal.isEmpty() && acceptAddress(failures, row, proposal);
}

bool acceptAddress(FailureTable &failures, int row, const QString &address) {
    if (row < 1 || row > failures.rowCount()) return false;
    // Unlike applyProposals, this also empties 수정리스트, all four cells in one applyCells call.
    failures.applyCells({{row, rows::kErrAddr1, address},
                         {row, rows::kErrAddr2, QString()},
                         {row, rows::kErrProposal, QString()},
                         {row, rows::kErrCandidates, QString()}});
    return true;
}

}  // namespace workbench
