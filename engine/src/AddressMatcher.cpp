// The number part of an address: lot and building numbers against the numbered entries of the
// matched place, and building names (official or synonym) against its building groups.
#include <cstdint>

#include "AddressParser.h"

namespace {

bool hasBuildingName(std::u16string_view word) {
    char code[CAddressParser::kCodeBytes];
    CAddressParser::GetCodeStr(code, word);
    return std::string_view(code).find('C') != std::string_view::npos;
}

// The three passes of the number lookup; see GetNewPostCodeWithRange. Since
// n == n / 10000 * 10000 + n % 10000, numFrom must equal main * 10000 + sub for the quotient
// and remainder to match: that cheap test rejects almost every entry before the divisions.
bool singleMatches(const __AddressNode *e, int main, int sub) {
    return e->numTo() == 0 && e->numFrom() == int64_t{main} * 10000 + sub && e->numFrom() / 10000 == main &&
           e->numFrom() % 10000 == sub;
}

bool rangeMatches(const __AddressNode *e, int main, int sub) {
    if (e->numTo() == 0) return singleMatches(e, main, sub);
    const int firstMain = e->numFrom() / 10000, firstSub = e->numFrom() % 10000;
    const int lastMain = e->numTo() / 10000, lastSub = e->numTo() % 10000;
    if (main < firstMain || main > lastMain || !CAddressParser::CheckRange(e, main)) return false;
    if (sub == 0) return true;
    if (firstMain == main && main == lastMain) return firstSub <= sub && sub <= lastSub;
    const int64_t number = int64_t{main} * 10000 + sub;
    return e->numFrom() <= number && number <= e->numTo();
}

bool mainOnlyMatches(const __AddressNode *e, int main) {
    return e->numTo() == 0 && e->numFrom() == int64_t{main} * 10000 && e->numFrom() / 10000 == main &&
           e->numFrom() % 10000 == 0;
}

// Calls fn(level1, leaf) for every building leaf of group g until fn returns true.
template <typename Fn>
bool forEachLeaf(const __AddressNode *g, Fn fn) {
    for (const __AddressNode *b = g->firstChild(); b; b = b->nextSibling())
        for (const __AddressNode *c = b->firstChild(); c; c = c->nextSibling())
            if (c->firstChild() && fn(b, c->firstChild())) return true;
    return false;
}

}  // namespace

int CAddressParser::GetNewPostCode(__AddressNode *matched, __AddressNode *parent, int addressType, int *postCode) {
    int f = FirstUnmatched();
    if (f < 0) return kParseFound;
    if (addressType == kAddressLot) {
        bool mountain = false;
        for (; f < tokenCount_ && token(f) == u"산"; ++f) mountain = true;
        if (f >= tokenCount_) return kParseFound;
        if (token(f).find(u'산') != std::u16string_view::npos) {
            mountain = true;
            EraseFront(f, 1);
        }
        return LotNumber(matched, parent, f, mountain, postCode);
    }
    bool underground = false;
    for (; f < tokenCount_ && token(f) == u"지하"; ++f) underground = true;
    if (f >= tokenCount_) return kParseFound;
    if (token(f).find(u"지하") != std::u16string_view::npos) {
        underground = true;
        EraseFront(f, 2);
    }
    return RoadNumber(matched, f, underground, postCode);
}

