/*
 * Walks the records of a workbook stream and reads fields that may straddle a record and its
 * CONTINUE records. BiffWalker yields each record together with views of the CONTINUEs right
 * behind it. A BiffCursor on that record reads numbers across the pieces seamlessly, while strings
 * take each piece boundary inside their characters as a new flag byte. The views point into the
 * stream, so it must outlive every record and cursor.
 */
#include "logic/fileio/BiffRecords.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

#include "logic/base/Cp949.h"

namespace fileio {

double biffDouble(const char *p) {
    // The bits are copied into the double rather than reinterpreted through a pointer cast.
    const quint64 bits = qFromLittleEndian<quint64>(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool BiffWalker::header(quint16 &type, qsizetype &size) const {
    // Each header is four bytes: the 16-bit type, then the 16-bit data size.
    if (at_ + 4 > stream_.size()) return false;
    type = fileio::u16(stream_.data() + at_);
    size = fileio::u16(stream_.data() + at_ + 2);
    return true;
}

bool BiffWalker::next(BiffRecord &record) {
    quint16 type = 0;
    qsizetype size = 0;
    if (at_ < 0 || !header(type, size)) return false;
    // A record whose data runs past the end stops the walk with cut_ set, so callers can tell a
    // truncated stream from a normal end.
    if (at_ + 4 + size > stream_.size()) {
        cut_ = true;
        return false;
    }
    record.type = type;
    record.data = stream_.sliced(at_ + 4, size);
    record.continues.clear();
    at_ += 4 + size;
    // A CONTINUE that itself runs past the stream is not attached; the next call stops on it with
    // cut_ set.
    while (header(type, size) && type == biff::kContinue && at_ + 4 + size <= stream_.size()) {
        record.continues.append(stream_.sliced(at_ + 4, size));
        at_ += 4 + size;
    }
    return true;
}

BiffCursor::BiffCursor(const BiffRecord &record, qsizetype at) : record_(record), at_(at) {
    if (at > record.data.size()) ok_ = false;
}

namespace {

QByteArrayView pieceOf(const BiffRecord &record, int piece) {
    return piece == 0 ? record.data : record.continues[piece - 1];
}

}  // namespace

qsizetype BiffCursor::available() {
    // Empty CONTINUE pieces are passed over too. On the last piece the result can be 0, which
    // read() takes as running out.
    while (at_ >= pieceOf(record_, piece_).size() && piece_ < record_.continues.size()) {
        ++piece_;
        at_ = 0;
    }
    return pieceOf(record_, piece_).size() - at_;
}

bool BiffCursor::read(char *out, qsizetype count) {
    while (ok_ && count > 0) {
        const qsizetype take = std::min(count, available());
        // A zero take fails the cursor for good, so every later read on it also gives false.
        if (take == 0) ok_ = false;
        if (out) {
            std::memcpy(out, pieceOf(record_, piece_).data() + at_, size_t(take));
            out += take;
        }
        at_ += take;
        count -= take;
    }
    return ok_;
}

bool BiffCursor::skip(qsizetype count) { return read(nullptr, count); }

bool BiffCursor::u8(quint8 &value) {
    char byte = 0;
    if (!read(&byte, 1)) return false;
    value = quint8(byte);
    return true;
}

bool BiffCursor::u16(quint16 &value) {
    char bytes[2];
    if (!read(bytes, 2)) return false;
    value = fileio::u16(bytes);
    return true;
}

bool BiffCursor::u32(quint32 &value) {
    char bytes[4];
    if (!read(bytes, 4)) return false;
    value = fileio::u32(bytes);
    return true;
}

bool BiffCursor::string(int lengthBytes, ByteStrings bytes, QString &text) {
    text.clear();
    quint8 shortCount = 0, flags = 0;
    quint16 count = 0, runs = 0;
    quint32 phonetic = 0;
    if (lengthBytes == 1 ? !u8(shortCount) : !u16(count)) return false;
    if (lengthBytes == 1) count = shortCount;
    // Flag 0x08 brings a 16-bit run count and 0x04 a 32-bit phonetic size; both only decide how
    // many bytes are skipped after the characters.
    if (!u8(flags) || ((flags & 0x08) && !u16(runs)) || ((flags & 0x04) && !u32(phonetic))) return false;
    QByteArray narrow;
    // Narrow bytes are gathered until a wide stretch or the end, so a CP949 character whose two
    // bytes are split by a CONTINUE still decodes as one.
    const auto flushNarrow = [&] {
        if (narrow.isEmpty()) return;
        text += bytes == ByteStrings::Cp949 ? cp949::decode(narrow) : QString::fromLatin1(narrow);
        narrow.clear();
    };
    bool wide = flags & 0x01;
    qsizetype left = count;
    while (ok_ && left > 0) {
        if (at_ >= pieceOf(record_, piece_).size()) {
            // The characters go on in the next CONTINUE, behind a flag byte of its own.
            quint8 continued = 0;
            if (piece_ >= record_.continues.size()) return ok_ = false;
            ++piece_;
            at_ = 0;
            if (!u8(continued)) return false;
            wide = continued & 0x01;
        }
        const QByteArrayView piece = pieceOf(record_, piece_);
        const int width = wide ? 2 : 1;
        // Take counts characters. Example: wide, 5 bytes left and 3 characters to go gives take 2;
        // the next pass finds one byte, takes 0 and fails.
        const qsizetype take = std::min(left, (piece.size() - at_) / width);
        if (take == 0) return ok_ = false;  // half a character at the end
        const char *p = piece.data() + at_;
        if (wide) {
            flushNarrow();
            for (qsizetype i = 0; i < take; ++i) text += QChar(fileio::u16(p + 2 * i));
        } else {
            narrow.append(p, take);
        }
        at_ += take * width;
        left -= take;
    }
    flushNarrow();
    // The trailing run and phonetic bytes must also be present, or the string fails even though
    // its text was read.
    return ok_ && skip(qsizetype(runs) * 4 + qsizetype(phonetic));
}

}  // namespace fileio
