// A deterministic, national-sized engine data set for the benchmarks, written with the engine's
// own building operations.
//
// Naming scheme (all names UTF-8 here; `scale` multiplies the districts per province):
//   provinces   the 17 official names, index p = 0..16 (kProvinces)
//   districts   districtName(p, d), d = 0..districtsPerProvince(scale)-1, e.g. "가나구"
//   lot tree    province > district > dongName(j) (j = 0..kPlacesPerDistrict-1, e.g. "가가동")
//               > lot numbers 1..kNumbersPerPlace, single entries, postcode placePostcode(...)
//   road tree   province > district > roadName(j) (e.g. "가가자로") > building numbers
//               1, 3, 5, ... (2k-1 for k = 1..kNumbersPerPlace), single entries; and under each
//               road one building group buildingName(j) ("가가아파트") at number 1 with building
//               dongs 101..110
//   box tree    province > district > officeName(p, d) > box ranges 1-100 and 101-200
//   lists       one record per lot (lot list), per building number (road list), per box range,
//               per building group ("province district road|building")
// Addresses that resolve, for example:
//   "<province> <district> <dong> 42"               lot number
//   "<province> <district> <road> 83"               road name and building number
//   "<province> <district> <road> <building> 105동"  building name with a building dong
//   "<province> <district> <office> 150"            post-office box
#pragma once

#include <cstddef>
#include <string>

namespace benchdata {

constexpr int kProvinces = 17;
constexpr int kPlacesPerDistrict = 30;
constexpr int kNumbersPerPlace = 100;

int districtsPerProvince(double scale);
std::string provinceName(int p);
std::string districtName(int p, int d);
std::string dongName(int j);
std::string roadName(int j);
std::string buildingName(int j);
std::string officeName(int p, int d);
int placePostcode(int p, int d, int j);

// Folder holding ZipDB/ for `scale`, generated on first use (in a child process, so the caller's
// peak memory is not the generator's). The folder is $KESTRION_BENCH_DATA when set, else
// bench-data/ under the current directory. Returns the folder.
std::string ensureDataSet(double scale = 1.0);

}  // namespace benchdata
