// The parts of a zip package (.xlsx) read through minizip; part names match without regard
// to case, as the package format asks.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace fileio {

class ZipPackage {
public:
    ZipPackage() = default;
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    bool open(const QString &path);
    bool has(const QString &part);
    // The whole part; false when it is missing or damaged.
    bool read(const QString &part, QByteArray &data);
    // Hands the part to `sink` piece by piece; `sink` returns false to stop early. False when
    // the part is missing or damaged.
    bool stream(const QString &part, const std::function<bool(const QByteArray &)> &sink);

    // Pull reading of one part: open it, read pieces until 0 (end) or -1 (damaged), close.
    bool openPart(const QString &part);
    qsizetype readPiece(QByteArray &piece);
    bool closePart();

private:
    void *zip_ = nullptr;
    bool partOpen_ = false;
    int pieceSize_ = 0;
};

// `target` of a relationship resolved against the folder of `sourcePart` ("xl/workbook.xml"):
// an absolute target ("/xl/worksheets/sheet1.xml") from the package root, "." and ".." folded.
QString resolvePartPath(const QString &sourcePart, const QString &target);

}  // namespace fileio
