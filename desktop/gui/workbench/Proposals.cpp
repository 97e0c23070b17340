#include "gui/workbench/Proposals.h"

#include "gui/workbench/uAddr.h"
#include "logic/workbench/Proposals.h"

void acceptProposalAt(TfrmAddr &form, int row) {
    workbench::acceptProposal(form.failureTable(), row);
}
