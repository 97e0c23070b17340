// Search commands: collect list records or tree entries (as records) into the result list.
#include <cstdint>
#include <cstring>
#include <unordered_set>

#include "AddressParser.h"
#include "EngineReformer.h"

namespace {

// As a province, switches a search to the flat whole-country list. As a district or sub-area,
// lifts the restriction at that level.
constexpr std::u16string_view kAll = u"전체";
// The tree's placeholder name; it is left out of the address text built for results.
constexpr std::u16string_view kUnclassified = u"미구분";

// Building searches walk the road tree, since treeOfKind maps both road and building to it.
enum TreeKind { kTreeLot = 0, kTreeRoad = 1, kTreeBox = 2, kTreeBuilding = 3 };

bool isAll(const char16_t *field) { return std::u16string_view(field) == kAll; }
bool isEmpty(const char16_t *field) { return !field || !*field; }

bool contains(std::u16string_view text, std::u16string_view needle) {
    return text.find(needle) != std::u16string_view::npos;
}

// Only numbered records are filtered; the key covers sub numbers when one is asked for.
bool passesNumberFilter(const __AddressListData &r, int mainNo, int subNo) {
    // A filter of 0 or a record with no number passes. The product is taken in 64 bits so a large
    // main number cannot overflow int.
    if (mainNo <= 0 || r.numFrom <= 0) return true;
    // Main 12 with sub 3 gives key 120003; a range 100000 to 150000 holds it.
    const int64_t key = int64_t{mainNo} * 10000 + (subNo > 0 ? subNo : 0);
    if (r.numTo >= 1) return r.numFrom <= key && key <= r.numTo;
    // With no sub number, a single entry 120005 still matches main 12, because only the main part
    // is compared.
    if (subNo <= 0) return r.numFrom / 10000 == mainNo;
    return r.numFrom == key;
}

// Road ranges that hold only odd or only even building numbers.
bool passesParity(const __AddressListData &r, int mainNo) {
    if (mainNo <= 0 || r.numFrom <= 0) return true;
    const bool odd = mainNo % 2 != 0;
    // Kinds 1 and 4 hold odd numbers, 2 and 5 even numbers, so main 7 drops a kind-2 range.
    if (r.rangeKind == 1 || r.rangeKind == 4) return odd;
    if (r.rangeKind == 2 || r.rangeKind == 5) return !odd;
    return true;
}

// Points `out` at each of `records`; `records` must not change while `out` is used.
void pointAt(AddressListRecords &records, AddressListArray &out) {
    out.clear();
    // Reserving first keeps the pushes from reallocating out, but the pointers become stale once
    // records is refilled or resized.
    out.reserve(records.size());
    for (__AddressListData &r : records) out.push_back(&r);
}

CHaAddrTree &treeOfKind(int kind) {
    if (kind == kTreeRoad || kind == kTreeBuilding) return m_AddrTreeRD;
    if (kind == kTreeBox) return m_AddrTreePO;
    return m_AddrTreeLN;
}

}  // namespace

bool CAddressParser::cmdAddSrch(int type, const char16_t *word, const char16_t *province, const char16_t *district,
                                const char16_t *subArea, int mainNo, int subNo, int reserved) {
    // Types 0 and 5 pass this check but fall to the default and return false; 1 to 4 match the
    // result formatter's numbering.
    if (type < 0 || type > 5) return false;
    auto field = [](char16_t *dest, const char16_t *text) {
        // A null text becomes an empty field rather than a null pointer.
        kestrion::fieldCopy(dest, kCommandFieldUnits, text ? std::u16string_view(text) : std::u16string_view());
    };
    SearchCommand cmd;
    cmd.type = type;
    field(cmd.word, word);
    field(cmd.province, province);
    field(cmd.district, district);
    field(cmd.subArea, subArea);
    cmd.mainNo = mainNo;
    cmd.subNo = subNo;
    cmd.reserved = reserved;
    switch (type) {
    case 1: return procSrchANOGR(cmd);
    case 2: return procSrchANOLN(cmd);
    case 3: return procSrchANOPO(cmd);
    case 4: return procSrchANORN(cmd);
    default: return false;
    }
}

