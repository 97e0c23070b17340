// Addresses as people type them, through the assignment of one address (all three attempts) on
// data built by the real builder: each kind of messy form, places that several areas share, and
// the failure type a row keeps. The workbench run, dorvanta-cli assign and bulk records use the
// same routine.
#include <gtest/gtest.h>

#include "AssignTestSupport.h"
#include "ProcessRun.h"
#include "logic/assign/LookUpAttempt.h"
#include "logic/assign/PlainRoadAddress.h"
#include "logic/assign/PostcodeAssigner.h"
#include "logic/assign/ProvinceLookup.h"
#include "logic/bulk/RecordAssigner.h"
#include "logic/rows/AddressRow.h"

using namespace assign;
using assignfx::qs;

namespace {

// Ten building rows and one road range, each row a single place. The kUnsure cases lean on details
// here: two 중구 rows share 중앙로 10, the lot 738 row alone has 1 in its last field, and the 강남대로 396
// row alone has 1 in its sixth field.
searchfx::Sources typedSources() {
    using R = zipfx::DbRow;
    searchfx::Sources s;
    s.buildings = {
        R{"06236", "서울특별시", "강남구", "", "테헤란로", "0", "152", "0", "", "강남파이낸스센터", "1168010100", "역삼동",
          "", "역삼1동", "0", "737", "0"},
        R{"06237", "서울특별시", "강남구", "", "테헤란로", "0", "200", "0", "", "", "1168010100", "역삼동", "", "역삼1동",
          "0", "738", "1"},
        R{"06232", "서울특별시", "강남구", "", "강남대로", "1", "396", "0", "", "강남역지하쇼핑센터", "1168010100",
          "역삼동", "", "역삼1동", "0", "800", "0"},
        R{"48060", "부산광역시", "해운대구", "", "APEC로", "0", "55", "0", "", "벡스코", "2635010500", "우동", "", "우1동",
          "0", "1500", "0"},
        R{"51717", "경상남도", "창원시 마산합포구", "", "3·15대로", "0", "40", "0", "", "", "4812510100", "서성동", "",
          "오동동", "0", "100", "0"},
        R{"12425", "경기도", "가평군", "가평읍", "석봉로", "0", "181", "0", "", "", "4182025021", "가평읍", "대곡리",
          "가평읍", "0", "300", "0"},
        R{"12554", "경기도", "양평군", "양평읍", "양평로", "0", "100", "0", "", "양평군청", "4183025021", "양평읍",
          "양근리", "양평읍", "0", "200", "0"},
        R{"30099", "세종특별자치시", "", "", "도움1로", "0", "42", "0", "", "도램마을1단지", "3611010400", "도담동", "",
          "도담동", "0", "510", "1"},
        // 중앙로 10 in two districts called 중구
        R{"34899", "대전광역시", "중구", "", "중앙로", "0", "10", "0", "", "중구청", "3014010100", "대흥동", "", "대흥동",
          "0", "300", "0"},
        R{"48937", "부산광역시", "중구", "", "중앙로", "0", "10", "0", "", "", "2611010200", "중앙동1가", "", "중앙동",
          "0", "20", "0"},
    };
    // The one road range sends 석봉로 numbers from 301 to 399 in 가평읍 to 12426. So 351 falls inside
    // it, 401 lies past its end, and 181 is met by the 12425 building row instead.
    s.roadRanges = {"12426|경기도|Gyeonggi-do|가평군|Gapyeong-gun|가평읍|Gapyeong-eup|석봉로|Seokbong-ro|0|301|0|399|0|3"};
    return s;
}

// Built once on first use and kept for the whole test process, so every test here reads the same
// data. The dm() it hands out also gives the data directory that the CLI run passes with --data.
searchfx::SearchData &typedData() {
    static searchfx::SearchData d(typedSources(), true);
    return d;
}

// One typed address and its expected postcode; expectAssigned derives the expected found flag from
// whether postcode is empty.
struct Typed {
    const char *kind;
    const char *address;
    const char *postcode;  // empty: no postcode may be given
};

// Each address must reach its exact postcode. Several kinds repeat so that one messy form is tried
// in more than one spelling, such as APEC, apec and Apec.
const Typed kTyped[] = {
    {"동 before the road", "서울 강남구 역삼동 테헤란로 152", "06236"},
    {"동 before the road", "강남구 역삼동 테헤란로 152", "06236"},
    {"리 before the road", "경기도 양평군 양평읍 양근리 양평로 100", "12554"},
    {"district glued to the road", "서울특별시 강남구테헤란로 152", "06236"},
    {"district glued to the road and number", "강남구테헤란로152", "06236"},
    {"district glued to a Latin road", "부산 해운대구APEC로 55", "48060"},
    {"Latin road", "해운대구 APEC로 55", "48060"},
    {"Latin road", "해운대구 apec로 55", "48060"},
    {"Latin road", "부산광역시 해운대구 Apec로 55", "48060"},
    {"middle dot", "3.15대로 40", "51717"},
    {"middle dot", "마산합포구 3ㆍ15대로 40", "51717"},
    {"middle dot", "창원시 마산합포구 3-15대로 40", "51717"},
    {"complex name with a blank", "세종 도움1로 42 도램마을 1단지", "30099"},
    {"spaces and commas", "서울 ,강남구,,  테헤란로 ,  152", "06236"},
    {"town without county", "가평읍 석봉로 181", "12425"},
    {"town without county, a range", "가평읍 석봉로 351", "12426"},
    {"lot of a dong", "역삼동 737", "06236"},
    {"underground", "역삼동 강남대로 지하 396", "06232"},
};

// Places several areas share, and numbers that are not there exactly.
const Typed kUnsure[] = {
    {"중앙로 10 in two districts called 중구", "중구 중앙로 10", ""},
    {"중앙로 10 without any area", "중앙로 10", ""},
    {"a lot whose only building has a sub-number", "역삼동 738", ""},
    {"a building number with a sub-number that is not there", "강남구 역삼동 테헤란로 152-9", ""},
    {"a mountain lot that is not there", "역삼동 산 737", ""},
    {"above ground where only the underground number is", "역삼동 강남대로 396", ""},
    {"a complex name without a number", "세종 도램마을 1단지", ""},
    {"an even number in an all-numbers range beyond it", "가평읍 석봉로 401", ""},
};

// Found must match a non-empty postcode, so an unsure case with "" must come back not found and
// with an empty postcode. An empty dbError keeps a missing-table error from passing as an ordinary
// miss.
void expectAssigned(const Typed &c, const Assignment &a) {
    EXPECT_EQ(a.found, *c.postcode != 0) << c.kind << ": " << c.address;
    EXPECT_EQ(a.postcode.toStdString(), c.postcode) << c.kind << ": " << c.address;
    EXPECT_TRUE(a.dbError.isEmpty()) << c.address;
}

}  // namespace

