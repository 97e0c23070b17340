// Helpers of the data builder's tests: source rows in the public formats, files in a chosen
// encoding, a build run through the library call, and the built files loaded back into stores.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HaAddrList.h"
#include "HaAddrTree.h"
#include "PublishedHeaders.h"
#include "TestFixtures.h"

namespace zipfx {

inline constexpr const char *kDbHeader = zipdb::kRoadDbHeader;
using zipdb::kLotRangeHeader;
using zipdb::kRoadRangeHeader;
extern const char *const kBoxHeader;

struct DbRow {
    std::string postCode, province, district, eupMyeon, road, underground = "0", main, sub = "0", bulkName,
        buildingName, legalCode, legalDong, ri, adminDong, mountain = "0", lotMain, lotSub = "0";
    std::string provinceEng, districtEng, eupMyeonEng, roadEng;  // the English columns, empty by default
    std::string oldPostCode;                                     // 구우편번호, empty by default
};
std::string dbLine(const DbRow &r);

enum class Enc { Utf8Bom, Utf8, Cp949 };
// Writes the UTF-8 lines (joined by CRLF) in the chosen encoding.
void writeSource(const std::string &path, const std::vector<std::string> &lines, Enc enc = Enc::Utf8);

struct RunResult {
    int code = 0;
    std::string out, err;
};
RunResult build(const std::string &outDir, const std::vector<std::string> &sources);

// The built files loaded with the engine's own store classes.
struct Loaded {
    CHaAddrTree treeLN, treeRD, treePO;
    CHaAddrList listLN, listRD, listPO, listGR;
    explicit Loaded(const std::string &zipDb);
};

// Follows names from the top level; nullptr when one is missing.
const __AddressNode *path(CHaAddrTree &tree, const std::vector<std::string> &names);
std::vector<std::string> childNames(const __AddressNode *node);
std::vector<std::string> listTexts(CHaAddrList &list);

// A small source set covering every format and tree shape; its postcodes are in the rows.
void writeSampleSources(const std::string &folder);

}  // namespace zipfx
