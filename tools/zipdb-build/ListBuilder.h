// The flat lists of lot-number, road-name and box entries, derived from the finished trees so
// that a list holds exactly the entries the tree holds, in the same order.
#pragma once

#include "Stores.h"

namespace zipdb {

void fillListsFromTrees(Stores &stores);

// Nodes and synonyms of a tree, as its file must hold them (records of
// kestrion::zipdb_format::kTreeRecordSize and kSynonymRecordSize bytes).
struct TreeSize {
    size_t nodes = 0;
    size_t synonyms = 0;
};
TreeSize measureTree(CHaAddrTree &tree);

}  // namespace zipdb