// Word f is the lot number. When it is not listed, the words after it may name a building of
// the place, and a dong with a number (역삼1동) is retried without it.
int CAddressParser::LotNumber(__AddressNode *matched, __AddressNode *parent, int f, bool mountain, int *postCode) {
    char code[kCodeBytes];
    GetCodeStr(code, token(f));
    int main = 0, sub = 0, result = kParseBadNumber;
    if (codeIsOneOf(code, {"N", "SN", "SNH", "N-N", "SN-N", "NBJ", "NB", "SNBJ", "SNB", "N-NBJ", "N-NB", "N-NH", "SN-NBJ",
                     "SN-NB", "SN-NH"})) {
        GetMainSubNumber(token(f), code, &main, &sub);
        result = GetNewPostCodeWithRange(matched, postCode, false, main, sub, mountain);
    }
    if (result != kParseFound && result != kParseBadNumber) {
        if (f + 1 < tokenCount_ && hasBuildingName(token(f + 1))) {
            result = SearchFromGDP(matched, f + 1, postCode, result);
            if (result == kParseFound) return result;
        }
        if (DongNumberDigits(token(f - 1), false) > 0) {
            StripDongNumber(f - 1);
            if (__AddressNode *plain = CHaAddrTree::treeFind(parent, token(f - 1))) {
                matched = plain;
                result = GetNewPostCodeWithRange(plain, postCode, false, main, sub, false);
            }
        }
    }
    if (result == kParseFound) return result;
    // A bad number may itself be a building name; a number that is not listed may be
    // followed by one.
    const int i = result == kParseBadNumber ? f : f + 1;
    if (i >= tokenCount_ || !matched) return result;
    return SearchFromGDP(matched, i, postCode, result);
}

int CAddressParser::RoadNumber(__AddressNode *matched, int f, bool underground, int *postCode) {
    char code[kCodeBytes];
    GetCodeStr(code, token(f));
    std::string_view c(code);
    int main = 0, sub = 0;
    if (codeIsOneOf(c, {"N", "NH", "NBJ", "NB"})) {
        GetMainSubNumber(token(f), c, &main, &sub);
        return GetNewPostCodeWithRange(matched, postCode, underground, main, 0, false);
    }
    if (codeIsOneOf(c, {"N-N", "N-NBJ", "N-NB", "N-NH"})) {
        GetMainSubNumber(token(f), c, &main, &sub);
        return GetNewPostCodeWithRange(matched, postCode, underground, main, sub, false);
    }
    if (c == "ND") return kParseNoBuilding;
    if (c.find('C') != std::string_view::npos) return SearchFromGDP(matched, f, postCode, kParseNoBuilding);
    return kParseFound;  // no postcode: the boundary reports it
}

// Three passes over the place's entries: exact numbers, then ranges, then the main number
// alone. The mountain bit is ignored in the last pass. A scan ends at the first entry without
// a postcode after a compared one: building groups and names follow the numbered entries.
// The passes are made in one walk: an exact number answers at once (nothing can come before
// it), the first range and the first main number are kept for when no exact number follows.
int CAddressParser::GetNewPostCodeWithRange(const __AddressNode *place, int *postCode, bool underground, int main,
                                            int sub, bool mountain) const {
    if (!place || !place->firstChild()) return kParseNumberNotFound;
    const __AddressNode *rangeHit = nullptr, *mainHit = nullptr;
    bool exactOpen = true, mainOpen = true;  // the scans of passes 1 and 2, and of pass 3
    for (const __AddressNode *e = place->firstChild(); e && (exactOpen || mainOpen); e = e->nextSibling()) {
        // Siblings loaded from a file lie one after another in the node pool; a hint a few
        // nodes ahead hides most of the memory latency of long entry lists.
        __builtin_prefetch(reinterpret_cast<const void *>(reinterpret_cast<uintptr_t>(e) + 6 * sizeof *e));
        if (((e->kindFlags() & kNodeUnderground) != 0) != underground) continue;
        const bool last = !e->nextSibling() || e->nextSibling()->postCode() == 0;
        if (exactOpen && ((e->kindFlags() & kNodeMountain) != 0) == mountain) {
            if (singleMatches(e, main, sub)) {
                *postCode = e->postCode();
                return kParseFound;
            }
            if (!rangeHit && rangeMatches(e, main, sub)) rangeHit = e;
            exactOpen = !last;
        }
        if (mainOpen) {
            if (!mainHit && mainOnlyMatches(e, main)) mainHit = e;
            mainOpen = !last;
        }
    }
    const __AddressNode *hit = rangeHit ? rangeHit : mainHit;
    if (!hit) return kParseNumberNotFound;
    *postCode = hit->postCode();
    return kParseFound;
}