TEST(AssignTyped, EveryKindOfMessyFormFindsItsPlace) {
    ProvinceLookup places(typedData().dm());
    for (const Typed &c : kTyped) expectAssigned(c, assignPostcode(qs(c.address), places));
}

// Every unsure address must reach the third attempt and still fail, with a failure type of at
// least 1.
TEST(AssignTyped, NeverAPostcodeForAnAddressThatNamesNoSinglePlace) {
    ProvinceLookup places(typedData().dm());
    for (const Typed &c : kUnsure) {
        const Assignment a = assignPostcode(qs(c.address), places);
        expectAssigned(c, a);
        EXPECT_TRUE(a.thirdAttempt) << c.address;
        EXPECT_GE(a.failureType, 1) << c.address;
    }
    // With its city the same street is one place.
    EXPECT_EQ(assignPostcode(qs("대전 중구 중앙로 10"), places).postcode, qs("34899"));
    // Naming the city splits the shared 중구: 대전 gives the 34899 row and 부산광역시 the 48937 row. So the
    // unsure 중구 중앙로 10 fails on ambiguity, not on the road.
    EXPECT_EQ(assignPostcode(qs("부산광역시 중구 중앙로 10"), places).postcode, qs("48937"));
}

// A failing row keeps the type of the attempt that got further: a place found without its number
// (3 to 8, and 10) reads before a place not understood (1, 2).
TEST(AssignTyped, FailureTypeOfTheAttemptThatGotFurther) {
    // From the table, the second code wins unless the first is one of 3 to 8 or 10 and the second
    // is not. So {3,2} keeps 3, {2,3} takes 3, {4,5} takes 5 and {2,1} takes 1; {9,1} takes 1
    // because 9 is outside that set, and -1 yields to any other code.
    const struct {
        int first, second, deciding;
    } codes[] = {{3, 2, 3}, {3, 1, 3}, {8, 2, 8}, {10, 1, 10}, {2, 3, 3}, {1, 2, 2},
                 {2, 1, 1}, {4, 5, 5}, {-1, 2, 2}, {9, 1, 1}, {-1, -1, -1}};
    for (const auto &c : codes) EXPECT_EQ(decidingCode(c.first, c.second), c.deciding) << c.first << "," << c.second;

    ProvinceLookup places(typedData().dm());
    // The two type-3 rows differ in lookedUp: 테헤란로 999 is a plain road address, which the last
    // test shows is not looked up, while the 555 address on a Latin road is. failureTypeOf(a.code)
    // must agree with the stored failureType.
    const struct {
        const char *address;
        int type;
        bool lookedUp;
    } rows[] = {{"부산 해운대구 APEC로 555", 3, true}, {"서울 강남구 테헤란로 999", 3, false}, {"서울 종로구 없는로 1", 2, false}};
    for (const auto &r : rows) {
        const Assignment a = assignPostcode(qs(r.address), places);
        EXPECT_FALSE(a.found) << r.address;
        EXPECT_EQ(a.thirdAttempt, r.lookedUp) << r.address;
        EXPECT_EQ(a.failureType, r.type) << r.address;
        EXPECT_EQ(failureTypeOf(a.code), r.type) << r.address;
    }
}

