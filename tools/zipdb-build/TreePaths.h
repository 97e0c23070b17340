// Tree paths of the source rows and the small naming rules shared by the tree and list builders.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "GlobalLib.h"
#include "SourceRecords.h"
#include "ZipDbFormat.h"

namespace zipdb {

inline constexpr size_t kMaxNodeName = kestrion::zipdb_format::kMaxName;
inline constexpr size_t kMaxListText = kestrion::zipdb_format::kMaxListText;
inline constexpr std::u16string_view kUnclassified = u"미구분";

// main*10000+sub, the engine's number encoding.
inline int encodeNumber(int main, int sub) { return main * 10000 + sub; }

// Province, then the district words or 미구분 when the source has none.
CStringArrayW placePath(const Place &place);
CStringArrayW roadPath(const Place &place, const std::u16string &road);
CStringArrayW lotPath(const Place &place, const std::vector<std::u16string> &legalDong);
CStringArrayW boxPath(const Place &place);
// Where a post-office-box office hangs: province and district words only. The box look-up
// walks the address's words until it reaches a node whose children are offices, so the office
// must sit right below the district (no 읍면 level, no 미구분) for both "시군구 OO우체국사서함"
// and "시군구 읍면 OO우체국사서함" to resolve.
CStringArrayW officePath(const Place &place);

// The path as a search shows it: names joined by spaces, without 미구분.
std::u16string displayPath(const CStringArrayW &names);
// "12" or "12-3" for an encoded number.
std::u16string numberText(int encoded);

}  // namespace zipdb
