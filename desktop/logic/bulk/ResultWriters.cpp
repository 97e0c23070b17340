#include "logic/bulk/ResultWriters.h"

#include <QStringList>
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

QByteArray ResultSink::encode(const QString &line) {
    bool ok = true;
    if (encoding_ == Encoding::Utf8) {
        QByteArray bytes = rawbytes::encodeUtf8(line, &ok);
        if (!ok) ++invalidBytes_;
        return bytes;
    }
    QByteArray bytes = cp949::encode(line, &ok);
    if (!ok) ++unencodable_;
    return bytes;
}

void ResultSink::appendEncoded(QByteArray &buffer, const QString &line) {
    if (encoding_ == Encoding::Utf8) {
        buffer += encode(line);
        return;
    }
    bool ok = true;
    cp949::encodeAppend(line, buffer, &ok);
    if (!ok) ++unencodable_;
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
    if (utf8Bom && encoding == Encoding::Utf8) {
        successBuffer_ = QByteArrayLiteral("\xEF\xBB\xBF");
        failureBuffer_ = successBuffer_;
    }
    append(success_, successBuffer_, successHeading());
    append(failure_, failureBuffer_, failureHeading());
    return QString();
}

void ResultFiles::append(QSaveFile &file, QByteArray &buffer, const QString &line) {
    appendEncoded(buffer, line);
    buffer += "\r\n";
    if (buffer.size() >= kFlushBytes) {
        file.write(buffer);
        buffer.clear();
    }
}

void ResultFiles::put(qint64 sequence, const Resolved &record) {
    if (record.found)
        append(success_, successBuffer_, successLine(sequence, record));
    else
        append(failure_, failureBuffer_, failureLine(sequence, record));
}

void ResultFiles::flush() {
    for (auto [file, buffer] : {std::pair{&success_, &successBuffer_}, std::pair{&failure_, &failureBuffer_}}) {
        if (!file->isOpen()) continue;
        file->write(*buffer);
        file->flush();
        buffer->clear();
    }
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

void StreamSink::put(qint64 sequence, const Resolved &record) {
    const QString postcode = record.found ? record.postcode : QString();
    appendEncoded(buffer_, joinLine(sequence, postcode, record) + kBar +
                               (record.found ? QStringLiteral("성공") : typeText(record)));
    buffer_ += '\n';
    if (buffer_.size() >= kFlushBytes) flush();
}

void StreamSink::flush() {
    if (!buffer_.isEmpty()) std::fwrite(buffer_.constData(), 1, size_t(buffer_.size()), out_);
    buffer_.clear();
    std::fflush(out_);
}

}  // namespace bulk