bool CAddressParser::procSrchANORN(const SearchCommand &cmd) {
    return CollectNumbered(cmd, m_AddrListRD, kTreeRoad, true);
}

bool CAddressParser::procSrchANOLN(const SearchCommand &cmd) {
    return CollectNumbered(cmd, m_AddrListLN, kTreeLot, false);
}

// Lot numbers and road names: from the flat list for the whole country, otherwise from the
// tree below the named areas ("전체" ends the area path). Road names keep the first 2,000
// records and drop ranges of the wrong parity.
bool CAddressParser::CollectNumbered(const SearchCommand &cmd, CHaAddrList &list, int treeKind, bool roadRules) {
    // When the list is not loaded, the previous resultList_ stays as it was.
    if (!list.isReady()) return false;
    AddressListArray work;
    if (isAll(cmd.province)) {
        list.srch(cmd.word, listRecords_, kListScanMax);
        pointAt(listRecords_, work);
    } else {
        const char16_t *district = cmd.district, *subArea = cmd.subArea;
        // Clearing the district also clears the sub-area, since the sub-area is only looked up
        // beneath a district.
        if (isAll(district))
            district = subArea = nullptr;
        else if (isAll(subArea))
            subArea = nullptr;
        // Building key -1 means no building filter; true empties work first.
        srchFromTree(treeKind, cmd.word, cmd.province, district, subArea, work, -1, true);
    }
    resultList_.clear();
    size_t n = work.size();
    // The cap applies before parity and number filtering, so records beyond it are never examined
    // even when earlier ones are filtered out.
    if (roadRules && n > static_cast<size_t>(kCollectedMax)) n = kCollectedMax;
    for (size_t i = 0; i < n; ++i) {
        const __AddressListData &r = *work[i];
        if (roadRules && !passesParity(r, cmd.mainNo)) continue;
        if (passesNumberFilter(r, cmd.mainNo, cmd.subNo)) resultList_.push_back(work[i]);
    }
    return true;
}

bool CAddressParser::procSrchANOPO(const SearchCommand &cmd) {
    if (!m_AddrListPO.isReady()) return false;
    std::u16string region;
    // region becomes "province district", just the province, or stays empty when the province is
    // "전체".
    if (!isAll(cmd.province)) {
        region = cmd.province;
        if (!isAll(cmd.district)) {
            region += u' ';
            region += cmd.district;
        }
    }
    AddressListArray work;
    m_AddrListPO.srch(region.c_str(), cmd.word, listRecords_, kBoxScanMax);
    pointAt(listRecords_, work);
    resultList_.clear();
    // The list search is capped at kBoxScanMax, and then at most kCollectedMax of those records
    // are filtered.
    const size_t n = work.size() < static_cast<size_t>(kCollectedMax) ? work.size() : kCollectedMax;
    for (size_t i = 0; i < n; ++i)
        if (passesNumberFilter(*work[i], cmd.mainNo, cmd.subNo)) resultList_.push_back(work[i]);
    return true;
}

