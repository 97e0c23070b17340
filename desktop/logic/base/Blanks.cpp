/*
 * Trims blanks as Blanks.h defines them by walking inward from both ends; the string forms return
 * the input itself when nothing is cut.
 */
#include "logic/base/Blanks.h"

namespace blanks {

QStringView trimmed(QStringView text) {
    qsizetype first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    // Example: "  ab\t" gives first 2 and last 4, so mid(2, 2) is "ab"; all-blank text meets at
    // first == last and gives an empty view.
    return text.mid(first, last - first);
}

QString trimBlanks(const QString &text) {
    const QStringView kept = trimmed(text);
    return kept.size() == text.size() ? text : kept.toString();
}

QString trimLeadingBlanks(const QString &text) {
    qsizetype first = 0;
    while (first < text.size() && isBlank(text[first])) ++first;
    return first == 0 ? text : text.mid(first);
}

}  // namespace blanks
