// English lines of result rows: the data's own English kept as it is; where the data has none,
// the province and the city or district from the fixed table, the number always.
#include <gtest/gtest.h>

#include "SearchTestSupport.h"
#include "logic/lookup/EnglishAreaName.h"
#include "logic/lookup/EnglishPlaceNames.h"

using searchfx::u8;

namespace {

QString qs(const char *utf8) { return QString::fromUtf8(utf8); }

// 테헤란로 212 (강남구), 한누리대로 2130 (세종, no district), 고양시청로 10 (a two-word district)
// and 가상로 1 in a district the table does not know; English columns as `withEnglish` says.
searchfx::Sources englishSources(bool withEnglish) {
    using R = zipfx::DbRow;
    std::vector<R> rows = {
        R{"06220", "서울특별시", "강남구", "", "테헤란로", "0", "212", "0", "", "", "1168010100", "역삼동", "", "역삼1동",
          "0", "718", "5"},
        R{"30151", "세종특별자치시", "", "", "한누리대로", "0", "2130", "0", "", "", "3611010100", "보람동", "",
          "보람동", "0", "1", "0"},
        R{"10464", "경기도", "고양시 덕양구", "", "고양시청로", "0", "10", "0", "", "", "4128110100", "주교동", "",
          "주교동", "0", "10", "0"},
        R{"09999", "서울특별시", "가상구", "", "가상로", "0", "1", "0", "", "", "1199010100", "가상동", "", "가상동", "0",
          "1", "0"},
    };
    if (withEnglish) {
        // Spellings of the data's own that the fixed table does not use.
        const char *province[] = {"Seoul-teukbyeolsi", "Sejong City", "Gyeonggi Province", "Seoul-teukbyeolsi"};
        const char *district[] = {"Gangnam District", "", "Goyang Deogyang", "Gasang-gu"};
        const char *road[] = {"Teheran-ro", "Hannuri-daero", "Goyangsicheong-ro", "Gasang-ro"};
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].provinceEng = province[i], rows[i].districtEng = district[i], rows[i].roadEng = road[i];
    }
    searchfx::Sources s;
    s.buildings = rows;
    return s;
}

QString englishOf(searchfx::SearchData &data, const char *query) {
    const QList<ResultRow> rows = data.find(qs(query));
    return rows.size() == 1 ? rows.front().englishOrKind : QStringLiteral("%1 rows").arg(rows.size());
}

}  // namespace

TEST(EnglishLines, DataEnglishKeptAndTheTableFillsWhatIsMissing) {
    searchfx::SearchData with(englishSources(true)), without(englishSources(false));
    struct Case {
        const char *query, *withEnglish, *withoutEnglish;
    };
    const Case cases[] = {
        {"테헤란로 212", "212, Teheran-ro, Gangnam District, Seoul-teukbyeolsi, 06220, Rep. of KOREA",
         "212, Gangnam-gu, Seoul, 06220, Rep. of KOREA"},
        {"한누리대로 2130", "2130, Hannuri-daero, Sejong City, 30151, Rep. of KOREA", "2130, Sejong-si, 30151, Rep. of KOREA"},
        {"고양시청로 10", "10, Goyangsicheong-ro, Goyang Deogyang, Gyeonggi Province, 10464, Rep. of KOREA",
         "10, Goyang-si Deogyang-gu, Gyeonggi-do, 10464, Rep. of KOREA"},
        // A district the table lacks is left out, the province still named.
        {"가상로 1", "1, Gasang-ro, Gasang-gu, Seoul-teukbyeolsi, 09999, Rep. of KOREA", "1, Seoul, 09999, Rep. of KOREA"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(u8(englishOf(with, c.query)), c.withEnglish);
        EXPECT_EQ(u8(englishOf(without, c.query)), c.withoutEnglish);
    }

    // The place part of the engine's lot rows.
    QString place;
    ASSERT_TRUE(EnglishAreaName(without.dm(), qs("서울특별시 강남구 역삼동"), place));
    EXPECT_EQ(u8(place), ", Gangnam-gu, Seoul");
    EXPECT_EQ(u8(EnglishProvinceName(without.dm(), qs("세종특별자치시 보람동"))), ", Sejong-si");
    EXPECT_EQ(u8(EnglishProvinceName(with.dm(), qs("세종특별자치시 보람동"))), ", Sejong City");
}

TEST(EnglishLines, FixedTableNamesEveryProvinceAndKnowsTheDistricts) {
    int provinces = 0;
    for (const char *p : {"서울특별시", "부산광역시", "대구광역시", "인천광역시", "광주광역시", "대전광역시", "울산광역시",
                          "세종특별자치시", "경기도", "강원특별자치도", "충청북도", "충청남도", "전북특별자치도", "전라남도",
                          "경상북도", "경상남도", "제주특별자치도"})
        provinces += EnglishProvince(qs(p)).isEmpty() ? 0 : 1;
    EXPECT_EQ(provinces, 17);
    EXPECT_EQ(u8(EnglishDistrict(qs("부산광역시"), qs("중구"))), "Jung-gu");
    EXPECT_EQ(u8(EnglishDistrict(qs("서울특별시"), qs("종로구"))), "Jongno-gu");
    EXPECT_EQ(u8(EnglishDistrict(qs("경상남도"), qs("창원시 마산합포구"))), "Changwon-si Masanhappo-gu");
    EXPECT_TRUE(EnglishDistrict(qs("서울특별시"), qs("수원시")).isEmpty());  // a district of another province
    // A marker the table cannot fill goes with its separator; text without markers is unchanged.
    EXPECT_EQ(u8(CompleteEnglishLine(qs("1, \x1f서울특별시|없는구\x1f, \x1f서울특별시\x1f, 0"))), "1, Seoul, 0");
    EXPECT_EQ(u8(CompleteEnglishLine(qs("1, Sambong-ro, Seoul"))), "1, Sambong-ro, Seoul");
}
