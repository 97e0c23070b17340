// The query analysis end to end, on a database built from small sources and on the sample.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "DesktopTestSupport.h"
#include "logic/base/Notifier.h"
#include "logic/lookup/QueryAnalysis.h"

using desktopfx::qs;

namespace {

// Every filled field as "Name=value", in record order; the counts only when not at rest.
std::string describe(const SearchQuery &q) {
    // The table below holds pointers to QString, so the two non-text fields are turned into
    // letters first; these locals live until the function returns, so the pointers stay valid
    // through the loop.
    const QString match = letterOf(q.SigunguMatch), duplicate = letterOf(q.DuplicatePlace);
    // The order of this table fixes the order of the output, and every expected string in the
    // tests depends on it. For example, a record with only Emd and DuplicatePlace set prints as
    // "Emd=역삼동 DuplicatePlace=N".
    const std::pair<const char *, const QString *> fields[] = {
        {"Sido", &q.Sido},           {"Sigungu", &q.Sigungu},
        {"Emd", &q.Emd},             {"RoadName", &q.RoadName},
        {"Ri", &q.Ri},               {"Keyword", &q.Keyword},
        {"LotKind", &q.LotKind},     {"MainNo", &q.MainNo},
        {"SubNo", &q.SubNo},         {"PoBox", &q.PoBox},
        {"SigunguMatch", &match}, {"SigunguHint", &q.SigunguHint},
        {"District", &q.District},   {"City", &q.City},
        {"RiCandidate", &q.RiCandidate}, {"DongCandidate", &q.DongCandidate},
        {"Postcode", &q.Postcode},   {"DuplicatePlace", &duplicate},
        {"SavedMainNo", &q.SavedMainNo}};
    std::string out;
    // Empty fields are skipped, and the separator is left out before the first field written, so a
    // cleared record gives "".
    for (const auto &[name, value] : fields)
        if (!value->isEmpty()) out += std::string(out.empty() ? "" : " ") + name + "=" + value->toStdString();
    // The counts come after all the fields. For example, "역삼1동 12" ends with " LegalDongCount=2",
    // and a 중구 found in two provinces ends with " SigunguCount=2".
    if (q.LegalDongCount != 1) out += " LegalDongCount=" + std::to_string(q.LegalDongCount);
    if (q.SigunguCount != 0) out += " SigunguCount=" + std::to_string(q.SigunguCount);
    return out;
}

// The built database is made once for the whole suite. Each test gets its own connection, message
// recorder and area table, so messages and loaded names never carry over between tests.
class QueryAnalysis : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data_ = new desktopfx::BuiltData(desktopfx::analysisRows()); }
    static void TearDownTestSuite() {
        delete data_;
        data_ = nullptr;
    }
    // AnalyseQuery reads the area table, so a failed load stops the test here rather than letting
    // the cases fail one by one.
    void SetUp() override { ASSERT_TRUE(areas.load(dm, notifier)); }

    // Each call starts from a fresh record in mode "F", so no field is left over from an earlier
    // case.
    std::string analyse(const char *text) {
        SearchQuery q;
        AnalyseQuery(q, qs(text), QStringLiteral("F"), dm, areas, notifier);
        return describe(q);
    }

    static desktopfx::BuiltData *data_;
    // Fixture members are built after SetUpTestSuite has run, so data_ is already set when dir()
    // is read.
    TdmMain dm{data_->dir()};
    RecordingNotifier notifier;
    AreaNameTable areas;
};
desktopfx::BuiltData *QueryAnalysis::data_ = nullptr;

}  // namespace

// Stage one works on text alone and needs no database. It splits a number off the word before it
// and joins a street split from its number. It turns '.', '-' or ㆍ between the digits of a road
// name into ·. It drops 번지 and some punctuation, for example "," becomes a space and "/"
// disappears.
TEST(RewriteQuery, StageOneRewrites) {
    const struct {
        const char *text, *expected;
    } cases[] = {
        {"테헤란로152", "테헤란로 152"},
        {"테헤란로12-3", "테헤란로 12-3"},
        {"테헤란로12 -3", "테헤란로 12-3"},
        {"강남대로10길5", "강남대로10길 5"},
        {"신북읍천전리12", "신북읍천전리 12"},
        {"강남대로 10길 5", "강남대로10길 5"},
        {"역삼동 12 삼성로", "역삼동 12 삼성로"},
        {"사서함12", "사서함 12"},
        {"3.15대로 1", "3·15대로 1"},
        {"3-15대로 40", "3·15대로 40"},
        {"마산합포구 3ㆍ15대로 40", "마산합포구 3·15대로 40"},
        {"창원시 2.28길5", "창원시 2·28길 5"},
        {"역삼동 123-45", "역삼동 123-45"},
        {"(역삼동)", " 역삼동"},
        {"서울,강남구/역삼동", "서울 강남구역삼동"},
        {"a_b%c~d.e-f", "abc~d.e-f"},
        {"역삼동\t12번지", "역삼동 12 "},
        {"12번지 3", "12 3"},
        {"역삼동 12 - 3", "역삼동 12-3"},
    };
    for (const auto &c : cases) EXPECT_EQ(RewriteQuery(qs(c.text)), qs(c.expected)) << c.text;
}

