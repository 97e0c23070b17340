#include "logic/base/EngineParse.h"

#include <array>
#include <cstring>

#include "LibKestrionPost.h"
#include "logic/base/Cp949.h"

EngineParse ParseWithEngine(const QString &address) {
    // The engine writes at most a five-digit postcode; the buffer starts zeroed, so an answer
    // that leaves it untouched (-1, 9) reads as empty.
    std::array<char, 1024> out{};
    EngineParse p;
    p.code = Kestrion_ParseAddress(cp949::encode(address).constData(), out.data(), &p.addressType);
    p.output = QString::fromLatin1(out.data(), static_cast<qsizetype>(strnlen(out.data(), out.size())));
    return p;
}
