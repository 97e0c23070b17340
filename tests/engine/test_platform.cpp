/*
 * Checks platform helpers: UTF-16 to CP949 conversion both ways, including syllables of the
 * extended range, and the empty string returned on any failure. Also splitting on a separator,
 * file and folder checks with deletion, and copyAnswer, which trims text to whole '|'-ended
 * records.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "GlobalLib.h"
#include "Platform.h"
#include "TestFixtures.h"

using testfx::u16;

TEST(Cp949, RoundTripsSyllablesOutsideEucKr) {
    // 똠 and 펲 are CP949 extensions beyond EUC-KR, where other converters go wrong.
    const std::u16string text = u16("똠방각하 펲 서울특별시 123-45");
    const std::string bytes = kestrion::utf16ToCp949(text);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x8c\x63", 2));
    EXPECT_EQ(kestrion::cp949ToUtf16(bytes), text);
}

TEST(Cp949, FailedConversionsYieldTheEmptyString) {
    EXPECT_EQ(kestrion::utf16ToCp949(u16("서울 😀")), "");       // not in CP949
    EXPECT_EQ(kestrion::cp949ToUtf16(std::string("\xbc\xad\xbf", 3)), u"");  // cut lead byte
    EXPECT_EQ(kestrion::cp949ToUtf16(""), u"");
}

TEST(SplitFields, DropsOrKeepsEmptyPieces) {
    CStringArrayW out;
    // By default empty pieces are dropped and the newline is stripped from "c\n"; the extra true
    // argument keeps the empty piece.
    ASSERT_TRUE(CHgUtil::splitFields(u"a||b|c\n|", u"|", out));
    EXPECT_EQ(out, (CStringArrayW{u"a", u"b", u"c"}));
    ASSERT_TRUE(CHgUtil::splitFields(u"a||b", u"|", out, true));
    EXPECT_EQ(out, (CStringArrayW{u"a", u"", u"b"}));
    // An empty input or an empty separator returns false.
    EXPECT_FALSE(CHgUtil::splitFields(u"", u"|", out));
    EXPECT_FALSE(CHgUtil::splitFields(u"a|b", u"", out));
}

TEST(FileUtil, FolderTestAcceptsATrailingSlash) {
    testfx::TempDir dir;
    CHgUtil util;
    EXPECT_TRUE(util.fileExists(dir.path() + "/", true));
    testfx::writeFile(dir.file("f"), "x");
    // The folder check is false for a plain file, even though the file exists.
    EXPECT_FALSE(util.fileExists(dir.file("f"), true));
    EXPECT_TRUE(util.fileExists(dir.file("f")));
    EXPECT_TRUE(util.fileDelete(dir.file("f")));
    // Deleting the same file a second time fails.
    EXPECT_FALSE(util.fileDelete(dir.file("f")));
}

TEST(CopyAnswer, CutsAfterTheLastWholeRecord) {
    char out[16];
    kestrion::copyAnswer("aaaa|bbbb|", out, sizeof out);
    EXPECT_STREQ(out, "aaaa|bbbb|");
    kestrion::copyAnswer("aaaa|bbbb|cccc|", out, sizeof out);  // 15 bytes + NUL fits exactly
    EXPECT_STREQ(out, "aaaa|bbbb|cccc|");
    // This text is 16 bytes, so with its NUL it needs 17 bytes, and the 16-byte buffer keeps only
    // the first two records (10 bytes).
    kestrion::copyAnswer("aaaa|bbbb|ccccc|", out, sizeof out);
    EXPECT_STREQ(out, "aaaa|bbbb|");
    // Text without any '|' holds no whole record, so the output is empty.
    kestrion::copyAnswer("no-bar-in-this-long-text", out, sizeof out);
    EXPECT_STREQ(out, "");
}
