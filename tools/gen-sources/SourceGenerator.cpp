/*
 * Writes synthetic address source files (one road database file per province, plus road_range.txt
 * and lot_range.txt) whose size follows a scale against national totals. generateSources checks
 * the scale, and Generator::run plans how many districts, legal dongs, roads and buildings to
 * make. It then walks provinces, districts, dongs, roads and buildings in that order, writing one
 * database row per building, range rows after each road and lot ranges after each dong. The
 * running counters districtNo_, dongNo_, roadNo_, roadInDistrict_ and buildingSerial_ act both as
 * indexes into the share() splits and as inputs to mix(), so every name and number depends only on
 * the scale and the call order. done_ tallies what was written and is handed back as the counts.
 */
#include "SourceGenerator.h"

#include "PublishedHeaders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace gensrc {

namespace {

// National totals that scale_ multiplies; planCounts raises each level to at least the count of
// the level above it.
constexpr double kBuildings = 6.4e6, kRoads = 370000, kLegalDongs = 3500;
constexpr int kRisPerEupMyeon = 6;  // legal 리 of one 읍/면
constexpr int kRoadsPerMain = 6;    // a main road and its 번길 side roads
constexpr int kRoadsPerZone = 11;   // roads sharing one postcode area

struct ProvinceInfo {
    const char *name, *english;
    int districts;          // 0: no district level (세종)
    int postFrom, postTo;   // first two digits of the province's postcodes
    int code;               // first two digits of the legal-dong codes
    bool metropolitan;      // districts are 구
};

const ProvinceInfo kProvinceInfo[] = {
    {"서울특별시", "Seoul", 25, 1, 8, 11, true},           {"부산광역시", "Busan", 16, 46, 49, 26, true},
    {"대구광역시", "Daegu", 9, 41, 43, 27, true},          {"인천광역시", "Incheon", 10, 21, 23, 28, true},
    {"광주광역시", "Gwangju", 5, 61, 62, 29, true},        {"대전광역시", "Daejeon", 5, 34, 35, 30, true},
    {"울산광역시", "Ulsan", 5, 44, 45, 31, true},          {"세종특별자치시", "Sejong-si", 0, 30, 30, 36, false},
    {"경기도", "Gyeonggi-do", 31, 10, 18, 41, false},      {"강원특별자치도", "Gangwon-do", 18, 24, 26, 51, false},
    {"충청북도", "Chungcheongbuk-do", 11, 27, 29, 43, false}, {"충청남도", "Chungcheongnam-do", 15, 31, 33, 44, false},
    {"전북특별자치도", "Jeonbuk-do", 14, 54, 56, 52, false},  {"전라남도", "Jeollanam-do", 22, 57, 59, 46, false},
    {"경상북도", "Gyeongsangbuk-do", 22, 36, 40, 47, false}, {"경상남도", "Gyeongsangnam-do", 18, 50, 53, 48, false},
    {"제주특별자치도", "Jeju-do", 2, 63, 63, 50, false},
};
// The number of rows in kProvinceInfo; the province loops index the table by it.
constexpr int kProvinceCount = 17;

// Syllables that are none of the address words' markers (산 번 지 동 호 로 리 길 읍 면 구 시 군).
const char *const kSyllables[][2] = {
    {"가", "Ga"},   {"나", "Na"},  {"다", "Da"},   {"라", "Ra"},     {"마", "Ma"},     {"바", "Ba"},
    {"사", "Sa"},   {"아", "A"},   {"자", "Ja"},   {"차", "Cha"},    {"카", "Ka"},     {"타", "Ta"},
    {"파", "Pa"},   {"하", "Ha"},  {"강", "Gang"}, {"한", "Han"},    {"금", "Geum"},   {"은", "Eun"},
    {"솔", "Sol"},  {"빛", "Bit"}, {"새", "Sae"},  {"온", "On"},     {"누", "Nu"},     {"미", "Mi"},
    {"송", "Song"}, {"청", "Cheong"}, {"명", "Myeong"}, {"영", "Yeong"}, {"해", "Hae"}, {"봄", "Bom"}};
constexpr int kSyllableCount = 30;
const char *const kBuildingKinds[] = {"아파트", "빌라", "빌딩", "타워", "맨션", "상가", "센터", "프라자"};

uint64_t mix(uint64_t x) {  // splitmix64: the same input always gives the same choice
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A name of `len` syllables, distinct for every index below 30^len within one salt.
std::string word(long long index, long long salt, int len, int script) {
    long long span = 1;
    for (int i = 0; i < len; ++i) span *= kSyllableCount;
    // The offset is taken modulo span and made non-negative, so the indexes 0..span-1 map
    // one-to-one onto digit strings. Each base-30 digit, lowest first, picks a syllable; for
    // example, len 2 with offset 31 gives digits 1,1, that is "나나" and "NaNa".
    long long v = ((index + salt * 7919) % span + span) % span;
    std::string out;
    for (int i = 0; i < len; ++i, v /= kSyllableCount) {
        std::string s = kSyllables[v % kSyllableCount][script];
        // In the romanized script every syllable after the first is lowercased, so "NaNa" becomes
        // "Nana".
        if (script == 1 && i > 0) s[0] = static_cast<char>(s[0] - 'A' + 'a');
        out += s;
    }
    return out;
}

struct Name {
    std::string ko, en;
};
// The Korean and romanized names come from the same index and salt, so the two always describe the
// same place.
Name named(long long index, long long salt, const char *ko, const char *en, int len = 2) {
    return {word(index, salt, len, 0) + ko, word(index, salt, len, 1) + en};
}

// Share i of `total` split into `parts` uneven but never empty shares that add up to total.
long long share(long long total, long long parts, long long i, uint64_t salt) {
    // edge(k) is the k-th cut point: the even cut total*k/parts, moved by up to about half an
    // average share. The end cuts are never moved, so the shares add up to total. For example,
    // total 10 and parts 3 give room 2 and a jitter of -1 or 0, so the edges can be 0,2,6,10 and
    // the shares 2,4,4.
    auto edge = [&](long long k) {
        long long base = total * k / parts;
        if (k == 0 || k == parts) return base;
        long long room = total / parts - 1;
        return base + (room > 1 ? static_cast<long long>(mix(salt * 1000003 + static_cast<uint64_t>(k)) %
                                                          static_cast<uint64_t>(room)) - room / 2
                                : 0);
    };
    // While a jitter applies, two neighbouring edges stay at least 2 apart, because the spread is
    // below room; max(1) still keeps a share from being empty.
    return std::max(1LL, edge(i + 1) - edge(i));
}

// Buffers the lines of one file in memory, writes the header first and ends every line with CRLF.
// Reopening closes the previous file, so db_ can be reused for every province.
class Output {
public:
    bool open(const std::string &path, const char *header) {
        close();
        file_ = std::fopen(path.c_str(), "wb");
        if (file_) buffer_ = std::string(header) + "\r\n";
        return file_ != nullptr;
    }
    void line(const std::string &text) {
        buffer_ += text;
        buffer_ += "\r\n";
        // Writes the buffer out once it passes 1 MiB, which keeps memory bounded on large scales.
        if (buffer_.size() > (1u << 20)) flush();
    }
    bool close() {
        if (!file_) return true;
        flush();
        // Any earlier write error shows in ferror, so a failed write and a failed fclose both make
        // close report false.
        bool ok = std::ferror(file_) == 0;
        ok = std::fclose(file_) == 0 && ok;
        file_ = nullptr;
        return ok;
    }
    ~Output() { close(); }

private:
    void flush() {
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        buffer_.clear();
    }
    FILE *file_ = nullptr;
    std::string buffer_;
};


std::string join(std::initializer_list<std::string> fields) {
    std::string out;
    for (const std::string &f : fields) {
        if (!out.empty()) out += '|';
        out += f;
    }
    return out;
}

std::string num(long long v) { return std::to_string(v); }
std::string padded(long long v, int width) {
    std::string s = std::to_string(v);
    // Pads on the left with zeros and leaves longer numbers whole: padded(42, 5) gives "00042".
    return s.size() < static_cast<size_t>(width) ? std::string(static_cast<size_t>(width) - s.size(), '0') + s : s;
}

// The place of one legal dong as the rows name it.
struct DongPlace {
    const ProvinceInfo *province = nullptr;
    Name district, eupMyeon, dong, ri;
    std::string adminStem;  // administrative dongs are "<stem>1동", "<stem>2동"
    long long legalCode = 0, districtCode = 0;
};

// Numbers handed out along one road and within one legal dong.
struct Numbering {
    // Index 0 is the odd side of the road, starting at 1, and index 1 the even side, starting at
    // 2. maxMain holds the last main number handed out, which is the largest because numbers only
    // grow.
    int nextSide[2] = {1, 2};
    int lastMain[2] = {0, 0}, lastSub[2] = {0, 0};
    int maxMain[2] = {0, 0};
};
struct LotCounters {
    // Lot and mountain-lot numbers count separately and are reset for each legal dong.
    int nextLot = 1, nextMountain = 1;
};

}  // namespace

class Generator {
public:
    Generator(const std::string &folder, double scale) : folder_(folder), scale_(scale) {}

