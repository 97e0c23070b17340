// The one code-page-949 converter of the desktop program. Files, the engine's C boundary and
// byte counts all go through it: glibc iconv's "CP949" maps every syllable correctly, while
// Qt's and ICU's codec of that name decodes some (똠, 펲) wrongly.
#pragma once

#include <QByteArray>
#include <QString>

namespace cp949 {

// CP949 bytes of `text`. A byte kept by `decode` (RawBytes.h) is written back as that byte. A
// character CP949 cannot hold (emoji, ₩ U+20A9, dashes) is written as "&#N;" with its code
// point in decimal, so nothing is lost; `ok` then turns false.
QByteArray encode(const QString &text, bool *ok = nullptr);

// Appends what `encode` gives for `text` to `out`.
void encodeAppend(const QString &text, QByteArray &out, bool *ok = nullptr);

// Writes the CP949 bytes of `text` from `dst` on (room for two bytes a unit) and leaves `dst`
// after them; false, `dst` anywhere in between, at a unit that is neither ASCII nor a character
// CP949 maps: `encode` writes such text.
bool encodeMapped(QStringView text, char *&dst);

// Text of CP949 `bytes`. A byte sequence CP949 does not map (a pair of the user-defined area,
// a stray or cut byte) is kept byte for byte (RawBytes.h) and `ok` turns false; `encode` gives
// the same bytes back.
QString decode(const QByteArray &bytes, bool *ok = nullptr);

// Number of bytes `text` takes in CP949 (an ASCII character 1, a syllable 2), counted on the
// form `encode` writes.
qsizetype byteLength(const QString &text);

}  // namespace cp949
