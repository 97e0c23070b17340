// Accepting the clean-up run's proposals in the failure list. Accepting writes the address only;
// a postcode takes a re-run over the failure list.
#pragma once

#include <QString>

namespace workbench {

class FailureTable;

struct AppliedProposals {
    int applied = 0;        // rows that took their proposal
    int editedByHand = 0;   // rows left out and dropped: their address row was fixed by hand
};

// btnPasteModifyJuso: every row with a 수정주소 not marked "0" in 수정리스트 gets it as 주소1;
// its 주소2 and 수정주소 are emptied. Rows marked "0" keep their proposal for a choice from the
// list. A row whose address row was edited by hand since its run takes nothing and leaves the
// list (that fix is never overwritten by a re-run).
AppliedProposals applyProposals(FailureTable &failures);

// The note shown when applyProposals dropped rows.
QString editedByHandNote(int rows);

// A double-click on the 수정주소 of `row`: 주소1 = 수정주소; 주소2, 수정주소 and 수정리스트
// emptied. False, with nothing changed, when the row does not exist or its 수정주소 is empty.
bool acceptProposal(FailureTable &failures, int row);

// 주소1 of `row` = `address`; 주소2, 수정주소 and 수정리스트 emptied. False when the row does not
// exist.
bool acceptAddress(FailureTable &failures, int row, const QString &address);

}  // namespace workbench
