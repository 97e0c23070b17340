// The address database's searched tables: buildings (PICMT0885), road ranges (PICMT0882) and
// post-office boxes (PICMT0830), one row per source row in source order.
#pragma once

#include "DbText.h"
#include "SourceRecords.h"
#include "SqliteDb.h"

namespace zipdb {

void fillBuildings(SqliteDb &db, const SourceSet &sources, const EnglishNames &en);
void fillRoadRanges(SqliteDb &db, const SourceSet &sources, const EnglishNames &en);
void fillPoBoxes(SqliteDb &db, const SourceSet &sources, const EnglishNames &en);

}  // namespace zipdb
