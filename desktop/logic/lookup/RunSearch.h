// Chooses the searches for an analysed query and joins their answers.
#pragma once

#include "logic/lookup/ResultRow.h"
#include "logic/lookup/SearchContext.h"

// The main window's search (main-window mode): postcode, box, keyword (then road ranges when it
// found nothing), road plus number (building numbers followed by road ranges), place plus number,
// else road ranges.
QString RunSearch(SearchContext &ctx);

// The workbench's candidate search: the same choice in workbench mode, except that road ranges
// follow a road-plus-number search only when the building numbers found nothing.
QString RunCandidateSearch(SearchContext &ctx);
