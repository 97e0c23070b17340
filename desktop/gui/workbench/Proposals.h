// The failure tab's acceptance of proposals in the workbench window.
#pragma once

class TfrmAddr;

// A double-click on the 수정주소 cell of failure row `row` (row > 0, cell not empty) accepts that
// proposal (workbench::acceptProposal).
void acceptProposalAt(TfrmAddr &form, int row);
