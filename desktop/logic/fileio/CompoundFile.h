// Streams of an OLE compound file (the container of .xls), read whole into memory: the header,
// the sector allocation tables, the directory and the short-stream container.
#pragma once

#include <QByteArray>
#include <QString>

namespace fileio {

// The bytes of stream `name` (the first directory entry of that name, compared without regard to
// case) in the compound file `file`; empty when there is no such stream or the file is damaged.
QByteArray compoundStream(const QByteArray &file, const QString &name);

}  // namespace fileio
