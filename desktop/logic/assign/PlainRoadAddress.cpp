#include "logic/assign/PlainRoadAddress.h"


#include "logic/assign/AddressNumber.h"
#include "logic/assign/CleanupRules.h"
#include "logic/base/Hangul.h"

namespace assign {
namespace {

bool allHangul(QStringView word) {
    for (QChar c : word)
        if (!isHangulSyllable(c)) return false;
    return !word.isEmpty();
}

// "…시", "…군", "…구" and the like: a Hangul word of two syllables or more ending in one of `ends`.
bool endsWithOneOf(QStringView word, const char16_t *ends) {
    if (word.size() < 2 || !allHangul(word)) return false;
    for (const char16_t *e = ends; *e; ++e)
        if (word.back() == QChar(*e)) return true;
    return false;
}

// A road name: Hangul syllables and digits ("나은대로8번길"), starting with a syllable and
// ending in 로 or 길.
bool isRoadName(QStringView word) {
    if (word.size() < 2 || !isHangulSyllable(word.front())) return false;
    for (QChar c : word)
        if (!isHangulSyllable(c) && !isDigit(c)) return false;
    return word.back() == u'로' || word.back() == u'길';
}

bool isBuildingNumber(QStringView word) {
    return addressNumberOf(word).has_value();
}

}  // namespace

bool isPlainRoadAddress(const QString &address) {
    // The words split at each blank (two blanks in a row give an empty word). Only the words up
    // to the first building number, within the first six, count: what follows (a flat, a note) is
    // not looked at.
    QStringView words[6];
    qsizetype n = 0;
    for (qsizetype pos = 0;;) {
        const qsizetype blank = address.indexOf(u' ', pos);
        words[n] = blank < 0 ? QStringView(address).mid(pos) : QStringView(address).mid(pos, blank - pos);
        if (isBuildingNumber(words[n])) break;
        if (++n == 6 || blank < 0) return false;
        pos = blank + 1;
    }
    ++n;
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
