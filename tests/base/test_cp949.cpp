// The one CP949 converter: syllables outside EUC-KR, characters CP949 cannot hold, broken bytes,
// several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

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

TEST(Cp949, ThreadsConvertAtTheSameTime) {
    // Clean texts and texts that take the character-by-character paths, interleaved.
    const QString texts[] = {QStringLiteral("서울특별시 종로구 세종대로 209"), QStringLiteral("가₩1"),
                             QStringLiteral("똠펲 APT 101동")};
    const QByteArray expected[] = {cp949::encode(texts[0]), QByteArray("\xB0\xA1&#8361;1"), cp949::encode(texts[2])};
    const QByteArray broken("a\xB0\xA1\xB0");
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                const int k = (i + t) % 3;
                bool ok = true;
                if (cp949::encode(texts[k], &ok) != expected[k] || ok != (k != 1)) ++wrong;
                if (k != 1 && cp949::decode(expected[k]) != texts[k]) ++wrong;
                if (cp949::decode(broken, &ok) != QStringLiteral("a가\uFFFD") || ok) ++wrong;
            }
        });
    }
    for (std::thread &thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
