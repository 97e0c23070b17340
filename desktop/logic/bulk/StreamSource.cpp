#include "logic/bulk/StreamSource.h"

#include <QStringDecoder>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include "logic/base/Cp949.h"
#include "logic/fileio/TextFields.h"

namespace bulk {
namespace {

constexpr qsizetype kReadBytes = 1 << 16;

QString decodeLine(const QByteArray &line) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(line);
    return utf8.hasError() ? cp949::decode(line) : text;
}

}  // namespace

bool StreamSource::fill() {
    if (atEnd_) return false;
    if (start_ > 0) {
        buffer_.remove(0, start_);
        start_ = 0;
    }
    const qsizetype had = buffer_.size();
    buffer_.resize(had + kReadBytes);
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer_.data() + had, size_t(kReadBytes));
    } while (got < 0 && errno == EINTR);
    buffer_.resize(had + (got > 0 ? got : 0));
    if (got <= 0) atEnd_ = true;
    return got > 0;
}

bool StreamSource::next(fileio::Record &record) {
    while (!ended_) {
        QByteArray line;
        if (!nextLine(line)) {
            ended_ = true;
            break;
        }
        if (line.isEmpty()) {
            ended_ = !skipBlank_;
            continue;
        }
        record = fileio::splitRecord(decodeLine(line), delimiter_);
        return true;
    }
    return false;
}

bool StreamSource::nextLine(QByteArray &line) {
    qsizetype end = buffer_.indexOf('\n', start_);
    while (end < 0 && fill()) end = buffer_.indexOf('\n', start_);
    if (end < 0 && start_ >= buffer_.size()) return false;
    const qsizetype stop = end < 0 ? buffer_.size() : end;
    line = buffer_.mid(start_, stop - start_);
    start_ = end < 0 ? buffer_.size() : end + 1;
    if (line.endsWith('\r')) line.chop(1);
    if (first_ && line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);
    first_ = false;
    return true;
}

bool StreamSource::moreReady() const {
    if (ended_ || atEnd_ || buffer_.indexOf('\n', start_) >= 0) return true;
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

}  // namespace bulk
