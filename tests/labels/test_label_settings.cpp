// [PRINT] of "dorvanta.ini": the honorific list, what opening the set-up reads back, what saving
// stores, and what a job reads.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include "logic/base/IniFile.h"
#include "LabelsTestSupport.h"
#include "logic/labels/LabelSettings.h"

using labelsfx::u8;

namespace {

// Each test gets its own temporary directory and ini file. store asserts that the write succeeded,
// so a failed write stops the test.
class PrintSettingsTest : public ::testing::Test {
protected:
    void store(const char *key, const QString &value) {
        ASSERT_TRUE(ini::write(ini, labels::kPrintSection, QString::fromLatin1(key), value));
    }
    QString stored(const char *key) const { return ini::read(ini, labels::kPrintSection, QString::fromLatin1(key)); }

    QTemporaryDir dir;
    // dir is declared before ini, so it is built first. The initialiser of ini calls dir.filePath
    // and depends on that order.
    QString ini = dir.filePath(QStringLiteral("dorvanta.ini"));
};

// Converts from UTF-8 because most items are Hangul literals.
QStringList list(std::initializer_list<const char *> items) {
    QStringList l;
    for (const char *item : items) l << QString::fromUtf8(item);
    return l;
}

}  // namespace

TEST(HonorificList, MostRecentFirstAtMostTen) {
    const QStringList ten = list({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    struct Case {
        const char *what;
        QStringList current;
        const char *typed;
        const char *stored;
    };
    // The typed name is trimmed, moved to the front and removed from its old place. The list is
    // capped at ten and each item is followed by &&. A new eleventh name drops j, while a reused j
    // keeps the count at ten.
    const Case cases[] = {
        {"reused moves to the front", list({"귀하", "님"}), "님", "님&&귀하&&"},
        {"typed is trimmed", list({"귀하"}), " 님 ", "님&&귀하&&"},
        {"new one, the oldest drops off", ten, "k", "k&&a&&b&&c&&d&&e&&f&&g&&h&&i&&"},
        {"the tenth reused", ten, "j", "j&&a&&b&&c&&d&&e&&f&&g&&h&&i&&"},
        {"nothing typed keeps ten", ten, "", "a&&b&&c&&d&&e&&f&&g&&h&&i&&j&&"},
        {"없음 is kept in the list", list({"귀하"}), "없음", "없음&&귀하&&"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(u8(labels::rebuildHonorifics(c.current, QString::fromUtf8(c.typed))), c.stored) << c.what;

    // Splitting trims each item and drops the empty piece after a trailing &&. It works the same
    // with or without that trailing separator.
    EXPECT_EQ(labels::splitHonorifics(QStringLiteral("님&& 귀하 &&")), list({"님", "귀하"}));
    EXPECT_EQ(labels::splitHonorifics(QStringLiteral("님&&귀하")), list({"님", "귀하"}));
    EXPECT_TRUE(labels::splitHonorifics(QString()).isEmpty());
    // 없음 trims to the empty stored value, while other names are stored trimmed.
    EXPECT_EQ(labels::storedHonorific(QStringLiteral(" 없음 ")), QString());
    EXPECT_EQ(u8(labels::storedHonorific(QStringLiteral(" 귀하 "))), "귀하");
}

TEST_F(PrintSettingsTest, SavedValuesComeBackAtTheNextOpening) {
    labels::SetupValues v;
    v.layoutIndex = 7;
    v.honorifics = list({"귀하", "님"});
    v.honorific = QStringLiteral("님");
    v.top = QStringLiteral(" 13 ");
    v.left = QStringLiteral("5");
    v.test = true;
    v.zipMode = QStringLiteral("2");
    v.fonts.address = labels::FontChoice{QStringLiteral("명조체"), 12};
    v.fonts.other.pointSize = 8;
    // saveSetup returns the rebuilt list, with the chosen 님 moved to the front.
    EXPECT_EQ(labels::saveSetup(ini, v), list({"님", "귀하"}));
    // Font choices left unset save as 굴림체 at 10 pt. The other font keeps 굴림체 with its set size of
    // 8. TOP is stored trimmed.
    const std::pair<const char *, const char *> expected[] = {
        {"PAPER", "1"},       {"PAPERTYPE", "7"},  {"ADDCHARLIST", "님&&귀하&&"}, {"ADDCHAR", "님"},
        {"TOP", "13"},        {"LEFT", "5"},       {"TEST", "1"},                 {"ZIPMODE", "2"},
        {"FONTZIP", "굴림체"}, {"SIZEZIP", "10"},   {"FONTADDR", "명조체"},        {"SIZEADDR", "12"},
        {"FONTNM", "굴림체"},  {"SIZENM", "8"}};
    for (const auto &[key, value] : expected) EXPECT_EQ(u8(stored(key)), value) << key;

    const labels::SetupValues back = labels::openSetup(ini);
    EXPECT_EQ(back.layoutIndex, 7);
    EXPECT_EQ(back.honorifics, list({"님", "귀하"}));
    EXPECT_EQ(u8(back.honorific), "님");
    EXPECT_EQ(back.top, QStringLiteral("13"));
    EXPECT_EQ(back.left, QStringLiteral("5"));
    EXPECT_TRUE(back.test);
    EXPECT_EQ(u8(back.fonts.address.name), "명조체");
    EXPECT_EQ(back.fonts.address.pointSize, 12);
    EXPECT_EQ(back.fonts.other.pointSize, 8);
    // Whatever zip mode was saved, opening the set-up returns 1 and also writes 1 back to ZIPMODE,
    // as the next check shows.
    EXPECT_EQ(back.zipMode, QStringLiteral("1")) << "the postcode choice starts at 우편번호";
    EXPECT_EQ(stored("ZIPMODE"), QStringLiteral("1"));

    v.honorifics = back.honorifics;
    // 없음 saves an empty ADDCHAR, yet it still moves to the front of the stored list.
    v.honorific = QStringLiteral("없음");
    labels::saveSetup(ini, v);
    EXPECT_EQ(stored("ADDCHAR"), QString());
    EXPECT_EQ(u8(stored("ADDCHARLIST")), "없음&&님&&귀하&&");
}

TEST_F(PrintSettingsTest, OddStoredValuesOpenAsUsableChoices) {
    struct Case {
        const char *paperType, *top;
        int layout;
        const char *shownTop;
    };
    // PAPERTYPE -1 and x open as layout 0, 12 is clamped to the last layout 8, and 4 stays 4. TOP
    // abc and the empty text show 0, 013 shows 13, and 12.5 is kept.
    const Case cases[] = {
        {"-1", "abc", 0, "0"}, {"12", "12.5", 8, "12.5"}, {"x", "", 0, "0"}, {"4", "013", 4, "13"},
    };
    // All cases reuse one ini file. Each overwrites both keys, so no earlier case leaks into the
    // next.
    for (const Case &c : cases) {
        store("PAPERTYPE", QString::fromLatin1(c.paperType));
        store("TOP", QString::fromLatin1(c.top));
        const labels::SetupValues v = labels::openSetup(ini);
        EXPECT_EQ(v.layoutIndex, c.layout) << c.paperType;
        EXPECT_EQ(u8(v.top), c.shownTop) << c.top;
    }
}

// Nothing stored gives the four usual honorifics and 굴림체 10 pt; a font name or size the lists do
// not offer opens as that default too.
TEST_F(PrintSettingsTest, MissingOrUnknownHonorificsAndFontsOpenAsDefaults) {
    labels::SetupValues fresh = labels::openSetup(ini);
    EXPECT_EQ(fresh.honorifics, list({"귀하", "님", "앞", "고객님"}));
    EXPECT_EQ(fresh.honorific, QString());
    // A list made only of separators holds no names, so the defaults return. 님&& holds one name
    // and is kept as it is.
    store("ADDCHARLIST", QStringLiteral("&&"));
    EXPECT_EQ(labels::openSetup(ini).honorifics, labels::defaultHonorifics());
    store("ADDCHARLIST", QStringLiteral("님&&"));
    EXPECT_EQ(labels::openSetup(ini).honorifics, list({"님"}));

    struct Case {
        const char *font, *size;
        const char *name;
        int pointSize;  // 우편번호 offers 10 to 12 pt
    };
    // An unknown family such as Arial or 굴림 opens as 굴림체 but keeps a size the list offers, so
    // Arial keeps 12. Sizes 9 and 13 lie outside the postcode's 10 to 12 range, and they and x
    // open as 10.
    const Case cases[] = {
        {"고딕체", "11", "고딕체", 11}, {"Arial", "12", "굴림체", 12}, {"", "", "굴림체", 10},
        {"바탕체", "9", "바탕체", 10},   {"명조체", "13", "명조체", 10}, {"굴림", "x", "굴림체", 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.font);
        store("FONTZIP", QString::fromUtf8(c.font));
        store("SIZEZIP", QString::fromLatin1(c.size));
        const labels::FontChoice zip = labels::openSetup(ini).fonts.postcode;
        EXPECT_EQ(u8(zip.name), c.name);
        EXPECT_EQ(zip.pointSize, c.pointSize);
    }
    store("SIZEADDR", QStringLiteral("8"));
    // 8 pt is outside the postcode range but allowed for the address font, so each element checks
    // against its own size list.
    EXPECT_EQ(labels::openSetup(ini).fonts.address.pointSize, 8) << "주소 offers 8 pt";
}

TEST_F(PrintSettingsTest, AJobReadsFrameModeHonorificAndMargins) {
    // With no keys stored, the frame is on, the mode is Assigned and the margins are 0.
    labels::PrintSettings missing = labels::readPrintSettings(ini);
    EXPECT_TRUE(missing.framed) << "a missing PAPER is not \"1\"";
    EXPECT_EQ(missing.zipMode, labels::ZipMode::Assigned);
    EXPECT_EQ(missing.topMm, 0);

    store("PAPER", QStringLiteral("1"));
    store("ZIPMODE", QStringLiteral("2"));
    store("ADDCHAR", QStringLiteral("귀하"));
    store("TOP", QStringLiteral("13"));
    // A margin that is not a number reads as 0 rather than failing the whole read.
    store("LEFT", QStringLiteral("five"));
    const labels::PrintSettings s = labels::readPrintSettings(ini);
    EXPECT_FALSE(s.framed);
    EXPECT_EQ(s.zipMode, labels::ZipMode::Original);
    EXPECT_EQ(u8(s.honorific), "귀하");
    EXPECT_EQ(s.topMm, 13);
    EXPECT_EQ(s.leftMm, 0);
    // Only the exact value 1 turns the frame off. 0, like a missing value, frames the bands.
    store("PAPER", QStringLiteral("0"));
    EXPECT_TRUE(labels::readPrintSettings(ini).framed);
}

// The margins the sheets allow: a finite number from -20 to 50 mm; text that is not a number is 0.
TEST(Margins, FiniteNumbersWithinTheSheetsRange) {
    struct Case {
        const char *typed;
        std::optional<double> mm;  // nothing: refused
    };
    // NaN, infinities and anything outside −20 to 50 mm are refused. Text that is not a number is
    // accepted as 0, so abc and the empty text differ from 1e9.
    const Case cases[] = {
        {"nan", std::nullopt}, {"inf", std::nullopt},  {"-inf", std::nullopt}, {"1e9", std::nullopt},
        {"-50", std::nullopt}, {"50.1", std::nullopt}, {"-20", -20},           {"50", 50},
        {" 13 ", 13},          {"abc", 0},             {"", 0},                {"-2.5", -2.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(labels::typedMarginMm(typed), c.mm);
        EXPECT_EQ(labels::marginMm(typed), c.mm.value_or(0.0)) << "a stored value out of range prints as 0";
        // The top margin is a valid 13 here, so the refusal text is empty exactly when the typed
        // left margin is accepted.
        const QString refusal = labels::marginRefusal(QStringLiteral("13"), typed);
        EXPECT_EQ(refusal.isEmpty(), c.mm.has_value()) << u8(refusal);
    }
    // The refusal message names the field that failed and quotes the typed text.
    EXPECT_EQ(u8(labels::marginRefusal(QStringLiteral("1e9"), QStringLiteral("5"))),
              "용지여백 위쪽 \"1e9\"은(는) 쓸 수 없습니다. 여백은 -20 부터 50 mm 까지의 숫자로 적어 주세요.");
}
