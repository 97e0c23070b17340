/*
 * Converts the query's enums to the letters the rules compare, and clears a SearchQuery before
 * analysis, keyed by the lookup mode letter.
 */
#include "logic/lookup/SearchQuery.h"

// None, and any value not listed, gives the empty text.
QString letterOf(AreaMatch match) {
    switch (match) {
    case AreaMatch::Same: return QStringLiteral("Y");
    case AreaMatch::Differs: return QStringLiteral("N");
    case AreaMatch::NoCity: return QStringLiteral("X");
    case AreaMatch::Pending: return QStringLiteral("*");
    case AreaMatch::None: break;
    }
    return QString();
}

QString letterOf(PlaceRepeat repeat) {
    switch (repeat) {
    case PlaceRepeat::Several: return QStringLiteral("Y");
    case PlaceRepeat::Once: return QStringLiteral("N");
    case PlaceRepeat::Unknown: break;
    }
    return QString();
}

// Only exactly "F" is the free text; an empty or lower-case letter counts as the workbench.
AnalysisMode analysisModeOf(const QString &letter) {
    return letter == QStringLiteral("F") ? AnalysisMode::FreeText : AnalysisMode::Workbench;
}

void ClearQuery(SearchQuery &q, AnalysisMode mode) {
    for (QString *field : {&q.Sido, &q.Sigungu, &q.Emd, &q.RoadName, &q.Ri, &q.Keyword, &q.LotKind, &q.MainNo,
                           &q.SubNo, &q.PoBox, &q.SigunguHint, &q.District, &q.City, &q.RiCandidate,
                           &q.DongCandidate, &q.Postcode, &q.OldPostcode})
        field->clear();
    // LegalDongCount is not touched here.
    q.SigunguMatch = AreaMatch::None;
    q.DuplicatePlace = PlaceRepeat::Unknown;
    q.SigunguCount = 0;
    if (mode == AnalysisMode::FreeText) {
        q.SavedMainNo.clear();
        q.SavedSubNo.clear();
    }
}

void ClearQuery(SearchQuery &q, const QString &mode) { ClearQuery(q, analysisModeOf(mode)); }