// The workbench run, a bulk record and dorvanta-cli assign give the same answers.
TEST(AssignTyped, WorkbenchRunBulkAndTerminalShareTheAttempts) {
    // One found, one ambiguous and one failing address, so each route is compared on a success, an
    // unsure failure and a type-3 failure.
    const QStringList addresses = {qs("서울특별시 강남구테헤란로 152"), qs("중구 중앙로 10"),
                                   qs("부산 해운대구 APEC로 555")};
    ProvinceLookup places(typedData().dm());
    QStringList expected;
    for (const QString &address : addresses) {
        const Assignment a = assignPostcode(address, places);
        expected.append(a.postcode + u'\t' + failureTypeText(a.failureType));
    }
    // The direct answers are pinned first, so the later comparisons test against known values and
    // not merely agreement between routes.
    ASSERT_EQ(expected[0], qs("06236\t성공"));
    // The ambiguous row's type is not pinned, only that it has no postcode and some 유형 text.
    ASSERT_TRUE(expected[1].startsWith(qs("\t유형")));
    ASSERT_EQ(expected[2], qs("\t유형3"));

    // Four rows: the addresses go into rows 1 to 3, matching the i + 1 indexing used when the zip
    // cells are read back.
    assignfx::MemoryGrids g(4);
    for (int i = 0; i < addresses.size(); ++i) g.setAddress(i + 1, addresses[i]);
    AssignmentRun run(g, WorkMode::Address, typedData().dm());
    assignfx::runToEnd(run);
    QStringList workbench;
    for (int i = 0; i < addresses.size(); ++i) {
        // A row with no failure line keeps 성공. A failure line begins with its row number and '|',
        // and its type sits in the kErrType field.
        const QString zip = g.addressTable.cell(i + 1, rows::kZip);
        QString type = qs("성공");
        for (const QString &f : g.failures())
            if (f.startsWith(QString::number(i + 1) + u'|')) type = f.section(u'|', rows::kErrType, rows::kErrType);
        workbench.append(zip + u'\t' + type);
    }
    EXPECT_EQ(workbench, expected);

    // The bulk record's fields are an empty first column and then the address, so Addr1 points at
    // column 1.
    bulk::ResolveRules rules;
    rules.columns[bulk::Addr1] = 1;
    QStringList bulkAnswers;
    for (const QString &address : addresses) {
        const bulk::Resolved r = bulk::resolveRecord(fileio::Record{{QString(), address}, address}, rules, places);
        // A bulk result contributes its postcode only when found, matching the empty postcode of a
        // failed Assignment.
        bulkAnswers.append((r.found ? r.postcode : QString()) + u'\t' + failureTypeText(r.type));
    }
    EXPECT_EQ(bulkAnswers, expected);

    // The addresses go as arguments after --data; exit code 1 follows from the failing addresses
    // in the list.
    const ProcessRun cli = runProcess(QStringLiteral(DORVANTA_CLI),
                                      QStringList{qs("assign"), qs("--data"), typedData().dm().dataDir()} + addresses);
    EXPECT_EQ(cli.code, 1) << cli.err.toStdString();
    QStringList terminal;
    // Only the first two tab fields are kept, dropping the echoed input address that the CLI
    // writes as its third column.
    for (const QString &line : cli.out) terminal.append(line.section(u'\t', 0, 1));
    EXPECT_EQ(terminal, expected);
}

