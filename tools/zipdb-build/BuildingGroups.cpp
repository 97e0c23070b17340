#include "BuildingGroups.h"

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>

#include "StoreNotices.h"
#include "Text.h"
#include "TreePaths.h"

namespace zipdb {

namespace groups_detail {

constexpr int kMaxBuildingNumber = 999999;  // the number map's key range

std::u16string decimal16(int value) { return fromUtf8(std::to_string(value)); }

// One building as placed in one tree: its leaf is told apart by (serial, key).
struct Placement {
    int serial = 0;
    int key = 0;
};

// A building group in one tree by numbers instead of texts: its path, its name and a number
// (the building or lot number; a negative tag for the count of keys of the whole group).
struct GroupKey {
    uint32_t path = 0;
    uint32_t name = 0;
    int64_t number = 0;
    bool operator==(const GroupKey &) const = default;
};

struct GroupKeyHash {
    size_t operator()(const GroupKey &k) const {
        const uint64_t h = (uint64_t{k.path} << 32 | k.name) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h ^ (static_cast<uint64_t>(k.number) * 0xC2B2AE3D27D4EB4Full) ^ (h >> 29));
    }
};

constexpr int64_t kRoadGroupTag = -1, kLotGroupTag = -2;

// A synonym given to the road tree's leaf, to be given to the lot tree's leaf of the same row.
struct SynonymTry {
    uint32_t row;
    bool inRoadTree;
    std::u16string synonym;
};

// A row's leaf in the lot tree, placed in the road pass: made there by the lot pass when `made`.
struct LotLeaf {
    uint32_t row;
    Placement leaf;
    bool made;
};

class GroupBuilder {
public:
    GroupBuilder(Stores &stores, StoreNotices &notices) : stores_(stores), notices_(notices) {}

    // Places the building in both trees (the lot leaf only by number) and gives the road tree
    // its leaf and synonyms. A synonym's lot path is kept apart: the number map is saved and
    // emptied before the lot pass.
    void addRoad(const RoadAddressRow &row, uint32_t i) {
        const PooledText &name = row.buildingName.empty() ? row.bulkName : row.buildingName;
        if (name.empty()) return;
        CStringArrayW road = roadPath(row.place, row.road);
        int buildingNo = encodeNumber(row.buildingMain, row.buildingSub);
        Placement rd = placeRoad(row, i, road, name, buildingNo);
        if (rd.serial == 0) return;
        bool made = false;
        Placement ln = placeLot(row, lotPath(row.place, row.legalDong), name, encodeNumber(row.lotMain, row.lotSub),
                                rd.serial, made);
        const size_t synonymsBefore = synonyms_.size();
        for (const std::u16string &synonym : synonymsOf(row, name.str())) {
            if (!synonymsDone_.insert(decimal16(rd.serial) + u"|" + synonym).second) continue;
            bool ok = stores_.treeRD.treeAddGRSynonym(roadPaths_, rd.serial, rd.key, synonym);
            synonyms_.push_back({i, ok, synonym});
            std::u16string path;
            if (!lotPaths_.srch(path, ln.serial, nullptr) && stores_.mapPN.srch(path, ln.serial, nullptr))
                lotPaths_.add(ln.serial, path.c_str());
        }
        if (made || synonyms_.size() > synonymsBefore) lotLeaves_.push_back({i, ln, made});
    }

    // The road pass's look-ups are not needed by the lot pass.
    void endRoads() {
        roadPaths_.clear();
        decltype(paths_)().swap(paths_);
        decltype(roadBuildings_)().swap(roadBuildings_);
        decltype(lotBuildings_)().swap(lotBuildings_);
        decltype(keysInGroup_)().swap(keysInGroup_);
        decltype(synonymsDone_)().swap(synonymsDone_);
    }

