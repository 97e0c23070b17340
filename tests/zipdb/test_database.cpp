// The address database db/telvora.db: rows and derived texts per table, the indexes its
// look-ups rely on, and a rebuild that gives the same bytes.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "ZipdbTestSupport.h"

using namespace zipfx;

namespace {

// Sources touching every table: a dong area with English names, an eup with a village, a
// two-word district, 세종 (no district), road ranges, a lot range, boxes and delivery codes.
void writeSources(const std::string &dir) {
    std::filesystem::create_directories(dir);
    // Only this row carries English names and an old postcode. The table check shows the other
    // 테헤란로 row getting the same English names without listing any, and the old postcode is stored
    // without its hyphen as 135080.
    DbRow tower{"06236",      "서울특별시", "강남구", "",        "테헤란로", "0",   "152", "0", "", "강남 파이낸스센터",
                "1168010100", "역삼동",     "",       "역삼1동", "0",        "737", "0"};
    tower.provinceEng = "Seoul", tower.districtEng = "Gangnam-gu", tower.roadEng = "Teheran-ro";
    tower.oldPostCode = "135-080";
    // db.txt is written in CP949 while the other sources here use the default encoding, so one
    // build reads both encodings side by side.
    writeSource(dir + "/db.txt",
                {kDbHeader, dbLine(tower),
                 dbLine({"06237", "서울특별시", "강남구", "", "테헤란로", "1", "125", "1", "", "", "1168010100",
                         "역삼동", "", "역삼2동", "1", "735", "3"}),
                 dbLine({"24239", "강원도",     "춘천시", "신북읍",     "신샘밭로",     "0",          "10",
                         "0",     "춘천우체국", "",       "4211025021", "신북읍",       "천전리",     "신북읍",
                         "0",     "45",         "2",      "Gangwon-do", "Chuncheon-si", "Sinbuk-eup", "Sinsaembat-ro"}),
                 dbLine({"30151", "세종특별자치시", "", "", "한누리대로", "0", "2130", "0", "", "정부세종청사",
                         "3611010100", "어진동", "", "도담동", "0", "555", "0"}),
                 dbLine({"10403", "경기도", "고양시 일산동구", "", "중앙로", "0", "1000", "0", "", "", "4128510100",
                         "백석동", "", "백석1동", "0", "1300", "0"})},
                Enc::Cp949);
    // Two road ranges on 테헤란로. The first covers 101 to 199 on the odd side and is stored as kind
    // ODD. The second has zero end fields, and the table check shows it stored as a POINT written
    // 210-1.
    writeSource(dir + "/road_range.txt",
                {kRoadRangeHeader, "06236|서울특별시|Seoul|강남구|Gangnam-gu|||테헤란로|Teheran-ro|0|101|0|199|0|1",
                 "06237|서울특별시|Seoul|강남구|Gangnam-gu|||테헤란로|Teheran-ro|1|210|1|0|0|0"});
    writeSource(dir + "/lot_range.txt",
                {kLotRangeHeader, "06238|서울특별시|Seoul|강남구|Gangnam-gu|역삼동|Yeoksam-dong||0|역삼1동|1|0|99|0"});
    // The second box row leaves its end fields empty. The table check shows it stored as the
    // single number 5-1.
    writeSource(dir + "/box.txt", {kBoxHeader, "03154|서울특별시|종로구||광화문우체국|1|0|100|0|110-600",
                                   "24200|강원특별자치도|춘천시||춘천우체국|5|1|||200-600"});
    // Of the four code rows only the first reaches POSTAL_CODE. The second repeats 06236, "6236"
    // is reported as not five digits, and the last row is reported for its empty code.
    writeSource(dir + "/postal.txt", {"우편번호|집배코드", "06236|강남A12", "06236|다른코드", "6236|X", "24239|"});
}

// Enough distinct places that the planner, working from ANALYZE's statistics, prefers an index
// as it does on the real data (on a handful of rows a scan is cheaper and it rightly scans).
void writeBulkSources(const std::string &dir) {
    std::filesystem::create_directories(dir);
    const char *provinces[] = {"서울특별시", "부산광역시", "경기도", "강원특별자치도"};
    std::vector<std::string> db = {kDbHeader}, roads = {kRoadRangeHeader}, boxes = {kBoxHeader},
                             codes = {"우편번호|집배코드"};
    // Each i is one place. The province cycles every 4 and the district every 40. Odd i is an 읍
    // with a 리 and no legal dong, even i a dong. Every source gets one row per place, keyed by
    // postcode 10000+i.
    for (int i = 0; i < 400; ++i) {
        const std::string n = std::to_string(i), post = std::to_string(10000 + i);
        const bool eup = i % 2 == 1;
        db.push_back(dbLine({post, provinces[i % 4], "가" + std::to_string(i % 40) + "구", eup ? "나" + n + "읍" : "",
                             "다" + n + "로", "0", std::to_string(1 + i % 90), "0", "", "건물" + n, "1111010100",
                             eup ? "" : "라" + n + "동", eup ? "마" + n + "리" : "", "바" + n + "동", "0",
                             std::to_string(1 + i % 70), "0"}));
        roads.push_back(post + "|" + provinces[i % 4] + "||가" + std::to_string(i % 40) + "구||||다" + n +
                        "로||0|1|0|99|0|3");
        boxes.push_back(post + "|" + provinces[i % 4] + "|가" + std::to_string(i % 40) + "구||사" + n +
                        "우체국|1|0|50|0|");
        codes.push_back(post + "|코드" + n);
    }
    writeSource(dir + "/db.txt", db);
    writeSource(dir + "/roads.txt", roads);
    writeSource(dir + "/boxes.txt", boxes);
    writeSource(dir + "/codes.txt", codes);
}

// A read-only connection for checking a built file. Open failures are only recorded with EXPECT,
// so the test goes on and its later queries fail the same way.
class Db {
public:
    explicit Db(const std::string &path) {
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
    }
    ~Db() { sqlite3_close(db_); }

