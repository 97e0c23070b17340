// Writing db/telvora.db, the desktop program's address database, from the source rows: the
// schema of data/schema/telvora.sql, every table filled in one transaction, statistics for the
// query planner, and the file left in rollback-journal mode so read-only opens work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SourceRecords.h"

namespace zipdb {

struct TableCount {
    std::string table;
    int64_t rows = 0;
};

// Writes a new database at `path` (an existing file there is replaced). The same sources give a
// byte-identical file. False with `error` (Korean) on any failure.
// `dataDate` ("YYYY-MM-DD", may be empty) goes into DATA_INFO.
bool writeDatabase(const SourceSet &sources, const std::string &dataDate, const std::string &path,
                   std::vector<TableCount> &counts, std::string &error);

}  // namespace zipdb
