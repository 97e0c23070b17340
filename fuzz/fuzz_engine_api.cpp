// Feeds arbitrary bytes to the engine's request entry points over a small data set that has
// every kind of entry resolution and search walk through (ranges, mountain and underground
// numbers, administrative dongs, placeholders, building groups with ranged synonyms, boxes).
//
// The input goes to Kestrion_ParseAddress as it is (CP949 bytes) and, when it is valid UTF-8,
// once more converted to CP949, so that a corpus of readable UTF-8 addresses reaches deep paths;
// such an address also goes to Kestrion_ParseAddressUtf16, which must answer exactly as the CP949
// call did whenever the text survives the CP949 round trip.
// For Kestrion_cmdAddSrch it is split at byte 0x01 into word, province, district, sub-area,
// main number and sub number (missing strings are passed as NULL), and run with every type.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ApiHelpers.h"
#include "LibKestrionPost.h"
#include "TestFixtures.h"

namespace {

using testfx::u16;

CStringArrayW path(std::initializer_list<const char *> names) {
    CStringArrayW out;
    for (const char *n : names) out.push_back(u16(n));
    return out;
}

void buildTrees(testfx::DataSet &d) {
    const CStringArrayW dong = path({"서울특별시", "강남구", "역삼동"});
    d.treeLN.treeAdd(dong, 6101, 1 * 10000, 99 * 10000, 1, 0, 0);
    d.treeLN.treeAdd(dong, 6102, 2 * 10000, 98 * 10000, 2, 0, 0);
    d.treeLN.treeAdd(dong, 6123, 12 * 10000 + 3, 0, 3, 0, 0);
    d.treeLN.treeAdd(dong, 6012, 12 * 10000, 0, 3, 1, 0);
    d.treeLN.treeAddGR(dong, 7001, 6236, 737 * 10000, 0, 0, 1, u16("스타타워"), 0);
    d.treeLN.treeAddGR(dong, 7003, 6120, 300 * 10000, 0, 101 * 10000 + 115, 1, u16("래미안"), 0);
    d.treeLN.treeAddGR(dong, 7003, 6121, 300 * 10000, 0, 116 * 10000 + 130, 2, u16("래미안"), 0);
    d.mapPN.add(7001, u16("서울특별시 강남구 역삼동").c_str());
    d.mapPN.add(7003, u16("서울특별시 강남구 역삼동").c_str());
    d.treeLN.treeAddGRSynonym(d.mapPN, 7001, 1, u16("스타빌딩"));
    d.treeLN.treeAddGRSynonym(d.mapPN, 7003, 1, u16("역삼래미안(101~115동)"));
    d.treeLN.treeAddGRSynonym(d.mapPN, 7003, 2, u16("역삼래미안(116~130동)"));
    d.treeLN.treeAddGRSynonym(d.mapPN, 7003, 2, u16("래미안(1~2~3)"));
    d.treeLN.treeAdd(path({"서울특별시", "강남구", "역삼1동"}), 6700, 700 * 10000, 0, 3, 0, 0);
    d.treeLN.treeAdd(path({"서울특별시", "서초구", "양재동", "미구분", "말죽거리"}), 6777, 5 * 10000, 0, 3, 0, 0);
    d.treeLN.treeAdd(path({"서울특별시", "종로구", "세종로"}), 3172, 1 * 10000, 0, 3, 0, 0);
    d.treeLN.treeAddAdminDong(path({"서울특별시", "종로구", "종로1가동"}), 3150, 50 * 10000, 0, u"종로1가", 0);
    d.treeLN.treeAdd(path({"경기도", "양평군", "양서면", "신원리"}), 12501, 1 * 10000, 0, 3, 0, 0);

    const CStringArrayW road = path({"서울특별시", "종로구", "세종대로"});
    d.treeRD.treeAdd(road, 3171, 209 * 10000, 0, 6, 0, 0);
    d.treeRD.treeAdd(road, 3105, 5 * 10000, 0, 6, 0, 1);
    d.treeRD.treeAdd(road, 3140, 2 * 10000, 40 * 10000, 2, 0, 0);
    d.treeRD.treeAddGR(road, 8001, 3170, 211 * 10000, 0, 0, 1, u16("정부서울청사"), 0);
    d.treeRD.treeAddGR(road, 8002, 3188, 213 * 10000 + 4, 0, 101 * 10000 + 115, 2, u16("세종아파트"), 0);
    d.treeRD.treeAdd(path({"서울특별시", "미구분", "테헤란로"}), 6236, 152 * 10000, 0, 6, 0, 0);

    const CStringArrayW box = path({"서울특별시", "종로구"});
    d.treePO.treeAddPO(box, 0, 3154, 1 * 10000, 100 * 10000, u16("광화문우체국사서함"));
    d.treePO.treeAddPO(box, 0, 3156, 500 * 10000, 0, u16("광화문우체국사서함"));
}

void buildLists(testfx::DataSet &d) {
    d.listLN.add(u16("서울특별시 강남구 역삼동").c_str(), 6101, 10000, 990000, 1, 1);
    d.listLN.add(u16("서울특별시 강남구 역삼동").c_str(), 6012, 120000, 0, 3, 0x41);
    d.listRD.add(u16("서울특별시 종로구 세종대로").c_str(), 3140, 20000, 400000, 2, 1);
    d.listRD.add(u16("서울특별시 종로구 세종대로").c_str(), 3105, 50000, 0, 6, 0x101);
    d.listPO.add(u16("서울특별시 종로구 광화문우체국사서함").c_str(), 3154, 10000, 1000000, 3, 2);
    d.listGR.add(u16("서울특별시 종로구|정부서울청사").c_str(), 0, 3170, 2110000, 0, 0, 0, 0x20);
    d.listGR.add(u16("||청사로|별관|").c_str(), 0, 3172, 0, 0, 1010102, 0, 0x20);
}

void quiet(const char *, const char *) {}

// Writes the data set and admin.txt into a temporary folder and starts the engine with that
// folder as its working folder.
bool setUp() {
    static testfx::TempDir dir;
    testfx::writeDataSet(dir.path(), [](testfx::DataSet &d) {
        buildTrees(d);
        buildLists(d);
    });
    testfx::writeFile(dir.file("admin.txt"), testfx::cp949("역삼2동|역삼동\n긴동|" + std::string(300, 'x') + "\n"));
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd) || chdir(dir.path().c_str()) != 0) return false;
    setenv("KESTRION_HOME", dir.path().c_str(), 1);
    Kestrion_setMessageHandler(&quiet);
    const bool started = Kestrion_init() == 0;
    return chdir(cwd) == 0 && started && testfx::waitUntilReady(60.0);
}

