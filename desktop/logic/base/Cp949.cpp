#include "logic/base/Cp949.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Cp949Iconv.h"
#include "logic/base/RawBytes.h"

namespace cp949 {
namespace {

using kestrion::cp949::Iconv;
using Stop = Iconv::Stop;

// One descriptor per thread and direction, opened on first use: a descriptor is not
// thread-safe, and opening one costs more than converting a line. Both work on QString's own
// storage: UTF-16 in the machine's byte order, without a byte-order mark.
constexpr const char *kUtf16 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";

Iconv &toCp949() {
    thread_local Iconv conv("CP949", kUtf16);
    return conv;
}

Iconv &fromCp949() {
    thread_local Iconv conv(kUtf16, "CP949");
    return conv;
}

// The bytes CP949 gives one character: a lead byte whose follower has the shape of a trail
// byte takes it along, so an unmapped pair (C9 A1) is kept whole; anything else stands alone.
int unmappedLength(const char *src, size_t left) {
    const auto lead = static_cast<unsigned char>(src[0]);
    if (lead < 0x81 || lead > 0xFE || left < 2) return 1;
    // An ASCII byte after the lead is read as itself: only bytes from 0x80 on can be kept.
    const auto t = static_cast<unsigned char>(src[1]);
    return t >= 0x81 && t <= 0xFE ? 2 : 1;
}

// The pairs of CP949 (lead 0x81..0xFE, trail 0x41..0xFE) and the units they stand for, read off
// iconv once per process. Lines of ASCII and mapped characters, nearly every line of an address
// list, convert through these tables; any other line takes iconv's path below.
constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE, kFirstTrail = 0x41, kLastTrail = 0xFE;
constexpr unsigned kTrails = kLastTrail - kFirstTrail + 1;

struct PairTables {
    std::array<char16_t, (kLastLead - kFirstLead + 1) * kTrails> unitOfPair{};  // 0: unmapped
    std::unique_ptr<uint16_t[]> pairOfUnit{new uint16_t[0x10000]()};           // 0: none
};

PairTables readPairTables() {
    PairTables tables;
    Iconv toUnits(kUtf16, "CP949");
    Iconv toPair("CP949", kUtf16);
    for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
        for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
            const char pair[2] = {char(lead), char(trail)};
            const char *src = pair;
            size_t srcLeft = 2;
            char16_t units[2] = {};
            char *dst = reinterpret_cast<char *>(units);
            size_t dstLeft = sizeof(units);
            if (toUnits.convert(src, srcLeft, dst, dstLeft) != Stop::Done || dstLeft != sizeof(char16_t) || !units[0])
                continue;
            tables.unitOfPair[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)] = units[0];
            // The unit's own CP949 form, which encode writes (it need not be this pair).
            const char *unitSrc = reinterpret_cast<const char *>(units);
            size_t unitLeft = sizeof(char16_t);
            unsigned char bytes[4] = {};
            char *out = reinterpret_cast<char *>(bytes);
            size_t outLeft = sizeof(bytes);
            if (toPair.convert(unitSrc, unitLeft, out, outLeft) == Stop::Done && outLeft == sizeof(bytes) - 2)
                tables.pairOfUnit[units[0]] = uint16_t(bytes[0] << 8 | bytes[1]);
        }
    }
    return tables;
}

const PairTables &pairTables() {
    static const PairTables tables = readPairTables();
    return tables;
}

// `bytes` decoded by the tables; false at a byte that is neither ASCII nor the lead of a mapped
// pair.
bool decodeByTable(const QByteArray &bytes, QString &out) {
    const PairTables &tables = pairTables();
    out = QString(bytes.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    const auto *src = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned lead = src[i];
        if (lead < 0x80) {
            // ASCII: the rest of the run eight bytes at a time.
            *dst++ = char16_t(lead);
            while (n - i > 8) {
                uint64_t eight;
                std::memcpy(&eight, src + i + 1, sizeof eight);
                if (eight & 0x8080808080808080ull) break;
                for (int k = 0; k < 8; ++k) dst[k] = char16_t(src[i + 1 + k]);
                dst += 8;
                i += 8;
            }
            continue;
        }
        if (lead < kFirstLead || lead > kLastLead || i + 1 == n) return false;
        const unsigned trail = src[i + 1];
        if (trail < kFirstTrail || trail > kLastTrail) return false;
        const char16_t unit = tables.unitOfPair[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)];
        if (!unit) return false;
        *dst++ = unit;
        ++i;
    }
    out.truncate(dst - reinterpret_cast<const char16_t *>(out.constData()));
    return true;
}

