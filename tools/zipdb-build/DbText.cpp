/*
 * Turns source values into the column texts of the address database: zero-padded postcodes,
 * building and lot numbers and their ranges, district names, blank-free upper-case search words,
 * and the split of a legal dong into its eup/myeon/dong and its villages. EnglishNames indexes
 * English names once from the road-address, road-range and lot-range rows. Later lookups by
 * province, district, town or road return an empty string where no row gave one.
 */
#include "DbText.h"

#include <cstdio>

#include "Text.h"

namespace zipdb {

namespace {

// Keys of EnglishNames: level letter, then the Korean names joined by a separator no name holds.
std::u16string key(char16_t level, const Place &place, const std::u16string &name = {}) {
    // For example, a district key is 'D', the province, 0x1F, then the district words joined. A
    // province key passes an empty district, so only the separator follows the province.
    std::u16string k(1, level);
    k += place.province.str() + u'\x1f' + districtName(place);
    if (!name.empty()) k += u'\x1f' + name;
    return k;
}

}  // namespace

std::string postCodeText(int postCode) {
    char buf[16];
    // Pads to five digits, so 1234 becomes "01234".
    std::snprintf(buf, sizeof buf, "%05d", postCode);
    return buf;
}

std::string numberText(int main, int sub) {
    // (12, 3) gives "12-3" and (12, 0) gives "12".
    return sub == 0 ? std::to_string(main) : std::to_string(main) + "-" + std::to_string(sub);
}

std::string rangeText(int fromMain, int fromSub, int toMain, int toSub) {
    // (1, 0, 1, 0) gives "1"; (1, 0, 9, 2) gives "1~9-2".
    if (fromMain == toMain && fromSub == toSub) return numberText(fromMain, fromSub);
    return numberText(fromMain, fromSub) + "~" + numberText(toMain, toSub);
}

std::u16string districtName(const Place &place) {
    return joinWords(place.district);
}

std::u16string searchWordOf(std::u16string_view name) {
    std::u16string word = withoutBlanks(name);
    // Only ASCII a-z is raised; Hangul and digits stay as they are.
    for (char16_t &c : word)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return word;
}

std::u16string withoutBlanks(std::u16string_view text) {
    std::u16string out;
    // Only U+0020 is removed; tabs and other spaces stay.
    for (char16_t c : text)
        if (c != u' ') out += c;
    return out;
}

std::u16string emdOf(const std::vector<std::u16string> &legalDong) {
    // The first word is the eup/myeon/dong; an empty legal dong gives an empty name.
    return legalDong.empty() ? std::u16string() : legalDong.front();
}

std::u16string riOf(const std::vector<std::u16string> &legalDong) {
    // Every word after the first is joined as the village part; a one-word dong has none.
    return legalDong.size() < 2 ? std::u16string()
                                : joinWords(std::vector<std::u16string>(legalDong.begin() + 1, legalDong.end()));
}

OptText textOrNull(std::u16string_view text) {
    return orNull(toUtf8(text));
}

EnglishNames::EnglishNames(const SourceSet &s) {
    // Road-address rows go first, then road ranges, then lot ranges, so an earlier source wins for
    // the same key. Lot ranges give a town only, named by the dong's first word.
    for (const RoadAddressRow &r : s.roadAddresses) add(r.place, r.place.eupMyeon, r.road, r.english);
    for (const RoadRangeRow &r : s.roadRanges) add(r.place, r.place.eupMyeon, r.road, r.english);
    for (const LotRangeRow &r : s.lotRanges) add(r.place, emdOf(r.legalDong), {}, r.english);
}

void EnglishNames::add(const Place &place, const std::u16string &town, const std::u16string &road,
                       const PlaceEnglish &e) {
    // emplace keeps the first name given for a place.
    if (!e.province.empty()) names_.emplace(key(u'P', Place{place.province, {}, {}}), e.province.str());
    if (!e.district.empty()) names_.emplace(key(u'D', place), e.district.str());
    // A town or road name is stored only when both its English and its Korean name are present.
    if (!e.town.empty() && !town.empty()) names_.emplace(key(u'T', place, town), e.town.str());
    if (!e.road.empty() && !road.empty()) names_.emplace(key(u'R', place, road), e.road.str());
}

std::u16string EnglishNames::find(const std::u16string &k) const {
    auto it = names_.find(k);
    // An unknown key yields an empty string rather than failing.
    return it == names_.end() ? std::u16string() : it->second;
}

std::u16string EnglishNames::province(const Place &place) const {
    Place p{place.province, {}, {}};
    return find(key(u'P', p));
}
std::u16string EnglishNames::district(const Place &place) const {
    return find(key(u'D', place));
}
std::u16string EnglishNames::town(const Place &place, const std::u16string &town) const {
    return find(key(u'T', place, town));
}
std::u16string EnglishNames::road(const Place &place, const std::u16string &road) const {
    return find(key(u'R', place, road));
}

}  // namespace zipdb
