// Fills the engine's trees, lists and maps from the source rows. Layout and reasons are in
// docs/data-format.md.
#pragma once

#include <memory>
#include <vector>

#include "SourceRecords.h"
#include "Stores.h"

namespace zipdb {

// Adds every row of `sources` to `stores` in two passes: the road tree with the building list
// and the number map, then the lot and box trees with the code map. Between them the road
// tree, the building list and the number map may be saved and emptied: the second pass reads
// none of them.
class StoreBuilder {
public:
    StoreBuilder(const SourceSet &sources, Stores &stores);
    ~StoreBuilder();
    StoreBuilder(const StoreBuilder &) = delete;
    StoreBuilder &operator=(const StoreBuilder &) = delete;

    void buildRoads();
    void buildLots();
    // Rows that could not be placed and names that had to be cut, appended to `notices` in
    // row order, as one pass over the rows that built every store at once gives them.
    void takeNotices(std::vector<Notice> &notices);

private:
    struct Passes;
    const SourceSet &sources_;
    Stores &stores_;
    std::unique_ptr<Passes> passes_;
};

// Both passes, then the notices.
void buildStores(const SourceSet &sources, Stores &stores, std::vector<Notice> &notices);

}  // namespace zipdb
