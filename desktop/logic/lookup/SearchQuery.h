// The record the query analysis fills from the free-text box and the searches read.
#pragma once

#include <QString>

// The lookup window's free text ("F") clears the saved numbers; the workbench ("M") keeps them.
enum class AnalysisMode { FreeText, Workbench };
// How the keyword relates to the area name: "Y" the same, "N" another name of a city's area, "X"
// without a city; Pending ("*") only while analysing.
enum class AreaMatch { None, Same, Differs, NoCity, Pending };
// Whether the dong or village occurs more than once in the area ("Y"), or once ("N").
enum class PlaceRepeat { Unknown, Once, Several };

// The letters the rules compare as text ("", "Y", "N", "X", "*").
QString letterOf(AreaMatch match);
QString letterOf(PlaceRepeat repeat);
// "F" is the free text; any other letter the workbench.
AnalysisMode analysisModeOf(const QString &letter);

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
    AreaMatch SigunguMatch = AreaMatch::None;
    QString SigunguHint;     // word equal to an area's short name that its full name does not end with
    QString District;        // the 구 part of the area name
    QString City;            // the 시 or 군 part of the area name
    QString RiCandidate;     // word whose database matches are all village names
    QString DongCandidate;   // word whose database matches include other names
    QString Postcode;        // word with five digits in a row, or starting with six
    QString OldPostcode;     // old six-digit postcode "135-080", without the hyphen
    PlaceRepeat DuplicatePlace = PlaceRepeat::Unknown;
    int LegalDongCount = 1;  // legal dongs behind an administrative dong, 1 when not applicable
    int SigunguCount = 0;    // area-table rows whose short name equals Sigungu
    QString SavedMainNo;     // MainNo/SubNo as the workbench took them; cleared in mode "F"
    QString SavedSubNo;
};

// Empties every field and SigunguCount; SavedMainNo/SavedSubNo only for the free text.
// LegalDongCount is left as it is.
void ClearQuery(SearchQuery &q, AnalysisMode mode);
void ClearQuery(SearchQuery &q, const QString &mode);  // mode letter, see analysisModeOf
