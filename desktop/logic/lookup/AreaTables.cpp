/*
 * Holds the two name tables of query analysis. ProvinceTable is a fixed list that FindProvince
 * scans to set q.Sido. AreaNameTable is filled from PICMT0889 by load, or directly by setRows. It
 * then answers short-name lookups with linear scans in stored order.
 */
#include "logic/lookup/AreaTables.h"

#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"

const QList<ProvinceRow> &ProvinceTable() {
    // The static list is built once, on the first call. Its row order is the order FindProvince
    // tries, so the first row with a matching name wins.
    static const QList<ProvinceRow> rows = {
        {QStringLiteral("서울특별시"), QStringLiteral("서울"), QStringLiteral("서울시")},
        {QStringLiteral("부산광역시"), QStringLiteral("부산"), QStringLiteral("부산시")},
        {QStringLiteral("대구광역시"), QStringLiteral("대구"), QStringLiteral("대구시")},
        {QStringLiteral("인천광역시"), QStringLiteral("인천"), QStringLiteral("인천시")},
        {QStringLiteral("광주광역시"), QStringLiteral("광주"), QStringLiteral("광주시")},
        {QStringLiteral("대전광역시"), QStringLiteral("대전"), QStringLiteral("대전시")},
        {QStringLiteral("울산광역시"), QStringLiteral("울산"), QStringLiteral("울산시")},
        {QStringLiteral("세종특별자치시"), QStringLiteral("세종"), QStringLiteral("세종시")},
        {QStringLiteral("강원특별자치도"), QStringLiteral("강원"), QStringLiteral("강원도")},
        {QStringLiteral("경기도"), QStringLiteral("경기"), QString()},
        {QStringLiteral("경상남도"), QStringLiteral("경남"), QString()},
        {QStringLiteral("경상북도"), QStringLiteral("경북"), QString()},
        {QStringLiteral("전라남도"), QStringLiteral("전남"), QString()},
        {QStringLiteral("전북특별자치도"), QStringLiteral("전북"), QStringLiteral("전라북도")},
        {QStringLiteral("제주특별자치도"), QStringLiteral("제주"), QStringLiteral("제주시")},
        {QStringLiteral("충청남도"), QStringLiteral("충남"), QString()},
        {QStringLiteral("충청북도"), QStringLiteral("충북"), QString()},
    };
    return rows;
}

bool FindProvince(SearchQuery &q, const QString &word) {
    // The island's common name, also the province's name before it became self-governing.
    if (word == QStringLiteral("제주도")) {
        q.Sido = QStringLiteral("제주특별자치도");
        return true;
    }
    for (const ProvinceRow &row : ProvinceTable()) {
        // Empty names are skipped, so a row with no alternative cannot match an empty word that
        // way.
        for (const QString *name : {&row.fullName, &row.shortName, &row.alternative}) {
            if (!name->isEmpty() && *name == word) {
                q.Sido = row.fullName;
                return true;
            }
        }
    }
    return false;
}

bool AreaNameTable::load(TdmMain &dm, Notifier &notifier) {
    // Stored order (rowid): the index on AREADIVCD would otherwise hand the rows back sorted
    // by short name, and the order decides which full name the area analysis meets first.
    try {
        // A DbError thrown before the assignment below leaves rows_ as it was, because the rows
        // are collected in a local list first.
        QSqlQuery query = dm.exec(QStringLiteral(
            "SELECT areaDivCd, seqCd, areaShortNm, areaFullNm, extCd FROM PICMT0889 "
            "WHERE AREADIVCD = '002' ORDER BY rowid"));
        QList<AreaName> rows;
        while (query.next()) rows.append({query.value(2).toString(), query.value(3).toString()});
        rows_ = std::move(rows);
        return true;
    } catch (const DbError &e) {
        notifier.error(QStringLiteral("DB 에러!!"), e.message());
        return false;
    }
}

// Full names come back in stored order and duplicates are kept, so the first entry is the one the
// analysis meets first.
QStringList AreaNameTable::fullNamesOf(const QString &shortName) const {
    QStringList names;
    for (const AreaName &row : rows_)
        if (row.shortName == shortName) names.append(row.fullName);
    return names;
}

bool AreaNameTable::hasShortName(const QString &shortName) const { return countShortName(shortName) > 0; }

// Counts every row carrying that short name; a short name stored on three rows gives 3.
int AreaNameTable::countShortName(const QString &shortName) const {
    int n = 0;
    for (const AreaName &row : rows_) n += row.shortName == shortName ? 1 : 0;
    return n;
}
