// The record the query analysis fills from the free-text box and the searches read.
#pragma once

#include <QString>

struct SearchQuery {
    QString Sido;            // province, always the full name ("서울특별시")
    QString Sigungu;         // city, county or district, composed from City and District
    QString Emd;             // word ending in 읍/면/동/가, or a 로 road word while still empty
    QString RoadName;        // word ending in 로/길/거리/고개
    QString Ri;              // word ending in 리
    QString Keyword;         // building name or any unclaimed word; the last one wins
    QString LotKind;         // "산", "지하" or "수상"
    QString MainNo;          // main number, digits
    QString SubNo;           // sub number, digits
    QString PoBox;           // word containing "사서함"
    QString SigunguMatch;    // empty, "Y", "N" or "X" after analysis ("*" only while analysing)
    QString SigunguHint;     // word equal to an area's short name that its full name does not end with
    QString District;        // the 구 part of the area name
    QString City;            // the 시 or 군 part of the area name
    QString RiCandidate;     // word whose database matches are all village names
    QString DongCandidate;   // word whose database matches include other names
    QString Postcode;        // word with five digits in a row, or starting with six
    QString DuplicatePlace;  // "Y" when the dong or ri occurs more than once in the area, else "N"
    int LegalDongCount = 1;  // legal dongs behind an administrative dong, 1 when not applicable
    int SigunguCount = 0;    // area-table rows whose short name equals Sigungu
    QString SavedMainNo;     // MainNo/SubNo as the workbench took them; cleared in mode "F"
    QString SavedSubNo;
};

// Empties every text field and SigunguCount; SavedMainNo/SavedSubNo only in mode "F".
// LegalDongCount is left as it is.
void ClearQuery(SearchQuery &q, const QString &mode);
