// The searches of the lookup window. Each reads ctx.query, answers with result rows and ends
// quietly on a database error with the rows it had gathered.
#pragma once

#include <QList>

#include "logic/lookup/ResultRow.h"
#include "logic/lookup/SearchContext.h"

// Building name, or a place or road name fused with a number; five parts, then engine rows.
QList<ResultRow> SearchByKeyword(SearchContext &ctx, SearchMode mode);
// Buildings, ranges and boxes of a postcode; the buildings of an old six-digit postcode.
QList<ResultRow> SearchByPostcode(SearchContext &ctx, SearchMode mode);
// Post-office boxes by office name and box number, ordered by area and box numbers.
QList<ResultRow> SearchByPoBox(SearchContext &ctx, SearchMode mode);
// A plain number read as a building number; buildings, ranges of a shared place, engine rows.
QList<ResultRow> SearchByBuildingNumber(SearchContext &ctx, SearchMode mode);
// A plain number read as a lot number; the same parts as the building-number search.
QList<ResultRow> SearchByLotNumber(SearchContext &ctx, SearchMode mode);
// Road ranges, completed from a keyword such as 세종대로12, ordered by area, road and numbers.
QList<ResultRow> SearchRoadRanges(SearchContext &ctx, SearchMode mode);
