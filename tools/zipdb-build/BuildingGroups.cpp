#include "BuildingGroups.h"

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>

#include "Text.h"
#include "TreePaths.h"

namespace zipdb {

namespace {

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

class GroupBuilder {
public:
    GroupBuilder(Stores &stores, std::vector<Notice> &notices) : stores_(stores), notices_(notices) {}

    void add(const RoadAddressRow &row) {
        const PooledText &name = row.buildingName.empty() ? row.bulkName : row.buildingName;
        if (name.empty()) return;
        const std::u16string &group = name.str();
        CStringArrayW road = roadPath(row.place, row.road);
        CStringArrayW lot = lotPath(row.place, row.legalDong);
        int buildingNo = encodeNumber(row.buildingMain, row.buildingSub);
        int lotNo = encodeNumber(row.lotMain, row.lotSub);
        Placement rd = placeRoad(row, road, name, buildingNo);
        if (rd.serial == 0) return;
        Placement ln = placeLot(row, lot, name, lotNo, rd.serial);
        for (const std::u16string &synonym : synonymsOf(row, group)) {
            if (!synonymsDone_.insert(decimal16(rd.serial) + u"|" + synonym).second) continue;
            bool okLN = stores_.treeLN.treeAddGRSynonym(stores_.mapPN, ln.serial, ln.key, synonym);
            bool okRD = stores_.treeRD.treeAddGRSynonym(roadPaths_, rd.serial, rd.key, synonym);
            if (!okLN || !okRD)
                notices_.push_back({row.ref, "건물 별칭을 붙이지 못했습니다 (주소 경로가 23자를 넘음): " +
                                                 toUtf8(synonym), false});
        }
    }

private:
    // Finds or creates the building under its road; a new building gets the next serial.
    Placement placeRoad(const RoadAddressRow &row, const CStringArrayW &road, const PooledText &name, int buildingNo) {
        const uint32_t path = pathId(road);
        const GroupKey id{path, name.id(), buildingNo};
        if (auto it = roadBuildings_.find(id); it != roadBuildings_.end()) return it->second;
        if (nextSerial_ > kMaxBuildingNumber) {
            notices_.push_back({row.ref, "건물이 999,999개를 넘어 더 넣지 못했습니다", false});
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
    // share the first one's leaf.
    Placement placeLot(const RoadAddressRow &row, const CStringArrayW &lot, const PooledText &name, int lotNo,
                       int serial) {
        const uint32_t path = pathId(lot);
        const GroupKey id{path, name.id(), int64_t{lotNo} * 2 + (row.mountain ? 1 : 0)};
        if (auto it = lotBuildings_.find(id); it != lotBuildings_.end()) return it->second;
        Placement p{serial, ++keysInGroup_[GroupKey{path, name.id(), kLotGroupTag}]};
        stores_.treeLN.treeAddGR(lot, p.serial, row.postCode, lotNo, 0, 0, p.key, name.str(), row.mountain ? 1 : 0);
        lotBuildings_[id] = p;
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
    std::vector<Notice> &notices_;
    CHaAddrMapPN roadPaths_;  // the road tree's synonyms look their paths up here
    std::unordered_map<std::u16string, uint32_t> paths_;
    std::unordered_map<GroupKey, Placement, GroupKeyHash> roadBuildings_, lotBuildings_;
    std::unordered_map<GroupKey, int, GroupKeyHash> keysInGroup_;
    std::set<std::u16string> synonymsDone_;
    int nextSerial_ = 1;
};

}  // namespace

void addBuildingGroups(const std::vector<RoadAddressRow> &rows, Stores &stores, std::vector<Notice> &notices) {
    auto builder = std::make_unique<GroupBuilder>(stores, notices);
    for (const RoadAddressRow &row : rows) builder->add(row);
}

}  // namespace zipdb
