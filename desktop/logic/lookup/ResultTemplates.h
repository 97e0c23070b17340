// The SELECT heads that turn a table row into the display columns of a result row. Each head
// ends with "WHERE 1 = 1" (or "WHERE 1=1"), so conditions follow as " AND ..." fragments, and
// every head delivers the same ten columns (areaCd, addr, addrEng, lAddr, siSgg, underAddr,
// setFlag, rangeKind, maSn, sbSn), so that any heads can be joined by UNION ALL.
#pragma once

#include <QString>

namespace ResultTemplates {

// PICMT0885, road form ("… 테헤란로 152 (역삼동, 강남파이낸스센터)"), distinct rows.
QString buildingRoadRows();
// PICMT0885, lot form ("… 역삼동737 (강남파이낸스센터)"), distinct rows.
QString buildingLotRows();
// PICMT0882. With `withNumbers` the range's start and end fill maSn and sbSn, and the columns
// siNm, sggNm, emdNm, rdNm, lndnMaSn, lndnSbSn are added for the road-range search's ordering.
QString rangeRows(bool withNumbers);
// PICMT0830 as a row of the postcode search (no box numbers).
QString postcodeBoxRows();
// PICMT0830 as a row of the box search (first and last box number in maSn, sbSn).
QString boxRows();

}  // namespace ResultTemplates