    // Every row as its columns joined by "|", NULL written as "∅"; `args` bound as text in order.
    std::vector<std::string> rows(const std::string &sql, const std::vector<std::string> &args = {}) {
        sqlite3_stmt *st = nullptr;
        // If prepare fails, st stays null. The loop below never steps, and sqlite3_finalize on
        // null does nothing, so a bad query gives no rows after the failed expectation.
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_) << sql;
        for (size_t i = 0; i < args.size(); ++i)
            sqlite3_bind_text(st, static_cast<int>(i + 1), args[i].c_str(), -1, SQLITE_TRANSIENT);
        std::vector<std::string> out;
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const unsigned char *t = sqlite3_column_text(st, c);
                // NULL and empty text stay distinct. 세종's missing district reads "∅" in PICMT0885
                // but is an empty field in POST_CONT_MIX2.
                row += (c ? "|" : "") + (t ? std::string(reinterpret_cast<const char *>(t)) : std::string("∅"));
            }
            out.push_back(row);
        }
        sqlite3_finalize(st);
        return out;
    }

    // Each EXPLAIN QUERY PLAN row ends with its detail text, such as a SCAN of a table or a SEARCH
    // USING an index. Rows are joined one per line, so a plain substring search covers every step.
    std::string plan(const std::string &sql, const std::vector<std::string> &args) {
        std::string all;
        for (const std::string &r : rows("EXPLAIN QUERY PLAN " + sql, args)) all += r + "\n";
        return all;
    }

private:
    sqlite3 *db_ = nullptr;
};

