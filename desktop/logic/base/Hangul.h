// Hangul syllables (U+AC00 to U+D7A3): 19 initials × 21 vowels × 28 finals, in that order.
#pragma once

#include <QChar>

inline constexpr char16_t kFirstHangulSyllable = 0xAC00;
inline constexpr char16_t kLastHangulSyllable = 0xD7A3;

inline constexpr bool isHangulSyllable(char32_t c) {
    return c >= kFirstHangulSyllable && c <= kLastHangulSyllable;
}
inline constexpr bool isHangulSyllable(QChar c) {
    return isHangulSyllable(char32_t(c.unicode()));
}
