// Records from a byte stream (a pipe or standard input), one per line, handed on as soon as a
// line is complete. LF, CR LF and a lone CR each end a line. Each line is read as UTF-8 when it
// is valid UTF-8, else as CP949 (logic/base/InputText.h); a UTF-8 byte-order mark at the start
// is dropped. Every line gives a record, a blank line one without fields (isBlankLine), so the
// answers can be matched to the lines by their order alone.
#pragma once

#include <QByteArray>
#include <QChar>

#include "logic/bulk/InputCheck.h"
#include "logic/bulk/RecordSource.h"

namespace bulk {

class StreamSource : public RecordSource {
public:
    // `skipFirst`: the first line (a heading) gives no record.
    StreamSource(int fd, QChar delimiter, bool skipFirst = false)
        : fd_(fd), delimiter_(delimiter), skipFirst_(skipFirst) {}
    // Waits for the stream's first bytes (a few, or a line end, or its end) and judges them;
    // called before next().
    InputKind start();
    bool next(fileio::Record &record) override;
    bool moreReady() const override;

private:
    bool fill();  // reads what the stream has (waiting for at least one byte); false at its end
    bool nextLine(QByteArray &line);  // the next line without its line end; false at the end
    qsizetype lineEndAt(qsizetype from) const;  // the first CR or LF at or after `from`, or -1

    int fd_;
    QChar delimiter_;
    bool skipFirst_;
    QByteArray buffer_;
    qsizetype start_ = 0;
    bool atEnd_ = false;
    bool ended_ = false;
    bool first_ = true;
    // The last line ended with a CR that was the last byte read: an LF coming next is part of
    // that line end.
    bool lfMayFollow_ = false;
};

}  // namespace bulk
