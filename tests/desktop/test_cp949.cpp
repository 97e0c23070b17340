// The one CP949 converter: syllables outside EUC-KR, characters CP949 cannot hold, broken bytes.
#include <gtest/gtest.h>

#include "logic/base/Cp949.h"

TEST(Cp949, SyllablesOutsideEucKrRoundTrip) {
    // 똠 and 펲 are the syllables the IBM-949 tables of Qt and ICU get wrong.
    bool ok = false;
    const QByteArray bytes = cp949::encode(QStringLiteral("똠펲 가"), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bytes, QByteArray("\x8C\x63\xBC\x84 \xB0\xA1"));
    EXPECT_EQ(cp949::decode(bytes, &ok), QStringLiteral("똠펲 가"));
    EXPECT_TRUE(ok);
}

TEST(Cp949, CharacterWithoutCp949FormKeepsItsCodePoint) {
    bool ok = true;
    EXPECT_EQ(cp949::encode(QStringLiteral("가₩1"), &ok), QByteArray("\xB0\xA1&#8361;1"));
    EXPECT_FALSE(ok);
    EXPECT_EQ(cp949::encode(QString::fromUtf8("\xF0\x9F\x98\x80"), &ok), QByteArray("&#128512;"));
}

TEST(Cp949, BrokenBytesBecomeReplacementCharacters) {
    bool ok = true;
    EXPECT_EQ(cp949::decode(QByteArray("a\xB0\xA1\xB0"), &ok), QStringLiteral("a가\uFFFD"));
    EXPECT_FALSE(ok);
}

TEST(Cp949, ByteLength) {
    EXPECT_EQ(cp949::byteLength(QString()), 0);
    EXPECT_EQ(cp949::byteLength(QStringLiteral("서울 1")), 6);
    EXPECT_EQ(cp949::byteLength(QStringLiteral("똠")), 2);
}
