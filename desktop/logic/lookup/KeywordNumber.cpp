/*
 * Splits a keyword into its name and trailing number, and splits the number into its runs of
 * digits.
 */
#include "logic/lookup/KeywordNumber.h"

#include <QRegularExpression>

#include "logic/lookup/TextRules.h"

KeywordNumber SplitKeywordNumber(const QString &keyword) {
    KeywordNumber k;
    // "역삼동123-4" gives number "123-4", name "역삼동", main "123" and sub "4"; with no trailing
    // digits, name is the whole keyword.
    k.number = FirstMatch(QStringLiteral("[0-9]+[-]?[0-9]*$"), keyword);
    k.name = keyword.left(keyword.size() - k.number.size());
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    auto it = digits.globalMatch(k.number);
    if (it.hasNext()) k.main = it.next().captured();
    if (it.hasNext()) k.sub = it.next().captured();
    return k;
}

bool StandsAtStart(const QString &part, const QString &text) { return !part.isEmpty() && text.startsWith(part); }