// A plain road address the engine read to the road and could not place is not looked up: the
// lookup reads its words the same way. Every messy form is not plain and is still looked up.
TEST(AssignTyped, PlainRoadAddressesThatFailAreNotLookedUp) {
    // The plain forms here are a province, its districts, a road and a number, optionally with a
    // sub-number or 동 and 호. Any of these makes a form not plain: 동 before the road, glued words,
    // commas, doubled blanks, Latin or dotted roads, a missing area word, a missing number, or 번지.
    const struct {
        const char *address;
        bool plain;
    } forms[] = {
        {"서울특별시 강남구 테헤란로 999", true},
        {"서울 강남구 테헤란로 152-9", true},
        {"경상남도 하파군 봄봄읍 온나로 5001 106동 2003호", true},
        {"경기도 수원시 장안구 나은대로8번길 12", true},
        {"서울 강남구 역삼동 테헤란로 152", false},
        {"경기도 양평군 양평읍 양근리 양평로 100", false},
        {"서울특별시 강남구테헤란로 152", false},
        {"서울 ,강남구 테헤란로 152", false},
        {"서울  강남구 테헤란로 152", false},
        {"부산 해운대구 APEC로 55", false},
        {"창원시 마산합포구 3.15대로 40", false},
        {"세종특별자치시 도움1로 42", false},
        {"가평읍 석봉로 181", false},
        {"서울 강남구 테헤란로", false},
        {"서울 강남구 테헤란로 152번지", false},
    };
    for (const auto &f : forms) EXPECT_EQ(isPlainRoadAddress(qs(f.address)), f.plain) << f.address;

    ProvinceLookup places(typedData().dm());
    // Each of these fails and is plain, so the third attempt is skipped. The lookUpPostcode check
    // shows that running it would not have found them either, so skipping loses no answer.
    for (const char *address : {"서울특별시 강남구 테헤란로 999", "서울 강남구 테헤란로 999 101동 1203호", "서울 종로구 없는로 1",
                                "서울 강남구 강남대로 396", "경기도 가평군 가평읍 석봉로 401"}) {
        const Assignment a = assignPostcode(qs(address), places);
        EXPECT_FALSE(a.found) << address;
        EXPECT_FALSE(a.thirdAttempt) << address;
        // What the skipped attempt would have answered.
        EXPECT_FALSE(lookUpPostcode(qs(address), places).found) << address;
    }
}
