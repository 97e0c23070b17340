// Byte lengths and positions of text as the address routines count them: the CP949 form, where
// an ASCII character takes one byte and a Hangul syllable two.
#pragma once

#include <QString>
#include <QStringView>

namespace assign {

// Bytes of one character in the form cp949::encode writes (a character CP949 cannot hold takes
// the length of its "&#N;" form).
int byteWidth(char32_t codePoint);

// Bytes of `text`; equal to cp949::byteLength(text).
qsizetype byteLength(QStringView text);

}  // namespace assign
