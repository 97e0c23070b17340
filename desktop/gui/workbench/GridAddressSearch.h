// The in-grid address search: Enter in an open 주소1 editor of either grid looks the typed text
// up with the workbench's candidate search; one exact candidate is written at once, several
// open the candidate popup under the cell. Also the proposal list of a failure row's 수정주소.
#pragma once

#include <QStringList>

#include <functional>

#include "logic/lookup/LookUp.h"
#include "logic/workbench/CandidateChoice.h"

class GridView;
class TfrmAddr;

// Enter in 주소1 of `row` (row > 0) of the grid of the current mode.
void searchAddressInGrid(TfrmAddr &form, int row, const LookUpServices &services);

// Writes a chosen candidate into the grid of the current mode at `target` and reopens that
// grid's cell editor with the caret rule.
void applyCandidate(TfrmAddr &form, const ResultRow &candidate, const workbench::ChoiceTarget &target);

// The proposal list of failure row `row`: one item per text under its 수정주소 cell; a choice
// calls `onChoose` with the item's text.
void openProposalList(TfrmAddr &form, int row, const QStringList &texts,
                      std::function<void(const QString &)> onChoose);
