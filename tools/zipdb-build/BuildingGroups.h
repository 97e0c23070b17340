// Building groups: every named building of the road-name DB becomes a group with its three
// levels in both trees (under its road and under its lot place), its other names become
// synonyms of the leaf, and the building list and the number map get one entry per building.
#pragma once

#include <memory>
#include <vector>

#include "SourceRecords.h"
#include "Stores.h"

namespace zipdb {

class StoreNotices;
namespace groups_detail {
class GroupBuilder;
}

// The groups in two passes over the rows: first the road tree (a new building gets its serial
// there), the building list and the number map; then the lot tree, which takes the serials of
// the first pass. A synonym that either tree could not take is reported in the second.
class BuildingGroups {
public:
    BuildingGroups(const std::vector<RoadAddressRow> &rows, Stores &stores, StoreNotices &notices);
    ~BuildingGroups();
    BuildingGroups(const BuildingGroups &) = delete;
    BuildingGroups &operator=(const BuildingGroups &) = delete;

    void addToRoadTree();
    void addToLotTree();

private:
    const std::vector<RoadAddressRow> &rows_;
    std::unique_ptr<groups_detail::GroupBuilder> builder_;
};

}  // namespace zipdb
