#include "logic/base/InputText.h"

#include <QStringDecoder>

#include "logic/base/Cp949.h"
#include "logic/base/RawBytes.h"

namespace inputtext {
namespace {

// True when `bytes` are well-formed UTF-8 throughout (the same rule the UTF-8 decoder applies),
// so that a CP949 line is recognised without decoding it twice.
bool wellFormedUtf8(const QByteArray &bytes) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = rawbytes::utf8SequenceLength(p + i, n - i);
        if (length <= 0) return false;
        i += length;
    }
    return true;
}

}  // namespace

QString decodeUtf8OrCp949(const QByteArray &bytes, bool *clean) {
    if (wellFormedUtf8(bytes)) {
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError()) {
            if (clean) *clean = true;
            return text;
        }
    }
    return cp949::decode(bytes, clean);
}

}  // namespace inputtext
