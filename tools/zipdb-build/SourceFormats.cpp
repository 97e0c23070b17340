/*
 * Works out a source file's format from its first line and where each needed column sits in a row.
 * recogniseFormat picks the delimiter and decides whether the first line is a header (its first
 * field is not all digits). A header is matched by column names; a headerless line is matched by
 * its field count. A headerless file or any box file gets column i at position i. A headered file
 * gets each name of formatColumns looked up in the header. The constant name lists set the column
 * order of headerless files, and they are also the names a header must contain.
 */
#include "SourceFormats.h"

#include <algorithm>

#include "Text.h"

namespace zipdb {

namespace {

// Each list's length is the field count formatFromCount expects for its format (26, 15, 14, 10,
// 24, 14). Its order defines what layout.column[i] means, so reordering or inserting names changes
// which field each column index reads.
const std::vector<std::u16string> kRoadAddressDb = {
    u"우편번호", u"시도", u"시도영문", u"시군구", u"시군구영문", u"읍면", u"읍면영문", u"도로명코드", u"도로명",
    u"도로명영문", u"지하여부", u"건물번호본번", u"건물번호부번", u"건물관리번호", u"다량배달처명", u"시군구용건물명",
    u"법정동코드", u"법정동명", u"리명", u"행정동명", u"산여부", u"지번본번", u"읍면동일련번호", u"지번부번",
    u"구우편번호", u"우편번호일련번호"};
const std::vector<std::u16string> kRoadRange = {
    u"구역번호", u"시도", u"시도영문", u"시군구", u"시군구영문", u"읍면", u"읍면영문", u"도로명", u"도로명영문",
    u"지하여부", u"시작건물번호(주)", u"시작건물번호(부)", u"끝건물번호(주)", u"끝건물번호(부)", u"범위종류"};
const std::vector<std::u16string> kLotRange = {
    u"구역번호", u"시도", u"시도영문", u"시군구", u"시군구영문", u"읍면동", u"읍면동영문", u"리명", u"산여부",
    u"행정동", u"시작주번지", u"시작부번지", u"끝주번지", u"끝부번지"};
// The box file's header names vary between downloads: its columns are taken by position.
const std::vector<std::u16string> kPoBox = {
    u"우편번호", u"시도", u"시군구", u"읍면", u"사서함명", u"시작번호(주)", u"시작번호(부)", u"끝번호(주)",
    u"끝번호(부)", u"구우편번호"};
// The road-address service's set has no header and no English names.
const std::vector<std::u16string> kRoadAddressSet = {
    u"도로명주소관리번호", u"법정동코드", u"시도명", u"시군구명", u"법정읍면동명", u"법정리명", u"산여부", u"지번본번",
    u"지번부번", u"도로명코드", u"도로명", u"지하여부", u"건물본번", u"건물부번", u"행정동코드", u"행정동명",
    u"기초구역번호", u"이전도로명주소", u"효력발생일", u"공동주택구분", u"이동사유코드", u"건축물대장건물명",
    u"시군구용건물명", u"비고"};
const std::vector<std::u16string> kRoadAddressSetLot = {
    u"관리번호", u"법정동코드", u"시도명", u"시군구명", u"법정읍면동명", u"법정리명", u"산여부", u"지번본번",
    u"지번부번", u"도로명코드", u"지하여부", u"건물본번", u"건물부번", u"이동사유코드"};

// A pipe wins over a tab, and a tab wins over a comma, so a line containing both '|' and '\t' is
// split on '|'; a line with neither is treated as comma-separated.
char16_t detectDelimiter(const std::u16string &line) {
    if (line.find(u'|') != std::u16string::npos) return u'|';
    if (line.find(u'\t') != std::u16string::npos) return u'\t';
    return u',';
}

// Header names compared without blanks, so "시작건물번호 (주)" is found as well.
std::u16string squeezed(std::u16string_view s) {
    // Only U+0020 is removed; tabs and other blank characters stay and still make names differ.
    std::u16string out;
    for (char16_t c : s)
        if (c != u' ') out += c;
    return out;
}

// Only the header fields are squeezed, so `name` must be passed already without spaces.
bool hasField(const std::vector<std::u16string> &fields, std::u16string_view name) {
    return std::any_of(fields.begin(), fields.end(), [&](const std::u16string &f) { return squeezed(f) == name; });
}

// The checks run in order and the first match wins. A header naming 도로명코드 is always taken as the
// postal DB, because the road-address set's files carry no header and never reach this function.
// The box check is last and matches any field that merely contains 사서함.
std::optional<SourceFormat> formatFromHeader(const std::vector<std::u16string> &fields) {
    if (hasField(fields, u"건물관리번호") || hasField(fields, u"도로명코드")) return SourceFormat::RoadAddressDb;
    if (hasField(fields, u"범위종류")) return SourceFormat::RoadRange;
    if (hasField(fields, u"시작주번지")) return SourceFormat::LotRange;
    for (const std::u16string &f : fields)
        if (f.find(u"사서함") != std::u16string::npos) return SourceFormat::PoBox;
    return std::nullopt;
}

// Both lot files have 14 columns: the lot range file starts with a five-digit zone number, the
// road-address set's lot file with its long management number.
std::optional<SourceFormat> formatFromCount(size_t count, size_t firstFieldLength) {
    // Example: a headerless line of 14 fields whose first field is "11110" (five digits) is a lot
    // range file; with a longer first field it is the set's lot file.
    switch (count) {
        case 26: return SourceFormat::RoadAddressDb;
        case 24: return SourceFormat::RoadAddressSet;
        case 15: return SourceFormat::RoadRange;
        case 14: return firstFieldLength > 5 ? SourceFormat::RoadAddressSetLot : SourceFormat::LotRange;
        case 10: return SourceFormat::PoBox;
        default: return std::nullopt;
    }
}

// For a box file, this gives column = {0, 1, …, 9} and minFields = 10.
void identityColumns(FormatLayout &layout) {
    const size_t n = formatColumns(layout.format).size();
    layout.column.resize(n);
    for (size_t i = 0; i < n; ++i) layout.column[i] = static_cast<int>(i);
    layout.minFields = static_cast<int>(n);
}

// The columns are looked up in the order of formatColumns, and only the first missing name is
// reported. With duplicate header names, the first one wins. minFields only grows from the value
// it already holds, so it relies on a freshly made layout starting at 0. Example: 범위종류 at position
// 16 makes minFields at least 17.
bool headerColumns(FormatLayout &layout, const std::vector<std::u16string> &fields, std::string &error) {
    if (layout.format == SourceFormat::PoBox) {
        identityColumns(layout);
        return true;
    }
    layout.column.clear();
    for (const std::u16string &name : formatColumns(layout.format)) {
        auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const std::u16string &f) { return squeezed(f) == squeezed(name); });
        if (it == fields.end()) {
            error = "머리글에 '" + toUtf8(name) + "' 열이 없습니다";
            return false;
        }
        int pos = static_cast<int>(it - fields.begin());
        layout.column.push_back(pos);
        layout.minFields = std::max(layout.minFields, pos + 1);
    }
    return true;
}

}  // namespace

