#include "logic/base/RawBytes.h"

#include <QStringDecoder>

namespace rawbytes {

bool contains(QStringView text) {
    for (const QChar c : text)
        if (isRaw(c.unicode())) return true;
    return false;
}

int utf8SequenceLength(const unsigned char *p, qsizetype size) {
    const unsigned char b = p[0];
    if (b < 0x80) return 1;
    int len = 0;
    if (b >= 0xC2 && b <= 0xDF) len = 2;
    else if (b >= 0xE0 && b <= 0xEF) len = 3;
    else if (b >= 0xF0 && b <= 0xF4) len = 4;
    else return 0;
    for (int k = 1; k < len; ++k) {
        if (k >= size) return -1;
        if ((p[k] & 0xC0) != 0x80) return 0;
        // Overlong three- and four-byte forms, surrogates and code points past U+10FFFF.
        if (k == 1 && ((b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] >= 0xA0) || (b == 0xF0 && p[1] < 0x90) ||
                       (b == 0xF4 && p[1] >= 0x90)))
            return 0;
    }
    return len;
}

QString decodeUtf8(const QByteArray &bytes, bool *clean) {
    // U+FEFF at the start of the bytes, or of a run after a kept byte, is a character like any
    // other (QString::fromUtf8 would drop it): a file's own mark is taken off by its reader.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (clean) *clean = true;
        return text;
    }
    // Valid runs decoded whole, each byte between them kept.
    text.clear();
    const QByteArrayView all(bytes);
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype run = 0;
    qsizetype i = 0;
    while (i < n) {
        const int len = utf8SequenceLength(p + i, n - i);
        if (len > 0) {
            i += len;
            continue;
        }
        text += utf8.decode(all.sliced(run, i - run));
        text += fromByte(p[i]);
        run = ++i;
    }
    text += utf8.decode(all.sliced(run, n - run));
    if (clean) *clean = false;
    return text;
}

namespace {

// `text` with every kept byte written as "&#N;".
QString marked(const QString &text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (isRaw(c.unicode())) out += QStringLiteral("&#%1;").arg(uchar(toByte(c.unicode())));
        else out += c;
    }
    return out;
}

}  // namespace

QByteArray encodeUtf8(const QString &text, bool *clean) {
    const bool none = !contains(text);
    if (clean) *clean = none;
    return (none ? text : marked(text)).toUtf8();
}

}  // namespace rawbytes
