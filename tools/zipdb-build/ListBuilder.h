// The flat lists of lot-number, road-name and box entries, derived from the finished trees so
// that a list holds exactly the entries the tree holds, in the same order.
#pragma once

#include <string>

#include "Stores.h"

namespace zipdb {

// Writes the road list, or the lot and box lists, into `folder` (their record counts go to
// `stores`); false with `error` (Korean) when a file cannot be written.
bool writeRoadList(Stores &stores, const std::string &folder, std::string &error);
bool writeLotAndBoxLists(Stores &stores, const std::string &folder, std::string &error);
TreeSize measureTree(CHaAddrTree &tree);

}  // namespace zipdb
