/*
 * Builds the benchmark data set by feeding synthetic provinces, districts, dongs, roads, building
 * groups and post-office boxes into the engine's tree, list and map stores, then saving them under
 * ZipDB/. The name and postcode helpers derive everything from indices alone, so every run yields
 * the same set. ensureDataSet runs the generator in a forked child and accepts a folder only once
 * its "complete" marker exists.
 */
#include "BenchData.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "HaAddrList.h"
#include "HaAddrMapBCD.h"
#include "HaAddrMapPN.h"
#include "HaAddrTree.h"
#include "Utf.h"

namespace benchdata {
namespace {

const char *const kProvinceNames[kProvinces] = {
    "서울특별시", "부산광역시", "대구광역시", "대전광역시", "광주광역시", "인천광역시",
    "울산광역시", "세종특별자치시", "경기도", "강원특별자치도", "충청북도", "충청남도",
    "경상북도", "경상남도", "전북특별자치도", "전라남도", "제주특별자치도"};

// Syllables that are none of the engine's code letters (산 번 지 동 호 로 리).
const char *const kSyllables[] = {"가", "나", "다", "라", "마", "바", "사", "아", "자", "차",
                                  "카", "타", "파", "하", "강", "한", "금", "은", "솔", "빛"};
constexpr int kSyllableCount = 20;

// The double modulo keeps negative indices in range: i = -3 gives ((-3 % 20) + 20) % 20 = 17.
std::string syllable(int i) { return kSyllables[((i % kSyllableCount) + kSyllableCount) % kSyllableCount]; }

std::u16string u16(const std::string &s) { return kestrion::utf8ToUtf16(s); }

struct Stores {
    CHaAddrTree treeLN, treeRD, treePO;
    CHaAddrList listLN, listRD, listPO, listGR;
    CHaAddrMapPN mapPN;
    CHaAddrMapBCD mapBCD;
};

// buildingNumber is shared across all districts, so the caller must pass one counter through every
// call to keep each building group's number unique.
void addDistrict(Stores &s, int p, int d, int &buildingNumber) {
    const std::string province = provinceName(p), district = districtName(p, d);
    const std::u16string prov16 = u16(province), dist16 = u16(district);
    for (int j = 0; j < kPlacesPerDistrict; ++j) {
        const int postcode = placePostcode(p, d, j);
        const std::u16string dong = u16(dongName(j)), road = u16(roadName(j));
        const CStringArrayW lotPlace = {prov16, dist16, dong}, roadPlace = {prov16, dist16, road};
        const std::u16string lotText = prov16 + u" " + dist16 + u" " + dong;
        const std::u16string roadText = prov16 + u" " + dist16 + u" " + road;
        for (int k = 1; k <= kNumbersPerPlace; ++k) {
            // Numbers are stored times 10000. Lot k = 42 becomes 420000, and the road entry's odd
            // number 2k-1 becomes 830000.
            s.treeLN.treeAdd(lotPlace, postcode, k * 10000, 0, 3, 0, 0);
            s.listLN.add(lotText.c_str(), postcode, k * 10000, 0, 3, 1);
            s.treeRD.treeAdd(roadPlace, postcode, (2 * k - 1) * 10000, 0, 6, 0, 0);
            s.listRD.add(roadText.c_str(), postcode, (2 * k - 1) * 10000, 0, 6, 1);
        }
        ++buildingNumber;
        const std::u16string building = u16(buildingName(j));
        // The building group sits at number 1 (10000) under the road, keyed by the running
        // buildingNumber that mapPN also uses.
        s.treeRD.treeAddGR(roadPlace, buildingNumber, postcode, 10000, 0, 1010110, 1, building, 0);
        s.listGR.add((prov16 + u" " + dist16 + u" " + road + u"|" + building).c_str(), buildingNumber, postcode, 0,
                     0, 1010110, 7, 0x20);
        s.mapPN.add(buildingNumber, roadText.c_str());
        // The key packs province, district and place. For p = 2, d = 5, j = 7 it is
        // (2*1000+5)*100000+7 = 200500007. This holds only while d stays below 1000 and j below
        // 100000.
        s.mapBCD.add((static_cast<int64_t>(p) * 1000 + d) * 100000 + j, dong.c_str());
    }
    const std::u16string office = u16(officeName(p, d));
    // Box ranges reuse the postcode of the district's last place.
    const int boxPostcode = placePostcode(p, d, kPlacesPerDistrict - 1);
    for (int r = 0; r < 2; ++r) {
        // Two ranges per district: r = 0 gives 1..100, r = 1 gives 101..200, each stored times
        // 10000.
        s.treePO.treeAddPO({prov16, dist16}, 0, boxPostcode, (r * 100 + 1) * 10000, (r * 100 + 100) * 10000, office);
        s.listPO.add((prov16 + u" " + dist16 + u" " + office).c_str(), boxPostcode, (r * 100 + 1) * 10000,
                     (r * 100 + 100) * 10000, 3, 2);
    }
}

void generate(const std::string &folder, double scale) {
    auto s = std::make_unique<Stores>();
    int buildingNumber = 0;
    for (int p = 0; p < kProvinces; ++p)
        for (int d = 0; d < districtsPerProvince(scale); ++d) addDistrict(*s, p, d, buildingNumber);
    const std::string zip = folder + "/ZipDB/";
    std::filesystem::create_directories(zip);
    s->treeLN.setPaths(zip + "AddressTreeDataLN.bin", zip + "AddressTreeDataLNMini.bin");
    s->treeRD.setPaths(zip + "AddressTreeDataRD.bin", zip + "AddressTreeDataRDMini.bin");
    s->treePO.setPaths(zip + "AddressTreeDataPO.bin");
    s->listLN.setPath(zip + "AddressListDataLN.bin");
    s->listRD.setPath(zip + "AddressListDataRD.bin");
    s->listPO.setPath(zip + "AddressListDataPO.bin");
    s->listGR.setPath(zip + "AddressListDataGR.bin");
    s->mapPN.setPath(zip + "AddressMapDataPN.bin");
    s->mapBCD.setPath(zip + "AddressMapDataBCD.bin");
    s->treeLN.treeSaveBG();
    s->treeRD.treeSaveBG();
    s->treePO.treeSaveBG();
    s->listLN.saveBG();
    s->listRD.saveBG();
    s->listPO.saveBG();
    s->listGR.saveBG();
    s->mapPN.saveBG();
    s->mapBCD.saveBG();
    s.reset();  // the destructors wait for the saves
    // The marker is written only after all saves finished, so an interrupted generation leaves no
    // marker and is redone.
    std::ofstream(folder + "/complete") << scale << "\n";
}

}  // namespace

int districtsPerProvince(double scale) {
    // Rounds to nearest with a floor of one. Scale 1.0 gives 20, and 0.01 gives 0, which is raised
    // to 1.
    int n = static_cast<int>(20 * scale + 0.5);
    return n < 1 ? 1 : n;
}

std::string provinceName(int p) { return kProvinceNames[p]; }
std::string districtName(int p, int d) { return syllable(d) + syllable(d / kSyllableCount + p) + "구"; }
std::string dongName(int j) { return syllable(j) + syllable(j / kSyllableCount) + "동"; }
std::string roadName(int j) { return syllable(j) + syllable(j / kSyllableCount) + syllable(j + 8) + "로"; }
std::string buildingName(int j) { return syllable(j) + syllable(j / kSyllableCount) + "아파트"; }
std::string officeName(int p, int d) { return districtName(p, d) + "우체국사서함"; }
int placePostcode(int p, int d, int j) { return 10000 + ((p * 97 + d) * kPlacesPerDistrict + j) % 60000; }

std::string ensureDataSet(double scale) {
    const char *env = std::getenv("KESTRION_BENCH_DATA");
    const std::string base = env && *env ? env : "bench-data";
    // std::to_string prints six decimals, so scale 1.0 names the folder "scale-1.000000".
    const std::string folder = base + "/scale-" + std::to_string(scale);
    if (std::filesystem::exists(folder + "/complete")) return folder;
    std::fprintf(stderr, "generating the benchmark data set in %s ...\n", folder.c_str());
    pid_t pid = fork();
    // The generator's memory lives and dies in the child. _exit ends it without running the
    // parent's exit handlers.
    if (pid == 0) {
        generate(folder, scale);
        _exit(0);
    }
    int status = 0;
    // A failed fork or wait, an abnormal exit or a nonzero status all throw instead of returning
    // the folder.
    if (pid < 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("generating the benchmark data set failed");
    return folder;
}

}  // namespace benchdata
