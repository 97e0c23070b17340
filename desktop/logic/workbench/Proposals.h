// Accepting the clean-up run's proposals in the failure list. Accepting writes the address only;
// a postcode takes a re-run over the failure list.
#pragma once

#include <QString>

namespace workbench {

class FailureTable;

// btnPasteModifyJuso: every row with a 수정주소 not marked "0" in 수정리스트 gets it as 주소1;
// its 주소2 and 수정주소 are emptied. Rows marked "0" keep their proposal for a choice from the
// list. Returns the number of rows changed.
int applyProposals(FailureTable &failures);

// A double-click on the 수정주소 of `row`: 주소1 = 수정주소; 주소2, 수정주소 and 수정리스트
// emptied. False, with nothing changed, when the row does not exist or its 수정주소 is empty.
bool acceptProposal(FailureTable &failures, int row);

// 주소1 of `row` = `address`; 주소2, 수정주소 and 수정리스트 emptied. False when the row does not
// exist.
bool acceptAddress(FailureTable &failures, int row, const QString &address);

}  // namespace workbench
