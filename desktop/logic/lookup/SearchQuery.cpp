#include "logic/lookup/SearchQuery.h"

void ClearQuery(SearchQuery &q, const QString &mode) {
    for (QString *field : {&q.Sido, &q.Sigungu, &q.Emd, &q.RoadName, &q.Ri, &q.Keyword, &q.LotKind, &q.MainNo,
                           &q.SubNo, &q.PoBox, &q.SigunguMatch, &q.SigunguHint, &q.District, &q.City,
                           &q.RiCandidate, &q.DongCandidate, &q.Postcode, &q.DuplicatePlace})
        field->clear();
    q.SigunguCount = 0;
    if (mode == QStringLiteral("F")) {
        q.SavedMainNo.clear();
        q.SavedSubNo.clear();
    }
}
