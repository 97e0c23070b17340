/*
 * Parses the split fields of each source format into its record. Each parse function first checks
 * the field count against the layout, then reads columns through a FieldReader, which turns a
 * format column number into a field position and keeps only the first failure as the row's reason.
 * Reads after a failure still run and give 0 or the raw text, so a row is read in one pass and
 * reports its earliest bad column. Province names are normalised to today's full names, and lot
 * addresses become a list of levels with no repeated neighbours.
 */
#include "RowParsers.h"

#include "Provinces.h"
#include "Text.h"

namespace zipdb {

namespace {

// Upper bounds passed to FieldReader::number; a larger value fails the row rather than being
// clipped.
constexpr int kMaxMain = 99999;  // main numbers are at most five digits
constexpr int kMaxSub = 9999;    // the sub number is the last four digits of main*10000+sub

// Reads the named columns of one row; the first failure is kept and later reads give defaults.
class FieldReader {
public:
    FieldReader(const std::vector<std::u16string> &fields, const FormatLayout &layout)
        : fields_(fields), layout_(layout) {}

    bool ok() const { return reason_.empty(); }
    const std::string &reason() const { return reason_; }

    // The parse functions' enums are format column numbers, and layout_.column turns one into a
    // field position; fields_ is indexed without a bound check, so enoughFields must pass before
    // any read.
    const std::u16string &text(int col) const { return fields_[static_cast<size_t>(layout_.column[col])]; }

    // With emptyIsZero an empty text gives 0 without failing; otherwise empty or non-numeric text
    // fails and returns 0, as does a value above max, e.g. max 1 rejects "2".
    int number(int col, int max, bool emptyIsZero) {
        const std::u16string &t = text(col);
        if (t.empty() && emptyIsZero) return 0;
        auto v = parseNumber(t);
        if (!v) return fail(col, "숫자가 아닙니다");
        if (*v > max) return fail(col, "값이 너무 큽니다");
        return static_cast<int>(*v);
    }

    int postCode(int col) {
        // Length is checked before the number, so "1234" fails as not five digits, while "00123"
        // passes and gives 123.
        if (text(col).size() != 5) return fail(col, "우편번호가 다섯 자리가 아닙니다");
        return number(col, 99999, false);
    }

    // 0/1 flags; some downloads leave them empty for "no".
    bool flag(int col) { return number(col, 1, true) == 1; }

    std::u16string province(int col) {
        std::u16string p = normaliseProvince(text(col));
        // The empty name is still returned on failure, so the place carries an empty province; the
        // row's reason is what tells the caller.
        if (p.empty()) fail(col, "알 수 없는 시도입니다");
        return p;
    }

    std::u16string required(int col) {
        if (text(col).empty()) fail(col, "값이 비어 있습니다");
        return text(col);
    }

private:
    // Only the first failure is kept; the message names the column by its header name from
    // formatColumns and quotes the offending text. It returns 0 so number can return its result
    // directly.
    int fail(int col, const char *what) {
        if (reason_.empty())
            reason_ = toUtf8(formatColumns(layout_.format)[static_cast<size_t>(col)]) + ": " + what + " ('" +
                      toUtf8(text(col)) + "')";
        return 0;
    }

