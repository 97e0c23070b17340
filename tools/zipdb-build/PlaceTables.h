// The address database's name tables, derived from the places the sources name: area names
// (PICMT0889), the province of each district word (SIDOLIST), administrative ↔ legal dongs
// (POST_CONT_MIX2, POST_CONT_MIX), roads, villages and box offices with their area (SIDORD,
// SIDOLN, SSH), and the delivery codes (POSTAL_CODE). Each row is written once, in the order of
// its first appearance (area tables grouped by province), so a rebuild writes the same file.
#pragma once

#include "SourceRecords.h"
#include "SqliteDb.h"

namespace zipdb {

// The short name of a province ("서울" for 서울특별시); empty for an unknown name.
std::u16string provinceShortName(const std::u16string &fullName);

void fillAreaNames(SqliteDb &db, const SourceSet &sources);   // PICMT0889 and SIDOLIST
void fillDongPairs(SqliteDb &db, const SourceSet &sources);   // POST_CONT_MIX2 and POST_CONT_MIX
void fillPlaceLists(SqliteDb &db, const SourceSet &sources);  // SIDORD, SIDOLN and SSH
void fillDeliveryCodes(SqliteDb &db, const SourceSet &sources);

}  // namespace zipdb
