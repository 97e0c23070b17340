#include "TreeBuilder.h"

#include <cstdint>
#include <set>
#include <unordered_map>

#include "BuildingGroups.h"
#include "ListBuilder.h"
#include "StoreNotices.h"
#include "Text.h"
#include "TreePaths.h"

namespace zipdb {

namespace places_detail {

// Range kinds of the range files mapped to the engine's: the address itself is 6.
int engineRangeKind(int sourceKind) { return sourceKind == 0 ? 6 : sourceKind; }

std::u16string entryName(int numFrom, int numTo) {
    std::string s = std::to_string(numFrom);
    if (numTo >= 1) s += " - " + std::to_string(numTo);
    return fromUtf8(s);
}

struct Numbers {
    int postCode, numFrom, numTo, rangeKind;
};

// A place path by the ids of its pooled names: the province, the district words, the eup/myeon
// (road paths) and the last level (road, legal dong words or administrative dong).
struct PathKey {
    uint32_t province = 0, district = 0, town = 0, last = 0;
    bool operator==(const PathKey &) const = default;
};

struct PathKeyHash {
    size_t operator()(const PathKey &k) const {
        const uint64_t a = (uint64_t{k.province} << 32 | k.district) * 0x9E3779B97F4A7C15ull;
        const uint64_t b = (uint64_t{k.town} << 32 | k.last) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(a ^ (b >> 17) ^ b);
    }
};

// The place node of each path met so far (null where the path gets no entries): a row of a
// known path needs neither its names nor a walk down the tree again.
using PlaceNodes = std::unordered_map<PathKey, __AddressNode *, PathKeyHash>;

// The place paths and numbered entries. The rows are numbered as one list (road-name DB rows,
// road ranges, lot ranges, boxes) for the notices' order; steps within a row: the road path,
// the lot path, the administrative path, the box path, the office.
class LotAndRoadBuilder {
public:
    LotAndRoadBuilder(const SourceSet &sources, Stores &stores, StoreNotices &notices)
        : sources_(sources), stores_(stores), notices_(notices) {}

    void runRoads() {
        size_t i = 0;
        for (const RoadAddressRow &row : sources_.roadAddresses) addRoadAddress(row, i++);
        for (const RoadRangeRow &row : sources_.roadRanges) addRoadRange(row, i++);
        PlaceNodes().swap(roads_);
    }

    void runLots() {
        collectLegalPlaces();
        size_t i = 0;
        for (const RoadAddressRow &row : sources_.roadAddresses) addRoadAddressLot(row, i++);
        i += sources_.roadRanges.size();
        for (const LotRangeRow &row : sources_.lotRanges) addLotRange(row, i++);
        for (const PoBoxRow &row : sources_.poBoxes) addPoBox(row, i++);
        PlaceNodes().swap(lots_);
        PlaceNodes().swap(admins_);
        legalPlaces_.clear();
    }

private:
    // Legal place names per district: an administrative dong of the same name is the legal dong
    // itself and gets no entries of its own (they would merge with the legal entries).
    void collectLegalPlaces() {
        for (const RoadAddressRow &row : sources_.roadAddresses)
            for (const std::u16string &n : row.legalDong) legalPlaces_.insert(districtKey(row.place, n));
        for (const LotRangeRow &row : sources_.lotRanges)
            for (const std::u16string &n : row.legalDong) legalPlaces_.insert(districtKey(row.place, n));
    }

    static std::u16string districtKey(const Place &place, const std::u16string &name) {
        return joinWords(placePath(place), u"|") + u"|" + name;
    }

    // The node of a path, found or made in `tree` the first time the path is met (its names
    // checked then: a name is warned about once). Null when `wanted` says the path gets no node.
    template <typename MakePath, typename Wanted>
    __AddressNode *placeNode(PlaceNodes &nodes, CHaAddrTree &tree, const PathKey &key, const SourceRef &ref,
                             uint64_t at, MakePath makePath, Wanted wanted) {
        auto [it, added] = nodes.try_emplace(key, nullptr);
        if (added && wanted()) {
            const CStringArrayW path = makePath();
            notices_.checkNodeNames(at, path, ref);
            it->second = tree.treeAdd(CStringArrayW(path.rbegin(), path.rend()));
        }
        return it->second;
    }