    const std::vector<std::u16string> &fields_;
    const FormatLayout &layout_;
    std::string reason_;
};

// Runs before any FieldReader is made, since every read indexes fields without a bound check.
bool enoughFields(const std::vector<std::u16string> &fields, const FormatLayout &layout, std::string &reason) {
    if (static_cast<int>(fields.size()) >= layout.minFields) return true;
    reason = "열이 부족합니다 (" + std::to_string(fields.size()) + "개, " + std::to_string(layout.minFields) +
             "개 필요)";
    return false;
}

// A negative eupMyeonCol means the format has no eup/myeon column; the field stays empty for the
// caller to fill.
Place readPlace(FieldReader &r, int provinceCol, int districtCol, int eupMyeonCol) {
    Place place;
    place.province = r.province(provinceCol);
    place.district = splitWords(r.text(districtCol));
    if (eupMyeonCol >= 0) place.eupMyeon = r.text(eupMyeonCol);
    return place;
}

// Lot-address levels below the district: the eup/myeon, the words of the legal dong name not
// already named, then the ri. Downloads differ in whether 법정동명 repeats the eup/myeon.
std::vector<std::u16string> lotLevels(const std::u16string &eupMyeon, const std::u16string &legalDong,
                                      const std::u16string &ri) {
    std::vector<std::u16string> levels;
    // Skips empty names and a name equal to the one just pushed: eup/myeon 신북읍, legal dong 신북읍 and
    // ri 용산리 give [신북읍, 용산리]. Only adjacent repeats are dropped.
    auto push = [&](const std::u16string &name) {
        if (!name.empty() && (levels.empty() || levels.back() != name)) levels.push_back(name);
    };
    push(eupMyeon);
    for (const std::u16string &w : splitWords(legalDong)) push(w);
    push(ri);
    return levels;
}

// The road-address set names the eup/myeon in 법정읍면동명 ("신북읍") and the village in 법정리명,
// where the postal rows have a column of their own for the eup/myeon.
std::u16string eupMyeonOf(const std::u16string &legalName) {
    // Only a name ending in 읍 or 면 counts as an eup/myeon; any other legal dong name gives empty,
    // so the row gets no eup/myeon level.
    return legalName.ends_with(u"읍") || legalName.ends_with(u"면") ? legalName : std::u16string();
}

// 이동사유코드 63 marks an address that was abolished: a change file may still list it.
bool abolished(FieldReader &r, int col, std::string &reason) {
    // Checked before any other column, so an abolished row is dropped with this reason alone and
    // no column errors.
    if (r.text(col) != u"63") return false;
    reason = "폐지된 주소입니다 (이동사유코드 63)";
    return true;
}

// Fails the row on an empty management number; joinRoadAddressSet takes rows with an empty
// managementNo for postal rows.
std::string managementNumber(FieldReader &r, int col) { return toUtf8(r.required(col)); }

// "135080" or "135-080"; 0 for an empty or malformed code (the column is informative only).
int oldPostCode(const std::u16string &text) {
    // Hyphens are dropped anywhere in the text, so "135-080" becomes 135080; a value over six
    // digits also gives 0.
    std::u16string digits;
    for (char16_t c : text)
        if (c != u'-') digits += c;
    auto code = parseNumber(digits);
    return code && *code <= 999999 ? static_cast<int>(*code) : 0;
}

// 효력발생일 "YYYYMMDD" as a number; 0 for an empty or malformed one (it only dates the data).
int effectiveDate(const std::u16string &text) {
    // Only the length is checked here; sourcesDataDate puts the number through dateOfDigits, which
    // rejects dates that are not real.
    auto date = text.size() == 8 ? parseNumber(text) : std::nullopt;
    return date ? static_cast<int>(*date) : 0;
}

}  // namespace

// Two former names map to their renamed provinces; any other name passes only as one of the full
// names in kProvinces, so a short name such as 서울 gives empty.
std::u16string normaliseProvince(const std::u16string &name) {
    if (name == u"강원도") return u"강원특별자치도";
    if (name == u"전라북도") return u"전북특별자치도";
    for (const auto &province : kProvinces)
        if (province.first == name) return name;
    return {};
}

bool parseRoadAddressRow(const std::vector<std::u16string> &fields, const FormatLayout &layout,
                         RoadAddressRow &row, std::string &reason) {
    // Column numbers of the postal road-address header. The management number in column 13 is not
    // read, so the row's managementNo is not set here.
    enum { Post = 0, Sido = 1, Sigungu = 3, EupMyeon = 5, Road = 8, Under = 10, BMain = 11, BSub = 12,
           Bulk = 14, BName = 15, LCode = 16, LDong = 17, Ri = 18, ADong = 19, Mount = 20, LMain = 21, LSub = 23,
           Old = 24 };
    if (!enoughFields(fields, layout, reason)) return false;
    FieldReader r(fields, layout);
    row.postCode = r.postCode(Post);
    row.place = readPlace(r, Sido, Sigungu, EupMyeon);
    row.road = r.required(Road);
    row.underground = r.flag(Under);
    row.buildingMain = r.number(BMain, kMaxMain, false);
    row.buildingSub = r.number(BSub, kMaxSub, true);
    row.bulkName = r.text(Bulk);
    row.buildingName = r.text(BName);
    // A missing or malformed legal dong code becomes 0 rather than failing the row.
    auto code = parseNumber(r.text(LCode));
    row.legalCode = code ? *code : 0;
    row.legalDong = lotLevels(row.place.eupMyeon, r.text(LDong), r.text(Ri));
    row.adminDong = r.text(ADong);
    row.mountain = r.flag(Mount);
    row.lotMain = r.number(LMain, kMaxMain, false);
    row.lotSub = r.number(LSub, kMaxSub, true);
    row.oldPostCode = oldPostCode(r.text(Old));
    row.english = {r.text(2), r.text(4), r.text(6), r.text(9)};  // 시도/시군구/읍면/도로명영문
    // The empty-levels check runs only when every column read fine, so a column failure keeps
    // priority as the reason.
    if (r.ok() && row.legalDong.empty()) reason = "법정동명이 비어 있습니다";
    else reason = r.reason();
    return reason.empty();
}

bool parseRoadRangeRow(const std::vector<std::u16string> &fields, const FormatLayout &layout, RoadRangeRow &row,
                       std::string &reason) {
    // Column numbers of the road-range header; the English columns 2, 4, 6 and 8 are read by
    // number below.
    enum { Zone = 0, Sido = 1, Sigungu = 3, EupMyeon = 5, Road = 7, Under = 9, FMain = 10, FSub = 11, TMain = 12,
           TSub = 13, Kind = 14 };
    if (!enoughFields(fields, layout, reason)) return false;
    FieldReader r(fields, layout);
    row.postCode = r.postCode(Zone);
    row.place = readPlace(r, Sido, Sigungu, EupMyeon);
    row.road = r.required(Road);
    row.underground = r.flag(Under);
    row.fromMain = r.number(FMain, kMaxMain, false);
    row.fromSub = r.number(FSub, kMaxSub, true);
    // The end numbers may be empty and then read as 0; the start main number must be present.
    row.toMain = r.number(TMain, kMaxMain, true);
    row.toSub = r.number(TSub, kMaxSub, true);
    // The range kind must be present and lie between 0 and 3.
    row.rangeKind = r.number(Kind, 3, false);
    row.english = {r.text(2), r.text(4), r.text(6), r.text(8)};  // 시도/시군구/읍면/도로명영문
    reason = r.reason();
    return r.ok();
}

bool parseLotRangeRow(const std::vector<std::u16string> &fields, const FormatLayout &layout, LotRangeRow &row,
                      std::string &reason) {
    // Column numbers of the lot-range header, which has one 읍면동 column instead of a separate
    // eup/myeon.
    enum { Zone = 0, Sido = 1, Sigungu = 3, Dong = 5, Ri = 7, Mount = 8, ADong = 9, FMain = 10, FSub = 11,
           TMain = 12, TSub = 13 };
    if (!enoughFields(fields, layout, reason)) return false;
    FieldReader r(fields, layout);
    row.postCode = r.postCode(Zone);
    row.place = readPlace(r, Sido, Sigungu, -1);
    // No eup/myeon is passed, so the required dong leads the levels and place.eupMyeon stays
    // empty.
    row.legalDong = lotLevels(u"", r.required(Dong), r.text(Ri));
    row.english = {r.text(2), r.text(4), r.text(6), u""};  // 시도/시군구/읍면동영문
    row.mountain = r.flag(Mount);
    row.adminDong = r.text(ADong);
    row.fromMain = r.number(FMain, kMaxMain, false);
    row.fromSub = r.number(FSub, kMaxSub, true);
    row.toMain = r.number(TMain, kMaxMain, true);
    row.toSub = r.number(TSub, kMaxSub, true);
    reason = r.reason();
    return r.ok();
}

bool parsePoBoxRow(const std::vector<std::u16string> &fields, const FormatLayout &layout, PoBoxRow &row,
                   std::string &reason) {
    // Column numbers of the box-office format, which has no English columns.
    enum { Post = 0, Sido = 1, Sigungu = 2, EupMyeon = 3, Office = 4, FMain = 5, FSub = 6, TMain = 7, TSub = 8,
           Old = 9 };
    if (!enoughFields(fields, layout, reason)) return false;
    FieldReader r(fields, layout);
    row.postCode = r.postCode(Post);
    row.place = readPlace(r, Sido, Sigungu, EupMyeon);
    // required fails an empty office name; the suffix is then added only when missing, e.g. 중앙우체국
    // becomes 중앙우체국사서함.
    row.office = r.required(Office);
    // The resolver recognises a box office by the word 사서함 in the address.
    if (!row.office.ends_with(u"사서함")) row.office += u"사서함";
    row.fromMain = r.number(FMain, kMaxMain, false);
    row.fromSub = r.number(FSub, kMaxSub, true);
    row.toMain = r.number(TMain, kMaxMain, true);
    row.toSub = r.number(TSub, kMaxSub, true);
    row.oldPostCode = oldPostCode(r.text(Old));
    reason = r.reason();
    return r.ok();
}

}  // namespace zipdb

