// The address-database look-ups of the query analysis. Database errors throw DbError.
#pragma once

#include <QString>

#include "logic/lookup/SearchQuery.h"

class TdmMain;

// Sets q.RiCandidate when every name starting with `word` is a village (ends in 리), else
// q.DongCandidate when any is; nothing for an empty word.
void ClassifyDongOrRi(TdmMain &dm, SearchQuery &q, const QString &word);

// Whether some building name (blanks removed, Latin letters in capitals) starts with `prefix`.
bool BuildingNameStartsWith(TdmMain &dm, const QString &prefix);

// Whether some road range carries exactly the road name `road`.
bool RoadRangesNamed(TdmMain &dm, const QString &road);

// Whether a lot place (dong, eup/myeon or village) carries exactly the name `name`
// (종로구 세종로 is a dong as well as a road).
bool LotPlaceNamed(TdmMain &dm, const QString &name);

// Number of legal dongs behind the administrative dong `emd` in the area; when it is exactly 1,
// `emd` becomes that legal dong.
int ResolveLegalDong(TdmMain &dm, const QString &sido, const QString &sigungu, QString &emd);

// Several when the dong (or, with count >= 2, any dong behind it) or the village occurs more
// than once in the area, else Once.
PlaceRepeat CheckDuplicatePlace(TdmMain &dm, const QString &sido, const QString &sigungu, const QString &emd, int count,
                            const QString &ri);
