#include "logic/base/InputText.h"

#include <QStringDecoder>

#include "logic/base/Cp949.h"

namespace inputtext {

QString decodeUtf8OrCp949(const QByteArray &bytes, bool *clean) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (clean) *clean = true;
        return text;
    }
    return cp949::decode(bytes, clean);
}

}  // namespace inputtext
