/*
 * Builds a temporary data folder by writing road-name rows and optional lot-range lines as source
 * files and running the data builder on them. It also supplies the rows most analysis tests share.
 * The folder lives as long as the BuiltData object, and dir() names the builder's output
 * directory.
 */
#include "DesktopTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace desktopfx {

BuiltData::BuiltData(const std::vector<zipfx::DbRow> &rows, const std::vector<std::string> &lotRanges) {
    const std::string src = tmp_.file("src");
    std::filesystem::create_directories(src);
    std::vector<std::string> lines = {zipfx::kDbHeader};
    for (const zipfx::DbRow &r : rows) lines.push_back(zipfx::dbLine(r));
    // db.txt is written in CP949 with the header line first. lot_range.txt is written only when
    // ranges are given, in the writer's default encoding.
    zipfx::writeSource(src + "/db.txt", lines, zipfx::Enc::Cp949);
    if (!lotRanges.empty()) {
        std::vector<std::string> lot = {zipfx::kLotRangeHeader};
        lot.insert(lot.end(), lotRanges.begin(), lotRanges.end());
        zipfx::writeSource(src + "/lot_range.txt", lot);
    }
    const zipfx::RunResult r = zipfx::build(tmp_.file("out"), {src});
    // EXPECT rather than ASSERT: a failed build reports the builder's error output, yet the object
    // is still constructed.
    EXPECT_EQ(r.code, 0) << r.err;
}

std::vector<zipfx::DbRow> analysisRows() {
    using R = zipfx::DbRow;
    return {
        R{"06236", "서울특별시", "강남구", "", "테헤란로", "0", "152", "0", "", "강남파이낸스센터", "1168010100",
          "역삼동", "", "역삼1동", "0", "737", "0"},
        R{"06237", "서울특별시", "강남구", "", "논현로", "0", "10", "0", "", "", "1168010100", "역삼동", "",
          "역삼2동", "0", "700", "0"},
        R{"06300", "서울특별시", "강남구", "", "언주로", "0", "20", "0", "", "", "1168011800", "도곡동", "",
          "역삼1동", "0", "100", "0"},
        R{"24239", "강원특별자치도", "춘천시", "신북읍", "신샘밭로", "0", "10", "0", "", "", "4211025021", "신북읍",
          "천전리", "신북읍", "0", "45", "2"},
        R{"24240", "강원특별자치도", "춘천시", "신북읍", "맥국2길", "0", "5", "0", "", "", "4211025022", "신북읍",
          "백석리", "신북읍", "0", "12", "0"},
        R{"10403", "경기도", "고양시 일산동구", "", "중앙로", "0", "1000", "0", "", "", "4128510100", "백석동", "",
          "백석1동", "0", "1300", "0"},
        R{"04500", "서울특별시", "중구", "", "세종대로", "0", "110", "0", "", "", "1114010300", "태평로1가", "",
          "명동", "0", "31", "0"},
        R{"48939", "부산광역시", "중구", "", "중구로", "0", "10", "0", "", "", "2611010100", "대청동2가", "",
          "중앙동", "0", "100", "0"},
    };
}

}  // namespace desktopfx