int CAddressParser::GetNewPostCodeWithDong(const __AddressNode *leaf, int *postCode, int dong) const {
    if (!leaf) return kParseBadNumber;
    const int first = leaf->dongRange() / 10000, last = leaf->dongRange() % 10000;
    if (dong < first || dong > last) return kParseDongOutOfRange;
    *postCode = leaf->postCode();
    return kParseFound;
}

bool CAddressParser::NextWordIsDong(int k, int *dong) const { return k + 1 < tokenCount_ && IsDong(token(k + 1), dong); }

// Word k as a building name among the place's building groups: official names first, then
// the synonyms of the buildings.
int CAddressParser::SearchFromGDP(const __AddressNode *place, int k, int *postCode, int result) const {
    if (!place || k < 0 || k >= tokenCount_) return result;
    const __AddressNode *group = place->firstChild();
    while (group && !(group->kindFlags() & kNodeBuildingGroup)) group = group->nextSibling();
    if (!group) return result;
    const std::u16string_view word = token(k);
    for (const __AddressNode *g = group; g; g = g->nextSibling()) {
        if (!CAddressParser::NameIs(g, word)) continue;
        const bool found = forEachLeaf(g, [&](const __AddressNode *, const __AddressNode *leaf) {
            if (leaf->dongRange() == 0) {
                *postCode = leaf->postCode();
                result = kParseFound;
                return true;
            }
            int dong = 0;
            if (!NextWordIsDong(k, &dong)) return false;
            result = GetNewPostCodeWithDong(leaf, postCode, dong);
            return result == kParseFound;
        });
        if (found) return kParseFound;
    }
    return SearchSynonyms(group, k, postCode, result);
}

namespace {

// A synonym may carry the dong range it stands for, as in "래미안(101~115동)".
struct SynonymParts {
    std::u16string_view base;
    int first = -1;
    int last = -1;
    bool hasRange = false;
};

SynonymParts splitSynonym(std::u16string_view syn) {
    SynonymParts parts{syn};
    const size_t open = syn.find(u'(');
    const size_t close = open == std::u16string_view::npos ? open : syn.find(u')', open + 1);
    if (close != std::u16string_view::npos) {
        parts.base = syn.substr(0, open);
        parts.hasRange = CAddressParser::IsDongRange(syn.substr(open + 1, close - open - 1), &parts.first, &parts.last);
    }
    return parts;
}

}  // namespace

// A synonym equal to the word names the building (or, with several dong ranges under one
// number, the dong word picks one); a ranged synonym's base name matches with a dong word
// inside its range.
int CAddressParser::SearchSynonyms(const __AddressNode *group, int k, int *postCode, int result) const {
    const std::u16string_view word = token(k);
    auto tryLeaf = [&](const __AddressNode *b, const __AddressNode *leaf) {
        if (!leaf->synonyms()) return false;
        for (const std::u16string &syn : *leaf->synonyms()) {
            int dong = 0;
            if (leaf->dongRange() == 0 || (syn == word && CHaAddrTree::treeGetChildCount(b) == 1)) {
                if (syn != word) continue;
                *postCode = leaf->postCode();
                result = kParseFound;
                return true;
            }
            if (syn == word) {
                if (!NextWordIsDong(k, &dong)) continue;
            } else {
                const SynonymParts parts = splitSynonym(syn);
                if (!parts.hasRange || parts.base != word || !NextWordIsDong(k, &dong) || dong < parts.first ||
                    dong > parts.last)
                    continue;
            }
            result = GetNewPostCodeWithDong(leaf, postCode, dong);
            if (result == kParseFound) return true;
        }
        return false;
    };
    for (const __AddressNode *g = group; g; g = g->nextSibling())
        if (forEachLeaf(g, tryLeaf)) return kParseFound;
    return result;
}
