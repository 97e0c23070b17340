#include "AddressTables.h"

#include <cstdio>
#include <map>

#include "DbText.h"
#include "Text.h"

namespace zipdb {

namespace {

const char *const kInsertBuilding =
    "INSERT INTO PICMT0885 (AREA_CD, SI_NM, SGG_NM, EMD_NM, RI_NM, RD_NM, UDRGRND_YN, BD_MA_SN, BD_SB_SN, MT_YN, "
    "LNDN_MA_SN, LNDN_SB_SN, DISPLAY_WORD, SEARCH_WORD, SI_ENG_NM, SGG_ENG_NM, EMD_ENG_NM, RI_ENG_NM, RD_ENG_NM, "
    "OLD_AREA_CD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char *const kInsertRange =
    "INSERT INTO PICMT0882 (AREA_CD, SI_NM, SGG_NM, EMD_NM, RD_NM, UDRGRND_YN, STRT_BD_MA_SN, STRT_BD_SB_SN, "
    "END_BD_MA_SN, END_BD_SB_SN, RANGE_KIND, D_ADDR, SI_ENG_NM, SGG_ENG_NM, EMD_ENG_NM, RD_ENG_NM) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char *const kInsertBox =
    "INSERT INTO PICMT0830 (AREA_CD, SI_NM, SGG_NM, EMD_NM, RD_NM, ST_JBUNJI, ST_BBUNJI, ED_JBUNJI, ED_BBUNJI, "
    "D_ADDR, SI_ENG_NM, SGG_ENG_NM, EMD_ENG_NM, RD_ENG_NM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Six digits ("013080"), NULL without one.
OptText oldPostCodeText(int code) {
    if (code <= 0) return OptText{};
    char text[16];
    std::snprintf(text, sizeof text, "%06d", code);
    return OptText{text};
}

std::string flag(bool on) {
    return on ? "1" : "0";
}

// The first non-empty of the row's own English name and the one another source gave.
OptText english(const std::u16string &own, const std::u16string &gathered) {
    return textOrNull(own.empty() ? gathered : own);
}

// A road's buildings by place and road, in source order: the legal dong of a road range in a dong
// area comes from them, because the range file names no dong.
class RoadDongs {
public:
    explicit RoadDongs(const SourceSet &s) {
        for (const RoadAddressRow &r : s.roadAddresses) byRoad_[key(r.place, r.road)].push_back(&r);
    }
    // The dong of the first building inside the range, else of the road's first building.
    std::u16string dongOf(const RoadRangeRow &range, int toMain) const {
        auto it = byRoad_.find(key(range.place, range.road));
        if (it == byRoad_.end()) return {};
        for (const RoadAddressRow *b : it->second)
            if (b->buildingMain >= range.fromMain && b->buildingMain <= toMain) return emdOf(b->legalDong);
        return emdOf(it->second.front()->legalDong);
    }

private:
    static std::u16string key(const Place &p, const std::u16string &road) {
        return p.province.str() + u'\x1f' + districtName(p) + u'\x1f' + p.eupMyeon.str() + u'\x1f' + road;
    }
    std::map<std::u16string, std::vector<const RoadAddressRow *>> byRoad_;
};

const char *rangeKindName(int kind) {
    switch (kind) {
        case 0:
            return "POINT";
        case 1:
            return "ODD";
        case 2:
            return "EVEN";
        default:
            return "ALL";
    }
}

void insertBuilding(SqliteStatement &st, const RoadAddressRow &r, const EnglishNames &en) {
    const std::u16string emd = emdOf(r.legalDong);
    const std::u16string &name = r.buildingName.empty() ? r.bulkName : r.buildingName;
    st.bind(postCodeText(r.postCode)).bind(toUtf8(r.place.province)).bind(textOrNull(districtName(r.place)));
    st.bind(toUtf8(emd)).bind(textOrNull(riOf(r.legalDong))).bind(toUtf8(r.road)).bind(flag(r.underground));
    st.bind(r.buildingMain).bind(r.buildingSub).bind(flag(r.mountain)).bind(r.lotMain).bind(r.lotSub);
    st.bind(textOrNull(name)).bind(textOrNull(searchWordOf(name)));
    st.bind(english(r.english.province, en.province(r.place)));
    st.bind(english(r.english.district, en.district(r.place)));
    // The road-name DB gives English for the eup/myeon only; a dong takes it from the lot ranges.
    st.bind(english(r.place.eupMyeon.empty() ? std::u16string() : r.english.town.str(), en.town(r.place, emd)));
    st.bind(OptText{});  // no source gives the villages in English
    st.bind(english(r.english.road, en.road(r.place, r.road)));
    st.bind(oldPostCodeText(r.oldPostCode));
    st.run();
}

void insertRange(SqliteStatement &st, const RoadRangeRow &r, const EnglishNames &en, const RoadDongs &dongs) {
    // A POINT row (and a range without an end) ends where it starts, so BETWEEN finds it.
    const bool single = r.rangeKind == 0 || r.toMain == 0;
    const int toMain = single ? r.fromMain : r.toMain, toSub = single ? r.fromSub : r.toSub;
    const std::u16string emd = r.place.eupMyeon.empty() ? dongs.dongOf(r, toMain) : r.place.eupMyeon.str();
    st.bind(postCodeText(r.postCode)).bind(toUtf8(r.place.province)).bind(textOrNull(districtName(r.place)));
    st.bind(textOrNull(emd)).bind(toUtf8(r.road)).bind(flag(r.underground));
    st.bind(r.fromMain).bind(r.fromSub).bind(toMain).bind(toSub).bind(std::string(rangeKindName(r.rangeKind)));
    st.bind(rangeText(r.fromMain, r.fromSub, toMain, toSub));
    st.bind(english(r.english.province, en.province(r.place)));
    st.bind(english(r.english.district, en.district(r.place)));
    st.bind(english(r.english.town, en.town(r.place, emd)));
    st.bind(english(r.english.road, en.road(r.place, r.road)));
    st.run();
}

void insertBox(SqliteStatement &st, const PoBoxRow &r, const EnglishNames &en) {
    const bool single = r.toMain == 0;
    const int toMain = single ? r.fromMain : r.toMain, toSub = single ? r.fromSub : r.toSub;
    st.bind(postCodeText(r.postCode)).bind(toUtf8(r.place.province)).bind(textOrNull(districtName(r.place)));
    st.bind(textOrNull(r.place.eupMyeon)).bind(toUtf8(r.office));
    st.bind(r.fromMain).bind(r.fromSub).bind(toMain).bind(toSub).bind(rangeText(r.fromMain, r.fromSub, toMain, toSub));
    st.bind(textOrNull(en.province(r.place))).bind(textOrNull(en.district(r.place)));
    st.bind(textOrNull(en.town(r.place, r.place.eupMyeon)));
    st.bind(OptText{});  // box offices have no English name in any source
    st.run();
}

}  // namespace

void fillBuildings(SqliteDb &db, const SourceSet &sources, const EnglishNames &en) {
    SqliteStatement st = db.prepare(kInsertBuilding);
    for (const RoadAddressRow &r : sources.roadAddresses) insertBuilding(st, r, en);
}

void fillRoadRanges(SqliteDb &db, const SourceSet &sources, const EnglishNames &en) {
    RoadDongs dongs(sources);
    SqliteStatement st = db.prepare(kInsertRange);
    for (const RoadRangeRow &r : sources.roadRanges) insertRange(st, r, en, dongs);
}

void fillPoBoxes(SqliteDb &db, const SourceSet &sources, const EnglishNames &en) {
    SqliteStatement st = db.prepare(kInsertBox);
    for (const PoBoxRow &r : sources.poBoxes) insertBox(st, r, en);
}

}  // namespace zipdb
