// Little-endian numbers read from the bytes of a binary file (the compound file, BIFF records).
#pragma once

#include <QByteArray>
#include <QtEndian>

namespace fileio {

inline quint16 u16(const char *p) {
    return qFromLittleEndian<quint16>(p);
}
inline quint32 u32(const char *p) {
    return qFromLittleEndian<quint32>(p);
}
// The number at byte `at` of `b`.
inline quint16 u16(const QByteArray &b, qsizetype at) {
    return u16(b.constData() + at);
}
inline quint32 u32(const QByteArray &b, qsizetype at) {
    return u32(b.constData() + at);
}

}  // namespace fileio
