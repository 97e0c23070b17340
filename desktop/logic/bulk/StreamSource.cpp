/*
 * Reads a byte stream line by line through a growing buffer. fill() appends what one read returns,
 * nextLine() cuts lines at a CR or LF from start_, and next() decodes and splits each line.
 * start() must run before next() to judge the first bytes. moreReady() tells the caller whether
 * another line can be had without waiting.
 */
#include "logic/bulk/StreamSource.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include "logic/base/InputText.h"
#include "logic/fileio/TextFields.h"

namespace bulk {
namespace {

constexpr qsizetype kReadBytes = 1 << 16;
// Enough bytes to tell a byte-order mark alone from the start of a text.
constexpr qsizetype kJudgedBytes = 4;

}  // namespace

bool StreamSource::fill() {
    if (atEnd_) return false;
    // Consumed bytes are dropped before reading, so the buffer holds only what is still unread.
    if (start_ > 0) {
        buffer_.remove(0, start_);
        start_ = 0;
    }
    const qsizetype had = buffer_.size();
    buffer_.resize(had + kReadBytes);
    ssize_t got = 0;
    do {
        // A read interrupted by a signal is retried. A return of 0 (end of stream) or an error
        // marks the end.
        got = ::read(fd_, buffer_.data() + had, size_t(kReadBytes));
    } while (got < 0 && errno == EINTR);
    buffer_.resize(had + (got > 0 ? got : 0));
    if (got <= 0) atEnd_ = true;
    return got > 0;
}

InputKind StreamSource::start() {
    // A line end settles it too: a first line shorter than that is answered without more input.
    while (buffer_.size() - start_ < kJudgedBytes && lineEndAt(start_) < 0 && fill()) {
    }
    return inputKindOf(buffer_.mid(start_));
}

bool StreamSource::next(fileio::Record &record) {
    if (ended_) return false;
    QByteArray line;
    if (skipFirst_) {
        skipFirst_ = false;
        // The heading line is consumed here; when there is none, the stream has ended.
        ended_ = !nextLine(line);
    }
    ended_ = ended_ || !nextLine(line);
    if (ended_) return false;
    // An empty line becomes a default Record, which isBlankLine counts as blank.
    record = line.isEmpty() ? fileio::Record{}
                            : fileio::splitRecord(inputtext::decodeUtf8OrCp949(line), delimiter_);
    return true;
}

qsizetype StreamSource::lineEndAt(qsizetype from) const {
    const char *data = buffer_.constData();
    for (qsizetype i = from; i < buffer_.size(); ++i)
        if (data[i] == '\n' || data[i] == '\r') return i;
    return -1;
}

bool StreamSource::nextLine(QByteArray &line) {
    if (lfMayFollow_) {
        lfMayFollow_ = false;
        // The CR was the last byte read, so one more read is needed to see whether an LF follows.
        if (start_ >= buffer_.size()) fill();
        if (start_ < buffer_.size() && buffer_[start_] == '\n') ++start_;
    }
    qsizetype end = lineEndAt(start_);
    while (end < 0 && fill()) end = lineEndAt(start_);
    if (end < 0 && start_ >= buffer_.size()) return false;
    const qsizetype stop = end < 0 ? buffer_.size() : end;
    line = buffer_.mid(start_, stop - start_);
    start_ = stop;
    if (end >= 0) {
        ++start_;
        if (buffer_[end] == '\r') {
            // A CR at the buffer's end leaves the LF to the next read. For example, the reads
            // "a\r" and then "\nb" give the lines "a" and "b", not "a", "" and "b".
            if (start_ >= buffer_.size()) lfMayFollow_ = true;
            else if (buffer_[start_] == '\n') ++start_;
        }
    }
    // The byte-order mark is removed only from the stream's first line.
    if (first_ && line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);
    first_ = false;
    return true;
}

bool StreamSource::moreReady() const {
    if (ended_ || atEnd_ || lineEndAt(start_) >= 0) return true;
    // After a CR that ended what was read, a readable stream may hold only its LF.
    if (lfMayFollow_) return false;
    pollfd p{fd_, POLLIN, 0};
    // A zero timeout makes poll only check for readable input, never wait.
    return ::poll(&p, 1, 0) > 0;
}

}  // namespace bulk