class ZipdbDatabase : public ::testing::Test {
protected:
    // Runs once for the whole suite: one build of the small sources, whose folder and result every
    // test reads through these static pointers. Tests that use result_ first assert that its code
    // is 0.
    static void SetUpTestSuite() {
        dir_ = new testfx::TempDir;
        writeSources(dir_->file("src"));
        result_ = new RunResult(build(dir_->file("out"), {dir_->file("src")}));
    }
    // The result goes first, then the temporary folder with everything built into it.
    static void TearDownTestSuite() {
        delete result_;
        delete dir_;
    }
    static std::string dbPath() { return dir_->file("out/db/telvora.db"); }

    static testfx::TempDir *dir_;
    static RunResult *result_;
};
testfx::TempDir *ZipdbDatabase::dir_ = nullptr;
RunResult *ZipdbDatabase::result_ = nullptr;

TEST_F(ZipdbDatabase, TablesHoldTheSourceRowsAndTheirTexts) {
    ASSERT_EQ(result_->code, 0) << result_->err;
    // Each case compares all rows of one query in order, so an extra, missing or reordered row
    // fails too. A display word is stored once as written and once without its space. PICMT0889
    // lists provinces under 001 and districts under 002. The two-word 고양시 일산동구 yields three
    // district entries, one per word and one whole. POST_CONT_MIX2 joins it without the space.
    const struct {
        const char *sql;
        std::vector<std::string> rows;
    } cases[] = {
        {"SELECT * FROM PICMT0885 WHERE RD_NM = '테헤란로' ORDER BY BD_MA_SN DESC",
         {"06236|서울특별시|강남구|역삼동|∅|테헤란로|0|152|0|0|737|0|강남 파이낸스센터|강남파이낸스센터|Seoul|"
          "Gangnam-gu|Yeoksam-dong|∅|Teheran-ro|135080",
          "06237|서울특별시|강남구|역삼동|∅|테헤란로|1|125|1|1|735|3|∅|∅|Seoul|Gangnam-gu|Yeoksam-dong|∅|Teheran-ro|"
          "∅"}},
        // 강원도 becomes 강원특별자치도; the eup is the dong level and the village RI_NM; a bulk-delivery
        // name stands in for a missing building name.
        {"SELECT SI_NM, SGG_NM, EMD_NM, RI_NM, DISPLAY_WORD, EMD_ENG_NM FROM PICMT0885 WHERE AREA_CD = '24239'",
         {"강원특별자치도|춘천시|신북읍|천전리|춘천우체국|Sinbuk-eup"}},
        {"SELECT SI_NM, SGG_NM, EMD_NM FROM PICMT0885 WHERE AREA_CD IN ('30151', '10403') ORDER BY AREA_CD",
         {"경기도|고양시 일산동구|백석동", "세종특별자치시|∅|어진동"}},
        // A POINT row ends where it starts; the dong comes from the road's buildings inside the range.
        {"SELECT * FROM PICMT0882",
         {"06236|서울특별시|강남구|역삼동|테헤란로|0|101|0|199|0|ODD|101~199|Seoul|Gangnam-gu|Yeoksam-dong|Teheran-ro",
          "06237|서울특별시|강남구|역삼동|테헤란로|1|210|1|210|1|POINT|210-1|Seoul|Gangnam-gu|Yeoksam-dong|"
          "Teheran-ro"}},
        {"SELECT * FROM PICMT0830",
         {"03154|서울특별시|종로구|∅|광화문우체국사서함|1|0|100|0|1~100|Seoul|∅|∅|∅",
          "24200|강원특별자치도|춘천시|∅|춘천우체국사서함|5|1|5|1|5-1|Gangwon-do|Chuncheon-si|∅|∅"}},
        {"SELECT * FROM PICMT0889 ORDER BY rowid",
         {"001|0001|서울|서울특별시|∅", "001|0002|세종|세종특별자치시|∅", "001|0003|경기|경기도|∅",
          "001|0004|강원|강원특별자치도|∅", "002|0001|강남구|강남구|서울특별시", "002|0002|종로구|종로구|서울특별시",
          "002|0003|고양시|고양시|경기도", "002|0004|일산동구|고양시 일산동구|경기도",
          "002|0005|고양시 일산동구|고양시 일산동구|경기도", "002|0006|춘천시|춘천시|강원특별자치도"}},
        {"SELECT * FROM SIDOLIST ORDER BY rowid",
         {"서울특별시|강남구", "서울특별시|종로구", "경기도|고양시", "경기도|일산동구", "강원특별자치도|춘천시"}},
        {"SELECT * FROM POST_CONT_MIX2 ORDER BY rowid",
         {"서울특별시|강남구|역삼1동|역삼동", "서울특별시|강남구|역삼2동|역삼동", "강원특별자치도|춘천시|신북읍|천전리",
          "세종특별자치시||도담동|어진동", "경기도|고양시일산동구|백석1동|백석동"}},
        {"SELECT LEDG_DONG_NAME FROM POST_CONT_MIX WHERE ADMIN_EUB_DONG = '신북읍'", {"신북읍"}},
        {"SELECT * FROM SIDORD ORDER BY rowid",
         {"서울특별시|강남구|∅|테헤란로", "강원특별자치도|춘천시|신북읍|신샘밭로", "세종특별자치시|∅|∅|한누리대로",
          "경기도|고양시 일산동구|∅|중앙로"}},
        {"SELECT * FROM SIDOLN ORDER BY rowid",
         {"서울특별시|강남구|역삼동|∅", "강원특별자치도|춘천시|신북읍|천전리", "세종특별자치시|∅|어진동|∅",
          "경기도|고양시 일산동구|백석동|∅"}},
        {"SELECT * FROM SSH ORDER BY rowid",
         {"서울특별시|종로구|∅|광화문우체국사서함", "강원특별자치도|춘천시|∅|춘천우체국사서함"}},
        // The first row of a postcode wins; malformed rows are left out.
        {"SELECT * FROM POSTAL_CODE", {"06236|강남A12"}},
    };
    // The SQL text is printed with any mismatch, so a failure names its table.
    Db db(dbPath());
    for (const auto &c : cases) EXPECT_EQ(db.rows(c.sql), c.rows) << c.sql;
}

