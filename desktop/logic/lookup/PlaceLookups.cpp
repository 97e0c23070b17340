/*
 * Answers place-name questions against POST_CONT_MIX2, PICMT0885, PICMT0882 and SIDOLN. It tells
 * whether a word begins village or dong names, and whether a building name, road or lot place
 * exists. It also finds which legal dong a name maps to and whether a dong or village repeats in
 * an area. Each function runs one parameterised query through dm.exec and reads only its first
 * row, except CheckDuplicatePlace, which reads two counts. Prefix tests are written as ranges
 * ending at char(1114111), the highest Unicode code point.
 */
#include "logic/lookup/PlaceLookups.h"

#include "logic/base/DataModule.h"

namespace {

// Every name starting with the word, each distinct name once; a village name counts 1000,
// any other name 1. The prefix is written as a range so that the name indexes serve it.
const QString kClassifySql = QStringLiteral(
    "SELECT IFNULL(SUM(CASE WHEN EMD_NM LIKE '%리' THEN 1000 ELSE 1 END), 0) AS chkNum "
    "FROM ( "
    "SELECT ADMIN_EUB_DONG AS EMD_NM FROM POST_CONT_MIX2 WHERE ADMIN_GUN_GU <> LEDG_DONG_NAME "
    "UNION "
    "SELECT LEDG_DONG_NAME AS EMD_NM FROM POST_CONT_MIX2 WHERE ADMIN_GUN_GU <> LEDG_DONG_NAME "
    ") WHERE EMD_NM >= :p0 AND EMD_NM < :p0 || char(1114111)");

QString withoutBlanks(QString text) { return text.remove(u' '); }

}  // namespace

void ClassifyDongOrRi(TdmMain &dm, SearchQuery &q, const QString &word) {
    if (word.isEmpty()) return;
    QSqlQuery query = dm.exec(kClassifySql, {{QStringLiteral(":p0"), word}});
    const qint64 sum = query.next() ? query.value(0).toLongLong() : 0;
    // A sum of 3000 means only village names, so the word becomes RiCandidate. Sums of 2005 or 4
    // leave a remainder and set DongCandidate. A sum of 0 sets neither field.
    if (sum >= 1000 && sum % 1000 == 0)
        q.RiCandidate = word;
    else if (sum % 1000 > 0)
        q.DongCandidate = word;
}

bool BuildingNameStartsWith(TdmMain &dm, const QString &prefix) {
    if (prefix.isEmpty()) return false;
    QSqlQuery query = dm.exec(QStringLiteral("SELECT 1 FROM PICMT0885 WHERE SEARCH_WORD >= :p0 "
                                             "AND SEARCH_WORD < :p0 || char(1114111) LIMIT 1"),
                              {{QStringLiteral(":p0"), prefix}});
    return query.next();
}

bool RoadRangesNamed(TdmMain &dm, const QString &road) {
    if (road.isEmpty()) return false;
    QSqlQuery query = dm.exec(QStringLiteral("SELECT 1 FROM PICMT0882 WHERE RD_NM = :p0 LIMIT 1"),
                              {{QStringLiteral(":p0"), road}});
    return query.next();
}

bool LotPlaceNamed(TdmMain &dm, const QString &name) {
    if (name.isEmpty()) return false;
    // LIMIT 1 applies to the whole union, so one row from either EMD_NM or RI_NM is enough.
    QSqlQuery query = dm.exec(QStringLiteral("SELECT 1 FROM SIDOLN WHERE EMD_NM = :p0 "
                                             "UNION ALL SELECT 1 FROM SIDOLN WHERE RI_NM = :p0 LIMIT 1"),
                              {{QStringLiteral(":p0"), name}});
    return query.next();
}