    bool run(Counts &counts, std::string &error);

private:
    void planCounts();
    int districtsOf(int p) const;
    bool province(int p, std::string &error);
    void district(int p, int d);
    DongPlace dongPlace(int p, int d, int i, const Name &district, bool county) const;
    void dong(const DongPlace &place, long long roads);
    void road(const DongPlace &place, LotCounters &lots, long long buildings);
    Name roadName(long long j) const;
    void building(const DongPlace &place, const Name &road, const std::string &postcode, LotCounters &lots,
                  Numbering &n, uint64_t h);
    void roadRanges(const DongPlace &place, const Name &road, const Numbering &n, const std::string &postcode);
    void lotRanges(const DongPlace &place, const LotCounters &lots);
    std::string adminDong(const DongPlace &place) const;

    std::string folder_;
    double scale_;
    Counts plan_, done_;
    Output db_, roadRange_, lotRange_;
    long long districtNo_ = 0, dongNo_ = 0, roadNo_ = 0, roadInDistrict_ = 0, roadInProvince_ = 0;
    long long buildingSerial_ = 0;
    std::string dongPostcodeFirst_, dongPostcodeLast_;
};

void Generator::planCounts() {
    for (int p = 0; p < kProvinceCount; ++p) plan_.districts += districtsOf(p);
    // Each level gets at least as many items as the level above, so every share is at least one.
    // At scale 0.001 there are 17 districts, max(17, 4) = 17 legal dongs, 370 roads and 6400
    // buildings.
    plan_.legalDongs = std::max(plan_.districts, std::llround(kLegalDongs * scale_));
    plan_.roads = std::max(plan_.legalDongs, std::llround(kRoads * scale_));
    plan_.buildings = std::max(plan_.roads, std::llround(kBuildings * scale_));
}

int Generator::districtsOf(int p) const {
    int real = std::max(1, kProvinceInfo[p].districts);
    // A scale above 1 adds no districts, and 세종 (0 districts) still gets one district row.
    return std::max(1, static_cast<int>(std::lround(real * std::min(1.0, scale_))));
}

bool Generator::run(Counts &counts, std::string &error) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    planCounts();
    // Both range files stay open across all provinces; only db_ is reopened for each province.
    if (!roadRange_.open(folder_ + "/road_range.txt", zipdb::kRoadRangeHeader) ||
        !lotRange_.open(folder_ + "/lot_range.txt", zipdb::kLotRangeHeader)) {
        error = folder_ + ": 파일을 만들 수 없습니다";
        return false;
    }
    for (int p = 0; p < kProvinceCount; ++p)
        if (!province(p, error)) return false;
    if (!roadRange_.close() || !lotRange_.close()) {
        error = folder_ + ": 범위 파일을 쓰지 못했습니다";
        return false;
    }
    counts = done_;
    return true;
}

