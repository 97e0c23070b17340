/*
 * Tallies the building and road-range rows that lack an English road or province name, and prints
 * one warning for each kind of row that has any gap.
 */
#include "EnglishCheck.h"

namespace zipdb {

namespace {

struct EnglishCount {
    size_t rows = 0, withoutRoad = 0, withoutProvince = 0;

    void add(const PlaceEnglish &e) {
        ++rows;
        withoutRoad += e.road.empty() ? 1 : 0;
        withoutProvince += e.province.empty() ? 1 : 0;
    }
};

void report(const char *what, const EnglishCount &c, std::ostream &err) {
    // A set with every name present prints nothing.
    if (c.withoutRoad == 0 && c.withoutProvince == 0) return;
    err << "경고: 영문 이름이 없는 " << what << ": " << c.rows << "행 중 도로명 영문 없음 " << c.withoutRoad
        << "행, 시도 영문 없음 " << c.withoutProvince
        << "행. 영문 주소에는 빠진 시도·시군구 대신 정해진 영문 이름이 들어가고 도로명은 빠집니다.\n";
}

}  // namespace

void warnMissingEnglish(const SourceSet &sources, std::ostream &err) {
    EnglishCount buildings, ranges;
    for (const RoadAddressRow &r : sources.roadAddresses)
        if (!r.furtherLot) buildings.add(r.english);
    for (const RoadRangeRow &r : sources.roadRanges) ranges.add(r.english);
    report("건물 자료", buildings, err);
    report("도로명 범위 자료", ranges, err);
}

}  // namespace zipdb