TEST_F(ZipdbDatabase, RowsFitTheDisplayTemplates) {
    ASSERT_EQ(result_->code, 0) << result_->err;
    // One connection serves both the display template and the range conditions below.
    Db db(dbPath());
    // The road form of a building row and the base address of a range row, built as the lookup
    // window builds them: a 읍/면 row shows its village, a dong row its dong, no "-0" sub number.
    const std::string roadForm =
        "SELECT SI_NM || IIF(SGG_NM IS NOT NULL, ' ' || SGG_NM, '') || IIF(EMD_NM LIKE '%읍' OR EMD_NM LIKE '%면', "
        "' ' || EMD_NM, '') || ' ' || RD_NM || IIF(UDRGRND_YN = '1', ' 지하', '') || ' ' || BD_MA_SN || "
        "IIF(BD_SB_SN <> 0, '-' || BD_SB_SN, '') || ' (' || IIF(EMD_NM LIKE '%읍' OR EMD_NM LIKE '%면', RI_NM, "
        "EMD_NM) || IIF(IFNULL(DISPLAY_WORD, '') <> '', ', ' || DISPLAY_WORD, '') || ')' FROM PICMT0885 "
        "ORDER BY AREA_CD";
    // Traced on the second 테헤란로 row: UDRGRND_YN 1 adds " 지하" and BD_SB_SN 1 adds "-1". With no
    // display word only the dong goes in the brackets, giving "테헤란로 지하 125-1 (역삼동)". 세종's NULL
    // SGG_NM drops the district. 신북읍 ends in 읍, so it is shown and 천전리 goes in the brackets.
    EXPECT_EQ(db.rows(roadForm),
              (std::vector<std::string>{"서울특별시 강남구 테헤란로 152 (역삼동, 강남 파이낸스센터)",
                                        "서울특별시 강남구 테헤란로 지하 125-1 (역삼동)",
                                        "경기도 고양시 일산동구 중앙로 1000 (백석동)",
                                        "강원특별자치도 춘천시 신북읍 신샘밭로 10 (천전리, 춘천우체국)",
                                        "세종특별자치시 한누리대로 2130 (어진동, 정부세종청사)"}));
    // The closed range condition with the opposite parity left out: a POINT row is found by its
    // own number, an odd range only by odd numbers.
    const struct {
        const char *number, *otherParity;
        std::vector<std::string> kinds;
    } numbers[] = {{"125", "EVEN", {"ODD"}}, {"150", "ODD", {}}, {"210", "ODD", {"POINT"}}, {"211", "EVEN", {}}};
    // 125 lies in 101~199, whose kind ODD is not the excluded EVEN. 150 also lies there, but ODD
    // is excluded. 210 meets only the POINT 210~210. 211 is past 199 and is not 210, so nothing
    // matches.
    for (const auto &n : numbers)
        EXPECT_EQ(db.rows("SELECT RANGE_KIND FROM PICMT0882 WHERE ?1 BETWEEN STRT_BD_MA_SN AND END_BD_MA_SN "
                          "AND RANGE_KIND <> ?2",
                          {n.number, n.otherParity}),
                  n.kinds)
            << n.number;
}

