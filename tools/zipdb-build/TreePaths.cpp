/*
 * Builds the name lists under which the trees file their nodes, province first, and turns paths
 * and encoded numbers into display text; roadPath extends boxPath, which extends placePath, so the
 * three share their first levels.
 */
#include "TreePaths.h"

#include "Text.h"

namespace zipdb {

CStringArrayW placePath(const Place &place) {
    CStringArrayW names{place.province.str()};
    // A missing district becomes the 미구분 level, which displayPath later hides.
    if (place.district.empty())
        names.emplace_back(kUnclassified);
    else
        names.insert(names.end(), place.district.begin(), place.district.end());
    return names;
}

CStringArrayW roadPath(const Place &place, const std::u16string &road) {
    // The 읍면 level comes in only when the row has one.
    CStringArrayW names = boxPath(place);
    names.push_back(road);
    return names;
}

CStringArrayW officePath(const Place &place) {
    CStringArrayW names{place.province.str()};
    names.insert(names.end(), place.district.begin(), place.district.end());
    return names;
}

CStringArrayW lotPath(const Place &place, const std::vector<std::u16string> &legalDong) {
    CStringArrayW names = placePath(place);
    names.insert(names.end(), legalDong.begin(), legalDong.end());
    return names;
}

CStringArrayW boxPath(const Place &place) {
    CStringArrayW names = placePath(place);
    if (!place.eupMyeon.empty()) names.push_back(place.eupMyeon.str());
    return names;
}

std::u16string displayPath(const CStringArrayW &names) {
    std::u16string out;
    for (const std::u16string &n : names) {
        if (n == kUnclassified) continue;
        if (!out.empty()) out += u' ';
        out += n;
    }
    return out;
}

std::u16string numberText(int encoded) {
    std::string s = std::to_string(encoded / 10000);
    // 120003 gives "12-3", 120000 only "12".
    if (encoded % 10000 > 0) s += "-" + std::to_string(encoded % 10000);
    return fromUtf8(s);
}

}  // namespace zipdb
