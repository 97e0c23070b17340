#include "logic/assign/PlainRoadAddress.h"

#include <QStringList>

#include "logic/assign/AddressNumber.h"
#include "logic/assign/CleanupRules.h"
#include "logic/base/Hangul.h"

namespace assign {
namespace {

bool allHangul(const QString &word) {
    for (QChar c : word)
        if (!isHangulSyllable(c)) return false;
    return !word.isEmpty();
}

// "…시", "…군", "…구" and the like: a Hangul word of two syllables or more ending in one of `ends`.
bool endsWithOneOf(const QString &word, const char16_t *ends) {
    if (word.size() < 2 || !allHangul(word)) return false;
    for (const char16_t *e = ends; *e; ++e)
        if (word.back() == QChar(*e)) return true;
    return false;
}

// A road name: Hangul syllables and digits ("나은대로8번길"), starting with a syllable and
// ending in 로 or 길.
bool isRoadName(const QString &word) {
    if (word.size() < 2 || !isHangulSyllable(word.front())) return false;
    for (QChar c : word)
        if (!isHangulSyllable(c) && !isDigit(c)) return false;
    return word.back() == u'로' || word.back() == u'길';
}

bool isBuildingNumber(const QString &word) {
    return addressNumberOf(word).has_value();
}

}  // namespace

bool isPlainRoadAddress(const QString &address) {
    QStringList words = address.split(u' ');  // two spaces in a row give an empty word
    // Only the words up to the first building number count: what follows (a flat, a note) is
    // not looked at.
    qsizetype n = 0;
    while (n < words.size() && n < 6 && !isBuildingNumber(words[n])) ++n;
    if (n == words.size() || n == 6) return false;
    ++n;
    words.resize(n);
    if (n < 3) return false;
    if (!allHangul(words[0])) return false;
    // Sejong has no city, county or district: its towns and roads stand right under it.
    const bool sejong = words[0] == QStringLiteral("세종특별자치시") || words[0] == QStringLiteral("세종");
    if (!sejong && !endsWithOneOf(words[1], u"시군구")) return false;
    for (qsizetype i = sejong ? 1 : 2; i < n - 2; ++i)
        if (!endsWithOneOf(words[i], sejong ? u"읍면" : u"구읍면")) return false;
    return isRoadName(words[n - 2]) && isBuildingNumber(words[n - 1]);
}

bool engineReadAsFarAsLookUp(int firstCode, int secondCode, const QString &cleaned) {
    const auto readToRoad = [](int code) { return code == 2 || code == 3; };
    return readToRoad(firstCode) && readToRoad(secondCode) && isPlainRoadAddress(cleaned);
}

}  // namespace assign