// `text` in CP949 through iconv, a unit without a CP949 form written as described in Cp949.h.
QByteArray encodeByIconv(const QString &text, bool *ok) {
    bool allFine = true;
    // Two bytes per UTF-16 unit hold every CP949 character; "&#N;" forms make room as they come.
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    const char *src = reinterpret_cast<const char *>(text.utf16());
    size_t srcLeft = size_t(text.size()) * sizeof(char16_t);
    qsizetype used = 0;
    while (true) {
        char *dst = out.data() + used;
        size_t dstLeft = size_t(out.size() - used);
        const Stop stop = toCp949().convert(src, srcLeft, dst, dstLeft);
        used = dst - out.constData();
        if (stop == Stop::Done || srcLeft < sizeof(char16_t)) break;
        // The unit at `src` has no CP949 form: a kept byte, a character CP949 lacks, or a lone
        // surrogate half.
        const auto *unit = reinterpret_cast<const char16_t *>(src);
        QByteArray piece;
        size_t units = 1;
        if (rawbytes::isRaw(unit[0])) {
            piece = QByteArray(1, rawbytes::toByte(unit[0]));
        } else {
            char32_t codePoint = unit[0];
            if (QChar::isHighSurrogate(unit[0]) && srcLeft >= 2 * sizeof(char16_t) && QChar::isLowSurrogate(unit[1])) {
                codePoint = QChar::surrogateToUcs4(unit[0], unit[1]);
                units = 2;
            }
            piece = "&#" + QByteArray::number(uint(codePoint)) + ';';
            allFine = false;
        }
        src += units * sizeof(char16_t);
        srcLeft -= units * sizeof(char16_t);
        const qsizetype room = used + piece.size() + qsizetype(srcLeft);
        if (out.size() < room) out.resize(room);
        std::copy(piece.cbegin(), piece.cend(), out.begin() + used);
        used += piece.size();
    }
    out.truncate(used);
    if (ok) *ok = allFine;
    return out;
}

}  // namespace

bool encodeMapped(QStringView text, char *&dst) {
    const uint16_t *pairOfUnit = pairTables().pairOfUnit.get();
    const char16_t *src = text.utf16();
    const char16_t *const end = src + text.size();
    char *out = dst;
    while (src != end) {
        const char16_t unit = *src++;
        if (unit < 0x80) {
            // ASCII: the rest of the run four units at a time.
            *out++ = char(unit);
            while (end - src >= 4) {
                uint64_t four;
                std::memcpy(&four, src, sizeof four);
                if (four & 0xFF80FF80FF80FF80ull) break;
                out[0] = char(src[0]);
                out[1] = char(src[1]);
                out[2] = char(src[2]);
                out[3] = char(src[3]);
                src += 4;
                out += 4;
            }
            continue;
        }
        const uint16_t pair = pairOfUnit[unit];
        if (!pair) {
            dst = out;
            return false;
        }
        out[0] = char(pair >> 8);
        out[1] = char(pair & 0xFF);
        out += 2;
    }
    dst = out;
    return true;
}

void encodeAppend(const QString &text, QByteArray &out, bool *ok) {
    const qsizetype start = out.size();
    out.resize(start + text.size() * 2);
    char *dst = out.data() + start;
    if (encodeMapped(text, dst)) {
        out.truncate(dst - out.constData());
        if (ok) *ok = true;
        return;
    }
    out.truncate(start);
    out += encodeByIconv(text, ok);
}

QByteArray encode(const QString &text, bool *ok) {
    QByteArray out;
    encodeAppend(text, out, ok);
    return out;
}

QString decode(const QByteArray &bytes, bool *ok) {
    {
        QString byTable;
        if (decodeByTable(bytes, byTable)) {
            if (ok) *ok = true;
            return byTable;
        }
    }
    bool allFine = true;
    // Every CP949 byte gives at most one UTF-16 unit (a pair gives one, a kept byte one).
    QString out(bytes.size(), Qt::Uninitialized);
    const char *src = bytes.constData();
    size_t srcLeft = size_t(bytes.size());
    char *dst = reinterpret_cast<char *>(out.data());
    size_t dstLeft = size_t(out.size()) * sizeof(char16_t);
    while (srcLeft > 0) {
        if (fromCp949().convert(src, srcLeft, dst, dstLeft) == Stop::Done) break;
        allFine = false;
        const int length = unmappedLength(src, srcLeft);
        for (int k = 0; k < length; ++k) {
            const QChar kept = rawbytes::fromByte(static_cast<unsigned char>(src[k]));
            std::copy_n(reinterpret_cast<const char *>(&kept), sizeof(char16_t), dst);
            dst += sizeof(char16_t);
            dstLeft -= sizeof(char16_t);
        }
        src += length;
        srcLeft -= size_t(length);
    }
    out.truncate((dst - reinterpret_cast<char *>(out.data())) / qsizetype(sizeof(char16_t)));
    if (ok) *ok = allFine;
    return out;
}

qsizetype byteLength(const QString &text) {
    const uint16_t *pairOfUnit = pairTables().pairOfUnit.get();
    qsizetype length = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit < 0x80) ++length;
        else if (pairOfUnit[unit]) length += 2;
        else return encode(text).size();
    }
    return length;
}

}  // namespace cp949
