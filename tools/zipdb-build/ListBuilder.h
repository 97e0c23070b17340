// The flat lists of lot-number, road-name and box entries, derived from the finished trees so
// that a list holds exactly the entries the tree holds, in the same order.
#pragma once

#include <string>

#include "Stores.h"

namespace zipdb {

// Writes the lot, road and box lists into `folder` (their record counts go to `stores`); false
// with `error` (Korean) when a file cannot be written.
bool writeListsFromTrees(Stores &stores, const std::string &folder, std::string &error);

// Nodes and synonyms of a tree, as its file must hold them (records of
// kestrion::zipdb_format::kTreeRecordSize and kSynonymRecordSize bytes).
struct TreeSize {
    size_t nodes = 0;
    size_t synonyms = 0;
};
TreeSize measureTree(CHaAddrTree &tree);

}  // namespace zipdb
