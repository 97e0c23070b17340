/*
 * Fills the address database's area and place tables from a source set. Each table's rows are
 * gathered in a UniqueRows, which keeps the first appearance of a row and drops repeats. insertAll
 * then runs one prepared INSERT per row, binding empty texts as NULL in the nullable columns.
 * Districts are ordered by their province's place in kProvinces and, within a province, by first
 * appearance in the sources.
 */
#include "PlaceTables.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <utility>

#include "DbText.h"
#include "Provinces.h"
#include "Text.h"

namespace zipdb {

namespace {

// Returns kProvinces.size() when the name is not in the table, which sorts such provinces last and
// gives them an empty short name.
size_t provinceIndex(const std::u16string &fullName) {
    auto it = std::find_if(kProvinces.begin(), kProvinces.end(), [&](const auto &p) { return p.first == fullName; });
    return static_cast<size_t>(it - kProvinces.begin());
}

using Row = std::vector<std::u16string>;

// Rows in the order of their first appearance, each once.
class UniqueRows {
public:
    void add(Row row) {
        // Only a row not seen before is appended.
        if (seen_.insert(row).second) rows_.push_back(std::move(row));
    }
    std::vector<Row> &rows() { return rows_; }

private:
    std::set<Row> seen_;
    std::vector<Row> rows_;
};

// Inserts every row; an empty text becomes NULL in the columns marked nullable.
void insertAll(SqliteDb &db, const char *sql, const std::vector<Row> &rows, const std::vector<bool> &nullable) {
    SqliteStatement st = db.prepare(sql);
    for (const Row &row : rows) {
        // `nullable` needs at least one entry per column of the row.
        for (size_t i = 0; i < row.size(); ++i) nullable[i] ? st.bind(textOrNull(row[i])) : st.bind(toUtf8(row[i]));
        st.run();
    }
}

// Every province and district the sources name, once each in order of first appearance, then
// grouped by province (stable).
std::vector<Place> districtsByProvince(const SourceSet &s) {
    UniqueRows seen;
    const auto add = [&](const Place &p) {
        // The key starts with the province, so a district name shared by two provinces gives two
        // places.
        Row key{p.province.str()};
        key.insert(key.end(), p.district.begin(), p.district.end());
        seen.add(std::move(key));
    };
    for (const RoadAddressRow &r : s.roadAddresses) add(r.place);
    for (const RoadRangeRow &r : s.roadRanges) add(r.place);
    for (const LotRangeRow &r : s.lotRanges) add(r.place);
    for (const PoBoxRow &r : s.poBoxes) add(r.place);
    std::vector<Place> places;
    // Rebuilt from the key: province first, district words after, any further member left empty.
    for (const Row &r : seen.rows()) places.push_back({r.front(), Row(r.begin() + 1, r.end()), {}});
    // Stable, so districts keep their source order within each province.
    std::stable_sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
        return provinceIndex(a.province) < provinceIndex(b.province);
    });
    return places;
}

// '002' rows of one district under every name a user writes for it: "강남구"; for
// "고양시 일산동구" the city "고양시", the district "일산동구" and the whole name.
void addDistrictNames(UniqueRows &rows, const Place &p) {
    // A place with no district words, such as 세종, adds no row.
    if (p.district.empty()) return;
    const std::u16string full = districtName(p);
    if (p.district.size() > 1) {
        // Rows are province, short name, full name. The city row repeats for every district of the
        // city, but UniqueRows keeps it once.
        rows.add({p.province, p.district.front(), p.district.front()});
        rows.add({p.province, joinWords(Row(p.district.begin() + 1, p.district.end())), full});
    }
    rows.add({p.province, full, full});
}

std::u16string sequence(size_t n) {
    char buf[16];
    // Zero-padded to four digits: 1 gives "0001"; 10000 and above print in full.
    std::snprintf(buf, sizeof buf, "%04zu", n);
    return fromUtf8(buf);
}

}  // namespace

std::u16string provinceShortName(const std::u16string &fullName) {
    size_t i = provinceIndex(fullName);
    return i < kProvinces.size() ? std::u16string(kProvinces[i].second) : std::u16string();
}

