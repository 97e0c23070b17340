#include "logic/bulk/ResultWriters.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "logic/assign/PostcodeAssigner.h"
#include "logic/base/Cp949.h"
#include "logic/base/RawBytes.h"
#include "logic/bulk/ResultFolder.h"
#include "logic/rows/AddressRow.h"

namespace bulk {
namespace {

constexpr qsizetype kFlushBytes = 1 << 16;

const QLatin1Char kBar('|');

QString joinLine(qint64 sequence, const QString &postcode, const Resolved &record) {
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
    if (!pending_.ends.empty() && &lines != &pending_) {
        write(pending_);
        pending_.clear();
    }
    const qsizetype n = count < 0 ? qsizetype(lines.ends.size()) : std::min(count, qsizetype(lines.ends.size()));
    if (n == 0) return;
    qint64 &lost = encoding_ == Encoding::Utf8 ? invalidBytes_ : unencodable_;
    for (qsizetype i = 0; i < n; ++i) lost += !lines.ends[size_t(i)].exact;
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
    for (QSaveFile *file : {&success_, &failure_}) {
        if (file->open(QIODevice::WriteOnly)) continue;
        return resultFileFailedText(file->fileName(), createProblem(file->fileName(), file->error()));
    }
    for (auto [file, heading] : {std::pair{&success_, successHeading()}, std::pair{&failure_, failureHeading()}}) {
        QByteArray first = utf8Bom && encoding == Encoding::Utf8 ? QByteArrayLiteral("\xEF\xBB\xBF") : QByteArray();
        appendEncoded(first, heading);
        first += "\r\n";
        file->write(first);
    }
    return QString();
}

void ResultFiles::encode(qint64 sequence, const Resolved &record, EncodedLines &lines) const {
    QByteArray &buffer = record.found ? lines.success : lines.failure;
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
        if (!file->commit() && text.isEmpty()) {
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
    const QString postcode = record.found ? record.postcode : QString();
    const bool ok = appendEncoded(lines.success, joinLine(sequence, postcode, record) + kBar +
                                                     (record.found ? QStringLiteral("성공") : typeText(record)));
    lines.success += '\n';
    lines.ends.push_back({lines.success.size(), 0, ok});
}

void StreamSink::writeBytes(QByteArrayView success, QByteArrayView) {
    if (!success.isEmpty()) std::fwrite(success.data(), 1, size_t(success.size()), out_);
}

void StreamSink::flushBytes() {
    std::fflush(out_);
}

}  // namespace bulk