TEST_F(ZipdbDatabase, LookUpsUseAnIndex) {
    const struct {
        const char *sql;
        std::vector<std::string> args;
    } cases[] = {
        {"SELECT * FROM PICMT0885 WHERE AREA_CD = ?", {"06236"}},
        {"SELECT * FROM PICMT0885 WHERE SEARCH_WORD >= ?1 AND SEARCH_WORD < ?1 || char(1114111)", {"강남"}},
        {"SELECT * FROM PICMT0885 WHERE RD_NM = ? AND ? = BD_MA_SN", {"테헤란로", "152"}},
        {"SELECT * FROM PICMT0885 WHERE EMD_NM = ? AND ? = LNDN_MA_SN", {"역삼동", "737"}},
        {"SELECT * FROM PICMT0885 WHERE RI_NM = ? AND ? = LNDN_MA_SN", {"천전리", "45"}},
        {"SELECT * FROM PICMT0882 WHERE AREA_CD = ?", {"06236"}},
        {"SELECT * FROM PICMT0882 WHERE RD_NM >= ?1 AND RD_NM < ?1 || char(1114111)", {"테헤란"}},
        {"SELECT * FROM PICMT0882 WHERE EMD_NM >= ?1 AND EMD_NM < ?1 || char(1114111)", {"역삼"}},
        {"SELECT * FROM PICMT0830 WHERE AREA_CD = ?", {"03154"}},
        {"SELECT AREAFULLNM FROM PICMT0889 WHERE AREADIVCD = '001' AND AREASHORTNM = ?", {"서울"}},
        {"SELECT * FROM PICMT0889 WHERE AREADIVCD = '002'", {}},
        {"SELECT * FROM POST_CONT_MIX2 WHERE (LEDG_DONG_NAME = ?1 OR ADMIN_EUB_DONG = ?1)", {"역삼동"}},
        {"SELECT * FROM POST_CONT_MIX WHERE ADMIN_EUB_DONG >= ?1 AND ADMIN_EUB_DONG < ?1 || char(1114111)", {"신북"}},
        {"SELECT SIDO FROM SIDOLIST WHERE GUGUN = ?", {"강남구"}},
        {"SELECT * FROM SIDORD WHERE RD_NM = ?", {"테헤란로"}},
        {"SELECT * FROM SIDOLN WHERE RI_NM = ?", {"천전리"}},
        {"SELECT * FROM SIDOLN WHERE EMD_NM >= ?1 AND EMD_NM < ?1 || char(1114111)", {"역삼"}},
        {"SELECT POST_CODE FROM POSTAL_CODE WHERE AREACD = ?", {"06236"}},
    };
    // Built into folders of its own, leaving the suite's small output as the other tests read it.
    writeBulkSources(dir_->file("bulk"));
    RunResult bulk = build(dir_->file("bulk-out"), {dir_->file("bulk")});
    ASSERT_EQ(bulk.code, 0) << bulk.err;
    Db db(dir_->file("bulk-out/db/telvora.db"));
    // The prefix ranges run from the prefix up to the prefix followed by U+10FFFF, the highest
    // code point. Every value that starts with the prefix falls inside, and the planner can search
    // an index for it. Each plan must name an index and contain no SCAN step at all.
    for (const auto &c : cases) {
        std::string plan = db.plan(c.sql, c.args);
        EXPECT_NE(plan.find("USING "), std::string::npos) << c.sql << "\n" << plan;
        EXPECT_EQ(plan.find("SCAN"), std::string::npos) << c.sql << "\n" << plan;
    }
    // The LIKE forms: a bound pattern uses the index once LIKE is case-sensitive; an appended
    // '%' never does.
    db.rows("PRAGMA case_sensitive_like = ON");
    EXPECT_EQ(db.plan("SELECT * FROM PICMT0885 WHERE SEARCH_WORD LIKE ?", {"강남%"}).find("SCAN"), std::string::npos);
    EXPECT_NE(db.plan("SELECT * FROM PICMT0885 WHERE SEARCH_WORD LIKE ? || '%'", {"강남"}).find("SCAN"),
              std::string::npos);
}

