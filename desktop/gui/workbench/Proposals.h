// The failure tab's acceptance of proposals in the workbench window.
#pragma once

class TdmMain;
class TfrmAddr;

// A double-click on the 수정주소 cell of failure row `row` (row > 0, cell not empty) accepts that
// proposal (workbench::acceptProposal).
void acceptProposalAt(TfrmAddr &form, int row);

// A click on the list mark of failure row `row`'s 수정주소: the places the address database fits
// that row's address to, listed under the cell; a choice becomes its 주소1. A database error is
// shown ("DB 에러!!") and ends the action.
void showProposalList(TfrmAddr &form, int row, TdmMain &dm);
