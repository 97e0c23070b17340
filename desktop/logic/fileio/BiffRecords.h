// The record layer of a BIFF8 workbook stream (.xls): records walked in order, each with the
// CONTINUE records that carry on its data, and a cursor that reads numbers and strings across
// them. Every read is checked against the bytes the records hold.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "logic/fileio/LittleEndian.h"

namespace fileio {

namespace biff {
constexpr quint16 kBof = 0x0809, kEof = 0x000A, kContinue = 0x003C, kCodePage = 0x0042, kDateMode = 0x0022,
                  kFormat = 0x041E, kXf = 0x00E0, kBoundSheet = 0x0085, kSst = 0x00FC, kDimensions = 0x0200,
                  kNumber = 0x0203, kRk = 0x027E, kMulRk = 0x00BD, kLabel = 0x0204, kLabelSst = 0x00FD,
                  kFormula = 0x0006, kString = 0x0207, kBoolErr = 0x0205;
constexpr quint16 kBiff8 = 0x0600;
}  // namespace biff

struct BiffRecord {
    quint16 type = 0;
    QByteArrayView data;
    QList<QByteArrayView> continues;  // the CONTINUE records right after it
};

// Steps through the records of `stream` from offset `at`.
class BiffWalker {
public:
    BiffWalker(QByteArrayView stream, qsizetype at) : stream_(stream), at_(at) {}
    // The next record; false at the end of the stream or at a record running past it (cut()).
    bool next(BiffRecord &record);
    bool cut() const { return cut_; }

private:
    bool header(quint16 &type, qsizetype &size) const;

    QByteArrayView stream_;
    qsizetype at_;
    bool cut_ = false;
};

// How the 8-bit (compressed) strings of a workbook are read: Latin-1 as BIFF8 defines them, or
// CP949 bytes when the workbook's CODEPAGE says 949.
enum class ByteStrings { Latin1, Cp949 };

// Reads a record's data from `at` on, going on into its CONTINUE records; every read gives false
// once the data runs out, and the cursor stays failed.
class BiffCursor {
public:
    explicit BiffCursor(const BiffRecord &record, qsizetype at = 0);
    bool skip(qsizetype count);
    bool u8(quint8 &value);
    bool u16(quint16 &value);
    bool u32(quint32 &value);
    // A string with a length of `lengthBytes` (1 or 2) bytes, its flag byte, and the counts of
    // its rich-text runs and phonetic data, whose bytes are skipped. A continuation inside the
    // characters starts with a flag byte of its own.
    bool string(int lengthBytes, ByteStrings bytes, QString &text);
    bool ok() const { return ok_; }
    bool atEnd() { return available() == 0; }

private:
    bool read(char *out, qsizetype count);
    // Bytes left in the current piece, moving on to the next piece when it is used up.
    qsizetype available();

    const BiffRecord &record_;
    int piece_ = 0;  // 0: the record's own data, k: its k-th CONTINUE
    qsizetype at_;
    bool ok_ = true;
};

// A little-endian double of the stream (its 16- and 32-bit numbers: u16, u32 of LittleEndian.h).
double biffDouble(const char *p);

}  // namespace fileio
