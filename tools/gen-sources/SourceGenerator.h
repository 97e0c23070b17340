// A deterministic generator of public source files at national size, for measuring zipdb-build
// and the engine's load of what it builds.
//
// At scale 1 it writes about 6.4 million building rows on 370,000 roads in 3,500 legal dongs
// spread over the 17 provinces and their 229 districts (세종특별자치시 without one); a smaller
// scale shrinks every count (districts down to one per province). Shapes follow the real files:
// real province names and postcode areas, district/dong/road names built from syllables, 시 with
// 구 ("가나시 다라구"), 군 with 읍/면 and 리, main roads with 번길 side roads, odd and even sides,
// sub numbers, some underground buildings, mountain lots, administrative dongs, building names
// and bulk-delivery names.
#pragma once

#include <string>

namespace gensrc {

struct Counts {
    long long districts = 0, legalDongs = 0, roads = 0, buildings = 0, roadRanges = 0, lotRanges = 0;
};

// Writes, under `folder` (created when missing), one road-name postcode DB file per province
// ("<province>.txt", UTF-8, with header) and the range files road_range.txt and lot_range.txt.
// The same scale always writes the same bytes. False with `error` when a file cannot be written.
bool generateSources(const std::string &folder, double scale, Counts &counts, std::string &error);

}  // namespace gensrc