const char *formatName(SourceFormat format) {
    switch (format) {
        case SourceFormat::RoadAddressDb: return "도로명주소 우편번호 DB";
        case SourceFormat::RoadRange: return "도로명 범위";
        case SourceFormat::LotRange: return "지번 범위";
        case SourceFormat::PoBox: return "사서함";
        case SourceFormat::RoadAddressSet: return "도로명주소 한글";
        case SourceFormat::RoadAddressSetLot: return "도로명주소 한글 관련지번";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

const std::vector<std::u16string> &formatColumns(SourceFormat format) {
    switch (format) {
        case SourceFormat::RoadAddressDb: return kRoadAddressDb;
        case SourceFormat::RoadRange: return kRoadRange;
        case SourceFormat::LotRange: return kLotRange;
        case SourceFormat::PoBox: return kPoBox;
        case SourceFormat::RoadAddressSet: return kRoadAddressSet;
        case SourceFormat::RoadAddressSetLot: return kRoadAddressSetLot;
    }
    // Reached only for a value outside the enumerators.
    return kPoBox;
}

std::optional<FormatLayout> recogniseFormat(const std::u16string &firstLine, std::string &error) {
    FormatLayout layout;
    layout.delimiter = detectDelimiter(firstLine);
    std::vector<std::u16string> fields = splitKeepEmpty(firstLine, layout.delimiter);
    // Every format starts with a postcode, a zone number or a management number: a first field
    // of digits is data.
    const std::u16string &first = fields.front();
    // An empty first field counts as a header. Example: "06236|서울…" is data, while "우편번호|시도…" is a
    // header.
    layout.hasHeader = first.empty() || !std::all_of(first.begin(), first.end(), [](char16_t c) {
        return c >= u'0' && c <= u'9';
    });
    std::optional<SourceFormat> format =
        layout.hasHeader ? formatFromHeader(fields) : formatFromCount(fields.size(), first.size());
    if (!format) {
        error = layout.hasHeader ? "머리글로 형식을 알 수 없습니다"
                                 : "열 수(" + std::to_string(fields.size()) + "개)로 형식을 알 수 없습니다";
        return std::nullopt;
    }
    layout.format = *format;
    // Without a header, the detected format's own column order applies as it is.
    if (!layout.hasHeader) {
        identityColumns(layout);
        return layout;
    }
    if (!headerColumns(layout, fields, error)) return std::nullopt;
    return layout;
}

}  // namespace zipdb
