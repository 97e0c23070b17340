// Small text routines of the query analysis, each usable alone.
#pragma once

#include <QRegularExpressionMatch>
#include <QString>
#include <QStringList>

// True when the regular expression matches anywhere in `text` (case-sensitive; "." also
// matches a line break).
bool MatchesPattern(const QString &pattern, const QString &text);
// The text of the first match of `pattern` in `text`, empty when there is none.
QString FirstMatch(const QString &pattern, const QString &text);
QRegularExpressionMatch FirstMatchOf(const QString &pattern, const QString &text);

// False for an empty text; else whether its last character is one of `letters`.
bool EndsWithAnyOf(const QString &text, const QString &letters);

// Pieces between the characters of `separator` and line breaks; blanks at the start of a piece
// are skipped and empty pieces dropped.
QStringList SplitText(const QString &text, const QString &separator);

QString TrailingDigits(const QString &text);  // the run of ASCII digits at the end
QString LeadingDigits(const QString &text);   // the run of ASCII digits at the start
