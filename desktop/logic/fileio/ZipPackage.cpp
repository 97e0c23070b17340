/*
 * Wraps a minizip archive handle kept as a void pointer. has() locates a part ignoring case and so
 * makes it minizip's current file, which stream, read and openPart then open. Because minizip
 * keeps one current file, only one part is read at a time: opening another or streaming moves that
 * position. Parts are pulled with openPart, readPiece and closePart, or pushed to a sink with
 * stream and read. resolvePartPath folds relationship targets into package paths.
 */
#include "logic/fileio/ZipPackage.h"

#include <QStringList>
#include <minizip/unzip.h>

#include <algorithm>

namespace fileio {
namespace {

// minizip's comparison mode argument, where 2 compares file names without regard to case.
constexpr int kCaseInsensitive = 2;
constexpr int kPiece = 256 * 1024;
constexpr int kSmallestPiece = 4 * 1024;

// Pieces of the current part: no larger than the part says it is (a small part needs no 256 KB
// buffer), left uninitialised for inflate to fill.
int pieceSize(unzFile zip) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return kPiece;
    // A 1,000-byte part gets a 4 KB buffer, a 10 MB part 256 KB; unreadable file info falls back
    // to the largest size.
    return int(std::clamp<ZPOS64_T>(info.uncompressed_size, kSmallestPiece, kPiece));
}

}  // namespace

ZipPackage::~ZipPackage() {
    // The open part is closed before the archive that holds it.
    if (partOpen_) closePart();
    if (zip_) unzClose(static_cast<unzFile>(zip_));
}

bool ZipPackage::openPart(const QString &part) {
    if (partOpen_) closePart();
    // has() both checks the name and makes it the current file that unzOpenCurrentFile opens.
    partOpen_ = has(part) && unzOpenCurrentFile(static_cast<unzFile>(zip_)) == UNZ_OK;
    if (partOpen_) pieceSize_ = pieceSize(static_cast<unzFile>(zip_));
    return partOpen_;
}

qsizetype ZipPackage::readPiece(QByteArray &piece) {
    if (!partOpen_) return -1;
    piece.resize(pieceSize_);
    const int got = unzReadCurrentFile(static_cast<unzFile>(zip_), piece.data(), unsigned(pieceSize_));
    // On end or error the piece is left empty, while the return value keeps 0 and -1 apart.
    piece.resize(got > 0 ? got : 0);
    return got;
}

bool ZipPackage::closePart() {
    // The flag is cleared even when closing fails; the result reports minizip's CRC check.
    partOpen_ = false;
    return unzCloseCurrentFile(static_cast<unzFile>(zip_)) == UNZ_OK;
}

bool ZipPackage::open(const QString &path) {
    zip_ = unzOpen64(path.toUtf8().constData());
    return zip_ != nullptr;
}

bool ZipPackage::has(const QString &part) {
    return zip_ && unzLocateFile(static_cast<unzFile>(zip_), part.toUtf8().constData(),
                                 kCaseInsensitive) == UNZ_OK;
}

bool ZipPackage::stream(const QString &part, const std::function<bool(const QByteArray &)> &sink) {
    if (!has(part)) return false;
    auto zip = static_cast<unzFile>(zip_);
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    const int size = pieceSize(zip);
    QByteArray piece(size, Qt::Uninitialized);
    bool ok = true;
    while (true) {
        const int got = unzReadCurrentFile(zip, piece.data(), unsigned(size));
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        // fromRawData hands the buffer over without copying, so the sink must copy what it keeps.
        // A sink stopping early still returns true unless closing fails.
        if (!sink(QByteArray::fromRawData(piece.constData(), got))) break;
    }
    // A CRC mismatch shows up only when the whole part was read.
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    return ok;
}

bool ZipPackage::read(const QString &part, QByteArray &data) {
    // On failure data may still hold the pieces read before the error.
    data.clear();
    return stream(part, [&](const QByteArray &piece) {
        data.append(piece.constData(), piece.size());
        return true;
    });
}

// Source "xl/workbook.xml" with "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml";
// "../media/a.png" gives "media/a.png". A ".." at the root is dropped, and the result never starts
// with a slash.
QString resolvePartPath(const QString &sourcePart, const QString &target) {
    QStringList parts;
    if (!target.startsWith(QLatin1Char('/'))) {
        parts = sourcePart.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!parts.isEmpty()) parts.removeLast();
    }
    for (const QString &piece : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String(".")) continue;
        if (piece == QLatin1String("..")) {
            if (!parts.isEmpty()) parts.removeLast();
            continue;
        }
        parts.append(piece);
    }
    return parts.join(QLatin1Char('/'));
}

}  // namespace fileio
