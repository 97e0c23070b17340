/*
 * Support for the data builder's tests. It writes rows and whole source files in the published
 * formats, in UTF-8, UTF-8 with a BOM or CP949, and runs a build through zipdb::runBuild with its
 * output captured. It then reads the built files back with the engine's store classes.
 * writeSampleSources writes one file of each format; after a build, Loaded opens the results, and
 * path, childNames and listTexts inspect them.
 */
#include "ZipdbTestSupport.h"

#include <filesystem>
#include <sstream>

#include "ApiHelpers.h"
#include "ZipDbBuild.h"

namespace zipfx {

using testfx::u16;
using testfx::u8;

const char *const kBoxHeader = "우편번호|시도|시군구|읍면|사서함명|시작번호주|시작번호부|끝번호주|끝번호부|구우편번호";

std::string dbLine(const DbRow &r) {
    // The fields follow the road database columns, and the constant entries fill columns that
    // DbRow has no field for.
    std::vector<std::string> f = {r.postCode, r.province, r.provinceEng, r.district, r.districtEng, r.eupMyeon,
                                  r.eupMyeonEng, "1", r.road, r.roadEng,
                                  r.underground, r.main, r.sub, "B1", r.bulkName, r.buildingName, r.legalCode,
                                  r.legalDong, r.ri, r.adminDong, r.mountain, r.lotMain, "01", r.lotSub, r.oldPostCode, "001"};
    std::string line;
    // Fields are joined with "|", with no separator before the first field or after the last.
    for (size_t i = 0; i < f.size(); ++i) line += (i ? "|" : "") + f[i];
    return line;
}

void writeSource(const std::string &path, const std::vector<std::string> &lines, Enc enc) {
    std::string text;
    // Every line, the last included, ends with CRLF.
    for (const std::string &l : lines) text += l + "\r\n";
    // The whole UTF-8 text is converted at once; Utf8Bom adds the three BOM bytes in front, and
    // Utf8 is written unchanged.
    if (enc == Enc::Cp949) text = testfx::cp949(text);
    if (enc == Enc::Utf8Bom) text = "\xEF\xBB\xBF" + text;
    testfx::writeFile(path, text);
}

RunResult build(const std::string &outDir, const std::vector<std::string> &sources) {
    std::ostringstream out, err;
    RunResult r;
    // Output and error text are caught in string streams, so tests can check the messages as well
    // as the exit code.
    r.code = zipdb::runBuild({outDir, sources}, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

Loaded::Loaded(const std::string &z) {
    treeLN.initTree(z + "/AddressTreeDataLN.bin");
    treeRD.initTree(z + "/AddressTreeDataRD.bin");
    treePO.initTree(z + "/AddressTreeDataPO.bin");
    // GR rows hold "|" separators, and this mode is set before init reads the file.
    listGR.setModeHaveSeperator(true);
    listLN.init(z + "/AddressListDataLN.bin");
    listRD.init(z + "/AddressListDataRD.bin");
    listPO.init(z + "/AddressListDataPO.bin");
    listGR.init(z + "/AddressListDataGR.bin");
    // The loads run in the background, so each store is waited for before the constructor returns.
    for (CHaAddrTree *t : {&treeLN, &treeRD, &treePO}) t->waitIdle();
    for (CHaAddrList *l : {&listLN, &listRD, &listPO, &listGR}) l->waitIdle();
}

const __AddressNode *path(CHaAddrTree &tree, const std::vector<std::string> &names) {
    // at(0) throws on an empty name list, and a missing name ends the walk with nullptr.
    const __AddressNode *node = tree.treeFind(u16(names.at(0)));
    for (size_t i = 1; node && i < names.size(); ++i) node = CHaAddrTree::treeFind(node, u16(names[i]));
    return node;
}

std::vector<std::string> childNames(const __AddressNode *node) {
    std::vector<std::string> out;
    // A null node gives an empty list.
    for (const __AddressNode *c = node ? node->firstChild() : nullptr; c; c = c->nextSibling())
        out.push_back(u8(c->nameView()));
    return out;
}

std::vector<std::string> listTexts(CHaAddrList &list) {
    AddressListRecords all;
    // A null filter lists every record, up to 100,000 of them.
    list.srch(nullptr, all, 100000);
    std::vector<std::string> out;
    for (const __AddressListData &r : all) out.push_back(u8(r.textView()));
    return out;
}

void writeSampleSources(const std::string &folder) {
    std::filesystem::create_directories(folder);
    writeSource(folder + "/seoul.txt",
                {kDbHeader,
                 dbLine({"06234", "서울특별시", "강남구", "", "테헤란로", "0", "123", "0", "한국타워", "한국빌딩",
                         "1168010100", "역삼동", "", "역삼1동", "0", "735", "3"}),
                 dbLine({"06235", "서울특별시", "강남구", "", "테헤란로", "1", "125", "0", "", "", "1168010100",
                         "역삼동", "", "역삼1동", "1", "735", "0"})},
                Enc::Utf8Bom);
    writeSource(folder + "/sejong.txt",
                {kDbHeader, dbLine({"30151", "세종특별자치시", "", "", "한누리대로", "0", "2130", "0", "",
                                    "정부세종청사", "3611010100", "어진동", "", "도담동", "0", "555", "0"})},
                Enc::Cp949);
    writeSource(folder + "/gangwon.txt",
                {kDbHeader, dbLine({"24239", "강원도", "춘천시", "신북읍", "신샘밭로", "0", "10", "0", "", "",
                                    "4211025021", "신북읍", "천전리", "신북읍", "0", "45", "2"})},
                Enc::Cp949);
    writeSource(folder + "/road_range.txt",
                {kRoadRangeHeader, "06236|서울특별시||강남구||||테헤란로||0|201|0|299|0|1"});
    writeSource(folder + "/lot_range.txt", {kLotRangeHeader, "06237|서울특별시||강남구||역삼동|||1|역삼2동|1|0|99|0"});
    writeSource(folder + "/box.txt", {kBoxHeader, "03154|서울특별시|종로구||광화문우체국|1|0|100|0|110-600"});
}

}  // namespace zipfx
