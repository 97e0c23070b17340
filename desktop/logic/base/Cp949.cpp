#include "logic/base/Cp949.h"

#include <QList>

#include <string>
#include <string_view>

#include "Cp949Iconv.h"

namespace cp949 {
namespace {

std::string_view viewOf(const QByteArray &bytes) {
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

}  // namespace

QByteArray encode(const QString &text, bool *ok) {
    // One descriptor per call: the texts converted here are short.
    kestrion::cp949::Iconv conv("CP949", "UTF-8");
    std::string out;
    if (conv.append(viewOf(text.toUtf8()), out)) {
        if (ok) *ok = true;
        return QByteArray::fromStdString(out);
    }
    // Character by character, so that the one CP949 cannot hold keeps its code point.
    out.clear();
    bool allFine = true;
    for (const uint cp : text.toUcs4()) {
        const char32_t one32 = cp;
        const QString one = QString::fromUcs4(&one32, 1);
        if (!conv.append(viewOf(one.toUtf8()), out)) {
            out += "&#" + std::to_string(cp) + ';';
            allFine = false;
        }
    }
    if (ok) *ok = allFine;
    return QByteArray::fromStdString(out);
}

QString decode(const QByteArray &bytes, bool *ok) {
    kestrion::cp949::Iconv conv("UTF-8", "CP949");
    std::string out;
    if (conv.append(viewOf(bytes), out)) {
        if (ok) *ok = true;
        return QString::fromStdString(out);
    }
    // Piece by piece, so that only the broken sequence is replaced.
    out.clear();
    bool allFine = true;
    const std::string_view all = viewOf(bytes);
    size_t i = 0;
    while (i < all.size()) {
        // A lead byte (0x81..0xFE) takes its trail byte along; everything else stands alone.
        const auto b = static_cast<unsigned char>(all[i]);
        const size_t len = (b >= 0x81 && b <= 0xFE && i + 1 < all.size()) ? 2 : 1;
        if (!conv.append(all.substr(i, len), out)) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            allFine = false;
        }
        i += len;
    }
    if (ok) *ok = allFine;
    return QString::fromStdString(out);
}

qsizetype byteLength(const QString &text) { return encode(text).size(); }

}  // namespace cp949
