// The public source formats the builder reads: recognising a file's format by its header or its
// column count, and mapping the columns it needs to their positions.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zipdb {

// RoadAddressSet / RoadAddressSetLot: the road-address service's full set (도로명주소 한글,
// rnaddrkor_*.txt) and its further lot numbers (jibun_rnaddrkor_*.txt).
enum class SourceFormat { RoadAddressDb, RoadRange, LotRange, PoBox, RoadAddressSet, RoadAddressSetLot };

const char *formatName(SourceFormat format);  // Korean, for the report
// Column names in the order a file without a header holds them.
const std::vector<std::u16string> &formatColumns(SourceFormat format);

struct FormatLayout {
    SourceFormat format{};
    char16_t delimiter = u'|';
    bool hasHeader = false;
    std::vector<int> column;  // position in the row of each of formatColumns(format)
    int minFields = 0;        // a row needs this many fields to reach every column
};

// Recognises the format from the first line of a file. On failure `error` says why (Korean).
std::optional<FormatLayout> recogniseFormat(const std::u16string &firstLine, std::string &error);

}  // namespace zipdb