// These are full analyses on the small built database. "역삼2동" is replaced by its single legal dong
// 역삼동, while "역삼1동 12" keeps its name because it stands for two legal dongs. 중구 gives SigunguCount
// 2 because the short name exists in two provinces.
TEST_F(QueryAnalysis, FillsTheFields) {
    const struct {
        const char *text, *expected;
    } cases[] = {
        {"서울 강남구 테헤란로152",
         "Sido=서울특별시 Sigungu=강남구 Emd=테헤란로 RoadName=테헤란로 MainNo=152 District=강남구 DuplicatePlace=N "
         "SigunguCount=1"},
        {"역삼동 123-45", "Emd=역삼동 MainNo=123 SubNo=45 DuplicatePlace=N"},
        {"산 12-3", "LotKind=산 MainNo=12 SubNo=3 DuplicatePlace=N"},
        {"산12-3", "LotKind=산 MainNo=12 SubNo=3 DuplicatePlace=N"},
        {"지하", "LotKind=지하 DuplicatePlace=N"},
        {"테헤란로 수상 5", "Emd=테헤란로 RoadName=테헤란로 LotKind=수상 MainNo=5 DuplicatePlace=N"},
        {"역삼동 12번지", "Emd=역삼동 MainNo=12 DuplicatePlace=N"},
        {"역삼동 12 - 3", "Emd=역삼동 MainNo=12 SubNo=3 DuplicatePlace=N"},
        {"(역삼동)", "Emd=역삼동 DuplicatePlace=N"},
        {"역삼동 도곡동 개포동", "Emd=역삼동 Keyword=개포동 DongCandidate=도곡동 DuplicatePlace=N"},
        {"역삼 강남역", "Emd=역삼 Keyword=강남역 DongCandidate=역삼 DuplicatePlace=N"},
        {"신북읍 천전리 역삼동", "Emd=신북읍 Ri=천전리 Keyword=역삼동 RiCandidate=천전리 DuplicatePlace=N"},
        {"사서함12", "MainNo=12 PoBox=사서함 DuplicatePlace=N"},
        {"A12345", "Postcode=A12345 DuplicatePlace=N"},
        {"06236", "Postcode=06236 DuplicatePlace=N"},
        {"B동12-3", "Emd=B동 MainNo=12 SubNo=3 DuplicatePlace=N"},
        {"A12-3", "Keyword=A12-3 MainNo=12 SubNo=3 DuplicatePlace=N"},
        {"12-3 45-6 7", "MainNo=12 SubNo=3 DuplicatePlace=N"},
        {"에이펙로 12", "RoadName=APEC로 MainNo=12 DuplicatePlace=N"},
        {"서울특별시 강남구테헤란로 152",
         "Sido=서울특별시 Sigungu=강남구 Emd=테헤란로 RoadName=테헤란로 MainNo=152 District=강남구 DuplicatePlace=N "
         "SigunguCount=1"},
        {"강남구테헤란로152",
         "Sigungu=강남구 Emd=테헤란로 RoadName=테헤란로 MainNo=152 District=강남구 DuplicatePlace=N SigunguCount=1"},
        {"서울 강남구 역삼동 테헤란로 152",
         "Sido=서울특별시 Sigungu=강남구 Emd=역삼동 RoadName=테헤란로 MainNo=152 District=강남구 DuplicatePlace=Y "
         "SigunguCount=1"},
        {"부산 중구중구로 10",
         "Sido=부산광역시 Sigungu=중구 Emd=중구로 RoadName=중구로 MainNo=10 District=중구 DuplicatePlace=N "
         "SigunguCount=2"},
        {"중구로 10", "Emd=중구로 RoadName=중구로 MainNo=10 DuplicatePlace=N"},
        {"신북읍 천전리 신샘밭로 10", "Emd=신북읍 RoadName=신샘밭로 Ri=천전리 MainNo=10 DuplicatePlace=N"},
        {"육삼로 5", "RoadName=63로 MainNo=5 DuplicatePlace=N"},
        {"서울 중구 세종대로 110",
         "Sido=서울특별시 Sigungu=중구 Emd=세종대로 RoadName=세종대로 MainNo=110 District=중구 DuplicatePlace=N "
         "SigunguCount=2"},
        {"고양시 일산동구 백석1동",
         "Sigungu=고양시 일산동구 Emd=백석동 District=고양시 일산동구 City=고양시 DuplicatePlace=N "
         "SigunguCount=1"},
        {"서울 강남구 역삼동", "Sido=서울특별시 Sigungu=강남구 Emd=역삼동 District=강남구 DuplicatePlace=Y SigunguCount=1"},
        {"역삼1동 12", "Emd=역삼1동 MainNo=12 DuplicatePlace=N LegalDongCount=2"},
        {"역삼2동", "Emd=역삼동 DuplicatePlace=N"},
    };
    for (const auto &c : cases) EXPECT_EQ(analyse(c.text), c.expected) << c.text;
    // No case in the table should raise a message. Warnings are checked separately for short
    // input.
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// Each input here leaves fewer than two characters once rewritten. The analysis must clear the
// fields filled beforehand and raise exactly one warning with this title and text.
TEST_F(QueryAnalysis, SingleCharacterWarnsAndLeavesTheRecordCleared) {
    for (const char *text : {"가", "가!", "(", " "}) {
        // Clearing the messages for each input makes the size check count only this input's
        // warning.
        notifier.messages.clear();
        SearchQuery q;
        q.Keyword = QStringLiteral("남은값");
        q.SavedMainNo = QStringLiteral("7");
        AnalyseQuery(q, qs(text), QStringLiteral("F"), dm, areas, notifier);
        EXPECT_EQ(describe(q), "") << text;
        ASSERT_EQ(notifier.messages.size(), 1) << text;
        EXPECT_EQ(notifier.messages[0],
                  (RecordingNotifier::Message{RecordingNotifier::Kind::Warning, QStringLiteral("알림"),
                                              QStringLiteral("최소 두글자 이상 입력해 주세요.")}));
    }
}

// Empty text leaves every field as it was, except LegalDongCount, which returns to 1. Because
// describe hides the value 1, only Keyword shows.
TEST_F(QueryAnalysis, EmptyTextOnlyResetsTheLegalDongCountAndModeKeepsSavedNumbers) {
    SearchQuery q;
    q.Keyword = QStringLiteral("남은값");
    q.LegalDongCount = 3;
    AnalyseQuery(q, QString(), QStringLiteral("F"), dm, areas, notifier);
    EXPECT_EQ(describe(q), "Keyword=남은값");

    // Mode "W" keeps SavedMainNo through a new analysis, and mode "F" clears it. The same text is
    // run in both modes to show only the mode decides.
    q.SavedMainNo = QStringLiteral("7");
    AnalyseQuery(q, QStringLiteral("역삼동"), QStringLiteral("W"), dm, areas, notifier);
    EXPECT_EQ(describe(q), "Emd=역삼동 DuplicatePlace=N SavedMainNo=7");
    AnalyseQuery(q, QStringLiteral("역삼동"), QStringLiteral("F"), dm, areas, notifier);
    EXPECT_EQ(describe(q), "Emd=역삼동 DuplicatePlace=N");
}

TEST(QueryAnalysisSample, RoadAddressOnTheBundledSample) {
    // The database directory is the parent of the folder holding the sample file.
    TdmMain dm(QFileInfo(QStringLiteral(DORVANTA_SAMPLE_DB)).path() + QStringLiteral("/.."));
    RecordingNotifier notifier;
    AreaNameTable areas;
    ASSERT_TRUE(areas.load(dm, notifier));
    SearchQuery q;
    AnalyseQuery(q, QStringLiteral("서울 강남구 테헤란로152"), QStringLiteral("F"), dm, areas, notifier);
    EXPECT_EQ(describe(q),
              "Sido=서울특별시 Sigungu=강남구 Emd=테헤란로 RoadName=테헤란로 MainNo=152 District=강남구 "
              "DuplicatePlace=N SigunguCount=1");
    // The record is reused from the previous call, and the count is compared with the area table
    // rather than a fixed number. It only has to be at least 2 for the short name 중구.
    AnalyseQuery(q, QStringLiteral("서울 중구 세종대로 110"), QStringLiteral("F"), dm, areas, notifier);
    EXPECT_EQ(q.SigunguCount, areas.countShortName(QStringLiteral("중구")));
    EXPECT_GE(q.SigunguCount, 2);
}
