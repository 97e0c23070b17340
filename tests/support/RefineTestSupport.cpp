/*
 * Builds the correction tests' source rows and one SearchData over them, built without starting
 * the engine.
 */
#include "RefineTestSupport.h"

namespace refinefx {

searchfx::Sources refineSources() {
    using R = zipfx::DbRow;
    searchfx::Sources s;
    // Both 반포동 buildings share the same area code but sit under different administrative dongs,
    // 반포본동 and 반포1동.
    s.buildings = {
        R{"06236", "서울특별시", "강남구", "", "테헤란로", "0", "152", "0", "", "강남파이낸스센터", "1168010100", "역삼동",
          "", "역삼1동", "0", "737", "0"},
        R{"06500", "서울특별시", "서초구", "", "신반포로", "0", "270", "0", "", "래미안퍼스티지", "1165010700", "반포동", "",
          "반포본동", "0", "18", "0"},
        R{"06501", "서울특별시", "서초구", "", "신반포로", "0", "280", "0", "", "래미안에스티지", "1165010700", "반포동", "",
          "반포1동", "0", "20", "0"},
        R{"12422", "경기도", "가평군", "가평읍", "석봉로", "0", "10", "0", "", "가평군청", "4182025021", "가평읍", "대곡리",
          "가평읍", "0", "100", "0"},
    };
    s.roadRanges = {"06130|서울특별시|Seoul|강남구|Gangnam-gu|||테헤란로|Teheran-ro|0|101|0|131|0|1",
                    "48900|부산광역시|Busan|중구|Jung-gu|||중앙로|Jungang-ro|0|1|0|99|0|3",
                    "44500|울산광역시|Ulsan|중구|Jung-gu|||중앙로|Jungang-ro|0|1|0|99|0|3"};
    s.lotRanges = {"06238|서울특별시|Seoul|강남구|Gangnam-gu|역삼동|Yeoksam-dong||0|역삼2동|1|0|99|0",
                   "34001|대전광역시|Daejeon|유성구|Yuseong-gu|구즉면|Gujeuk-myeon|대흥리|0|구즉면|1|0|99|0",
                   "34301|대전광역시|Daejeon|대덕구|Daedeok-gu|신탄진면|Sintanjin-myeon|대흥리|0|신탄진면|1|0|99|0"};
    s.boxes = {"03154|서울특별시|종로구||광화문우체국|1|0|100|0|110600"};
    return s;
}

searchfx::SearchData &refineData() {
    // The function-local static builds the data on first use and every later call shares it, so a
    // test that changes it affects the tests run after it in the process.
    static searchfx::SearchData d(refineSources(), false);
    return d;
}

}  // namespace refinefx
