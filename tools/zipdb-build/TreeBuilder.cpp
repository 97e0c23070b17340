#include "TreeBuilder.h"

#include <set>

#include "BuildingGroups.h"
#include "ListBuilder.h"
#include "Text.h"
#include "TreePaths.h"

namespace zipdb {

namespace {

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

class LotAndRoadBuilder {
public:
    LotAndRoadBuilder(const SourceSet &sources, Stores &stores, std::vector<Notice> &notices)
        : sources_(sources), stores_(stores), notices_(notices) {
        collectLegalPlaces();
    }

    void run() {
        for (const RoadAddressRow &row : sources_.roadAddresses) addRoadAddress(row);
        for (const RoadRangeRow &row : sources_.roadRanges) addRoadRange(row);
        for (const LotRangeRow &row : sources_.lotRanges) addLotRange(row);
        for (const PoBoxRow &row : sources_.poBoxes) addPoBox(row);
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

    void addRoadAddress(const RoadAddressRow &row) {
        CStringArrayW road = roadPath(row.place, row.road);
        checkNodeNames(road, row.ref, warned_, notices_);
        stores_.treeRD.treeAdd(road, row.postCode, encodeNumber(row.buildingMain, row.buildingSub), 0, 6, 0,
                               row.underground ? 1 : 0);
        Numbers lot{row.postCode, encodeNumber(row.lotMain, row.lotSub), 0, 6};
        addLot(lotPath(row.place, row.legalDong), lot, row.mountain, row.ref);
        addAdmin(row.place, row.adminDong, row.legalDong, lot, row.mountain, row.ref);
    }

    void addRoadRange(const RoadRangeRow &row) {
        CStringArrayW road = roadPath(row.place, row.road);
        checkNodeNames(road, row.ref, warned_, notices_);
        int to = row.rangeKind == 0 ? 0 : encodeNumber(row.toMain, row.toSub);
        stores_.treeRD.treeAdd(road, row.postCode, encodeNumber(row.fromMain, row.fromSub), to,
                               engineRangeKind(row.rangeKind), 0, row.underground ? 1 : 0);
    }

    void addLotRange(const LotRangeRow &row) {
        Numbers lot{row.postCode, encodeNumber(row.fromMain, row.fromSub), encodeNumber(row.toMain, row.toSub), 3};
        addLot(lotPath(row.place, row.legalDong), lot, row.mountain, row.ref);
        addAdmin(row.place, row.adminDong, row.legalDong, lot, row.mountain, row.ref);
    }

    void addPoBox(const PoBoxRow &row) {
        CStringArrayW path = officePath(row.place);
        checkNodeNames(path, row.ref, warned_, notices_);
        checkNodeNames({row.office}, row.ref, warned_, notices_);
        stores_.treePO.treeAddPO(path, row.oldPostCode, row.postCode, encodeNumber(row.fromMain, row.fromSub),
                                 encodeNumber(row.toMain, row.toSub), row.office);
    }

    void addLot(const CStringArrayW &path, const Numbers &n, bool mountain, const SourceRef &ref) {
        checkNodeNames(path, ref, warned_, notices_);
        if (!mountain) {
            stores_.treeLN.treeAdd(path, n.postCode, n.numFrom, n.numTo, n.rangeKind, 0, 0);
            return;
        }
        __AddressNode *entry = addMountainEntry(path, n);
        if (entry) entry->setKindFlags(kNodeNumbered | kNodeMountain);
    }

    void addAdmin(const Place &place, const std::u16string &adminDong, const std::vector<std::u16string> &legal,
                  const Numbers &n, bool mountain, const SourceRef &ref) {
        if (adminDong.empty() || legalPlaces_.count(districtKey(place, adminDong))) return;
        CStringArrayW path = placePath(place);
        path.push_back(adminDong);
        checkNodeNames(path, ref, warned_, notices_);
        std::u16string legalName = joinWords(legal);
        if (!mountain) {
            stores_.treeLN.treeAddAdminDong(path, n.postCode, n.numFrom, n.numTo, legalName.c_str(), 0);
            return;
        }
        __AddressNode *entry = addMountainEntry(path, n);
        if (!entry) return;
        entry->setKindFlags(kNodeNumbered | kNodeAdminDong | kNodeMountain);
        stores_.treeLN.treeAddChild(entry, legalName, false, false);
    }

    // A mountain lot carries 산 in its node name: the plain lot of the same number is its sibling,
    // and the building operations would otherwise find that node and merge the two.
    __AddressNode *addMountainEntry(const CStringArrayW &path, const Numbers &n) {
        CStringArrayW lowestFirst(path.rbegin(), path.rend());
        __AddressNode *place = stores_.treeLN.treeAdd(lowestFirst);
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
    std::vector<Notice> &notices_;
    std::set<std::u16string> legalPlaces_;
    std::set<std::u16string> warned_;
};

void addLegalDongNames(const SourceSet &sources, Stores &stores, std::vector<Notice> &notices) {
    std::set<int64_t> seen;
    for (const RoadAddressRow &row : sources.roadAddresses) {
        if (row.legalCode <= 0 || !seen.insert(row.legalCode).second) continue;
        if (stores.mapBCD.add(row.legalCode, row.legalDong.back().c_str()))
            ++stores.mapBCDNames;
        else
            notices.push_back({row.ref, "법정동코드가 코드 지도의 범위를 벗어납니다: " + std::to_string(row.legalCode),
                               false});
    }
}

}  // namespace

void buildStores(const SourceSet &sources, Stores &stores, std::vector<Notice> &notices) {
    // Numbered entries first, building groups after them: a scan over numbered entries stops at
    // the first sibling without a postcode, which a building group is.
    LotAndRoadBuilder(sources, stores, notices).run();
    addBuildingGroups(sources.roadAddresses, stores, notices);
    addLegalDongNames(sources, stores, notices);
}

}  // namespace zipdb
