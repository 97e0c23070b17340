// Turns one split row of a source file into a source record, or into the reason it is rejected.
#pragma once

#include <string>
#include <vector>

#include "SourceFormats.h"
#include "SourceRecords.h"

namespace zipdb {

// Former province names of older downloads become today's names; unknown names give "".
std::u16string normaliseProvince(const std::u16string &name);

// Each returns false and sets `reason` (Korean) when the row is malformed.
bool parseRoadAddressRow(const std::vector<std::u16string> &fields, const FormatLayout &layout,
                         RoadAddressRow &row, std::string &reason);
bool parseRoadRangeRow(const std::vector<std::u16string> &fields, const FormatLayout &layout, RoadRangeRow &row,
                       std::string &reason);
bool parseLotRangeRow(const std::vector<std::u16string> &fields, const FormatLayout &layout, LotRangeRow &row,
                      std::string &reason);
bool parsePoBoxRow(const std::vector<std::u16string> &fields, const FormatLayout &layout, PoBoxRow &row,
                   std::string &reason);
// The road-address service's set: a building row, and a further lot of a building.
bool parseRoadAddressSetRow(const std::vector<std::u16string> &fields, const FormatLayout &layout,
                            RoadAddressRow &row, std::string &reason);
bool parseFurtherLotRow(const std::vector<std::u16string> &fields, const FormatLayout &layout, FurtherLotRow &row,
                        std::string &reason);

}  // namespace zipdb
