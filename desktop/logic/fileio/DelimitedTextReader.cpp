/*
 * Hands out record texts from a TextLineReader, joining lines while a quote stays open. Lines read
 * ahead go into back_ and are served again, in order, before any new line. Once ended_ is set
 * every call returns false; only recordsLeftAfterBlank clears it, and only after a stop at a blank
 * line.
 */
#include "logic/fileio/DelimitedTextReader.h"

#include "logic/fileio/TextFields.h"

namespace fileio {

bool DelimitedTextReader::nextLine(QString &line, QStringView &end) {
    if (!back_.isEmpty()) {
        std::tie(line, end) = back_.takeFirst();
        return true;
    }
    if (!lines_.nextLine(line)) return false;
    end = lines_.lineEnd();  // one of three constant texts
    return true;
}

bool DelimitedTextReader::nextRecordText(QString &text) {
    if (ended_) return false;
    QString line;
    QStringView end;
    while (true) {
        if (!nextLine(line, end)) {
            ended_ = true;
            return false;
        }
        if (!line.isEmpty()) break;
        if (blanks_ == BlankLines::Stop) {
            ended_ = stoppedAtBlank_ = true;
            return false;
        }
        pastBlank_ = true;
    }
    text = line;
    if (!line.contains(QLatin1Char('"'))) return true;
    // A quoted field may go on over the next lines.
    QList<QPair<QString, QStringView>> more;
    QString joined = line;
    QStringView joinEnd = end;
    RecordEnd state = recordEnd(joined, delimiter_);
    QString next;
    QStringView nextEnd;
    // Joins at most kMaxRecordLines lines: the first line plus up to kMaxRecordLines - 1 more,
    // each added after the line end it was read with.
    while (state == RecordEnd::OpenQuote && more.size() + 1 < kMaxRecordLines && nextLine(next, nextEnd)) {
        joined += joinEnd;
        joined += next;
        joinEnd = nextEnd;
        more.append({next, nextEnd});
        state = recordEnd(joined, delimiter_);
    }
    if (state == RecordEnd::Whole) {
        text = joined;
        return true;
    }
    // Not a quoted field after all: the first line is a record of its own, the quote plain text.
    back_ = more + back_;
    return true;
}

bool DelimitedTextReader::skipLine() {
    QString text;
    return nextRecordText(text);
}

bool DelimitedTextReader::nextRecord(Record &record) {
    QString text;
    if (!nextRecordText(text)) return false;
    splitFields(text, delimiter_, record);
    record.raw = text;
    return true;
}

qint64 DelimitedTextReader::recordsLeftAfterBlank() {
    // Only a stop at a blank line leaves records to count; counting reads them all, so the reader
    // is spent afterwards.
    if (!stoppedAtBlank_) return 0;
    stoppedAtBlank_ = false;
    blanks_ = BlankLines::Skip;
    ended_ = false;
    qint64 count = 0;
    QString text;
    while (nextRecordText(text)) ++count;
    return count;
}

}  // namespace fileio
