/*
 * Shared helpers for the engine tests: UTF-8 and UTF-16 conversion, a self-removing folder under
 * /tmp, whole-file reads and writes, raw tree and synonym records for the loader tests, and data
 * sets built with the engine's own store classes. A builder such as buildMinimalData fills a
 * DataSet. save then points each store at its file under ZipDB, starts every background save and
 * waits for all of them. writeDataSet chains these two steps and throws when saving fails.
 */
#include "TestFixtures.h"

#include "Utf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testfx {

std::u16string u16(const std::string &utf8) { return kestrion::utf8ToUtf16(utf8); }

std::string u8(std::u16string_view text) { return kestrion::utf16ToUtf8(text); }

TempDir::TempDir() {
    char tmpl[] = "/tmp/kestrion-test-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string treeRecord(const std::string &nameUtf8, int level, int kindFlags, int postCode, int numFrom, int numTo,
                       int synonymCount) {
    __AddressNodeRecord r;
    // Zeroing first makes padding and unused name characters zero, so the same arguments always
    // give the same bytes.
    std::memset(&r, 0, sizeof r);
    kestrion::fieldCopy(r.name, 24, u16(nameUtf8));
    // The casts narrow silently: a level above 255 or flags or a synonym count above 65535 wrap
    // around.
    r.level = static_cast<uint8_t>(level);
    r.kindFlags = static_cast<uint16_t>(kindFlags);
    r.postCode = postCode;
    r.numFrom = numFrom;
    r.numTo = numTo;
    r.synonymCount = static_cast<uint16_t>(synonymCount);
    // The string is the struct's raw memory, so its length and layout follow __AddressNodeRecord
    // exactly.
    return std::string(reinterpret_cast<const char *>(&r), sizeof r);
}

std::string synonymRecord(const std::string &nameUtf8) {
    char16_t buf[44];
    kestrion::fieldCopy(buf, 44, u16(nameUtf8));
    // The whole 44-unit buffer, 88 bytes, is returned whatever the name's length.
    return std::string(reinterpret_cast<const char *>(buf), sizeof buf);
}

bool DataSet::save(const std::string &folder) {
    const std::string zip = folder + "/ZipDB/";
    std::filesystem::create_directories(zip);
    treeLN.setPaths(zip + "AddressTreeDataLN.bin", zip + "AddressTreeDataLNMini.bin");
    treeRD.setPaths(zip + "AddressTreeDataRD.bin", zip + "AddressTreeDataRDMini.bin");
    treePO.setPaths(zip + "AddressTreeDataPO.bin");
    listLN.setPath(zip + "AddressListDataLN.bin");
    listRD.setPath(zip + "AddressListDataRD.bin");
    listPO.setPath(zip + "AddressListDataPO.bin");
    listGR.setPath(zip + "AddressListDataGR.bin");
    mapPN.setPath(zip + "AddressMapDataPN.bin");
    mapBCD.setPath(zip + "AddressMapDataBCD.bin");
    // The && chain stops at the first store whose save does not start, and the stores after it are
    // not saved.
    bool started = treeLN.treeSaveBG() && treeRD.treeSaveBG() && treePO.treeSaveBG() && listLN.saveBG() &&
                   listRD.saveBG() && listPO.saveBG() && listGR.saveBG() && mapPN.saveBG() && mapBCD.saveBG();
    // Every store is waited on, even after a failure, so no background save is still running when
    // save returns; the result only tells whether the saves started.
    treeLN.waitIdle();
    treeRD.waitIdle();
    treePO.waitIdle();
    listLN.waitIdle();
    listRD.waitIdle();
    listPO.waitIdle();
    listGR.waitIdle();
    mapPN.waitIdle();
    mapBCD.waitIdle();
    return started;
}

void buildMinimalData(DataSet &data) {
    const CStringArrayW place = {u16("서울특별시"), u16("종로구"), u16("세종로")};
    // The list rows below repeat these postcodes and numbers; for example, 209 * 10000 here
    // appears as 2090000 in listRD.
    data.treeLN.treeAdd(place, 3172, 1 * 10000, 0, 3, 0, 0);
    data.treeRD.treeAdd({u16("서울특별시"), u16("종로구"), u16("세종대로")}, 3172, 209 * 10000, 0, 6, 0, 0);
    data.treePO.treeAddPO({u16("서울특별시"), u16("종로구")}, 0, 3154, 1 * 10000, 100 * 10000,
                          u16("광화문우체국사서함"));
    data.listLN.add(u16("서울특별시 종로구 세종로").c_str(), 3172, 10000, 0, 3, 1);
    data.listRD.add(u16("서울특별시 종로구 세종대로").c_str(), 3172, 2090000, 0, 6, 1);
    data.listPO.add(u16("서울특별시 종로구 광화문우체국사서함").c_str(), 3154, 10000, 1000000, 3, 2);
    // Unlike the other lists, the GR row holds a "|" between its parts.
    data.listGR.add(u16("서울특별시 종로구|정부서울청사").c_str(), 3171, 0, 0, 0, 0x20);
    data.mapPN.add(1, u16("서울특별시 종로구 세종로").c_str());
    data.mapBCD.add(1111010100, u16("세종로").c_str());
}

std::string writeDataSet(const std::string &folder, const std::function<void(DataSet &)> &fill) {
    auto data = std::make_unique<DataSet>();
    fill(*data);
    if (!data->save(folder)) throw std::runtime_error("saving the data set failed");
    return folder + "/ZipDB";
}

}  // namespace testfx
