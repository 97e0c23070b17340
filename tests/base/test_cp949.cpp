// The one CP949 converter: syllables outside EUC-KR, characters CP949 cannot hold, bytes that
// stand for no character kept and written back, several threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "Cp949Iconv.h"
#include "logic/base/Cp949.h"
#include "logic/base/RawBytes.h"

namespace {

// U+EF00 + byte: how a byte that stands for no character is held in text.
QString kept(std::initializer_list<unsigned char> bytes) {
    QString text;
    for (const unsigned char b : bytes) text += QChar(char16_t(0xEF00 + b));
    return text;
}

// What iconv alone makes of `in` (from and to as iconv names them), or nothing when it refuses.
std::optional<QByteArray> byIconv(const char *to, const char *from, const QByteArray &in) {
    kestrion::cp949::Iconv conv(to, from);
    QByteArray out(in.size() * 4 + 8, '\0');
    const char *src = in.constData();
    size_t srcLeft = size_t(in.size());
    char *dst = out.data();
    size_t dstLeft = size_t(out.size());
    if (conv.convert(src, srcLeft, dst, dstLeft) != kestrion::cp949::Iconv::Stop::Done) return std::nullopt;
    out.truncate(out.size() - qsizetype(dstLeft));
    return out;
}

QByteArray utf16Bytes(const QString &text) {
    return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
}

constexpr const char *kUtf16 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";

}  // namespace

// Lines of mapped characters convert through tables read off iconv: every byte pair, and every
// unit of the Basic Multilingual Plane, must come out as iconv alone makes it, inside a line of
// ASCII as well.
TEST(Cp949, EveryPairAndUnitAgreesWithIconv) {
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (unsigned trail = 0x00; trail <= 0xFF; ++trail) {
            const QByteArray bytes = QByteArray("a") + char(lead) + char(trail) + "1";
            const std::optional<QByteArray> units = byIconv(kUtf16, "CP949", bytes);
            if (!units) continue;  // kept byte for byte: the tests below
            bool ok = false;
            const QString text = cp949::decode(bytes, &ok);
            ASSERT_EQ(utf16Bytes(text), *units) << std::hex << lead << ' ' << trail;
            EXPECT_TRUE(ok);
        }
    }
    for (unsigned unit = 0x20; unit <= 0xFFFF; ++unit) {
        if (unit >= 0xD800 && unit <= 0xDFFF) continue;
        const QString text = QStringLiteral("a") + QChar(char16_t(unit)) + QStringLiteral("1");
        const std::optional<QByteArray> bytes = byIconv("CP949", kUtf16, utf16Bytes(text));
        if (!bytes) continue;  // written as "&#N;" or a kept byte: the tests below
        bool ok = false;
        ASSERT_EQ(cp949::encode(text, &ok), *bytes) << std::hex << unit;
        EXPECT_TRUE(ok);
        EXPECT_EQ(cp949::byteLength(text), bytes->size());
    }
}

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
    EXPECT_EQ(cp949::encode(QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("가"), &ok),
              QByteArray("&#128512;\xB0\xA1"));
    const QChar lone[] = {QChar(u'a'), QChar(char16_t(0xD83D))};  // half of a surrogate pair
    EXPECT_EQ(cp949::encode(QString(lone, 2), &ok), QByteArray("a&#55357;"));
    EXPECT_FALSE(ok);
}

// A pair of the user-defined area, stray and cut bytes: kept in the text byte for byte and
// written back unchanged, beside characters CP949 does map.
TEST(Cp949, BytesWithoutACharacterAreKeptAndWrittenBack) {
    struct Case { const char *name; QByteArray bytes; QString text; };
    const Case cases[] = {
        {"user-defined pair", QByteArray("\xB1\xE8\xC9\xA1\xBC\xF6"), QStringLiteral("김") + kept({0xC9, 0xA1}) + QStringLiteral("수")},
        {"second user-defined row", QByteArray("\xFE\xFE|"), kept({0xFE, 0xFE}) + QStringLiteral("|")},
        {"lone 0x80 and 0xFF", QByteArray("a\x80\xFF" "b"), QStringLiteral("a") + kept({0x80, 0xFF}) + QStringLiteral("b")},
        {"lead byte before ASCII", QByteArray("\x81 \xB0\xA1"), kept({0x81}) + QStringLiteral(" 가")},
        {"unmapped pair with a letter", QByteArray("\xD6M\xB0\xA1\xC8z"), kept({0xD6}) + QStringLiteral("M가") + kept({0xC8}) + QStringLiteral("z")},
        {"cut lead byte at the end", QByteArray("a\xB0\xA1\xB0"), QStringLiteral("a가") + kept({0xB0})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = true;
        const QString text = cp949::decode(c.bytes, &ok);
        EXPECT_EQ(text, c.text);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(rawbytes::contains(text));
        EXPECT_EQ(cp949::encode(text, &ok), c.bytes);
        EXPECT_TRUE(ok);  // a kept byte goes back as it was: nothing CP949 lacks
        EXPECT_EQ(cp949::byteLength(text), c.bytes.size());
    }
}

// UTF-8 keeps its stray bytes the same way; written to UTF-8 they become "&#N;".
TEST(Cp949, Utf8StrayBytesAreKeptAndMarkedWhenWrittenAsUtf8) {
    bool clean = true;
    const QString text = rawbytes::decodeUtf8(QByteArray("가\xFF나\xE0\x80"), &clean);
    EXPECT_EQ(text, QStringLiteral("가") + kept({0xFF}) + QStringLiteral("나") + kept({0xE0, 0x80}));
    EXPECT_FALSE(clean);
    EXPECT_EQ(rawbytes::encodeUtf8(text, &clean), QStringLiteral("가&#255;나&#224;&#128;").toUtf8());
    EXPECT_FALSE(clean);
    EXPECT_EQ(rawbytes::decodeUtf8(QByteArray("가"), &clean), QStringLiteral("가"));
    EXPECT_TRUE(clean);
    EXPECT_EQ(rawbytes::encodeUtf8(QStringLiteral("가"), &clean), QStringLiteral("가").toUtf8());
    EXPECT_TRUE(clean);
}

TEST(Cp949, ByteLength) {
    EXPECT_EQ(cp949::byteLength(QString()), 0);
    EXPECT_EQ(cp949::byteLength(QStringLiteral("서울 1")), 6);
    EXPECT_EQ(cp949::byteLength(QStringLiteral("똠")), 2);
    EXPECT_EQ(cp949::byteLength(QStringLiteral("가₩")), 2 + 7);  // "&#8361;"
}

TEST(Cp949, EncodeAppendAddsWhatEncodeGives) {
    for (const QString &text : {QStringLiteral("서울 1"), QStringLiteral("가₩1"), kept({0xC9, 0xA1}), QString()}) {
        bool ok = false, appendOk = false;
        const QByteArray alone = cp949::encode(text, &ok);
        QByteArray out("x|");
        cp949::encodeAppend(text, out, &appendOk);
        EXPECT_EQ(out, "x|" + alone);
        EXPECT_EQ(appendOk, ok);
    }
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
                if (cp949::decode(broken, &ok) != QStringLiteral("a가") + kept({0xB0}) || ok) ++wrong;
            }
        });
    }
    for (std::thread &thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
