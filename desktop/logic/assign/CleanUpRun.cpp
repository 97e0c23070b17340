/*
 * Builds the clean-up step: it refines one row's address alone, stores the cleaned proposal, and
 * marks several candidates only when that proposal is not empty.
 */
#include "logic/assign/CleanUpRun.h"

#include "logic/assign/AddressRefiner.h"

namespace assign {

RefineRow cleanUpStep(TdmMain &dm) {
    return [&dm](const QString &address, int row, RowOutcome &outcome) {
        const Refinement r = refineAddress(refineInput(address, QString(), false), row, dm);
        outcome.proposal = cleanUpProposal(r.proposal);
        outcome.severalCandidates = r.severalCandidates && !outcome.proposal.isEmpty();
    };
}

}  // namespace assign