bool Generator::province(int p, std::string &error) {
    const std::string path = folder_ + "/" + kProvinceInfo[p].name + ".txt";
    if (!db_.open(path, zipdb::kRoadDbHeader)) {
        error = path + ": 파일을 만들 수 없습니다";
        return false;
    }
    // The per-province road counter drives the postcode zones, so zones start again at the
    // province's first postcode.
    roadInProvince_ = 0;
    for (int d = 0; d < districtsOf(p); ++d) district(p, d);
    if (!db_.close()) {
        error = path + ": 파일을 쓰지 못했습니다";
        return false;
    }
    return true;
}

// Metropolitan districts are 구; elsewhere every other district is a 군 of 읍/면 and 리, and
// some 시 of 경기도 have 구 of their own, written as two words like the real files.
void Generator::district(int p, int d) {
    const ProvinceInfo &info = kProvinceInfo[p];
    const long long salt = p * 131 + 7;
    // 세종 has no district level and is handled like a county. In other non-metropolitan provinces
    // the odd-numbered districts are 군.
    const bool county = info.districts == 0 || (!info.metropolitan && d % 2 == 1);
    Name name;
    if (info.districts == 0) name = {};
    else if (info.metropolitan) name = named(d, salt, "구", "-gu");
    else if (county) name = named(d, salt, "군", "-gun");
    else if (p == 8 && d % 4 == 0) {
        Name city = named(d, salt, "시", "-si"), gu = named(d, salt + 1, "구", "-gu");
        name = {city.ko + " " + gu.ko, city.en + " " + gu.en};
    } else name = named(d, salt, "시", "-si");
    // Districts are indexed nationwide through districtNo_, and salts 1, 2 and 3 keep the dong,
    // road and building splits from jittering alike.
    const long long dongs = share(plan_.legalDongs, plan_.districts, districtNo_, 1);
    const long long firstDong = dongNo_;
    roadInDistrict_ = 0;
    for (int i = 0; i < dongs; ++i) {
        // firstDong + i equals dongNo_ at the time dong() runs, because dong() increments dongNo_
        // once per call.
        const long long roads = share(plan_.roads, plan_.legalDongs, firstDong + i, 2);
        dong(dongPlace(p, d, i, name, county), roads);
    }
    ++districtNo_;
    ++done_.districts;
}

