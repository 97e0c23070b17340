// The font lists: every stored name is shown by the installed family that draws it, and a stored
// name survives the round trip through its shown entry.
#include <gtest/gtest.h>

#include <QFontDatabase>

#include "LabelsTestSupport.h"
#include "logic/labels/LabelFonts.h"

using labelsfx::u8;

// Stored names come from the saved settings and are never shown directly. Each one must resolve to
// a family that QFontDatabase reports as installed, and to a fixed shown entry. Giving the shown
// entry back with the same stored name must return that stored name unchanged.
TEST(LabelFonts, ListsShowOnlyInstalledFamiliesAndKeepTheStoredNames) {
    struct Case {
        const char *stored, *family, *shown;
    };
    // 바탕체 and 명조체 share one family and one shown entry. The round trip can still tell them apart
    // because storedFontName receives the current stored name as its second argument.
    const Case cases[] = {
        {"굴림체", "NanumGothicCoding", "나눔고딕코딩"},
        {"고딕체", "NanumGothic", "나눔고딕"},
        {"바탕체", "NanumMyeongjo", "나눔명조"},
        {"명조체", "NanumMyeongjo", "나눔명조"},
    };
    const QStringList installed = QFontDatabase::families();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_TRUE(installed.contains(labels::drawnFamily(stored))) << u8(labels::drawnFamily(stored));
        EXPECT_EQ(labels::drawnFamily(stored), QString::fromLatin1(c.family));
        EXPECT_EQ(u8(labels::shownFontName(stored)), c.shown);
        EXPECT_EQ(labels::storedFontName(labels::shownFontName(stored), stored), stored);
    }

    QStringList shown;
    // Four stored names collapse to three shown entries, in this order, so no shown name repeats
    // in the list.
    for (const labels::FontEntry &entry : labels::fontEntries()) shown << entry.shown;
    EXPECT_EQ(shown, QStringList({QStringLiteral("나눔고딕코딩"), QStringLiteral("나눔고딕"), QStringLiteral("나눔명조")}));
    // When the chosen entry does not hold the current stored name, the entry's first stored name
    // is saved. Here 나눔명조 with 굴림체 gives 바탕체, not 명조체.
    EXPECT_EQ(u8(labels::storedFontName(QStringLiteral("나눔명조"), QStringLiteral("굴림체"))), "바탕체")
        << "choosing another entry stores its first name";
    // An unknown current name such as Arial takes the same fallback to the entry's first stored
    // name.
    EXPECT_EQ(u8(labels::storedFontName(QStringLiteral("나눔명조"), QStringLiteral("Arial"))), "바탕체");
}