TEST_F(ZipdbDatabase, ReportCountsRowsAndFileOpensReadOnly) {
    ASSERT_EQ(result_->code, 0) << result_->err;
    // PICMT0889's 10 rows match the list checked in the table test. POSTAL_CODE keeps 1 of
    // postal.txt's four data rows.
    for (const char *line :
         {"PICMT0885: 5행", "PICMT0882: 2행", "PICMT0830: 2행", "PICMT0889: 10행", "POSTAL_CODE: 1행"})
        EXPECT_NE(result_->out.find(line), std::string::npos) << line << "\n" << result_->out;
    EXPECT_NE(result_->out.find(dir_->file("src/postal.txt") + ":4: 우편번호: 우편번호가 다섯 자리가 아닙니다"),
              std::string::npos);
    EXPECT_NE(result_->out.find(dir_->file("src/postal.txt") + ":5: 집배코드: 값이 비어 있습니다"), std::string::npos);
    Db db(dbPath());
    // Read back from the file itself. In delete mode SQLite removes the journal when a transaction
    // ends, which the last check confirms for this output.
    EXPECT_EQ(db.rows("PRAGMA journal_mode"), std::vector<std::string>{"delete"});
    EXPECT_FALSE(db.rows("SELECT * FROM sqlite_stat1").empty());  // ANALYZE ran
    EXPECT_FALSE(std::filesystem::exists(dir_->file("out/db/telvora.db-journal")));
}

TEST_F(ZipdbDatabase, RebuildGivesTheSameBytes) {
    ASSERT_EQ(result_->code, 0) << result_->err;
    const std::string first = testfx::readFile(dbPath());
    // A second build of the same sources into a fresh folder must match byte for byte, so nothing
    // that differs from run to run may reach the file.
    RunResult again = build(dir_->file("again"), {dir_->file("src")});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_TRUE(testfx::readFile(dir_->file("again/db/telvora.db")) == first);
    // Over an earlier result too: the old file is replaced, not updated.
    RunResult over = build(dir_->file("again"), {dir_->file("src")});
    ASSERT_EQ(over.code, 0) << over.err;
    EXPECT_TRUE(testfx::readFile(dir_->file("again/db/telvora.db")) == first);
}

}  // namespace
