// Province and area-name recognition, and the area table read from a built database.
#include <gtest/gtest.h>

#include "logic/lookup/AreaTables.h"
#include "logic/base/DataModule.h"
#include "DesktopTestSupport.h"
#include "logic/base/Notifier.h"

using desktopfx::qs;

TEST(FindProvince, FullShortAndAlternativeNames) {
    const struct {
        const char *word, *sido;
    } cases[] = {{"서울", "서울특별시"},         {"서울시", "서울특별시"},     {"강원도", "강원특별자치도"},
                 {"전라북도", "전북특별자치도"}, {"제주시", "제주특별자치도"}, {"경상남도", "경상남도"},
                 {"경기도청", ""},               {"", ""}};
    for (const auto &c : cases) {
        SearchQuery q;
        // Recognition is expected exactly when a 시도 is given. On failure, Sido must stay empty.
        EXPECT_EQ(FindProvince(q, qs(c.word)), *c.sido != '\0') << c.word;
        EXPECT_EQ(q.Sido, qs(c.sido)) << c.word;
    }
    EXPECT_EQ(ProvinceTable().size(), 17);
}

namespace {
// The rows the data builder writes for these districts (one 중구 per province).
AreaNameTable areaTable() {
    AreaNameTable t;
    // 중구 appears twice, so its short-name count is 2. 고양 is an alias that resolves to 고양시.
    t.setRows({{QStringLiteral("강남구"), QStringLiteral("강남구")},
               {QStringLiteral("고양시"), QStringLiteral("고양시")},
               {QStringLiteral("일산동구"), QStringLiteral("고양시 일산동구")},
               {QStringLiteral("고양시 일산동구"), QStringLiteral("고양시 일산동구")},
               {QStringLiteral("중구"), QStringLiteral("중구")},
               {QStringLiteral("중구"), QStringLiteral("중구")},
               {QStringLiteral("고양"), QStringLiteral("고양시")}});
    return t;
}
}  // namespace

TEST(FindSigungu, ComposesCityAndDistrict) {
    const struct {
        std::vector<const char *> words;
        bool lastRecognised;
        const char *city, *district, *sigungu, *hint;
        int count;
    } cases[] = {
        {{"강남구"}, true, "", "강남구", " 강남구", "", 1},
        {{"고양시", "일산동구"}, true, "고양시", "고양시 일산동구", "고양시 일산동구", "", 1},
        {{"일산동구"}, true, "", "고양시 일산동구", " 고양시 일산동구", "", 1},
        {{"중구"}, true, "", "중구", " 중구", "", 2},
        {{"고양"}, true, "고양시", "", "고양시", "고양", 1},
        {{"강남구", "중구"}, false, "", "강남구", " 강남구", "중구", 1},
        {{"수원시"}, false, "", "", "", "", 0},
    };
    const AreaNameTable areas = areaTable();
    for (const auto &c : cases) {
        SearchQuery q;
        bool recognised = false;
        // Words are fed one after another into the same query, and only the last word's result is
        // checked.
        for (const char *w : c.words) recognised = FindSigungu(q, areas, qs(w));
        const std::string label = c.words.front();
        EXPECT_EQ(recognised, c.lastRecognised) << label;
        EXPECT_EQ(q.City, qs(c.city)) << label;
        EXPECT_EQ(q.District, qs(c.district)) << label;
        EXPECT_EQ(q.Sigungu, qs(c.sigungu)) << label;
        EXPECT_EQ(q.SigunguHint, qs(c.hint)) << label;
        EXPECT_EQ(q.SigunguCount, c.count) << label;
    }
}

TEST(AreaNameTableLoad, ReadsTheDistrictRowsInStoredOrder) {
    // A database is built from the sample rows, and the table must load level '002' rows in the
    // same order as a direct query sorted by seqCd.
    desktopfx::BuiltData data(desktopfx::analysisRows());
    TdmMain dm(data.dir());
    RecordingNotifier notifier;
    AreaNameTable areas;
    ASSERT_TRUE(areas.load(dm, notifier));
    EXPECT_TRUE(notifier.messages.isEmpty());
    EXPECT_EQ(areas.fullNamesOf(QStringLiteral("일산동구")), QStringList{QStringLiteral("고양시 일산동구")});
    EXPECT_EQ(areas.countShortName(QStringLiteral("중구")), 2);
    EXPECT_FALSE(areas.hasShortName(QStringLiteral("서울")));  // provinces are level '001'
    QSqlQuery order = dm.exec(QStringLiteral("SELECT AREASHORTNM FROM PICMT0889 WHERE AREADIVCD = '002' ORDER BY seqCd"));
    QStringList bySeq;
    while (order.next()) bySeq.append(order.value(0).toString());
    QStringList loaded;
    for (const AreaName &a : areas.rows()) loaded.append(a.shortName);
    EXPECT_EQ(loaded, bySeq);
}

TEST(AreaNameTableLoad, DatabaseErrorIsShownAndKeepsTheTable) {
    testfx::TempDir tmp;
    // An empty folder holds no database. Loading fails with one error under the caption "DB 에러!!",
    // and the 7 rows already set are kept.
    TdmMain dm(qs(tmp.path()));
    RecordingNotifier notifier;
    AreaNameTable areas = areaTable();
    EXPECT_FALSE(areas.load(dm, notifier));
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0].kind, RecordingNotifier::Kind::Error);
    EXPECT_EQ(notifier.messages[0].caption, QStringLiteral("DB 에러!!"));
    EXPECT_FALSE(notifier.messages[0].text.isEmpty());
    EXPECT_EQ(areas.rows().size(), 7);
}
