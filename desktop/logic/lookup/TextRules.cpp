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
    QStringList pieces;
    QString piece;
    auto flush = [&] {
        if (!piece.isEmpty()) pieces.append(piece);
        piece.clear();
    };
    for (const QChar c : text) {
        if (separator.contains(c) || c == u'\n' || c == u'\r')
            flush();
        else if (!(piece.isEmpty() && c == u' '))
            piece += c;
    }
    flush();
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