DongPlace Generator::dongPlace(int p, int d, int i, const Name &district, bool county) const {
    DongPlace place;
    place.province = &kProvinceInfo[p];
    place.district = district;
    // For example, 서울 (code 11) with d = 2 gives 11000 + 110 + 20 = 11130.
    place.districtCode = place.province->code * 1000 + 110 + d * 10;
    // districtNo_ still refers to the current district here; district() increments it only after
    // its dongs are done.
    const long long salt = districtNo_ * 37 + 3;
    if (county) {
        // Six 리 form one 읍/면: the first group is the 읍, later groups are 면. For i = 7, em is 1 and
        // ri is 1, so with districtCode 51110 the legal code is (51110251)*100 + 22 = 5111025122.
        int em = i / kRisPerEupMyeon, ri = i % kRisPerEupMyeon;
        place.eupMyeon = em == 0 ? named(em, salt, "읍", "-eup") : named(em, salt, "면", "-myeon");
        place.ri = named(ri, salt + em + 1, "리", "-ri");
        place.adminStem = place.eupMyeon.ko;
        place.legalCode = (place.districtCode * 1000 + 250 + em) * 100 + 21 + ri;
    } else {
        place.dong = named(i, salt, "동", "-dong");
        place.adminStem = word(i, salt, 2, 0);
        // For districtCode 11130 and i = 0, the legal code is 1113010100.
        place.legalCode = (place.districtCode * 1000 + 101 + i) * 100;
    }
    return place;
}

void Generator::dong(const DongPlace &place, long long roads) {
    LotCounters lots;
    // Clearing it lets road() record the postcode of the dong's first road for lotRanges.
    dongPostcodeFirst_.clear();
    for (long long r = 0; r < roads; ++r) {
        // Roads are indexed nationwide by roadNo_, which road() increments.
        const long long buildings = share(plan_.buildings, plan_.roads, roadNo_, 3);
        road(place, lots, buildings);
    }
    lotRanges(place, lots);
    ++dongNo_;
    ++done_.legalDongs;
}

