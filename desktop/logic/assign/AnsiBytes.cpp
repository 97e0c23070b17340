/*
 * Counts CP949 bytes per character: ASCII takes one, a Hangul syllable two without calling the
 * encoder, and any other character goes through cp949::byteLength alone.
 */
#include "logic/assign/AnsiBytes.h"

#include <QList>

#include "logic/base/Cp949.h"
#include "logic/base/Hangul.h"

namespace assign {

int byteWidth(char32_t codePoint) {
    if (codePoint < 0x80) return 1;
    if (isHangulSyllable(codePoint)) return 2;
    return static_cast<int>(cp949::byteLength(QString::fromUcs4(&codePoint, 1)));
}

qsizetype byteLength(QStringView text) {
    qsizetype bytes = 0;
    for (const char32_t cp : text.toUcs4()) bytes += byteWidth(cp);
    return bytes;
}

}  // namespace assign
