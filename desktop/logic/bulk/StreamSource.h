// Records from a byte stream (a pipe or standard input), one line each, handed on as soon as a
// line is complete. Each line is read as UTF-8 when it is valid UTF-8, else as CP949; a UTF-8
// byte-order mark at the start is dropped; the first empty line ends the input, or empty lines
// are passed over (`skipBlank`).
#pragma once

#include <QByteArray>
#include <QChar>

#include "logic/bulk/RecordSource.h"

namespace bulk {

class StreamSource : public RecordSource {
public:
    StreamSource(int fd, QChar delimiter, bool skipBlank = false)
        : fd_(fd), delimiter_(delimiter), skipBlank_(skipBlank) {}
    bool next(fileio::Record &record) override;
    bool moreReady() const override;

private:
    bool fill();  // reads what the stream has (waiting for at least one byte); false at its end
    bool nextLine(QByteArray &line);  // the next line without its line end; false at the end

    int fd_;
    QChar delimiter_;
    bool skipBlank_;
    QByteArray buffer_;
    qsizetype start_ = 0;
    bool atEnd_ = false;
    bool ended_ = false;
    bool first_ = true;
};

}  // namespace bulk
