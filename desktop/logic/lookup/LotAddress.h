// The lot-number address (지번 주소) that a lot query names, for copying beside a result row.
#pragma once

#include <QString>

struct SearchQuery;

// The row's leading area words (each ending in 시, 도, 군, 구, 읍 or 면), then the query's
// 읍/면/동 (unless the area already ends with it), its 리, "산" for a mountain lot, and the main
// number with "-" and the sub number when there is one. Empty when the query names no lot: a
// road name, no place or no main number.
QString lotAddress(const QString &rowAddress, const SearchQuery &q);