    __AddressNode *roadNode(const Place &place, const PooledText &road, const SourceRef &ref, size_t i) {
        return placeNode(
            roads_, stores_.treeRD, {place.province.id(), place.district.id(), place.eupMyeon.id(), road.id()}, ref,
            StoreNotices::at(StoreNotices::Places, i, 0), [&] { return roadPath(place, road); },
            [] { return true; });
    }

    __AddressNode *lotNode(const Place &place, const PooledWords &legalDong, const SourceRef &ref, size_t i) {
        return placeNode(
            lots_, stores_.treeLN, {place.province.id(), place.district.id(), 0, legalDong.id()}, ref,
            StoreNotices::at(StoreNotices::Places, i, 1), [&] { return lotPath(place, legalDong); },
            [] { return true; });
    }

    // An administrative dong of the same name as a legal dong of its district has no node.
    __AddressNode *adminNode(const Place &place, const PooledText &adminDong, const SourceRef &ref, size_t i) {
        return placeNode(
            admins_, stores_.treeLN, {place.province.id(), place.district.id(), 0, adminDong.id()}, ref,
            StoreNotices::at(StoreNotices::Places, i, 2),
            [&] {
                CStringArrayW path = placePath(place);
                path.push_back(adminDong);
                return path;
            },
            [&] { return !adminDong.empty() && !legalPlaces_.count(districtKey(place, adminDong)); });
    }

    // A numbered entry below its place node, as CHaAddrTree::treeAdd makes it below the path.
    static void addNumbered(CHaAddrTree &tree, __AddressNode *place, const Numbers &n, bool underground) {
        __AddressNode *entry = tree.treeAddChildWithUG(place, n.postCode, n.numFrom, n.numTo, underground ? 1 : 0);
        if (!entry) return;
        entry->setRangeKind(static_cast<uint8_t>(n.rangeKind));
        entry->setKindFlags(static_cast<uint16_t>(kNodeNumbered | (underground ? kNodeUnderground : 0)));
    }

    void addRoadAddress(const RoadAddressRow &row, size_t i) {
        addNumbered(stores_.treeRD, roadNode(row.place, row.road, row.ref, i),
                    {row.postCode, encodeNumber(row.buildingMain, row.buildingSub), 0, 6}, row.underground);
    }

    void addRoadAddressLot(const RoadAddressRow &row, size_t i) {
        Numbers lot{row.postCode, encodeNumber(row.lotMain, row.lotSub), 0, 6};
        addLot(lotNode(row.place, row.legalDong, row.ref, i), lot, row.mountain);
        addAdmin(adminNode(row.place, row.adminDong, row.ref, i), row.legalDong, lot, row.mountain);
    }

    void addRoadRange(const RoadRangeRow &row, size_t i) {
        int to = row.rangeKind == 0 ? 0 : encodeNumber(row.toMain, row.toSub);
        addNumbered(stores_.treeRD, roadNode(row.place, row.road, row.ref, i),
                    {row.postCode, encodeNumber(row.fromMain, row.fromSub), to, engineRangeKind(row.rangeKind)},
                    row.underground);
    }

    void addLotRange(const LotRangeRow &row, size_t i) {
        Numbers lot{row.postCode, encodeNumber(row.fromMain, row.fromSub), encodeNumber(row.toMain, row.toSub), 3};
        addLot(lotNode(row.place, row.legalDong, row.ref, i), lot, row.mountain);
        addAdmin(adminNode(row.place, row.adminDong, row.ref, i), row.legalDong, lot, row.mountain);
    }

    void addPoBox(const PoBoxRow &row, size_t i) {
        CStringArrayW path = officePath(row.place);
        notices_.checkNodeNames(StoreNotices::at(StoreNotices::Places, i, 3), path, row.ref);
        notices_.checkNodeNames(StoreNotices::at(StoreNotices::Places, i, 4), {row.office}, row.ref);
        stores_.treePO.treeAddPO(path, row.oldPostCode, row.postCode, encodeNumber(row.fromMain, row.fromSub),
                                 encodeNumber(row.toMain, row.toSub), row.office);
    }

