/*
 * Grades how far a typed name is from a stored one: equal, one jamo apart in one syllable, one
 * syllable changed, added or dropped, or further.
 */
#include "logic/lookup/NameEdit.h"

#include "logic/base/Hangul.h"

namespace {

// True when `longer` is `shorter` with one character added somewhere.
bool oneExtra(const QString &longer, const QString &shorter) {
    qsizetype i = 0;
    while (i < shorter.size() && longer[i] == shorter[i]) ++i;
    // After the common prefix, longer minus one character must equal the rest of shorter. For 강남구
    // and 강구, i stops at 1 and the comparison is 구 with 구.
    return QStringView(longer).mid(i + 1) == QStringView(shorter).mid(i);
}

}  // namespace

int jamoDifference(QChar a, QChar b) {
    if (a == b) return 0;
    if (!isHangulSyllable(a) || !isHangulSyllable(b)) return 3;
    const int x = a.unicode() - kFirstHangulSyllable, y = b.unicode() - kFirstHangulSyllable;
    // The offset splits into initial x/588, vowel x/28%21 and final x%28. 가 and 각 differ only in
    // the final, giving 1.
    return int(x / 588 != y / 588) + int(x / 28 % 21 != y / 28 % 21) + int(x % 28 != y % 28);
}

NameEdit nameEditBetween(const QString &typed, const QString &stored) {
    if (typed == stored) return NameEdit::Same;
    const qsizetype n = typed.size(), m = stored.size();
    if (n == m) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < n; ++i) {
            if (typed[i] == stored[i]) continue;
            if (at >= 0) return NameEdit::Further;
            at = i;
        }
        // Equal lengths with different text differ in exactly one place here, so at is always set.
        return jamoDifference(typed[at], stored[at]) == 1 ? NameEdit::OneJamo : NameEdit::OneSyllable;
    }
    if (n == m + 1 && oneExtra(typed, stored)) return NameEdit::OneSyllable;
    if (m == n + 1 && oneExtra(stored, typed)) return NameEdit::OneSyllable;
    return NameEdit::Further;
}
