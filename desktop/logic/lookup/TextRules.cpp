#include "logic/lookup/TextRules.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Patterns are compiled once per thread. "." matches a line break as well, the default of the
// expression engine these patterns were written for.
const QRegularExpression &compiled(const QString &pattern) {
    thread_local QHash<QString, QRegularExpression> cache;
    auto it = cache.find(pattern);
    if (it == cache.end())
        it = cache.insert(pattern, QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption));
    return *it;
}

}  // namespace

bool MatchesPattern(const QString &pattern, const QString &text) { return compiled(pattern).match(text).hasMatch(); }

QString FirstMatch(const QString &pattern, const QString &text) { return compiled(pattern).match(text).captured(0); }

QRegularExpressionMatch FirstMatchOf(const QString &pattern, const QString &text) {
    return compiled(pattern).match(text);
}

bool EndsWithAnyOf(const QString &text, const QString &letters) {
    return !text.isEmpty() && letters.contains(text.back());
}

QStringList SplitText(const QString &text, const QString &separator) {
    // A piece runs from its first character other than a blank to the next separator.
    QStringList pieces;
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (separator.contains(c) || c == u'\n' || c == u'\r') {
            if (start >= 0) pieces.append(text.mid(start, i - start));
            start = -1;
        } else if (start < 0 && c != u' ') {
            start = i;
        }
    }
    if (start >= 0) pieces.append(text.mid(start));
    return pieces;
}

QString TrailingDigits(const QString &text) {
    qsizetype i = text.size();
    while (i > 0 && text[i - 1] >= u'0' && text[i - 1] <= u'9') --i;
    return text.mid(i);
}

QString LeadingDigits(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') ++i;
    return text.left(i);
}
