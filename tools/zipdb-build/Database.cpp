#include "Database.h"

#include <filesystem>

#include "AddressTables.h"
#include "DbText.h"
#include "PlaceTables.h"
#include "SqliteDb.h"
#include "TelvoraSchema.h"

namespace zipdb {

namespace {

// Our own table names, in schema order: the only names ever joined into SQL text here.
const char *const kTables[] = {"PICMT0885", "PICMT0882", "PICMT0830", "PICMT0889", "POST_CONT_MIX2", "POST_CONT_MIX",
                               "SIDOLIST",  "SSH",       "SIDORD",    "SIDOLN",    "POSTAL_CODE"};

void fillAll(SqliteDb &db, const SourceSet &sources) {
    const EnglishNames english(sources);
    fillBuildings(db, sources, english);
    fillRoadRanges(db, sources, english);
    fillPoBoxes(db, sources, english);
    fillAreaNames(db, sources);
    fillDongPairs(db, sources);
    fillPlaceLists(db, sources);
    fillDeliveryCodes(db, sources);
}

void fillDataInfo(SqliteDb &db, const std::string &dataDate) {
    SqliteStatement st = db.prepare("INSERT INTO DATA_INFO (NAME, VALUE) VALUES ('DATA_DATE', ?)");
    if (dataDate.empty()) st.bind(OptText{}).run();
    else st.bind(dataDate).run();
}

std::vector<TableCount> countRows(SqliteDb &db) {
    std::vector<TableCount> counts;
    for (const char *table : kTables) {
        SqliteStatement st = db.prepare(std::string("SELECT COUNT(*) FROM ") + table);
        counts.push_back({table, st.step() ? st.columnInt(0) : 0});
    }
    return counts;
}

}  // namespace

bool writeDatabase(const SourceSet &sources, const std::string &dataDate, const std::string &path,
                   std::vector<TableCount> &counts, std::string &error) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::filesystem::remove(path, ec);  // a fresh file: nothing left from an earlier build
    try {
        SqliteDb db(path);
        // A fixed page size keeps the file identical whatever SQLite's default; no journal while
        // building, because a failed build throws the whole file away. The building rows reach
        // their indexes in no order: a 256 MiB page cache keeps most index pages at hand instead
        // of writing and reading them back for every row (the file's bytes do not depend on it).
        db.exec("PRAGMA page_size=4096; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-262144;");
        db.exec("BEGIN");
        db.exec(kTelvoraSchema);
        fillAll(db, sources);
        fillDataInfo(db, dataDate);
        db.exec("COMMIT");
        db.exec("ANALYZE");
        db.exec("PRAGMA journal_mode=DELETE");
        counts = countRows(db);
        db.close();
    } catch (const SqliteError &e) {
        error = "주소 데이터베이스(" + path + ")를 만들지 못했습니다: " + e.what();
        return false;
    }
    return true;
}

}  // namespace zipdb
