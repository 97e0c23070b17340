/*
 * Merges the road-address service's set into the road-address rows once all sources are read. A
 * set row, which has a management number, is dropped when a postal row, which has none, describes
 * the same building. Each further lot becomes a copy of its building's surviving row. survivors
 * maps every row to its kept row, and furtherLotRows builds the lot copies from that map before
 * any row moves. joinRoadAddressSet then compacts the rows in place and appends the copies.
 */
#include "RoadAddressSet.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "Text.h"
#include "TreePaths.h"

namespace zipdb {

namespace {

// Road path words joined by '|', then a ground/underground marker and the encoded building number,
// so two rows match only when all three agree; postal rows and set rows go through the same key
// for that reason.
std::u16string buildingKey(const RoadAddressRow &row) {
    std::u16string key = joinWords(roadPath(row.place, row.road), u"|");
    key += row.underground ? u"|U|" : u"|G|";
    return key + fromUtf8(std::to_string(encodeNumber(row.buildingMain, row.buildingSub)));
}

// For every row, the row that stands for its building: the postal row of the same building when
// there is one, else the row itself.
std::vector<size_t> survivors(const std::vector<RoadAddressRow> &rows) {
    std::vector<size_t> survivor(rows.size());
    // emplace keeps the first postal row for a key, so when the postal rows list a building twice,
    // set rows point at the earliest one.
    std::unordered_map<std::u16string, size_t> postal;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].managementNo.empty()) postal.emplace(buildingKey(rows[i]), i);
    for (size_t i = 0; i < rows.size(); ++i) {
        survivor[i] = i;
        // Postal rows always stand for themselves; with no postal rows at all, every row keeps
        // itself and no keys are built.
        if (postal.empty() || rows[i].managementNo.empty()) continue;
        if (auto it = postal.find(buildingKey(rows[i])); it != postal.end()) survivor[i] = it->second;
    }
    return survivor;
}

// Lowers the accepted count of the file the rejected lot came from, so the file summary counts it
// as excluded.
void countRejected(SourceSet &sources, const SourceRef &ref) {
    for (FileStats &f : sources.files)
        if (ref.file == f.file) --f.rowsAccepted;
}

// The further lots as copies of their buildings' rows; rows are not moved while this runs.
std::vector<RoadAddressRow> furtherLotRows(SourceSet &sources, const std::vector<size_t> &survivor) {
    const std::vector<RoadAddressRow> &rows = sources.roadAddresses;
    // Views into the rows' managementNo strings, valid only while rows is untouched, which is why
    // this runs before the compaction in joinRoadAddressSet.
    std::vector<std::pair<std::string_view, size_t>> byNumber;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].managementNo.empty()) byNumber.emplace_back(rows[i].managementNo, i);
    // Stable, so that a number listed twice resolves to its first row.
    std::stable_sort(byNumber.begin(), byNumber.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<RoadAddressRow> out;
    for (const FurtherLotRow &lot : sources.furtherLots) {
        auto it = std::lower_bound(byNumber.begin(), byNumber.end(), std::string_view(lot.managementNo),
                                   [](const auto &entry, std::string_view no) { return entry.first < no; });
        if (it == byNumber.end() || it->first != lot.managementNo) {
            sources.notices.push_back({lot.ref, "관리번호에 맞는 건물이 없습니다 ('" + lot.managementNo + "')", true});
            countRejected(sources, lot.ref);
            continue;
        }
        // Copies the survivor, not the matched set row itself, so a lot of a building that also
        // has a postal row carries that row's English and bulk-delivery names.
        RoadAddressRow row = rows[survivor[it->second]];
        row.ref = lot.ref;
        row.legalCode = lot.legalCode;
        row.legalDong = lot.legalDong;
        row.mountain = lot.mountain;
        row.lotMain = lot.lotMain;
        row.lotSub = lot.lotSub;
        row.furtherLot = true;
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace

void joinRoadAddressSet(SourceSet &sources) {
    std::vector<RoadAddressRow> &rows = sources.roadAddresses;
    bool anySetRow =
        std::any_of(rows.begin(), rows.end(), [](const RoadAddressRow &r) { return !r.managementNo.empty(); });
    // With only postal rows and no further lots there is nothing to join, and the rows stay
    // exactly as read.
    if (!anySetRow && sources.furtherLots.empty()) return;
    std::vector<size_t> survivor = survivors(rows);
    std::vector<RoadAddressRow> further = furtherLotRows(sources, survivor);
    size_t kept = 0;
    // Compacts in place and keeps the order: a row stays only when it maps to itself, and since
    // kept never passes i, each move writes over a slot already dropped or already moved from.
    for (size_t i = 0; i < rows.size(); ++i)
        if (survivor[i] == i) {
            if (kept != i) rows[kept] = std::move(rows[i]);
            ++kept;
        }
    rows.resize(kept);
    std::move(further.begin(), further.end(), std::back_inserter(rows));
    // The lots now live in rows as copies, so the list is emptied and a second call adds no copies
    // again.
    sources.furtherLots.clear();
}

}  // namespace zipdb
