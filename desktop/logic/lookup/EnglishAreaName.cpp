#include "logic/lookup/EnglishAreaName.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

#include "logic/base/DataModule.h"
#include "logic/lookup/EnglishPlaceNames.h"
#include "logic/lookup/SqlText.h"

namespace {

// MAX over the matching rows of ", ri, emd, sgg, si" with empty names left out; the district and
// the province marked for the fixed table where the data has no English.
const QString kSelect = QStringLiteral(
    " SELECT MAX(IIF(IFNULL(RI_ENG_NM, '') <> '', ', ' || RI_ENG_NM, '')"
    " || IIF(IFNULL(EMD_ENG_NM, '') <> '', ', ' || EMD_ENG_NM, '')"
    " || %1 || %2) AS eng_nm FROM PICMT0885 ").arg(EnglishDistrictSql(), EnglishProvinceSql());

void addPlace(SqlText &sql, const QStringList &names, int first) {
    static const QStringList kColumns = {"SI_NM", "SGG_NM", "EMD_NM", "RI_NM"};
    for (int i = 0; i < names.size(); ++i) {
        const QString name = QStringLiteral("p%1").arg(first + i);
        sql.add(QString(i == 0 ? " WHERE %1 = :%2 " : "   AND %1 = :%2 ").arg(kColumns[i], name), name,
                names[i]);
    }
}

// The query for `w` (two to five words); false for any other count.
bool buildQuery(const QStringList &w, SqlText &sql) {
    switch (w.size()) {
    case 2:
        sql.add(kSelect);
        addPlace(sql, {w[0]}, 0);
        sql.add("   AND EMD_NM = :p1 ", "p1", w[1]);
        return true;
    case 3:
        sql.add(kSelect);
        addPlace(sql, {w[0], w[1], w[2]}, 0);
        return true;
    case 4:
        // A two-word district ("고양시 일산동구") or a district, dong and village.
        sql.add(" SELECT eng_nm FROM (").add(kSelect);
        addPlace(sql, {w[0], w[1] + ' ' + w[2], w[3]}, 0);
        sql.add(" UNION ").add(kSelect);
        addPlace(sql, {w[0], w[1], w[2], w[3]}, 3);
        // The first row in name order is the answer.
        sql.add("   ) WHERE eng_nm IS NOT NULL ORDER BY eng_nm ");
        return true;
    case 5:
        sql.add(kSelect);
        addPlace(sql, {w[0], w[1] + ' ' + w[2], w[3], w[4]}, 0);
        return true;
    default:
        return false;
    }
}

// The first value of the query's first row, empty when there is none.
QString firstValue(TdmMain &dm, const SqlText &sql) {
    QSqlQuery q = dm.exec(sql.text(), sql.binds());
    return q.next() ? CompleteEnglishLine(q.value(0).toString()) : QString();
}

// A place without a district level (세종특별자치시 조치원읍 신흥리): province, dong, village.
QString withoutDistrict(TdmMain &dm, const QStringList &w) {
    SqlText sql;
    sql.add(kSelect).add(" WHERE SI_NM = :p0 AND SGG_NM IS NULL ", "p0", w[0]);
    sql.add("   AND EMD_NM = :p1 AND RI_NM = :p2 ", "p1", w[1]).bind("p2", w[2]);
    return firstValue(dm, sql);
}

}  // namespace

QString EnglishProvinceName(TdmMain &dm, const QString &address) {
    const QString province = address.section(u' ', 0, 0);
    SqlText sql;
    sql.add(" SELECT ', ' || MAX(SI_ENG_NM) FROM PICMT0885 WHERE SI_NM = :p0 ", "p0", province);
    QString english;
    try {
        english = firstValue(dm, sql);
    } catch (const DbError &) {
    }
    if (english.size() > 2) return english;
    const QString fixed = EnglishProvince(province);
    return fixed.isEmpty() ? QString() : QStringLiteral(", ") + fixed;
}

bool EnglishAreaName(TdmMain &dm, const QString &address, QString &english) {
    // An administrative dong's bracket ("역삼동 (역삼2동)") names no further level.
    static const QRegularExpression bracket(QStringLiteral("[ ]*\\([^)]*\\)"));
    const QStringList w = QString(address).remove(bracket).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    SqlText sql;
    if (!buildQuery(w, sql)) return false;
    try {
        english = firstValue(dm, sql);
        if (english.isEmpty() && w.size() == 3) english = withoutDistrict(dm, w);
        return true;
    } catch (const DbError &) {
        return false;
    }
}