    void addLots(const std::vector<RoadAddressRow> &rows) {
        size_t next = 0;  // the first synonym of the row at hand
        for (const LotLeaf &lot : lotLeaves_) {
            const RoadAddressRow &row = rows[lot.row];
            const PooledText &name = row.buildingName.empty() ? row.bulkName : row.buildingName;
            if (lot.made)
                stores_.treeLN.treeAddGR(lotPath(row.place, row.legalDong), lot.leaf.serial, row.postCode,
                                         encodeNumber(row.lotMain, row.lotSub), 0, 0, lot.leaf.key, name.str(),
                                         row.mountain ? 1 : 0);
            unsigned step = 1;
            for (; next < synonyms_.size() && synonyms_[next].row == lot.row; ++next) {
                const SynonymTry &s = synonyms_[next];
                bool okLN = stores_.treeLN.treeAddGRSynonym(lotPaths_, lot.leaf.serial, lot.leaf.key, s.synonym);
                if (!okLN || !s.inRoadTree)
                    notices_.add(StoreNotices::at(StoreNotices::Groups, lot.row, step++),
                                 {row.ref, "건물 별칭을 붙이지 못했습니다 (주소 경로가 23자를 넘음): " + toUtf8(s.synonym),
                                  false});
            }
        }
    }

private:
    // Finds or creates the building under its road; a new building gets the next serial.
    Placement placeRoad(const RoadAddressRow &row, uint32_t i, const CStringArrayW &road, const PooledText &name,
                        int buildingNo) {
        const uint32_t path = pathId(road);
        const GroupKey id{path, name.id(), buildingNo};
        if (auto it = roadBuildings_.find(id); it != roadBuildings_.end()) return it->second;
        if (nextSerial_ > kMaxBuildingNumber) {
            notices_.add(StoreNotices::at(StoreNotices::Groups, i, 0),
                         {row.ref, "건물이 999,999개를 넘어 더 넣지 못했습니다", false});
            return {};
        }
        Placement p{nextSerial_++, ++keysInGroup_[GroupKey{path, name.id(), kRoadGroupTag}]};
        stores_.treeRD.treeAddGR(road, p.serial, row.postCode, buildingNo, 0, 0, p.key, name.str(), 0);
        std::u16string roadText = displayPath(road);
        stores_.mapPN.add(p.serial, joinWords(lotPathFor(row)).c_str());
        stores_.mapPN.add(p.serial, joinWords(road).c_str());
        stores_.mapPNNames += 2;
        roadPaths_.add(p.serial, joinWords(road).c_str());
        addListEntry(roadText + u" " + numberText(buildingNo), name.str(), p.serial, row.postCode, buildingNo);
        roadBuildings_[id] = p;
        return p;
    }

    // Under the lot place the same building name on the same lot is one leaf: later buildings
    // share the first one's leaf. `made` when the leaf is new.
    Placement placeLot(const RoadAddressRow &row, const CStringArrayW &lot, const PooledText &name, int lotNo,
                       int serial, bool &made) {
        const uint32_t path = pathId(lot);
        const GroupKey id{path, name.id(), int64_t{lotNo} * 2 + (row.mountain ? 1 : 0)};
        if (auto it = lotBuildings_.find(id); it != lotBuildings_.end()) return it->second;
        Placement p{serial, ++keysInGroup_[GroupKey{path, name.id(), kLotGroupTag}]};
        lotBuildings_[id] = p;
        made = true;
        return p;
    }

    // One number per distinct path text.
    uint32_t pathId(const CStringArrayW &path) {
        return paths_.try_emplace(joinWords(path, u"|"), static_cast<uint32_t>(paths_.size())).first->second;
    }

    static CStringArrayW lotPathFor(const RoadAddressRow &row) { return lotPath(row.place, row.legalDong); }

    // The bulk-delivery name when it differs from the group's name, and the whole name when the
    // group node had to cut it: the resolver compares words with synonyms as well.
    static std::vector<std::u16string> synonymsOf(const RoadAddressRow &row, const std::u16string &group) {
        std::vector<std::u16string> out;
        if (group.size() > kMaxNodeName) out.push_back(group);
        if (!row.bulkName.empty() && row.bulkName != group) out.push_back(row.bulkName.str());
        return out;
    }

    // The building list keeps the name whole in the last field: the address part gives way.
    void addListEntry(const std::u16string &address, const std::u16string &name, int serial, int postCode,
                      int buildingNo) {
        std::u16string cutName = name.substr(0, kMaxListText - 1);
        size_t room = kMaxListText - 1 - cutName.size();
        std::u16string text = address.substr(0, room) + u"|" + cutName;
        if (address.size() > room || name.size() > cutName.size()) ++stores_.cutListTexts;
        stores_.listGR.add(text.c_str(), serial, postCode, buildingNo, 0, 0, 0, kNodeBuildingLeaf);
    }

    Stores &stores_;
    StoreNotices &notices_;
    CHaAddrMapPN roadPaths_;  // the road tree's synonyms look their paths up here
    CHaAddrMapPN lotPaths_;   // and the lot tree's here: the number map's first name of the leaf
    std::unordered_map<std::u16string, uint32_t> paths_;
    std::unordered_map<GroupKey, Placement, GroupKeyHash> roadBuildings_, lotBuildings_;
    std::unordered_map<GroupKey, int, GroupKeyHash> keysInGroup_;
    std::set<std::u16string> synonymsDone_;
    std::vector<LotLeaf> lotLeaves_;    // in row order: the new leaves and the rows with synonyms
    std::vector<SynonymTry> synonyms_;  // in row order
    int nextSerial_ = 1;
};

}  // namespace groups_detail

BuildingGroups::BuildingGroups(const std::vector<RoadAddressRow> &rows, Stores &stores, StoreNotices &notices)
    : rows_(rows), builder_(std::make_unique<groups_detail::GroupBuilder>(stores, notices)) {}

BuildingGroups::~BuildingGroups() = default;

void BuildingGroups::addToRoadTree() {
    uint32_t i = 0;
    for (const RoadAddressRow &row : rows_) builder_->addRoad(row, i++);
    builder_->endRoads();
}

void BuildingGroups::addToLotTree() { builder_->addLots(rows_); }

}  // namespace zipdb