// Buildings by name; buildings whose synonym (in the lot-number tree) is the word are added
// through their group's name, once per postcode and building key.
bool CAddressParser::procSrchANOGR(const SearchCommand &cmd) {
    if (!m_AddrListGR.isReady()) return false;
    if (isAll(cmd.province)) {
        // In list mode the records go straight into the results with no number filter, and the
        // formatter takes the building number from the text.
        listMode_ = true;
        m_AddrListGR.srch(cmd.word, listRecords_, kListScanMax);
        pointAt(listRecords_, resultList_);
        return true;
    }
    listMode_ = false;
    const char16_t *district = isAll(cmd.district) ? nullptr : cmd.district;
    // No sub-area is passed, so the search covers the whole district, or every district of the
    // province.
    srchFromTree(kTreeBuilding, cmd.word, cmd.province, district, nullptr, resultList_, -1, true);

    AddressNodeArray leaves;
    m_AddrTreeLN.treeFindGRNameBySyn(cmd.word, cmd.province, district ? district : u"", leaves);
    AddressListArray second;
    for (const __AddressNode *leaf : leaves) {
        const __AddressNode *group =
            leaf->parent() && leaf->parent()->parent() ? leaf->parent()->parent()->parent() : nullptr;
        if (!group) continue;
        // The group name with the leaf's building key yields only that building's records; false
        // keeps what earlier leaves added to second.
        srchFromTree(kTreeBuilding, group->nameView(), cmd.province, district, nullptr, second, leaf->buildingKey(),
                     false);
    }
    std::unordered_set<uint64_t> seen;
    auto keyOf = [](const __AddressListData *r) {
        // The postcode fills the upper bits and the building key the low 16, so records differing
        // in either get distinct keys.
        return (uint64_t{static_cast<uint32_t>(r->postCode)} << 16) | r->buildingKey;
    };
    // Seeding with the name matches keeps a synonym hit already found by name from being listed
    // twice; insert also drops repeats within second.
    for (const __AddressListData *r : resultList_) seen.insert(keyOf(r));
    for (__AddressListData *r : second)
        if (seen.insert(keyOf(r)).second) resultList_.push_back(r);
    return true;
}

int CAddressParser::srchFromTree(int kind, std::u16string_view word, const char16_t *province,
                                 const char16_t *district, const char16_t *subArea, AddressListArray &out,
                                 int buildingKey, bool emptyFirst) {
    // Callers that pass false append to out, as the synonym loop does; the return value counts
    // everything in out.
    if (emptyFirst) out.clear();
    const std::u16string_view provinceName = province ? province : u"";
    const __AddressNode *top = treeOfKind(kind).treeFind(provinceName);
    if (!top) return static_cast<int>(out.size());
    // With both a district and a sub-area, only the sub-area node is searched, starting at depth 1
    // with the sub-area already in lowerNames.
    if (!isEmpty(district) && !isEmpty(subArea)) {
        const __AddressNode *d = CHaAddrTree::treeFind(top, district);
        const __AddressNode *s = CHaAddrTree::treeFind(d, subArea);
        if (!s) return static_cast<int>(out.size());
        std::u16string prefix(provinceName);
        // A "미구분" district is left out of the text, as srchFromTreeSub does for names below it.
        if (std::u16string_view(district) != kUnclassified) {
            prefix += u' ';
            prefix += district;
        }
        srchFromTreeSub(kind, s, word, prefix, subArea, subArea, out, 1, buildingKey);
    } else if (isEmpty(district)) {
        // Without a district, each district of the province is searched at depth 0, so its name
        // enters the path but not lowerNames.
        for (const __AddressNode *c = top->firstChild(); c; c = c->nextSibling())
            srchFromTreeSub(kind, c, word, provinceName, c->nameView(), {}, out, 0, buildingKey);
    } else {
        const __AddressNode *d = CHaAddrTree::treeFind(top, district);
        if (d) srchFromTreeSub(kind, d, word, provinceName, district, {}, out, 0, buildingKey);
    }
    return static_cast<int>(out.size());
}

// `lower` collects the names from level 2 down (dong, ri, road); numbered entries are taken
// when it contains the word, building groups when their own name does.
void CAddressParser::srchFromTreeSub(int kind, const __AddressNode *node, std::u16string_view word,
                                     std::u16string_view prefix, std::u16string_view name,
                                     std::u16string_view lower, AddressListArray &out, int depth, int buildingKey) {
    if (!node) return;
    std::u16string path(prefix), lowerNames(lower);
    // Every call copies path and lowerNames, so sibling subtrees never see each other's names.
    if (name != kUnclassified) {
        path += u' ';
        path += name;
    }
    // depth comes from the child's level(), so names join lowerNames only from level 2 down.
    if (depth > 1) {
        lowerNames += u' ';
        lowerNames += name;
    }
    for (const __AddressNode *c = node->firstChild(); c; c = c->nextSibling()) {
        // A name node without children has nothing to collect and is skipped.
        if (c->kindFlags() == kNodeName) {
            if (c->firstChild())
                srchFromTreeSub(kind, c, word, path, c->nameView(), lowerNames, out, c->level(), buildingKey);
        } else if (kind == kTreeBuilding) {
            // A node carrying the group flag but also the numbered flag is treated as an entry of
            // a group, not as a group.
            const bool group = (c->kindFlags() & kNodeBuildingGroup) && !(c->kindFlags() & kNodeNumbered);
            // A failed record allocation ends only this level's loop; callers higher up keep
            // walking their siblings.
            if (group && contains(c->nameView(), word) && !AddBuildingRecords(c, path, out, buildingKey)) return;
        } else if (kind == kTreeLot && (c->kindFlags() & kNodeBuildingLeaf)) {
            continue;
        } else if (!lowerNames.empty() && contains(lowerNames, word)) {
            if (!AddEntryRecord(c, path, out)) return;
        }
    }
}