int ResolveLegalDong(TdmMain &dm, const QString &sido, const QString &sigungu, QString &emd) {
    // The inner query groups matching non-읍, non-면, non-리 rows by legal dong. The outer query
    // returns how many legal dongs matched and the greatest of their names.
    QString sql = QStringLiteral(
        "SELECT COUNT(dongCount) AS dongCnt, MAX(ledgDongNm) AS ledgDongName FROM ( "
        "SELECT COUNT(LEDG_DONG_NAME) AS dongCount, LEDG_DONG_NAME AS ledgDongNm FROM POST_CONT_MIX2 "
        "WHERE ADMIN_EUB_DONG NOT LIKE '%읍' AND ADMIN_EUB_DONG NOT LIKE '%면' AND LEDG_DONG_NAME NOT LIKE '%리' "
        "AND (LEDG_DONG_NAME = :p0 OR ADMIN_EUB_DONG = :p0)");
    SqlParams params = {{QStringLiteral(":p0"), emd}};
    if (!sido.isEmpty()) {
        sql += QStringLiteral(" AND ADMIN_SI_DO = :p1");
        params.append({QStringLiteral(":p1"), sido});
    }
    if (!sigungu.isEmpty()) {
        sql += QStringLiteral(" AND ADMIN_GUN_GU >= :p2 AND ADMIN_GUN_GU < :p2 || char(1114111)");
        // Sigungu is compared with its blanks removed, as a prefix of ADMIN_GUN_GU.
        params.append({QStringLiteral(":p2"), withoutBlanks(sigungu)});
    }
    sql += QStringLiteral(" GROUP BY LEDG_DONG_NAME )");
    QSqlQuery query = dm.exec(sql, params);
    if (!query.next()) return 0;
    const int count = query.value(0).toInt();
    // Only a unique match rewrites emd; zero or several matches leave it as typed.
    if (count == 1) emd = query.value(1).toString();
    return count;
}

PlaceRepeat CheckDuplicatePlace(TdmMain &dm, const QString &sido, const QString &sigungu, const QString &emd,
                                int count, const QString &ri) {
    // With neither a dong nor a village there is nothing to count, so the place counts as
    // occurring once.
    if (emd.isEmpty() && ri.isEmpty()) return PlaceRepeat::Once;
    // LIKE without a wildcard in the value is a whole-text comparison that ignores ASCII case,
    // as the area columns were always compared; an empty area matches only an empty column.
    QString sql = QStringLiteral(
        "SELECT COUNT(1) AS extCnt FROM POST_CONT_MIX2 WHERE ADMIN_SI_DO LIKE :p0 AND ADMIN_GUN_GU LIKE :p1");
    // With count under 2 the dong is compared by name. With 2 or more, every legal dong whose own
    // name or administrative dong equals emd is counted.
    sql += count < 2 ? QStringLiteral(" AND LEDG_DONG_NAME = :p2")
                     : QStringLiteral(" AND LEDG_DONG_NAME IN (SELECT LEDG_DONG_NAME FROM POST_CONT_MIX2 "
                                      "WHERE LEDG_DONG_NAME = :p2 OR ADMIN_EUB_DONG = :p2)");
    sql += QStringLiteral(
        " UNION ALL SELECT COUNT(1) AS extCnt FROM POST_CONT_MIX2 "
        "WHERE ADMIN_SI_DO LIKE :p3 AND ADMIN_GUN_GU LIKE :p4 AND LEDG_DONG_NAME = :p5");
    const QString area = withoutBlanks(sigungu);
    QSqlQuery query = dm.exec(sql, {{QStringLiteral(":p0"), sido},
                                    {QStringLiteral(":p1"), area},
                                    {QStringLiteral(":p2"), emd},
                                    {QStringLiteral(":p3"), sido},
                                    {QStringLiteral(":p4"), area},
                                    {QStringLiteral(":p5"), ri}});
    // The first count is for the dong and the second for the village; either count above 1 means
    // Several.
    while (query.next())
        if (query.value(0).toLongLong() > 1) return PlaceRepeat::Several;
    return PlaceRepeat::Once;
}
