// Bytes of a file that stand for no character (a CP949 byte pair iconv cannot map, such as the
// user-defined area C9A1.., a stray byte, a broken UTF-8 sequence) are kept in the text, one
// code point per byte: byte b is U+EF00 + b (U+EF80..U+EFFF, in the private use area), so
// that cp949::encode writes the very byte back. Written to UTF-8 or a spreadsheet, such a byte
// becomes "&#N;" (N the byte's value) and is counted, since no character of those forms is it.
#pragma once

#include <QByteArray>
#include <QString>

namespace rawbytes {

inline constexpr char16_t kBase = 0xEF00;

inline bool isRaw(char16_t unit) { return unit >= kBase + 0x80 && unit <= kBase + 0xFF; }
inline QChar fromByte(unsigned char byte) { return QChar(char16_t(kBase + byte)); }
inline char toByte(char16_t unit) { return char(unit - kBase); }

// True when `text` holds a kept byte.
bool contains(QStringView text);

// Length of the valid UTF-8 sequence at the start of `bytes` (`size` > 0 of them), 0 when none
// starts there; -1 when the bytes end inside a sequence that is valid so far.
int utf8SequenceLength(const unsigned char *bytes, qsizetype size);

// Text of UTF-8 `bytes`, a byte outside any valid sequence kept (see above); `clean` turns
// false when there was one.
QString decodeUtf8(const QByteArray &bytes, bool *clean = nullptr);

// UTF-8 bytes of `text`, a kept byte written as "&#N;"; `clean` turns false when there was one.
QByteArray encodeUtf8(const QString &text, bool *clean = nullptr);

}  // namespace rawbytes
