// The bundled sample (data/sample/sources) built with the real builder: every row is accepted,
// and the official written forms of its addresses resolve, through the engine's C interface, to
// the sample's own postcodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "ApiHelpers.h"
#include "LibKestrionPost.h"
#include "ZipdbTestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Resolved {
    int rc = -9, type = -9;
    std::string postCode;
};

Resolved resolve(const std::string &address) {
    char out[1024] = {};
    Resolved r;
    r.rc = Kestrion_ParseAddress(testfx::cp949(address).c_str(), out, &r.type);
    r.postCode = out;
    return r;
}

std::vector<std::string> split(const std::string &line, char delimiter) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, delimiter)) fields.push_back(field);
    if (!line.empty() && line.back() == delimiter) fields.emplace_back();
    return fields;
}

// The rows of one source file, each a map from header name to value.
std::vector<std::map<std::string, std::string>> readRows(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> fields = split(line, '|');
        if (header.empty()) {
            header = fields;
            continue;
        }
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < header.size() && i < fields.size(); ++i) row[header[i]] = fields[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string join(const std::vector<std::string> &words) {
    std::string out;
    for (const std::string &w : words)
        if (!w.empty()) out += (out.empty() ? "" : " ") + w;
    return out;
}

class ZipdbSample : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new testfx::TempDir;
        report_ = new zipfx::RunResult(zipfx::build(dir_->file("out"), {KESTRION_SAMPLE_SOURCES}));
        if (report_->code == 0 && testfx::startEngine(dir_->file("out")) == 0) ready_ = testfx::waitUntilReady();
    }
    static void TearDownTestSuite() {
        delete report_;
        delete dir_;
    }
    void SetUp() override { ASSERT_TRUE(ready_) << report_->out << report_->err; }

    static std::vector<fs::path> dbFiles() {
        std::vector<fs::path> files;
        for (const auto &e : fs::directory_iterator(KESTRION_SAMPLE_SOURCES))
            if (e.path().filename().string().starts_with("road_db_")) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    static inline testfx::TempDir *dir_ = nullptr;
    static inline zipfx::RunResult *report_ = nullptr;
    static inline bool ready_ = false;
};

