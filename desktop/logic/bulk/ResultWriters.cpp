/*
 * Turns resolved records into encoded result lines and writes them, either to two save files
 * (success and failure) or to one stream. Each line is first tried on a fast path, putLine, which
 * writes bytes straight into a buffer. A line holding a character that path cannot take is encoded
 * again through appendEncoded, which also reports whether every character had bytes. ResultSink
 * gathers lines in EncodedLines batches, counts inexact lines and hands the bytes to the
 * subclass's writeBytes. put() buffers records until kFlushBytes are waiting, flush() writes the
 * rest, and ResultFiles::commit() flushes before putting the files in place.
 */
#include "logic/bulk/ResultWriters.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <utility>

#include "logic/assign/PostcodeAssigner.h"
#include "logic/base/Cp949.h"
#include "logic/base/RawBytes.h"
#include "logic/bulk/ResultFolder.h"
#include "logic/rows/AddressRow.h"

namespace bulk {
namespace {

// put() writes its pending lines once they reach 64 KiB.
constexpr qsizetype kFlushBytes = 1 << 16;

const QLatin1Char kBar('|');

QString joinLine(qint64 sequence, const QString &postcode, const Resolved &record) {
    // Only a reserve estimate: 32 characters cover the digits of a sequence number, the bars and a
    // short type text.
    qsizetype length = 32 + postcode.size();  // room for the number, the bars and a type text
    for (const QString &item : record.items) length += item.size();
    QString line;
    line.reserve(length);
    line += QString::number(sequence);
    line += kBar;
    line += postcode;
    for (const QString &item : record.items) {
        line += kBar;
        line += item;
    }
    return line;
}

// Writes `n` in decimal digits from `dst` on.
void putNumber(qint64 n, char *&dst) {
    // Twenty characters hold the 19 digits of the largest qint64. Digits come out lowest first and
    // are copied back reversed; for example, 305 yields '5', '0', '3' and is written as "305".
    char digits[20];
    int k = 0;
    do {
        digits[k++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (k > 0) *dst++ = digits[--k];
}

// Writes the UTF-8 bytes of `text` from `dst` on (room for three bytes a unit); false at a
// surrogate or a kept byte, which rawbytes::encodeUtf8 writes.
bool putUtf8(QStringView text, char *&dst) {
    // The work goes through a local pointer, so dst is left unmoved when the function returns
    // false.
    char *out = dst;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // A unit below 0x80 takes one byte, a unit below 0x800 takes two, and anything else takes
        // three. For example, U+AC00 becomes EA B0 80.
        if (unit < 0x80) {
            *out++ = char(unit);
        } else if (unit < 0x800) {
            *out++ = char(0xC0 | unit >> 6);
            *out++ = char(0x80 | (unit & 0x3F));
        } else if (QChar::isSurrogate(unit) || rawbytes::isRaw(unit)) {
            // Surrogate pairs and kept raw bytes need rawbytes::encodeUtf8, so the caller takes
            // the slow path for them.
            return false;
        } else {
            *out++ = char(0xE0 | unit >> 12);
            *out++ = char(0x80 | (unit >> 6 & 0x3F));
            *out++ = char(0x80 | (unit & 0x3F));
        }
    }
    dst = out;
    return true;
}

// A result line straight into `buffer`: sequence, postcode, the six items, `last` when given,
// then `lineEnd`, every character written as ASCII, its mapped pair (CP949) or its UTF-8 form;
// false, `buffer` as it was, when a character takes the long way (a kept byte, a character
// CP949 cannot hold, a surrogate): ResultSink::appendEncoded writes that line.
bool putLine(QByteArray &buffer, Encoding encoding, qint64 sequence, const QString &postcode, const Resolved &record,
             const QString *last, QByteArrayView lineEnd) {
    // The worst case per UTF-16 unit is 3 bytes in UTF-8 and 2 bytes in CP949.
    const qsizetype perUnit = encoding == Encoding::Utf8 ? 3 : 2;
    qsizetype units = postcode.size() + (last ? last->size() + 1 : 0);
    for (const QString &item : record.items) units += item.size() + 1;
    const qsizetype start = buffer.size();
    // The 21 bytes cover the sequence digits and the bar after them; units already count one bar
    // per item and one before `last`. Example: UTF-8, postcode "12345", six 4-unit items and no
    // `last` give units = 5 + 6*5 = 35, so 21 + 105 + 2 = 128 bytes are reserved.
    buffer.resize(start + 21 + units * perUnit + lineEnd.size());
    char *dst = buffer.data() + start;
    const auto put = [&](const QString &text) {
        return encoding == Encoding::Utf8 ? putUtf8(text, dst) : cp949::encodeMapped(text, dst);
    };
    bool fine = true;
    putNumber(sequence, dst);
    *dst++ = '|';
    fine = put(postcode);
    for (size_t k = 0; fine && k < record.items.size(); ++k) {
        *dst++ = '|';
        fine = put(record.items[k]);
    }
    if (fine && last) {
        *dst++ = '|';
        fine = put(*last);
    }
    // Cutting the buffer back to `start` drops the partial line, so the slow path starts from a
    // clean buffer.
    if (!fine) {
        buffer.truncate(start);
        return false;
    }
    std::memcpy(dst, lineEnd.data(), size_t(lineEnd.size()));
    dst += lineEnd.size();
    // Shrinks the buffer from the reserved worst case to the bytes actually written.
    buffer.truncate(dst - buffer.constData());
    return true;
}

}  // namespace

void EncodedLines::clear() {
    success.clear();
    failure.clear();
    ends.clear();
}

bool ResultSink::appendEncoded(QByteArray &buffer, const QString &line) const {
    bool ok = true;
    if (encoding_ == Encoding::Utf8)
        buffer += rawbytes::encodeUtf8(line, &ok);
    else
        cp949::encodeAppend(line, buffer, &ok);
    return ok;
}

void ResultSink::write(const EncodedLines &lines, qsizetype count) {
    // Lines buffered by put() are written before a different batch, so the output stays in record
    // order.
    if (!pending_.ends.empty() && &lines != &pending_) {
        write(pending_);
        pending_.clear();
    }
    // A negative count means every record. A count larger than the batch is clamped to the batch,
    // and zero writes nothing.
    const qsizetype n = count < 0 ? qsizetype(lines.ends.size()) : std::min(count, qsizetype(lines.ends.size()));
    if (n == 0) return;
    // Inexact lines count as invalid bytes in UTF-8 output and as unencodable in CP949 output.
    qint64 &lost = encoding_ == Encoding::Utf8 ? invalidBytes_ : unencodable_;
    for (qsizetype i = 0; i < n; ++i) lost += !lines.ends[size_t(i)].exact;
    // Each End holds cumulative buffer sizes, so the last written record's End gives the prefix of
    // each buffer to write. For example, count 2 writes success up to ends[1].success.
    const EncodedLines::End &last = lines.ends[size_t(n - 1)];
    writeBytes(QByteArrayView(lines.success.constData(), last.success),
               QByteArrayView(lines.failure.constData(), last.failure));
}

void ResultSink::put(qint64 sequence, const Resolved &record) {
    encode(sequence, record, pending_);
    if (pending_.size() < kFlushBytes) return;
    write(pending_);
    pending_.clear();
}

void ResultSink::flush() {
    write(pending_);
    pending_.clear();
    flushBytes();
}

QString successHeading() {
    // mid() takes the titles from kSeq through kPhone2 inclusive.
    return rows::addrColumnTitles().mid(rows::kSeq, rows::kPhone2 + 1).join(QChar(kBar));
}

QString failureHeading() {
    QString heading = successHeading();
    heading += kBar;
    heading += rows::errColumnTitles()[rows::kErrType];
    return heading;
}

QString typeText(const Resolved &record) {
    return record.blank ? QStringLiteral("빈 줄") : assign::failureTypeText(record.type);
}

QString successLine(qint64 sequence, const Resolved &record) {
    return joinLine(sequence, record.postcode, record);
}

QString failureLine(qint64 sequence, const Resolved &record) {
    QString line = joinLine(sequence, record.postcode, record);
    line += kBar;
    line += typeText(record);
    return line;
}

QString ResultFiles::open(const ResultPaths &paths, Encoding encoding, bool utf8Bom) {
    encoding_ = encoding;
    success_.setFileName(paths.success);
    failure_.setFileName(paths.failure);
    // Both files are opened before any heading is written. The first one that fails returns a
    // message naming that file.
    for (QSaveFile *file : {&success_, &failure_}) {
        if (file->open(QIODevice::WriteOnly)) continue;
        return resultFileFailedText(file->fileName(), createProblem(file->fileName(), file->error()));
    }
    for (auto [file, heading] : {std::pair{&success_, successHeading()}, std::pair{&failure_, failureHeading()}}) {
        // A byte-order mark is written only for UTF-8 output whose input had one. The heading goes
        // through the slow encoder.
        QByteArray first = utf8Bom && encoding == Encoding::Utf8 ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray();
        appendEncoded(first, heading);
        first += "\r\n";
        file->write(first);
    }
    return QString();
}

void ResultFiles::encode(qint64 sequence, const Resolved &record, EncodedLines &lines) const {
    // A found record's line goes to the success buffer; any other record goes to the failure
    // buffer with its type text appended.
    QByteArray &buffer = record.found ? lines.success : lines.failure;
    const QString type = record.found ? QString() : typeText(record);
    if (putLine(buffer, encoding_, sequence, record.postcode, record, record.found ? nullptr : &type, "\r\n")) {
        // The End records both buffers' sizes after this line, including the size of the buffer
        // this line did not touch.
        lines.ends.push_back({lines.success.size(), lines.failure.size(), true});
        return;
    }
    // The slow path rebuilds the whole line as text; ok is false when a character had no bytes.
    const bool ok = appendEncoded(buffer, record.found ? successLine(sequence, record) : failureLine(sequence, record));
    buffer += "\r\n";
    lines.ends.push_back({lines.success.size(), lines.failure.size(), ok});
}

void ResultFiles::writeBytes(QByteArrayView success, QByteArrayView failure) {
    for (auto [file, bytes] : {std::pair{&success_, success}, std::pair{&failure_, failure}})
        if (!bytes.isEmpty() && file->isOpen()) file->write(bytes.data(), bytes.size());
}

void ResultFiles::flushBytes() {
    for (QSaveFile *file : {&success_, &failure_})
        if (file->isOpen()) file->flush();
}

QString ResultFiles::commit() {
    flush();
    QString text;
    for (QSaveFile *file : {&success_, &failure_}) {
        if (!file->isOpen()) continue;
        const QFileDevice::FileError error = file->error();  // a failed write, before commit resets it
        // The first failure's message is kept, but every open file is still committed.
        if (!file->commit() && text.isEmpty()) {
            // Without an earlier write error, the error left by commit itself names the cause.
            const QFileDevice::FileError cause = error != QFileDevice::NoError ? error : file->error();
            text = resultFileFailedText(file->fileName(), createProblem(file->fileName(), cause));
        }
    }
    return text;
}

StreamSink::StreamSink(std::FILE *out) : out_(out) {
    encoding_ = Encoding::Utf8;
}

void StreamSink::encode(qint64 sequence, const Resolved &record, EncodedLines &lines) const {
    // The stream leaves the postcode column empty for failures. Every line carries a last column:
    // "성공" for a found record, otherwise the type text.
    const QString postcode = record.found ? record.postcode : QString();
    const QString last = record.found ? QStringLiteral("성공") : typeText(record);
    if (putLine(lines.success, encoding_, sequence, postcode, record, &last, "\n")) {
        // A stream uses only the success buffer, so the failure size stays 0.
        lines.ends.push_back({lines.success.size(), 0, true});
        return;
    }
    const bool ok = appendEncoded(lines.success, joinLine(sequence, postcode, record) + kBar + last);
    lines.success += '\n';
    lines.ends.push_back({lines.success.size(), 0, ok});
}

// The failure bytes are always empty for a stream and are ignored.
void StreamSink::writeBytes(QByteArrayView success, QByteArrayView) {
    if (!success.isEmpty()) std::fwrite(success.data(), 1, size_t(success.size()), out_);
}

void StreamSink::flushBytes() {
    std::fflush(out_);
}

}  // namespace bulk
