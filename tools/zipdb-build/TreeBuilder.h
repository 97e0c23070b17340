// Fills the engine's trees, lists and maps from the source rows. Layout and reasons are in
// docs/data-format.md.
#pragma once

#include <vector>

#include "SourceRecords.h"
#include "Stores.h"

namespace zipdb {

// Adds every row of `sources` to `stores`; rows that could not be placed and names that had to
// be cut are appended to `notices`.
void buildStores(const SourceSet &sources, Stores &stores, std::vector<Notice> &notices);

}  // namespace zipdb
