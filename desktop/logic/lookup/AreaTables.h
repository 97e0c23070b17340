// The two name tables of the query analysis: provinces (fixed) and areas (from the database).
#pragma once

#include <QList>
#include <QStringList>
#include <utility>
#include <QString>

#include "logic/lookup/SearchQuery.h"

class Notifier;
class TdmMain;

struct ProvinceRow {
    QString fullName, shortName, alternative;
};
// 17 rows in search order.
const QList<ProvinceRow> &ProvinceTable();

// Sets q.Sido to the full name of the first province row with a name (full, short, alternative)
// equal to `word`; false when none is.
bool FindProvince(SearchQuery &q, const QString &word);

struct AreaName {
    QString shortName, fullName;
};

class AreaNameTable {
public:
    // Reads the city, county and district rows ('002') in their stored order. On a database
    // error the box "DB 에러!!" shows the message and the table stays as it was.
    bool load(TdmMain &dm, Notifier &notifier);
    void setRows(QList<AreaName> rows) { rows_ = std::move(rows); }
    const QList<AreaName> &rows() const { return rows_; }

    QStringList fullNamesOf(const QString &shortName) const;
    bool hasShortName(const QString &shortName) const;
    int countShortName(const QString &shortName) const;

private:
    QList<AreaName> rows_;
};

// Recognises `word` as (part of) an area name and fills City, District, Sigungu, SigunguMatch,
// SigunguHint and SigunguCount.
bool FindSigungu(SearchQuery &q, const AreaNameTable &areas, const QString &word);
