// The database look-ups of the address correction. Every text travels as a bound parameter;
// prefix look-ups run as index ranges. Each look-up throws DbError.
#pragma once

#include <QList>
#include <QString>

class TdmMain;

namespace assign {

// An area candidate: province, district, town and the fourth part (road, box office or
// village, by table).
struct AreaCandidate {
    QString si, sgg, emd, fourth;
};

// A building candidate of PICMT0885.
struct BuildingCandidate {
    QString si, sgg, emd, ri, rd, name;
};

QList<AreaCandidate> boxOffices(TdmMain &dm, const QString &key);      // SSH, RD_NM holding key
QList<AreaCandidate> roads(TdmMain &dm, const QString &key);           // SIDORD, RD_NM = key
QList<AreaCandidate> villages(TdmMain &dm, const QString &key);        // SIDOLN, RI_NM = key
QList<AreaCandidate> townsStartingWith(TdmMain &dm, const QString &stem);  // SIDOLN, EMD_NM prefix
// LEDG_DONG_NAME of the first POST_CONT_MIX group whose ADMIN_EUB_DONG starts with `stem`.
QString legalDongOf(TdmMain &dm, const QString &stem);

// Buildings whose SEARCH_WORD starts with `text` (Latin letters compared in capitals), one per
// area and display name, ordered by display name. With `area`, only buildings of that area;
// an empty part of it does not restrict, its fourth part is the village or the road.
QList<BuildingCandidate> buildingsIn(TdmMain &dm, const AreaCandidate &area, const QString &text);
QList<BuildingCandidate> buildingsAnywhere(TdmMain &dm, const QString &text);

}  // namespace assign