namespace zipdb {

bool parseRoadAddressSetRow(const std::vector<std::u16string> &fields, const FormatLayout &layout,
                            RoadAddressRow &row, std::string &reason) {
    // Column numbers of the set's building file; it has no eup/myeon column, so the eup/myeon and
    // the levels both come from the legal dong name and the ri.
    enum { MgmtNo = 0, LCode = 1, Sido = 2, Sigungu = 3, LDong = 4, Ri = 5, Mount = 6, LMain = 7, LSub = 8,
           Road = 10, Under = 11, BMain = 12, BSub = 13, ADong = 15, Post = 16, Effective = 18, Move = 20,
           BName = 22 };
    if (!enoughFields(fields, layout, reason)) return false;
    FieldReader r(fields, layout);
    // Abolition is checked first, so an abolished row returns with that reason and none of its
    // other columns are read.
    if (abolished(r, Move, reason)) return false;
    row.managementNo = managementNumber(r, MgmtNo);
    row.postCode = r.postCode(Post);
    row.place = readPlace(r, Sido, Sigungu, -1);
    const std::u16string &legalName = r.required(LDong);
    // A legal dong name such as 신북읍 becomes the eup/myeon, and lotLevels then drops the repeated
    // word; a plain dong leaves the eup/myeon empty.
    row.place.eupMyeon = eupMyeonOf(legalName);
    row.road = r.required(Road);
    // Elevated (2) counts as not underground; 3 or more fails the row.
    row.underground = r.number(Under, 2, true) == 1;  // 0 ground, 1 underground, 2 elevated
    row.buildingMain = r.number(BMain, kMaxMain, false);
    row.buildingSub = r.number(BSub, kMaxSub, true);
    row.buildingName = r.text(BName);
    auto code = parseNumber(r.text(LCode));
    row.legalCode = code ? *code : 0;
    row.legalDong = lotLevels(row.place.eupMyeon, legalName, r.text(Ri));
    row.adminDong = r.text(ADong);
    row.mountain = r.flag(Mount);
    row.lotMain = r.number(LMain, kMaxMain, false);
    row.lotSub = r.number(LSub, kMaxSub, true);
    // A malformed date gives 0 and never fails the row; sourcesDataDate skips zero dates.
    row.effectiveDate = effectiveDate(r.text(Effective));
    reason = r.reason();
    return r.ok();
}

bool parseFurtherLotRow(const std::vector<std::u16string> &fields, const FormatLayout &layout, FurtherLotRow &row,
                        std::string &reason) {
    // Column numbers of the set's further-lot file; only the columns the lot needs are read.
    enum { MgmtNo = 0, LCode = 1, Sido = 2, LDong = 4, Ri = 5, Mount = 6, LMain = 7, LSub = 8, Move = 13 };
    if (!enoughFields(fields, layout, reason)) return false;
    FieldReader r(fields, layout);
    if (abolished(r, Move, reason)) return false;
    row.managementNo = managementNumber(r, MgmtNo);
    r.province(Sido);  // checked like every other row; the lot takes its building's place
    auto code = parseNumber(r.text(LCode));
    row.legalCode = code ? *code : 0;
    const std::u16string &legalName = r.required(LDong);
    // The eup/myeon is derived here only so lotLevels drops the repeated word; the lot keeps no
    // place of its own, because joinRoadAddressSet copies its building's row.
    row.legalDong = lotLevels(eupMyeonOf(legalName), legalName, r.text(Ri));
    row.mountain = r.flag(Mount);
    row.lotMain = r.number(LMain, kMaxMain, false);
    row.lotSub = r.number(LSub, kMaxSub, true);
    reason = r.reason();
    return r.ok();
}

}  // namespace zipdb
