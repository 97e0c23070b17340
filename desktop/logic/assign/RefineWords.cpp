/*
 * Normalises words and picks among scored candidates for the address correction. It expands short
 * province names, cuts a word before its last area syllable, splits a leading number from a tail,
 * and looks up a province's full name in PICMT0889.
 */
#include "logic/assign/RefineWords.h"

#include <array>
#include <utility>

#include "logic/assign/CleanupRules.h"
#include "logic/assign/SyllableClasses.h"
#include "logic/base/DataModule.h"

namespace assign {

namespace {

QString expandShortProvince(const QString &word) {
    static const std::array<std::pair<QStringView, QStringView>, 6> names = {{
        {u"충남", u"충청남도"},
        {u"충북", u"충청북도"},
        {u"전남", u"전라남도"},
        {u"전북", u"전북특별자치도"},
        {u"경남", u"경상남도"},
        {u"경북", u"경상북도"},
    }};
    for (const auto &[shortName, fullName] : names)
        if (word == shortName) return fullName.toString();
    return word;
}

}  // namespace

QString normaliseWord(const QString &word) {
    const QString expanded = expandShortProvince(word);
    // Example: "역삼1동" ends its last class syllable at 4, so left(3) is "역삼1" and stripping the
    // number gives "역삼". A word with no such syllable, such as "12", is returned as expanded.
    const qsizetype end = lastClassEndIndex(expanded, SyllableClass::ALL);
    if (end == 0) return expanded;
    return stripTrailingNumber(expanded.left(end - 1));
}

QString splitLeadingNumber(const QString &text) {
    if (text.isEmpty() || !isDigit(text.front())) return text;
    qsizetype cut = 0;
    while (cut < text.size() && isNumberChar(text[cut])) ++cut;
    const QString tail = text.mid(cut);
    // Unit words such as "101동" or "502호" keep their number attached.
    if (tail.startsWith(u'동') || tail.startsWith(u'호')) return text;
    return text.left(cut) + u' ' + tail;
}

int uniqueBestIndex(const QList<int> &scores) {
    if (scores.size() == 1) return 0;
    const int best = firstBestIndex(scores);
    if (best < 0) return -1;
    // Any later score equal to the first best makes the best shared, so the result is -1.
    for (qsizetype i = best + 1; i < scores.size(); ++i)
        if (scores[i] == scores[best]) return -1;
    return best;
}

int firstBestIndex(const QList<int> &scores) {
    int best = -1;
    for (qsizetype i = 0; i < scores.size(); ++i)
        if (best < 0 || scores[i] > scores[best]) best = static_cast<int>(i);
    return best;
}

QString provinceFullName(const QString &shortName, TdmMain &dm) {
    if (shortName.isEmpty()) return {};
    QSqlQuery q = dm.exec(QStringLiteral("SELECT AREAFULLNM FROM PICMT0889 WHERE AREADIVCD = '001' AND AREASHORTNM = :p0"),
                          {{QStringLiteral(":p0"), shortName}});
    return q.next() ? q.value(0).toString() : QString();
}

}  // namespace assign