void fillAreaNames(SqliteDb &db, const SourceSet &sources) {
    UniqueRows provinces, districts, sidoList;
    for (const Place &p : districtsByProvince(sources)) {
        provinces.add({p.province.str()});
        addDistrictNames(districts, p);
        for (const std::u16string &word : p.district) sidoList.add({p.province, word});
    }
    std::vector<Row> area;
    for (const Row &p : provinces.rows())
        area.push_back({u"001", sequence(area.size() + 1), provinceShortName(p[0]), p[0], u""});
    size_t n = 0;
    // The 002 rows restart at 0001 and carry the province in extCd.
    for (const Row &d : districts.rows()) area.push_back({u"002", sequence(++n), d[1], d[2], d[0]});
    insertAll(db, "INSERT INTO PICMT0889 (AREADIVCD, seqCd, AREASHORTNM, AREAFULLNM, extCd) VALUES (?, ?, ?, ?, ?)",
              area, {false, false, false, false, true});
    insertAll(db, "INSERT INTO SIDOLIST (SIDO, GUGUN) VALUES (?, ?)", sidoList.rows(), {false, false});
}

void fillDongPairs(SqliteDb &db, const SourceSet &sources) {
    UniqueRows lowest, emd;
    const auto add = [&](const Place &p, const std::u16string &admin, const std::vector<std::u16string> &legal) {
        // Rows without an administrative dong or a legal dong are left out of both tables.
        if (admin.empty() || legal.empty()) return;
        const std::u16string district = withoutBlanks(districtName(p));
        // POST_CONT_MIX2 takes the last legal-dong word, and POST_CONT_MIX takes the dong or
        // eup/myeon from emdOf.
        lowest.add({p.province, district, admin, legal.back()});
        emd.add({p.province, district, admin, emdOf(legal)});
    };
    for (const RoadAddressRow &r : sources.roadAddresses) add(r.place, r.adminDong, r.legalDong);
    for (const LotRangeRow &r : sources.lotRanges) add(r.place, r.adminDong, r.legalDong);
    const std::vector<bool> notNull(4, false);
    insertAll(db,
              "INSERT INTO POST_CONT_MIX2 (ADMIN_SI_DO, ADMIN_GUN_GU, ADMIN_EUB_DONG, LEDG_DONG_NAME) "
              "VALUES (?, ?, ?, ?)",
              lowest.rows(), notNull);
    insertAll(db,
              "INSERT INTO POST_CONT_MIX (ADMIN_SI_DO, ADMIN_GUN_GU, ADMIN_EUB_DONG, LEDG_DONG_NAME) "
              "VALUES (?, ?, ?, ?)",
              emd.rows(), notNull);
}

void fillPlaceLists(SqliteDb &db, const SourceSet &sources) {
    UniqueRows roads, lots, boxes;
    for (const RoadAddressRow &r : sources.roadAddresses) {
        roads.add({r.place.province, districtName(r.place), r.place.eupMyeon, r.road});
        lots.add({r.place.province, districtName(r.place), emdOf(r.legalDong), riOf(r.legalDong)});
    }
    for (const RoadRangeRow &r : sources.roadRanges)
        roads.add({r.place.province, districtName(r.place), r.place.eupMyeon, r.road});
    for (const LotRangeRow &r : sources.lotRanges)
        lots.add({r.place.province, districtName(r.place), emdOf(r.legalDong), riOf(r.legalDong)});
    for (const PoBoxRow &r : sources.poBoxes)
        boxes.add({r.place.province, districtName(r.place), r.place.eupMyeon, r.office});
    // The district and eup/myeon columns take NULL when empty. For lots, the village column is
    // nullable instead of the dong column.
    const std::vector<bool> areaNull = {false, true, true, false};
    insertAll(db, "INSERT INTO SIDORD (SI_NM, SGG_NM, EMD_NM, RD_NM) VALUES (?, ?, ?, ?)", roads.rows(), areaNull);
    insertAll(db, "INSERT INTO SIDOLN (SI_NM, SGG_NM, EMD_NM, RI_NM) VALUES (?, ?, ?, ?)", lots.rows(),
              {false, true, false, true});
    insertAll(db, "INSERT INTO SSH (SI_NM, SGG_NM, EMD_NM, RD_NM) VALUES (?, ?, ?, ?)", boxes.rows(), areaNull);
}

void fillDeliveryCodes(SqliteDb &db, const SourceSet &sources) {
    // OR IGNORE: the unique index keeps the first row of a postcode.
    SqliteStatement st = db.prepare("INSERT OR IGNORE INTO POSTAL_CODE (AREACD, POST_CODE) VALUES (?, ?)");
    // Rows go in source order, so for a repeated postcode the first one in the files is kept.
    for (const DeliveryCodeRow &r : sources.deliveryCodes)
        st.bind(toUtf8(r.postCode)).bind(toUtf8(r.deliveryCode)).run();
}

}  // namespace zipdb
