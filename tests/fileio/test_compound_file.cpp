// The .xls container (an OLE compound file) read from bytes built here: a header, one allocation
// sector, one directory sector and a "Workbook" stream of eight sectors, then damaged the way
// crafted files are: the reader gives each stream's sectors at most once and never more bytes
// than the file holds.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <functional>

#include "logic/fileio/CompoundFile.h"

namespace {

constexpr int kSector = 512;
constexpr quint32 kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD;
constexpr int kStreamSectors = 8;  // sectors 2..9
constexpr int kStreamBytes = kStreamSectors * kSector;

void put32(QByteArray &bytes, qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }
void put16(QByteArray &bytes, qsizetype at, quint16 value) { qToLittleEndian(value, bytes.data() + at); }
qsizetype sectorAt(int sector) { return qsizetype(sector + 1) * kSector; }

void directoryEntry(QByteArray &file, int index, const QString &name, int type, quint32 start, quint32 size) {
    const qsizetype at = sectorAt(1) + index * 128;
    for (int i = 0; i < name.size(); ++i) put16(file, at + 2 * i, name[i].unicode());
    put16(file, at + 0x40, quint16((name.size() + 1) * 2));
    file[at + 0x42] = char(type);
    put32(file, at + 0x74, start);
    put32(file, at + 0x78, size);
}

QByteArray streamBytes() {
    QByteArray bytes(kStreamBytes, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / kSector);
    return bytes;
}

// A compound file of 11 sectors (the header, the allocation table, the directory, the stream)
// and a twelfth, spare sector for the cases to use.
QByteArray compoundFile() {
    QByteArray file(sectorAt(11), '\0');
    file.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    put16(file, 0x18, 0x3E);
    put16(file, 0x1A, 3);
    put16(file, 0x1C, 0xFFFE);
    put16(file, 0x1E, 9);  // 512-byte sectors
    put16(file, 0x20, 6);  // 64-byte short sectors
    put32(file, 0x2C, 1);  // one allocation sector
    put32(file, 0x30, 1);  // the directory in sector 1
    put32(file, 0x38, 4096);
    put32(file, 0x3C, kEnd);
    put32(file, 0x44, kEnd);
    for (int i = 0; i < 109; ++i) put32(file, 0x4C + 4 * i, i == 0 ? 0 : kFree);
    for (int i = 0; i < kSector / 4; ++i) put32(file, sectorAt(0) + 4 * i, kFree);
    put32(file, sectorAt(0), kFatSector);
    put32(file, sectorAt(0) + 4, kEnd);
    for (int s = 2; s < 2 + kStreamSectors; ++s) put32(file, sectorAt(0) + 4 * s, s + 1 < 2 + kStreamSectors ? s + 1 : kEnd);
    directoryEntry(file, 0, QStringLiteral("Root Entry"), 5, kEnd, 0);
    directoryEntry(file, 1, QStringLiteral("Workbook"), 2, 2, kStreamBytes);
    file.replace(sectorAt(2), kStreamBytes, streamBytes());
    return file;
}

}  // namespace

TEST(CompoundFile, StreamsAreReadOnceWhateverTheChainsSay) {
    const struct {
        const char *what;
        std::function<void(QByteArray &)> damage;
        qsizetype expected;  // bytes of the stream given back: its start
    } cases[] = {
        {"well formed", [](QByteArray &) {}, kStreamBytes},
        {"short sectors of 2^65286 bytes", [](QByteArray &f) { put16(f, 0x20, 0xFF06); }, 0},
        {"a DIFAT chain that loops on itself, 4 billion sectors long",
         [](QByteArray &f) {
             put32(f, 0x44, 10);
             put32(f, 0x48, 0xFFFFFFFF);
             for (int i = 0; i < kSector / 4 - 1; ++i) put32(f, sectorAt(10) + 4 * i, kFree);
             put32(f, sectorAt(10) + kSector - 4, 10);
         },
         kStreamBytes},
        {"a stream chain looping back to its start, its size far past the file",
         [](QByteArray &f) {
             put32(f, sectorAt(0) + 4 * 9, 2);
             put32(f, sectorAt(1) + 128 + 0x78, 0xFFFFFF00);
         },
         kStreamBytes},
        {"a stream chain looping inside", [](QByteArray &f) { put32(f, sectorAt(0) + 4 * 5, 3); }, 4 * kSector},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray file = compoundFile();
        c.damage(file);
        const QByteArray stream = fileio::compoundStream(file, QStringLiteral("WORKBOOK"));
        EXPECT_LE(stream.size(), file.size());
        EXPECT_EQ(stream, streamBytes().left(c.expected));
    }
}
