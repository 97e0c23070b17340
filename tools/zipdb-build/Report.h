// The summary printed at the end of a build: rows per source file, nodes and records per store,
// rows per database table, and every rejected row and warning with its file and line.
#pragma once

#include <ostream>

#include "Database.h"
#include "SourceRecords.h"
#include "Stores.h"

namespace zipdb {

void printFileSummary(std::ostream &out, const SourceSet &sources);
void printStoreSummary(std::ostream &out, Stores &stores);
void printDatabaseSummary(std::ostream &out, const std::vector<TableCount> &tables);
void printNotices(std::ostream &out, const std::vector<Notice> &notices);

}  // namespace zipdb