bool CAddressParser::AddBuildingRecords(const __AddressNode *group, std::u16string_view path, AddressListArray &out,
                                        int buildingKey) {
    std::u16string text(path);
    // The "|" lets the building formatter split the text back into the path and the group name.
    text += u'|';
    text += group->nameView();
    for (const __AddressNode *b = group->firstChild(); b; b = b->nextSibling()) {
        if (!(b->kindFlags() & kNodeBuildingLevel1)) continue;
        for (const __AddressNode *c = b->firstChild(); c; c = c->nextSibling()) {
            if (!(c->kindFlags() & kNodeBuildingLevel2)) continue;
            for (const __AddressNode *d = c->firstChild(); d; d = d->nextSibling()) {
                // Building key -1 takes every building in the group.
                if (buildingKey >= 0 && buildingKey != d->buildingKey()) continue;
                // Postcode and numbers come from the building node, while the kind flags and range
                // kind come from the group.
                __AddressListData *r = NewRecord(text, d, group);
                // Records already pushed stay in out when the pool runs dry.
                if (!r) return false;
                r->buildingKey = d->buildingKey();
                out.push_back(r);
            }
        }
    }
    return true;
}

// An administrative-dong entry is shown with its legal dong first: "… 역삼동 (역삼1동)".
bool CAddressParser::AddEntryRecord(const __AddressNode *entry, std::u16string_view path, AddressListArray &out) {
    std::u16string text(path);
    // With path "서울특별시 강남구 역삼1동" and a first child "역삼동", the text becomes "서울특별시 강남구 역삼동 (역삼1동)".
    if ((entry->kindFlags() & kNodeAdminDong) && entry->firstChild()) {
        CStringArrayW pieces;
        CHgUtil::splitFields(path, u" ", pieces);
        // A path of fewer than two pieces is used as it is.
        if (pieces.size() >= 2) {
            text.clear();
            for (size_t i = 0; i + 1 < pieces.size(); ++i) text += pieces[i] + u' ';
            text += entry->firstChild()->nameView();
            text += u" (" + pieces.back() + u')';
        }
    }
    __AddressListData *r = NewRecord(text, entry, entry);
    if (!r) return false;
    out.push_back(r);
    return true;
}

__AddressListData *CAddressParser::NewRecord(std::u16string_view text, const __AddressNode *entry,
                                             const __AddressNode *kind) {
    // The pool and the text pool are created on first use and then reused by every later search.
    if (!pool_) pool_ = std::make_unique<CHuMemSpool<__AddressListData>>();
    __AddressListData *r = pool_->get();
    if (!r) return nullptr;
    // Zeroed first, so buildingKey is 0 unless the caller sets it.
    std::memset(r, 0, sizeof *r);
    if (!texts_) texts_ = std::make_unique<kestrion::TextPool>();
    // The text is cut to the list format's maximum length before interning.
    r->text = texts_->intern(text.substr(0, kestrion::zipdb_format::kMaxListText));
    r->postCode = entry->postCode();
    r->numFrom = entry->numFrom();
    r->numTo = entry->numTo();
    r->dongRange = entry->dongRange();
    r->kindFlags = kind->kindFlags();
    r->rangeKind = kind->rangeKind();
    return r;
}