bool isUtf8(const std::string &s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        const size_t extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 9;
        if (extra == 9 || s.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// The CP949 form of readable UTF-8, otherwise the bytes as they are.
std::string boundaryText(const std::string &raw) {
    if (raw.empty() || !isUtf8(raw)) return raw;
    std::string converted = testfx::cp949(raw);
    return converted.empty() ? raw : converted;
}

struct Answer {
    int result = 0, type = 0;
    std::string out;
    bool operator==(const Answer &) const = default;
};

Answer parse(const std::string &address) {
    char out[1024] = {};
    Answer a;
    a.result = Kestrion_ParseAddress(address.c_str(), out, &a.type);
    a.out = out;
    return a;
}

Answer parseUtf16(const std::u16string &address) {
    char out[1024] = {};
    std::vector<uint16_t> units(address.begin(), address.end());
    units.push_back(0);
    Answer a;
    a.result = Kestrion_ParseAddressUtf16(units.data(), out, &a.type);
    a.out = out;
    return a;
}

void searchAllTypes(const std::string &input, std::vector<char> &out) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t i = 0; i <= input.size(); ++i) {
        if (i < input.size() && input[i] != '\x01') continue;
        fields.push_back(boundaryText(input.substr(start, i - start)));
        start = i + 1;
    }
    auto text = [&](size_t i) { return i < fields.size() ? fields[i].c_str() : nullptr; };
    auto number = [&](size_t i) { return i < fields.size() ? static_cast<int>(std::strtol(fields[i].c_str(), nullptr, 10)) : 0; };
    const int mainNo = number(4), subNo = number(5);
    for (int type = 0; type <= 5; ++type)
        Kestrion_cmdAddSrch(type, text(0), text(1), text(2), text(3), mainNo, subNo, 0, out.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = setUp();
    static std::vector<char> out(KESTRION_SEARCH_BUFFER_SIZE);
    if (!ready) std::abort();
    const std::string input(reinterpret_cast<const char *>(data), size);
    parse(input);
    const std::string converted = boundaryText(input);
    if (converted != input) {
        const Answer cp949Answer = parse(converted);
        if (testfx::fromCp949(converted) == input && !(parseUtf16(u16(input)) == cp949Answer)) std::abort();
    }
    searchAllTypes(input, out);
    return 0;
}