// Main roads (로, every ninth a 대로) with their 번길 side roads; names are distinct within a
// district.
Name Generator::roadName(long long j) const {
    const long long main = j / kRoadsPerMain, side = j % kRoadsPerMain;
    // Two-syllable names give only 30^2 = 900 distinct names, so from main road 900 on they use
    // three syllables.
    const int len = main < 900 ? 2 : 3;
    Name base = main % 9 == 0 ? named(main, districtNo_ * 53, "대로", "-daero", len)
                              : named(main, districtNo_ * 53, "로", "-ro", len);
    if (side == 0) return base;
    // Side roads get numbers 4, 8, ..., 20, plus 2 on odd main roads; for example, main 3 and side
    // 2 give "…로10번길".
    const std::string n = num(side * 4 + (main % 2) * 2);
    return {base.ko + n + "번길", base.en + " " + n + "beon-gil"};
}

void Generator::road(const DongPlace &place, LotCounters &lots, long long buildings) {
    const ProvinceInfo &info = *place.province;
    const long long zones = (info.postTo - info.postFrom + 1) * 1000LL;
    // Eleven consecutive roads in a province share one postcode, which wraps inside the province's
    // range. For 서울, road 25 gives 1000 + 2, padded to "01002".
    const std::string postcode = padded(info.postFrom * 1000LL + (roadInProvince_ / kRoadsPerZone) % zones, 5);
    const Name name = roadName(roadInDistrict_);
    Numbering numbering;
    for (long long b = 0; b < buildings; ++b)
        building(place, name, postcode, lots, numbering, mix(static_cast<uint64_t>(buildingSerial_) + 17));
    // This runs before roadNo_ is incremented, so roadRanges sees this road's index.
    roadRanges(place, name, numbering, postcode);
    if (dongPostcodeFirst_.empty()) dongPostcodeFirst_ = postcode;
    dongPostcodeLast_ = postcode;
    ++roadNo_;
    ++roadInDistrict_;
    ++roadInProvince_;
    ++done_.roads;
}

// 시도|시도영문|시군구|시군구영문|읍면|읍면영문, as the DB and road range files start.
std::string placeFields(const DongPlace &place) {
    return join({place.province->name, place.province->english, place.district.ko, place.district.en,
                 place.eupMyeon.ko, place.eupMyeon.en});
}

std::string Generator::adminDong(const DongPlace &place) const {
    if (!place.eupMyeon.ko.empty()) return place.adminStem;  // the 읍/면 itself
    // Alternates "<stem>1동" and "<stem>2동" with the parity of roadInDistrict_.
    return place.adminStem + num(1 + roadInDistrict_ % 2) + "동";
}

// One building: odd and even sides of the road, some sub numbers ("12-1"), a few underground;
// its lot in the dong, a few on the mountain (산); some named, a few bulk-delivery places.
void Generator::building(const DongPlace &place, const Name &road, const std::string &postcode, LotCounters &lots,
                         Numbering &n, uint64_t h) {
    // Independent bit fields of h make each choice: the side from bit 0, a sub number in about 1
    // in 7 cases, underground in 1 in 200, mountain in 1 in 33, a building name in 1 in 12 and a
    // bulk-delivery name in 1 in 97.
    const int side = static_cast<int>(h % 2);
    int main = 0, sub = 0;
    // A sub number reuses the last main number on that side, giving 12, 12-1, 12-2 and so on, up
    // to 9 subs.
    if ((h >> 8) % 7 == 0 && n.lastMain[side] > 0 && n.lastSub[side] < 9) {
        main = n.lastMain[side];
        sub = ++n.lastSub[side];
    } else {
        main = n.nextSide[side];
        // In one case in four the next main number on the side skips one, stepping by 4 instead of
        // 2.
        n.nextSide[side] += (h >> 12) % 4 == 0 ? 4 : 2;
        n.lastMain[side] = main;
        n.lastSub[side] = 0;
        n.maxMain[side] = main;
    }
    const bool underground = (h >> 16) % 200 == 0;
    const bool mountain = (h >> 24) % 33 == 0;
    const int lotMain = mountain ? lots.nextMountain++ : lots.nextLot;
    // Non-mountain lots advance by 1 to 3; mountain lots take the next number of their own
    // counter.
    if (!mountain) lots.nextLot += 1 + static_cast<int>((h >> 28) % 3);
    const int lotSub = !mountain && (h >> 32) % 5 == 0 ? 1 + static_cast<int>((h >> 36) % 12) : 0;
    const long long serial = ++buildingSerial_;
    const std::string buildingName =
        (h >> 44) % 12 == 0 ? word(serial, 11, 2, 0) + kBuildingKinds[(h >> 48) % 8] : std::string();
    const std::string bulkName = (h >> 52) % 97 == 0 ? word(serial, 5, 2, 0) + "물류센터" : std::string();
    const std::string legalName = place.eupMyeon.ko.empty() ? place.dong.ko : place.eupMyeon.ko;
    // The district code followed by the 1-based road index in the district, padded to seven
    // digits.
    const std::string roadCode = num(place.districtCode) + padded(roadInDistrict_ + 1, 7);
    // The legal code, the mountain flag, the lot main and sub numbers padded to four digits each,
    // and the serial modulo one million padded to six digits.
    const std::string managementNo = num(place.legalCode) + (mountain ? "1" : "0") + padded(lotMain, 4) +
                                     padded(lotSub, 4) + padded(serial % 1000000, 6);
    db_.line(join({postcode, placeFields(place), roadCode, road.ko, road.en, underground ? "1" : "0", num(main),
                   num(sub), managementNo, bulkName, buildingName, num(place.legalCode), legalName, place.ri.ko,
                   adminDong(place), mountain ? "1" : "0", num(lotMain), "01", num(lotSub), "", "001"}));
    ++done_.buildings;
}

