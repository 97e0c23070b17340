// The database look-ups of the query analysis, on a database built from small sources, and
// their index-friendly SQL compared with the literal prefix form on the bundled sample.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "DesktopTestSupport.h"
#include "logic/lookup/PlaceLookups.h"

using desktopfx::qs;

namespace {
class PlaceLookups : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data_ = new desktopfx::BuiltData(desktopfx::analysisRows()); }
    static void TearDownTestSuite() {
        delete data_;
        data_ = nullptr;
    }
    static desktopfx::BuiltData *data_;
    TdmMain dm{data_->dir()};
};
desktopfx::BuiltData *PlaceLookups::data_ = nullptr;
}  // namespace

TEST_F(PlaceLookups, ClassifyDongOrRi) {
    const struct {
        const char *word, *ri, *dong;
    } cases[] = {
        {"천전", "천전", ""},   // only 천전리
        {"역삼", "", "역삼"},   // 역삼동, 역삼1동, 역삼2동
        {"백석", "", "백석"},   // 백석리 and 백석동, 백석1동: not all villages
        {"없는곳", "", ""},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        SearchQuery q;
        ClassifyDongOrRi(dm, q, qs(c.word));
        EXPECT_EQ(q.RiCandidate, qs(c.ri)) << c.word;
        EXPECT_EQ(q.DongCandidate, qs(c.dong)) << c.word;
    }
}

TEST_F(PlaceLookups, ResolveLegalDong) {
    const struct {
        const char *sido, *sigungu, *emd;
        int count;
        const char *emdAfter;
    } cases[] = {
        {"", "", "역삼2동", 1, "역삼동"},                    // one legal dong behind it
        {"", "", "역삼1동", 2, "역삼1동"},                   // 역삼동 and 도곡동
        {"서울특별시", "강남구", "역삼동", 1, "역삼동"},
        {"부산광역시", "", "역삼2동", 0, "역삼2동"},         // other province
        {"", "고양시 일산동구", "백석1동", 1, "백석동"},     // blanks of the district removed
        {"", "고양시", "백석1동", 1, "백석동"},              // district prefix
        {"", "", "신북읍", 0, "신북읍"},                     // an eup is not resolved
    };
    for (const auto &c : cases) {
        QString emd = qs(c.emd);
        EXPECT_EQ(ResolveLegalDong(dm, qs(c.sido), qs(c.sigungu), emd), c.count) << c.emd << " " << c.sigungu;
        EXPECT_EQ(emd, qs(c.emdAfter)) << c.emd;
    }
}

