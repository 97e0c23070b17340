// Blanks as the address-list rules trim them: every character up to U+0020 (controls and ' ').
// Other Unicode spaces (U+3000) are data and stay. One rule for import fields, bulk items, the
// assignment's addresses and the result counts.
#pragma once

#include <QString>
#include <QStringView>

namespace blanks {

inline bool isBlank(QChar c) {
    return c.unicode() <= 0x20;
}

// `text` without its leading and trailing blanks.
QStringView trimmed(QStringView text);
// The same, as a string; `text` itself (no copy) when it has no blank at either end.
QString trimBlanks(const QString &text);
QString trimLeadingBlanks(const QString &text);

}  // namespace blanks
