/*
 * Builds small search data sets and runs searches over them for the lookup tests. SearchData
 * writes the source rows as header-led text files, runs the real data builder into a temporary
 * folder, opens the output through TdmMain and can start the engine; run() calls one search
 * function on a prepared query, find() first analyses free text into a query, and the remaining
 * helpers flatten result rows into strings for comparison.
 */
#include "SearchTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>

#include "logic/lookup/AreaTables.h"
#include "logic/base/EngineStart.h"
#include "logic/lookup/QueryAnalysis.h"
#include "logic/lookup/RunSearch.h"

namespace searchfx {

Sources smallSources() {
    using R = zipfx::DbRow;
    // The lambdas add the English names that the DbRow initialisers leave out, so every building
    // row of one area carries the same ones.
    auto seoul = [](R r) {
        r.provinceEng = "Seoul", r.districtEng = "Gangnam-gu", r.roadEng = "Teheran-ro";
        return r;
    };
    auto gapyeong = [](R r) {
        r.provinceEng = "Gyeonggi-do", r.districtEng = "Gapyeong-gun", r.eupMyeonEng = "Gapyeong-eup";
        r.roadEng = "Seokbong-ro";
        return r;
    };
    Sources s;
    s.buildings = {
        seoul(R{"06236", "서울특별시", "강남구", "", "테헤란로", "0", "152", "0", "", "강남파이낸스센터", "1168010100",
                "역삼동", "", "역삼1동", "0", "737", "0"}),
        seoul(R{"06236", "서울특별시", "강남구", "", "테헤란로", "0", "152", "3", "", "", "1168010100", "역삼동", "",
                "역삼1동", "0", "738", "1"}),
        seoul(R{"06237", "서울특별시", "강남구", "", "테헤란로", "1", "200", "0", "", "", "1168010100", "역삼동", "",
                "역삼1동", "0", "740", "0"}),
        seoul(R{"06240", "서울특별시", "강남구", "", "테헤란로", "0", "300", "0", "", "", "1168010100", "역삼동", "",
                "역삼2동", "0", "123", "0"}),
        gapyeong(R{"12422", "경기도", "가평군", "가평읍", "석봉로", "0", "10", "0", "", "가평군청", "4182025021",
                   "가평읍", "대곡리", "가평읍", "0", "100", "0"}),
        gapyeong(R{"12423", "경기도", "가평군", "가평읍", "석봉로", "0", "123", "0", "", "", "4182025021", "가평읍",
                   "대곡리", "가평읍", "0", "55", "0"}),
    };
    const std::string teheran = "|서울특별시|Seoul|강남구|Gangnam-gu|||테헤란로|Teheran-ro|";
    // The road-range lines share the 테헤란로 prefix and differ only in the postcode and the trailing
    // number fields.
    s.roadRanges = {"06130" + teheran + "0|101|0|131|0|1", "06133" + teheran + "0|100|0|132|0|2",
                    "06135" + teheran + "0|400|0|500|0|3", "06131" + teheran + "0|140|0|160|0|3", "06164" + teheran + "0|524|0|0|0|0",
                    "06140" + teheran + "1|1|0|50|0|3",    "06150" + teheran + "0|600|2|610|5|3"};
    s.lotRanges = {"06238|서울특별시|Seoul|강남구|Gangnam-gu|역삼동|Yeoksam-dong||1|역삼2동|1|0|99|0",
                   "06239|서울특별시|Seoul|강남구|Gangnam-gu|역삼동|Yeoksam-dong||0|역삼2동|800|0|899|0"};
    // 광화문우체국 has three box ranges, two under postcode 03154 listed with 101 before 1, so any
    // ordering of them comes from the builder or the search.
    s.boxes = {"03154|서울특별시|종로구||광화문우체국|101|0|300|0|110600",
               "03154|서울특별시|종로구||광화문우체국|1|0|100|0|110600",
               "03155|서울특별시|종로구||광화문우체국|301|0|301|0|110601"};
    return s;
}

namespace {

void writeWithHeader(const std::string &path, const char *header, const std::vector<std::string> &lines) {
    // An empty list writes no file, not even its header, so a data set can lack whole kinds of
    // source, such as delivery codes in both fixtures here.
    if (lines.empty()) return;
    std::vector<std::string> all = {header};
    all.insert(all.end(), lines.begin(), lines.end());
    zipfx::writeSource(path, all);
}

}  // namespace

SearchData::SearchData(const Sources &s, bool withEngine) {
    const std::string src = tmp_.file("src");
    std::filesystem::create_directories(src);
    std::vector<std::string> db;
    for (const zipfx::DbRow &r : s.buildings) db.push_back(zipfx::dbLine(r));
    writeWithHeader(src + "/db.txt", zipfx::kDbHeader, db);
    writeWithHeader(src + "/road_range.txt", zipfx::kRoadRangeHeader, s.roadRanges);
    writeWithHeader(src + "/lot_range.txt", zipfx::kLotRangeHeader, s.lotRanges);
    writeWithHeader(src + "/po_box.txt", zipfx::kBoxHeader, s.boxes);
    writeWithHeader(src + "/delivery_codes.txt", "우편번호|집배코드", s.deliveryCodes);
    // A builder failure is recorded but does not stop construction; TdmMain is still opened on the
    // output folder as it stands.
    const zipfx::RunResult r = zipfx::build(tmp_.file("out"), {src});
    EXPECT_EQ(r.code, 0) << r.err;
    dm_ = std::make_unique<TdmMain>(QString::fromStdString(tmp_.file("out")));
    open(withEngine);
}

SearchData::SearchData(const QString &dataDir, bool withEngine) : dm_(std::make_unique<TdmMain>(dataDir)) {
    open(withEngine);
}

void SearchData::open(bool withEngine) {
    EXPECT_TRUE(dm_->openDatabase());
    if (withEngine) {
        EXPECT_TRUE(StartEngine(dm_->dataDir()));
        EXPECT_TRUE(WaitForEngine());
    }
}

QList<ResultRow> SearchData::run(Search search, SearchQuery q, SearchMode mode) {
    SearchContext ctx{*dm_, q, notifier};
    return search(ctx, mode);
}

QList<ResultRow> SearchData::find(const QString &text, SearchQuery *after) {
    // The area-name table is loaded anew on every call before the text is analysed.
    AreaNameTable areas;
    EXPECT_TRUE(areas.load(*dm_, notifier));
    SearchQuery q;
    AnalyseQuery(q, text, QStringLiteral("F"), *dm_, areas, notifier);
    SearchContext ctx{*dm_, q, notifier};
    QList<ResultRow> rows = RunSearch(ctx);
    // The analysed query is handed back so tests can check how the text was read.
    if (after) *after = q;
    return rows;
}

std::string u8(const QString &text) { return text.toStdString(); }

std::vector<std::string> addresses(const QList<ResultRow> &rows) {
    std::vector<std::string> out;
    for (const ResultRow &r : rows) out.push_back(u8(r.address));
    return out;
}

QString rowsText(const QList<ResultRow> &rows) {
    QString text;
    // Each row becomes nine fields joined by ';' and ended by '|', so a whole result set compares
    // as one string.
    for (const ResultRow &r : rows)
        text += QStringList{r.postcode,     r.address,     r.englishOrKind, r.fromNumber, r.toNumber,
                            r.shortAddress, r.baseAddress, r.underAddress,  r.setFlag}
                    .join(QLatin1Char(';')) +
                QLatin1Char('|');
    return text;
}

}  // namespace searchfx
