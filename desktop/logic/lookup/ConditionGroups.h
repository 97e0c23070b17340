// The number and area conditions several searches share. Each appends " AND ..." fragments and
// binds its own parameters under the names the calling search gives.
#pragma once

#include <QString>

#include "logic/lookup/SqlText.h"

namespace Conditions {

// Closed: ":n BETWEEN STRT_BD_MA_SN AND END_BD_MA_SN". Open: the end may be NULL (then the start
// is the end), as the keyword search writes it.
enum class RangeForm { Closed, OpenEnd };

// Range rows by main number: the number inside the range, the opposite parity's kind excluded,
// behind the prefix filter of `lotKind` ("지하", "수상"; any other prefix switches the part off
// with EMD_NM = 'XXX'). Without a whole-number `mainNo` only the prefix filter is added.
void rangeNumber(SqlText &sql, const QString &lotKind, const QString &mainNo, const QString &name,
                 RangeForm form = RangeForm::Closed);

// Range rows by sub number, added only when `subNo` is a whole number: when M equals the start
// main number S is not below the start sub number, and when M equals the end main number S is
// not above the end sub number (99999 an open end). `mName`, `sName` hold M and S.
void rangeSubNumber(SqlText &sql, const QString &mainNo, const QString &subNo, const QString &mName,
                    const QString &sName, RangeForm form = RangeForm::Closed);

// Building rows by number: building number (lot number for "산") compared with each set field,
// values bound as text, then the prefix filter.
void buildingNumber(SqlText &sql, const QString &lotKind, const QString &mainNo, const QString &subNo,
                    const QString &mainName, const QString &subName);

// The prefix filter alone: MT_YN = '1' for "산", UDRGRND_YN '1' for "지하", '3' for "수상".
void prefixFilter(SqlText &sql, const QString &lotKind);

// SGG_NM prefix in the index-friendly form of the schema: SGG_NM >= :n AND SGG_NM < :n || max.
void prefix(SqlText &sql, const QString &column, const QString &name, const QString &value);

// An ambiguous area name: SGG_NM among the area table's full names that contain `sigungu`.
void areaList(SqlText &sql, const QString &sigungu, const QString &name1, const QString &name2);

}  // namespace Conditions