// Every fifth road one range of all numbers, else one range per side.
void Generator::roadRanges(const DongPlace &place, const Name &road, const Numbering &n,
                           const std::string &postcode) {
    auto range = [&](int from, int to, int kind) {
        roadRange_.line(join({postcode, placeFields(place), road.ko, road.en, "0", num(from), "0", num(to), "0",
                              num(kind)}));
        ++done_.roadRanges;
    };
    // A side with no buildings gets no range, and the all-numbers range (kind 3) covers at least
    // 1.
    if (roadNo_ % 5 == 0) {
        range(1, std::max({n.maxMain[0], n.maxMain[1], 1}), 3);
        return;
    }
    if (n.maxMain[0] > 0) range(1, n.maxMain[0], 1);
    if (n.maxMain[1] > 0) range(2, n.maxMain[1], 2);
}

// The dong's lots in two halves (the postcodes of its first and last roads), and its mountain.
void Generator::lotRanges(const DongPlace &place, const LotCounters &lots) {
    const std::string legalName = place.eupMyeon.ko.empty() ? place.dong.ko : place.eupMyeon.ko;
    const std::string legalEn = place.eupMyeon.ko.empty() ? place.dong.en : place.eupMyeon.en;
    auto range = [&](const std::string &postcode, bool mountain, int from, int to) {
        lotRange_.line(join({postcode, place.province->name, place.province->english, place.district.ko,
                             place.district.en, legalName, legalEn, place.ri.ko, mountain ? "1" : "0",
                             adminDong(place), num(from), "0", num(to), "0"}));
        ++done_.lotRanges;
    };
    // For example, nextLot 11 gives last 10 and middle 5: lots 1–5 go with the first road's
    // postcode and 6–10 with the last road's. A dong with no ordinary lot writes no lot rows.
    const int last = lots.nextLot - 1, middle = (last + 1) / 2;
    if (middle >= 1) range(dongPostcodeFirst_, false, 1, middle);
    if (middle + 1 <= last) range(dongPostcodeLast_, false, middle + 1, last);
    if (lots.nextMountain > 1) range(dongPostcodeFirst_, true, 1, lots.nextMountain - 1);
}

bool generateSources(const std::string &folder, double scale, Counts &counts, std::string &error) {
    // The negated test also rejects NaN.
    if (!(scale > 0) || scale > 10) {
        error = "배율은 0보다 크고 10 이하여야 합니다";
        return false;
    }
    auto generator = std::make_unique<Generator>(folder, scale);
    return generator->run(counts, error);
}

}  // namespace gensrc
