#include "BuildingGroups.h"

#include <map>
#include <memory>
#include <set>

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

class GroupBuilder {
public:
    GroupBuilder(Stores &stores, std::vector<Notice> &notices) : stores_(stores), notices_(notices) {}

    void add(const RoadAddressRow &row) {
        const std::u16string &group = row.buildingName.empty() ? row.bulkName : row.buildingName;
        if (group.empty()) return;
        CStringArrayW road = roadPath(row.place, row.road);
        CStringArrayW lot = lotPath(row.place, row.legalDong);
        int buildingNo = encodeNumber(row.buildingMain, row.buildingSub);
        int lotNo = encodeNumber(row.lotMain, row.lotSub);
        Placement rd = placeRoad(row, road, group, buildingNo);
        if (rd.serial == 0) return;
        Placement ln = placeLot(row, lot, group, lotNo, rd.serial);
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
    Placement placeRoad(const RoadAddressRow &row, const CStringArrayW &road, const std::u16string &group,
                        int buildingNo) {
        std::u16string groupKey = u"R|" + joinWords(road, u"|") + u"|" + group;
        std::u16string id = groupKey + u"|" + decimal16(buildingNo);
        if (auto it = roadBuildings_.find(id); it != roadBuildings_.end()) return it->second;
        if (nextSerial_ > kMaxBuildingNumber) {
            notices_.push_back({row.ref, "건물이 999,999개를 넘어 더 넣지 못했습니다", false});
            return {};
        }
        Placement p{nextSerial_++, ++keysInGroup_[groupKey]};
        stores_.treeRD.treeAddGR(road, p.serial, row.postCode, buildingNo, 0, 0, p.key, group, 0);
        std::u16string roadText = displayPath(road);
        stores_.mapPN.add(p.serial, joinWords(lotPathFor(row)).c_str());
        stores_.mapPN.add(p.serial, joinWords(road).c_str());
        stores_.mapPNNames += 2;
        roadPaths_.add(p.serial, joinWords(road).c_str());
        addListEntry(roadText + u" " + numberText(buildingNo), group, p.serial, row.postCode, buildingNo);
        roadBuildings_[id] = p;
        return p;
    }

    // Under the lot place the same building name on the same lot is one leaf: later buildings
    // share the first one's leaf.
    Placement placeLot(const RoadAddressRow &row, const CStringArrayW &lot, const std::u16string &group, int lotNo,
                       int serial) {
        std::u16string groupKey = u"L|" + joinWords(lot, u"|") + u"|" + group;
        std::u16string id = groupKey + u"|" + decimal16(lotNo) + (row.mountain ? u"산" : u"");
        if (auto it = lotBuildings_.find(id); it != lotBuildings_.end()) return it->second;
        Placement p{serial, ++keysInGroup_[groupKey]};
        stores_.treeLN.treeAddGR(lot, p.serial, row.postCode, lotNo, 0, 0, p.key, group, row.mountain ? 1 : 0);
        lotBuildings_[id] = p;
        return p;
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
    std::map<std::u16string, Placement> roadBuildings_, lotBuildings_;
    std::map<std::u16string, int> keysInGroup_;
    std::set<std::u16string> synonymsDone_;
    int nextSerial_ = 1;
};

}  // namespace

void addBuildingGroups(const std::vector<RoadAddressRow> &rows, Stores &stores, std::vector<Notice> &notices) {
    auto builder = std::make_unique<GroupBuilder>(stores, notices);
    for (const RoadAddressRow &row : rows) builder->add(row);
}

}  // namespace zipdb
