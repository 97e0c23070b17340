#include "logic/workbench/Proposals.h"

#include "logic/rows/AddressRow.h"
#include "logic/workbench/FailureTable.h"

namespace workbench {

int applyProposals(FailureTable &failures) {
    QVector<CellUpdate> updates;
    int changed = 0;
    for (int row = 1; row <= failures.rowCount(); ++row) {
        const QString proposal = failures.cell(row, rows::kErrProposal);
        if (proposal.isEmpty() || failures.cell(row, rows::kErrCandidates) == u"0") continue;
        updates.append({row, rows::kErrAddr1, proposal});
        updates.append({row, rows::kErrAddr2, QString()});
        updates.append({row, rows::kErrProposal, QString()});
        ++changed;
    }
    if (!updates.isEmpty()) failures.applyCells(updates);
    return changed;
}

bool acceptProposal(FailureTable &failures, int row) {
    if (row < 1 || row > failures.rowCount()) return false;
    const QString proposal = failures.cell(row, rows::kErrProposal);
    return !proposal.isEmpty() && acceptAddress(failures, row, proposal);
}

bool acceptAddress(FailureTable &failures, int row, const QString &address) {
    if (row < 1 || row > failures.rowCount()) return false;
    failures.applyCells({{row, rows::kErrAddr1, address},
                         {row, rows::kErrAddr2, QString()},
                         {row, rows::kErrProposal, QString()},
                         {row, rows::kErrCandidates, QString()}});
    return true;
}

}  // namespace workbench