TEST_F(PlaceLookups, CheckDuplicatePlace) {
    const struct {
        const char *sido, *sigungu, *emd;
        int count;
        const char *ri, *expected;
    } cases[] = {
        {"서울특별시", "강남구", "역삼동", 1, "", "Y"},   // behind 역삼1동 and 역삼2동
        {"서울특별시", "강남구", "도곡동", 1, "", "N"},
        {"서울특별시", "강남구", "역삼1동", 2, "", "Y"},  // 역삼1동 stands for 역삼동 and 도곡동
        {"", "", "역삼동", 1, "", "N"},                   // no area: nothing matches
        {"강원특별자치도", "춘천시", "", 1, "천전리", "N"},
        {"서울특별시", "강남구", "", 1, "", "N"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(letterOf(CheckDuplicatePlace(dm, qs(c.sido), qs(c.sigungu), qs(c.emd), c.count, qs(c.ri))),
                  qs(c.expected))
            << c.emd << c.ri;
}

// The prefix written as a range returns what the literal "LIKE :p || '%'" returns, for every
// prefix of every name in the sample.
TEST(PlaceLookupsSample, RangePrefixEqualsLiteralLike) {
    TdmMain dm(QFileInfo(QStringLiteral(DORVANTA_SAMPLE_DB)).path() + QStringLiteral("/.."));
    QSqlQuery names = dm.exec(QStringLiteral(
        "SELECT DISTINCT ADMIN_EUB_DONG FROM POST_CONT_MIX2 UNION SELECT LEDG_DONG_NAME FROM POST_CONT_MIX2"));
    QStringList prefixes;
    while (names.next()) {
        const QString name = names.value(0).toString();
        for (qsizetype n = 1; n <= name.size(); ++n) prefixes.append(name.left(n));
    }
    prefixes.removeDuplicates();
    ASSERT_GT(prefixes.size(), 50);
    const QString literal = QStringLiteral(
        "SELECT IIF(SUM(IIF(EMD_NM LIKE '%리', 1000, 1)) IS NULL, 0, SUM(IIF(EMD_NM LIKE '%리', 1000, 1))) "
        "FROM (SELECT ADMIN_EUB_DONG AS EMD_NM FROM POST_CONT_MIX2 WHERE ADMIN_GUN_GU <> LEDG_DONG_NAME UNION "
        "SELECT LEDG_DONG_NAME AS EMD_NM FROM POST_CONT_MIX2 WHERE ADMIN_GUN_GU <> LEDG_DONG_NAME) "
        "WHERE EMD_NM LIKE :p0 || '%'");
    int ri = 0, dong = 0;
    for (const QString &p : prefixes) {
        QSqlQuery q = dm.exec(literal, {{QStringLiteral(":p0"), p}});
        ASSERT_TRUE(q.next());
        const qint64 sum = q.value(0).toLongLong();
        SearchQuery got;
        ClassifyDongOrRi(dm, got, p);
        EXPECT_EQ(got.RiCandidate == p, sum >= 1000 && sum % 1000 == 0) << p.toStdString();
        EXPECT_EQ(got.DongCandidate == p, sum % 1000 > 0) << p.toStdString();
        ri += got.RiCandidate == p;
        dong += got.DongCandidate == p;
    }
    EXPECT_GT(ri, 0);
    EXPECT_GT(dong, 0);
}

// The same for the administrative-to-legal look-up: every administrative dong of the sample,
// with its district written in full and cut to its first two characters.
TEST(PlaceLookupsSample, LegalDongRangePrefixEqualsLiteralLike) {
    TdmMain dm(QFileInfo(QStringLiteral(DORVANTA_SAMPLE_DB)).path() + QStringLiteral("/.."));
    const QString literal = QStringLiteral(
        "SELECT COUNT(dongCount), MAX(ledgDongNm) FROM (SELECT COUNT(LEDG_DONG_NAME) AS dongCount, "
        "LEDG_DONG_NAME AS ledgDongNm FROM POST_CONT_MIX2 WHERE ADMIN_EUB_DONG NOT LIKE '%읍' "
        "AND ADMIN_EUB_DONG NOT LIKE '%면' AND LEDG_DONG_NAME NOT LIKE '%리' "
        "AND (LEDG_DONG_NAME = :p0 OR ADMIN_EUB_DONG = :p0) AND ADMIN_SI_DO = :p1 "
        "AND ADMIN_GUN_GU LIKE :p2 || '%' GROUP BY LEDG_DONG_NAME)");
    QSqlQuery rows = dm.exec(QStringLiteral("SELECT DISTINCT ADMIN_SI_DO, ADMIN_GUN_GU, ADMIN_EUB_DONG FROM POST_CONT_MIX2"));
    int compared = 0, several = 0;
    while (rows.next()) {
        for (const QString &area : {rows.value(1).toString(), rows.value(1).toString().left(2)}) {
            if (area.isEmpty()) continue;
            QString emd = rows.value(2).toString();
            const int count = ResolveLegalDong(dm, rows.value(0).toString(), area, emd);
            QSqlQuery q = dm.exec(literal, {{QStringLiteral(":p0"), rows.value(2).toString()},
                                            {QStringLiteral(":p1"), rows.value(0).toString()},
                                            {QStringLiteral(":p2"), area}});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(count, q.value(0).toInt()) << emd.toStdString();
            if (count == 1) {
                EXPECT_EQ(emd, q.value(1).toString());
            }
            ++compared;
            several += count > 1;
        }
    }
    EXPECT_GT(compared, 50);
    EXPECT_GT(several, 0);
}
