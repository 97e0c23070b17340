// Lot-number ranges from the address engine (Kestrion_cmdAddSrch, type 2) as result rows.
#pragma once

#include <QList>
#include <QString>

#include "logic/lookup/ResultRow.h"
#include "logic/lookup/SearchContext.h"

// One engine record: postcode, address, mountain mark ("산" or empty), from and to number.
struct EngineLotRecord {
    QString postcode, address, mountain, from, to;
};

// Reads the engine's answer, "P;A;K;F;T|" records; a record with fewer separators puts its last
// piece into T. The only reader of that answer.
QList<EngineLotRecord> ParseEngineLotRecords(const QString &answer);

// Appends the engine's lot-number rows for the place and number to `rows`. False when the English
// name of a record could not be read (the calling search ends there, without these rows).
bool SearchEngineLots(SearchContext &ctx, QString sido, QString area, const QString &emd, const QString &ri,
                      const QString &mainNo, const QString &subNo, SearchMode mode, QList<ResultRow> &rows);
