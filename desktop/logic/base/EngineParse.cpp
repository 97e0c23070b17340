#include "logic/base/EngineParse.h"

#include <array>
#include <cstring>

#include "LibKestrionPost.h"
#include "logic/base/Cp949.h"

namespace {

// ASCII characters (but NUL) and Hangul syllables come back unchanged from CP949: a text of
// only these reaches the engine in UTF-16 exactly as its CP949 form would, unconverted.
bool crossesUnchanged(QStringView text) {
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80 ? unit < 0xAC00 || unit > 0xD7A3 : unit == 0) return false;
    }
    return true;
}

}  // namespace

EngineParse ParseWithEngine(const QString &address) {
    // The engine writes at most a five-digit postcode; the buffer starts zeroed, so an answer
    // that leaves it untouched (-1, 9) reads as empty.
    std::array<char, 16> out{};
    EngineParse p;
    if (crossesUnchanged(address))
        p.code = Kestrion_ParseAddressUtf16(reinterpret_cast<const uint16_t *>(address.utf16()), out.data(),
                                            &p.addressType);
    else
        p.code = Kestrion_ParseAddress(cp949::encode(address).constData(), out.data(), &p.addressType);
    p.output = QString::fromLatin1(out.data(), static_cast<qsizetype>(strnlen(out.data(), out.size())));
    return p;
}