TEST_F(ZipdbSample, EveryFileIsReadAndNoRowIsRejected) {
    const std::string &out = report_->out;
    EXPECT_EQ(out.find("== 제외한 행"), std::string::npos) << out;
    size_t files = 0;
    for (const auto &e : fs::directory_iterator(KESTRION_SAMPLE_SOURCES)) {
        ++files;
        std::smatch m;
        std::regex line(std::regex_replace(e.path().string(), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                        R"( \[[^\]]+\]: (\d+)행 읽음, (\d+)행 반영, 0행 제외)");
        ASSERT_TRUE(std::regex_search(out, m, line)) << e.path() << "\n" << out;
        EXPECT_EQ(m[1], m[2]) << e.path();
        EXPECT_NE(m[1], "0") << e.path();
    }
    EXPECT_EQ(files, 17u + 4u) << "seventeen province files, two range files, the boxes and the delivery codes";
}

// Every row of the road-name DB in its two official forms:
// "시도 시군구 [읍면] 도로명 [지하] 건물번호[-부번]" and "시도 시군구 [읍면] 법정동 [리] [산] 지번[-부번]",
// and its building name after the road and after the lot place.
TEST_F(ZipdbSample, EveryDbRowResolvesInItsOfficialForms) {
    size_t checked = 0;
    std::map<std::string, size_t> districtsPerProvince;
    std::set<std::string> districts;
    for (const fs::path &file : dbFiles()) {
        for (auto &row : readRows(file)) {
            const std::string &postCode = row["우편번호"];
            std::vector<std::string> place = {row["시도"], row["시군구"]};
            if (districts.insert(row["시도"] + "|" + row["시군구"]).second) ++districtsPerProvince[row["시도"]];
            std::string number = row["건물번호본번"] + (row["건물번호부번"] == "0" ? "" : "-" + row["건물번호부번"]);
            std::string lot = row["지번본번"] + (row["지번부번"] == "0" ? "" : "-" + row["지번부번"]);
            std::vector<std::string> road = place, lotPlace = place;
            road.insert(road.end(), {row["읍면"], row["도로명"], row["지하여부"] == "1" ? "지하" : "", number});
            // The lot place: the eup/myeon, the words of the legal dong not already named, the ri.
            for (const std::string &w : split(row["읍면"] + " " + row["법정동명"] + " " + row["리명"], ' '))
                if (!w.empty() && lotPlace.back() != w) lotPlace.push_back(w);
            std::vector<std::string> lotForm = lotPlace;
            lotForm.insert(lotForm.end(), {row["산여부"] == "1" ? "산" : "", lot});
            const struct {
                std::string address;
                int type;
            } forms[] = {{join(road), 1}, {join(lotForm), 0}};
            for (const auto &f : forms) {
                Resolved r = resolve(f.address);
                EXPECT_EQ(r.rc, 0) << f.address << " (" << file.filename() << ")";
                EXPECT_EQ(r.postCode, postCode) << f.address;
                EXPECT_EQ(r.type, f.type) << f.address;
                ++checked;
            }
            // A name word containing 산 (lot form) or 지하 (road form) is read as a number prefix.
            for (const std::string &name : {row["시군구용건물명"], row["다량배달처명"]}) {
                if (name.empty()) continue;
                std::vector<std::string> byRoad(road.begin(), road.end() - 2), byLot = lotPlace;
                byRoad.push_back(name);
                byLot.push_back(name);
                for (const auto &[address, type, skip] :
                     {std::tuple{join(byRoad), 1, "지하"}, std::tuple{join(byLot), 0, "산"}}) {
                    if (name.find(skip) != std::string::npos) continue;
                    Resolved r = resolve(address);
                    EXPECT_EQ(r.postCode, postCode) << address;
                    EXPECT_EQ(r.type, type) << address;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 4000u);
    EXPECT_EQ(districtsPerProvince.size(), 17u);
    EXPECT_EQ(districtsPerProvince["서울특별시"], 25u);
    EXPECT_EQ(districts.size(), 252u) << "every city, county and district, and 세종 without one";
}

// Written forms beyond the DB rows: short province names, ranges, special lot areas,
// administrative dongs, boxes and the failures.
TEST_F(ZipdbSample, WrittenFormsResolveToTheSamplePostcodes) {
    const struct {
        const char *address, *postCode;
        int rc, type;
    } cases[] = {
        // Short province names.
        {"서울 종로구 세종대로 209", "03171", 0, 1},
        {"서울시 강남구 테헤란로 152", "06236", 0, 1},
        {"부산 해운대구 APEC로 55", "48060", 0, 1},
        {"대구 중구 약령길 45", "41932", 0, 1},
        {"광주 서구 내방로 111", "61945", 0, 1},
        {"광주시 서구 치평동 1200", "61945", 0, 0},  // 광주시 first is 광주광역시
        {"경기 광주시 행정타운로 50", "12736", 0, 1},
        {"세종 한누리대로 2130", "30151", 0, 1},
        {"세종시 한누리대로 402", "30103", 0, 1},
        {"세종특별자치시 조치원읍 원리 508", "30015", 0, 0},
        {"강원 춘천시 시청길 10", "24266", 0, 1},
        {"강원도 속초시 중앙동 469-6", "24836", 0, 0},
        {"전라북도 전주시 완산구 노송광장로 10", "55032", 0, 1},
        {"경남 창원시 마산합포구 3·15대로 210", "51716", 0, 1},
        {"제주 서귀포시 중앙로 10", "63592", 0, 1},
        // Road ranges: odd, even, all, the address itself, underground.
        {"서울 강남구 테헤란로 121", "06130", 0, 1},
        {"서울 강남구 테헤란로 122", "06133", 0, 1},
        {"서울 강남구 압구정로 50", "06000", 0, 1},
        {"서울 강남구 봉은사로 524", "06164", 0, 1},
        {"서울 종로구 종로 지하 15", "03190", 0, 1},
        {"서울 영등포구 63로 5", "07344", 0, 1},
        {"경남 창원시 마산합포구 3·15대로 433", "51738", 0, 1},
        {"경남 창원시 마산합포구 3·15대로 434", "51739", 0, 1},
        {"경기 양평군 용문면 용문로 600", "12577", 0, 1},
        {"경기 고양시 덕양구 고양대로 1701", "10470", 0, 1},
        {"세종 한누리대로 2210", "30152", 0, 1},
        // Lot ranges, mountain lots and the lot areas whose names end in 로.
        {"서울 종로구 세종로 150", "03173", 0, 0},
        {"서울 종로구 평창동 산 50", "03005", 0, 0},
        {"서울 강남구 역삼동 50", "06237", 0, 0},
        {"서울 강남구 역삼동 산50", "06238", 0, 0},
        {"대구 중구 남성로 70", "41930", 0, 0},
        {"대구 중구 시장북로 150", "41918", 0, 0},
        {"경기 양평군 양서면 도곡리 400", "12512", 0, 0},
        {"경기 양평군 양평읍 도곡리 400", "12538", 0, 0},
        {"경기 양평군 용문면 신점리 산 50", "12583", 0, 0},
        // Administrative dongs: with digits, and 중앙동 of several cities.
        {"서울 강남구 역삼1동 737", "06236", 0, 0},
        {"서울 종로구 창신1동 703", "03101", 0, 0},
        {"경기 고양시 덕양구 화정1동 304", "10497", 0, 0},
        {"경기 안산시 단원구 중앙동 100", "15332", 0, 0},
        {"경기 과천시 중앙동 1-3", "13803", 0, 0},
        {"경남 창원시 성산구 중앙동 97", "51427", 0, 0},
        {"제주 서귀포시 중앙동 100", "63592", 0, 0},
        // Building names written with the place.
        {"서울 강남구 대치동 은마아파트", "06284", 0, 0},
        {"서울 강남구 삼성동 한국무역협회", "06164", 0, 0},
        {"경기 고양시 덕양구 화정동 은빛마을1단지", "10497", 0, 0},
        // Post-office boxes.
        {"서울 종로구 광화문우체국사서함 15", "03154", 0, 2},
        {"서울 종로구 광화문우체국사서함 150", "03155", 0, 2},
        {"경기 양평군 양평읍 양평우체국사서함 10", "12550", 0, 2},
        {"경기 양평군 양평우체국사서함 10", "12550", 0, 2},
        {"세종 세종우체국사서함 5", "30100", 0, 2},
        {"경남 창원시 마산합포구 마산우체국사서함 7", "51700", 0, 2},
        // Failures.
        {"서울 종로구 광화문우체국사서함 301", "", 7, 2},
        {"서울 강남구 테헤란로 202", "", 3, 1},
        {"서울 종로구 없는로 1", "", 2, -1},
        {"평양 중구 승리거리 1", "", 1, -1},
    };
    for (const auto &c : cases) {
        Resolved r = resolve(c.address);
        EXPECT_EQ(r.rc, c.rc) << c.address;
        EXPECT_EQ(r.postCode, c.postCode) << c.address;
        EXPECT_EQ(r.type, c.type) << c.address;
    }
}

}  // namespace

// No slip in any source file of the sample: a name never carries a "=English" part, a district's
// English name is not the province's repeated (or given where there is no district), and every
// province has one English name, the current official one for the renamed provinces.
TEST_F(ZipdbSample, NamesAndEnglishNamesHaveNoSlips) {
    const std::map<std::string, std::string> renamed = {{"강원특별자치도", "Gangwon State"},
                                                        {"전북특별자치도", "Jeonbuk State"}};
    std::map<std::string, std::set<std::string>> provinceEnglish;
    for (const auto &e : fs::directory_iterator(KESTRION_SAMPLE_SOURCES)) {
        const auto rows = readRows(e.path());
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto &row = rows[i];
            const std::string where = e.path().filename().string() + ":" + std::to_string(i + 2);
            for (const auto &[column, value] : row)
                EXPECT_EQ(value.find('='), std::string::npos) << where << " " << column << ": " << value;
            auto field = [&](const char *name) {
                auto it = row.find(name);
                return it == row.end() ? std::string() : it->second;
            };
            const std::string province = field("시도"), english = field("시도영문");
            if (!english.empty()) provinceEnglish[province].insert(english);
            const std::string district = field("시군구"), districtEnglish = field("시군구영문");
            if (!districtEnglish.empty()) {
                EXPECT_FALSE(district.empty()) << where << ": English district without a district";
                EXPECT_NE(districtEnglish, english) << where;
            }
        }
    }
    EXPECT_EQ(provinceEnglish.size(), 17u);
    for (const auto &[province, names] : provinceEnglish) {
        EXPECT_EQ(names.size(), 1u) << province;
        if (renamed.count(province)) {
            EXPECT_EQ(*names.begin(), renamed.at(province)) << province;
        }
    }
}
