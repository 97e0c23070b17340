#include "logic/base/Cp949.h"

#include <QList>
#include <iconv.h>

#include <cerrno>

namespace cp949 {
namespace {

// One iconv descriptor per call: descriptors carry shift state and are not thread-safe, and
// the texts converted here are short.
class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts one whole piece; false when any byte of it cannot be converted.
    bool convert(const QByteArray &in, QByteArray &out) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        QByteArray buffer(in.size() * 4 + 8, '\0');
        char *src = const_cast<char *>(in.constData());
        size_t srcLeft = static_cast<size_t>(in.size());
        char *dst = buffer.data();
        size_t dstLeft = static_cast<size_t>(buffer.size());
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return false;
        out.append(buffer.constData(), buffer.size() - static_cast<qsizetype>(dstLeft));
        return true;
    }

private:
    iconv_t cd_;
};

}  // namespace

QByteArray encode(const QString &text, bool *ok) {
    Converter conv("CP949", "UTF-8");
    QByteArray out;
    if (conv.convert(text.toUtf8(), out)) {
        if (ok) *ok = true;
        return out;
    }
    // Character by character, so that the one CP949 cannot hold keeps its code point.
    out.clear();
    bool allFine = true;
    for (const uint cp : text.toUcs4()) {
        const char32_t one32 = cp;
        const QString one = QString::fromUcs4(&one32, 1);
        if (!conv.convert(one.toUtf8(), out)) {
            out += "&#" + QByteArray::number(cp) + ';';
            allFine = false;
        }
    }
    if (ok) *ok = allFine;
    return out;
}

QString decode(const QByteArray &bytes, bool *ok) {
    Converter conv("UTF-8", "CP949");
    QByteArray out;
    if (conv.convert(bytes, out)) {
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
        if (!conv.convert(bytes.mid(i, len), out)) {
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
