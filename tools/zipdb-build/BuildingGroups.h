// Building groups: every named building of the road-name DB becomes a group with its three
// levels in both trees (under its road and under its lot place), its other names become
// synonyms of the leaf, and the building list and the number map get one entry per building.
#pragma once

#include <vector>

#include "SourceRecords.h"
#include "Stores.h"

namespace zipdb {

void addBuildingGroups(const std::vector<RoadAddressRow> &rows, Stores &stores, std::vector<Notice> &notices);

}  // namespace zipdb
