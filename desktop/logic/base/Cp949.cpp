#include "logic/base/Cp949.h"

#include <QList>

#include <iconv.h>

#include <string>

namespace cp949 {
namespace {

// One iconv descriptor per thread and direction, opened on first use: a descriptor carries
// shift state and is not thread-safe, and opening one costs more than converting a line.
class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts the whole of `in` (`size` bytes) and appends the result to `out`; false, with
    // `out` unchanged, when any byte of it cannot be converted (also a sequence cut at the end).
    bool append(const char *in, qsizetype size, QByteArray &out) {
        if (!valid()) return false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        const qsizetype start = out.size();
        // Four bytes out per byte in covers every conversion between CP949 and UTF-8.
        out.resize(start + size * 4 + 8);
        char *src = const_cast<char *>(in);
        size_t srcLeft = static_cast<size_t>(size);
        char *dst = out.data() + start;
        size_t dstLeft = static_cast<size_t>(out.size() - start);
        const bool done = iconv(cd_, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && srcLeft == 0;
        out.resize(done ? out.size() - static_cast<qsizetype>(dstLeft) : start);
        return done;
    }

private:
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    iconv_t cd_;
};

Converter &toCp949() {
    thread_local Converter conv("CP949", "UTF-8");
    return conv;
}

// Straight from QString's own storage: UTF-16 in the machine's byte order, without a byte-order mark.
Converter &utf16ToCp949() {
    thread_local Converter conv("CP949", Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE");
    return conv;
}

Converter &fromCp949() {
    thread_local Converter conv("UTF-8", "CP949");
    return conv;
}

}  // namespace

QByteArray encode(const QString &text, bool *ok) {
    QByteArray out;
    // Well-formed text converts straight; anything else (a lone surrogate half, a character
    // CP949 lacks) takes the path through UTF-8 below, which decides the result.
    const auto *units = reinterpret_cast<const char *>(text.utf16());
    if (utf16ToCp949().append(units, text.size() * qsizetype(sizeof(char16_t)), out)) {
        if (ok) *ok = true;
        return out;
    }
    Converter &conv = toCp949();
    const QByteArray utf8 = text.toUtf8();
    if (conv.append(utf8.constData(), utf8.size(), out)) {
        if (ok) *ok = true;
        return out;
    }
    // Character by character, so that the one CP949 cannot hold keeps its code point.
    out.clear();
    bool allFine = true;
    for (const uint cp : text.toUcs4()) {
        const char32_t one32 = cp;
        const QByteArray one = QString::fromUcs4(&one32, 1).toUtf8();
        if (!conv.append(one.constData(), one.size(), out)) {
            out += "&#" + QByteArray::number(cp) + ';';
            allFine = false;
        }
    }
    if (ok) *ok = allFine;
    return out;
}

QString decode(const QByteArray &bytes, bool *ok) {
    Converter &conv = fromCp949();
    QByteArray out;
    if (conv.append(bytes.constData(), bytes.size(), out)) {
        if (ok) *ok = true;
        return QString::fromUtf8(out);
    }
    // Piece by piece, so that only the broken sequence is replaced.
    out.clear();
    bool allFine = true;
    qsizetype i = 0;
    while (i < bytes.size()) {
        // A lead byte (0x81..0xFE) takes its trail byte along; everything else stands alone.
        const auto b = static_cast<unsigned char>(bytes[i]);
        const qsizetype len = (b >= 0x81 && b <= 0xFE && i + 1 < bytes.size()) ? 2 : 1;
        if (!conv.append(bytes.constData() + i, len, out)) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            allFine = false;
        }
        i += len;
    }
    if (ok) *ok = allFine;
    return QString::fromUtf8(out);
}

qsizetype byteLength(const QString &text) { return encode(text).size(); }

}  // namespace cp949
