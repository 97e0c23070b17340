// Text of bytes that come without a named encoding (a line of standard input, a pipe): UTF-8 when
// they are well-formed UTF-8 throughout, else CP949.
#pragma once

#include <QByteArray>
#include <QString>

namespace inputtext {

// `clean` turns false when the bytes were read as CP949 and held a byte CP949 does not map; such
// a byte is kept (RawBytes.h).
QString decodeUtf8OrCp949(const QByteArray &bytes, bool *clean = nullptr);

}  // namespace inputtext