    void addLot(__AddressNode *place, const Numbers &n, bool mountain) {
        if (!mountain) {
            addNumbered(stores_.treeLN, place, n, false);
            return;
        }
        __AddressNode *entry = addMountainEntry(place, n);
        if (entry) entry->setKindFlags(kNodeNumbered | kNodeMountain);
    }

    void addAdmin(__AddressNode *place, const std::vector<std::u16string> &legal, const Numbers &n, bool mountain) {
        if (!place) return;
        std::u16string legalName = joinWords(legal);
        if (!mountain) {
            // As CHaAddrTree::treeAddAdminDong below the path: the entry, then its legal dong.
            __AddressNode *entry = stores_.treeLN.treeAddChild(place, n.postCode, n.numFrom, n.numTo);
            if (!entry) return;
            entry->setKindFlags(kNodeNumbered | kNodeAdminDong);
            if (!legalName.empty()) stores_.treeLN.treeAddChild(entry, legalName, false, false);
            return;
        }
        __AddressNode *entry = addMountainEntry(place, n);
        if (!entry) return;
        entry->setKindFlags(kNodeNumbered | kNodeAdminDong | kNodeMountain);
        stores_.treeLN.treeAddChild(entry, legalName, false, false);
    }

    // A mountain lot carries 산 in its node name: the plain lot of the same number is its sibling,
    // and the building operations would otherwise find that node and merge the two.
    __AddressNode *addMountainEntry(__AddressNode *place, const Numbers &n) {
        __AddressNode *entry = stores_.treeLN.treeAddChild(place, u"산 " + entryName(n.numFrom, n.numTo), false, false);
        if (!entry || entry->postCode() != 0) return nullptr;  // an earlier row made it: first wins
        entry->setPostCode(n.postCode);
        entry->setNumFrom(n.numFrom);
        entry->setNumTo(n.numTo);
        entry->setRangeKind(static_cast<uint8_t>(n.rangeKind));
        return entry;
    }

    const SourceSet &sources_;
    Stores &stores_;
    StoreNotices &notices_;
    std::set<std::u16string> legalPlaces_;
    PlaceNodes roads_, lots_, admins_;
};

void addLegalDongNames(const SourceSet &sources, Stores &stores, StoreNotices &notices) {
    std::set<int64_t> seen;
    size_t i = 0;
    for (const RoadAddressRow &row : sources.roadAddresses) {
        const size_t at = i++;
        if (row.legalCode <= 0 || !seen.insert(row.legalCode).second) continue;
        if (stores.mapBCD.add(row.legalCode, row.legalDong.back().c_str()))
            ++stores.mapBCDNames;
        else
            notices.add(StoreNotices::at(StoreNotices::Codes, at, 0),
                        {row.ref, "법정동코드가 코드 지도의 범위를 벗어납니다: " + std::to_string(row.legalCode), false});
    }
}

}  // namespace places_detail

struct StoreBuilder::Passes {
    Passes(const SourceSet &sources, Stores &stores)
        : places(sources, stores, notices), groups(sources.roadAddresses, stores, notices) {}
    StoreNotices notices;
    places_detail::LotAndRoadBuilder places;
    BuildingGroups groups;
};

StoreBuilder::StoreBuilder(const SourceSet &sources, Stores &stores)
    : sources_(sources), stores_(stores), passes_(std::make_unique<Passes>(sources, stores)) {}

StoreBuilder::~StoreBuilder() = default;

// Numbered entries first, building groups after them: a scan over numbered entries stops at the
// first sibling without a postcode, which a building group is.
void StoreBuilder::buildRoads() {
    passes_->notices.startPass();
    passes_->places.runRoads();
    passes_->groups.addToRoadTree();
}

void StoreBuilder::buildLots() {
    passes_->notices.startPass();
    passes_->places.runLots();
    passes_->groups.addToLotTree();
    places_detail::addLegalDongNames(sources_, stores_, passes_->notices);
}

void StoreBuilder::takeNotices(std::vector<Notice> &notices) { passes_->notices.moveTo(notices); }

void buildStores(const SourceSet &sources, Stores &stores, std::vector<Notice> &notices) {
    StoreBuilder builder(sources, stores);
    builder.buildRoads();
    builder.buildLots();
    builder.takeNotices(notices);
}

}  // namespace zipdb
