// The .xls container (an OLE compound file) read from bytes built here: a header, one allocation
// sector, one directory sector and a "Workbook" stream of eight sectors, then damaged the way
// crafted files are: the reader gives each stream's sectors at most once and never more bytes
// than the file holds.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <functional>

#include "FileioTestSupport.h"
#include "logic/fileio/CompoundFile.h"

namespace {

constexpr int kSector = 512;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr int kStreamSectors = 8;  // sectors 2..9
constexpr int kStreamBytes = kStreamSectors * kSector;

void put32(QByteArray &bytes, qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }
void put16(QByteArray &bytes, qsizetype at, quint16 value) { qToLittleEndian(value, bytes.data() + at); }
qsizetype sectorAt(int sector) { return qsizetype(sector + 1) * kSector; }

QByteArray streamBytes() {
    QByteArray bytes(kStreamBytes, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / kSector);
    return bytes;
}

// A compound file of 11 sectors (the header, the allocation table, the directory, the stream)
// and a twelfth, spare sector for the cases to use.
QByteArray compoundFile() { return fxt::compoundFile(streamBytes()); }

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
