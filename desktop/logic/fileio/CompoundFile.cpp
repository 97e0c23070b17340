/*
 * Reads one stream out of an OLE compound file held in memory. Compound::open checks the header
 * and builds the allocation table from the header's and the DIFAT chain's sector lists. It then
 * follows chains to read the directory, the short-stream table and the short-stream container.
 * stream() finds a name and follows the normal or the short chain by the entry's size. Every chain
 * walk stops at a repeated sector or one outside the file.
 */
#include "logic/fileio/CompoundFile.h"

#include <algorithm>
#include <vector>

#include <QList>

#include "logic/fileio/LittleEndian.h"

namespace fileio {
namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr int kHeaderDifat = 109;
constexpr int kEntrySize = 128;

class Compound {
public:
    explicit Compound(const QByteArray &file) : file_(file) {}

    bool open() {
        // A file shorter than one 512-byte header, or without the signature, is refused.
        if (file_.size() < 512 || !file_.startsWith(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) return false;
        const int shift = u16(file_, 0x1E);
        if (shift != 9 && shift != 12) return false;
        sectorSize_ = 1 << shift;
        // The short-stream sectors are 64 bytes in every version of the format.
        if (u16(file_, 0x20) != 6) return false;
        miniSectorSize_ = 64;
        miniCutoff_ = u32(file_, 0x38);
        // The sectors of the allocation table: 109 in the header, the rest in the DIFAT chain.
        QList<quint32> fatSectors;
        for (int i = 0; i < kHeaderDifat; ++i) fatSectors.append(u32(file_, 0x4C + 4 * i));
        quint32 difat = u32(file_, 0x44);
        // A chain longer than the file has sectors loops: it is read no further than that.
        const quint32 difatCount = std::min<quint32>(u32(file_, 0x48), quint32(file_.size() / sectorSize_));
        // Each DIFAT sector holds sectorSize/4 - 1 table sector numbers and ends with the next
        // DIFAT sector's number: 127 plus a link for 512-byte sectors.
        for (quint32 n = difatCount; n > 0 && difat < kEndOfChain; --n) {
            const qsizetype at = offset(difat);
            if (at < 0) return false;
            const int per = sectorSize_ / 4 - 1;
            for (int i = 0; i < per; ++i) fatSectors.append(u32(file_, at + 4 * i));
            difat = u32(file_, at + 4 * per);
        }
        const quint32 fatCount = u32(file_, 0x2C);
        // Only the first fatCount listed sectors are used, so unused trailing slots are never
        // followed; a used one outside the file fails open().
        for (quint32 i = 0; i < fatCount && i < quint32(fatSectors.size()); ++i) {
            const qsizetype at = offset(fatSectors[i]);
            if (at < 0) return false;
            // In the joined table, the next-sector number of sector s is the 32-bit value at byte
            // 4*s.
            fat_ += file_.mid(at, sectorSize_);
        }
        directory_ = chain(u32(file_, 0x30), fat_, -1);
        if (directory_.size() < kEntrySize) return false;
        miniFat_ = chain(u32(file_, 0x3C), fat_, -1);
        // The root entry (the first) holds the short-stream container.
        miniStream_ = chain(u32(directory_, 0x74), fat_, qint64(u32(directory_, 0x78)));
        return true;
    }

    QByteArray stream(const QString &name) const {
        for (qsizetype at = 0; at + kEntrySize <= directory_.size(); at += kEntrySize) {
            const int nameBytes = u16(directory_, at + 0x40);
            const int type = static_cast<unsigned char>(directory_[at + 0x42]);
            if (type != 2 || nameBytes < 2 || nameBytes > 64) continue;
            // The length is in bytes and counts the terminating null: "Workbook" has nameBytes 18,
            // that is 9 UTF-16 units, of which the null is dropped.
            const QString entry = QString::fromUtf16(reinterpret_cast<const char16_t *>(directory_.constData() + at),
                                                     nameBytes / 2 - 1);
            if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
            const quint32 start = u32(directory_, at + 0x74);
            const qint64 size = u32(directory_, at + 0x78);
            // Streams below the cutoff live in the short-stream container and are read through the
            // short table in 64-byte sectors.
            if (size < miniCutoff_) return miniChain(start, size);
            return chain(start, fat_, size);
        }
        return {};
    }

private:
    qsizetype offset(quint32 sector) const {
        // Sector n starts at (n + 1) * sectorSize because the header fills the first slot, so with
        // 512-byte sectors sector 0 is at 512. A sector not wholly inside the file gives -1.
        const qint64 at = (qint64(sector) + 1) * sectorSize_;
        return sector < kEndOfChain && at + sectorSize_ <= file_.size() ? qsizetype(at) : -1;
    }

    // The sectors of a chain through `table`, cut to `size` bytes (-1: the whole chain).
    QByteArray chain(quint32 sector, const QByteArray &table, qint64 size) const {
        QByteArray out;
        // There is one flag per sector of the file; offset() has already refused any sector beyond
        // that count.
        std::vector<bool> seen(size_t(file_.size() / sectorSize_), false);  // a loop in the table ends at its first repeat
        while (sector < kEndOfChain) {
            const qsizetype at = offset(sector);
            if (at < 0 || qsizetype(sector) * 4 + 4 > table.size() || seen[sector]) break;
            seen[sector] = true;
            out += file_.mid(at, sectorSize_);
            // Example: size 1000 with 512-byte sectors reads two sectors, stops, and cuts the 1024
            // bytes to 1000.
            if (size >= 0 && out.size() >= size) break;
            sector = u32(table, qsizetype(sector) * 4);
        }
        return size >= 0 ? out.left(size) : out;
    }

    QByteArray miniChain(quint32 sector, qint64 size) const {
        QByteArray out;
        std::vector<bool> seen(size_t(miniStream_.size() / miniSectorSize_), false);
        while (sector < kEndOfChain && out.size() < size) {
            const qsizetype at = qsizetype(sector) * miniSectorSize_;
            // A short sector must lie wholly inside the container and have an entry in the short
            // table.
            if (at + miniSectorSize_ > miniStream_.size() || qsizetype(sector) * 4 + 4 > miniFat_.size() || seen[sector])
                break;
            seen[sector] = true;
            out += miniStream_.mid(at, miniSectorSize_);
            sector = u32(miniFat_, qsizetype(sector) * 4);
        }
        // A chain that ends early yields a stream shorter than its recorded size rather than a
        // failure.
        return out.left(size);
    }

    const QByteArray &file_;
    int sectorSize_ = 512;
    int miniSectorSize_ = 64;
    qint64 miniCutoff_ = 4096;
    QByteArray fat_, directory_, miniFat_, miniStream_;
};

}  // namespace

QByteArray compoundStream(const QByteArray &file, const QString &name) {
    Compound compound(file);
    // A damaged header, table or directory gives an empty result, the same as a missing stream.
    if (!compound.open()) return {};
    return compound.stream(name);
}

}  // namespace fileio
