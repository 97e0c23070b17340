// Records of a delimited address-list text file: one line each, or several when a quoted field
// holds line breaks (at most kMaxRecordLines); fields 1..20 by the load rule. The first blank
// line ends the file, or blank lines are passed over (BlankLines::Skip).
#pragma once

#include <QList>
#include <QPair>

#include "logic/fileio/Record.h"
#include "logic/fileio/TextLineReader.h"

namespace fileio {

enum class BlankLines { Stop, Skip };

// A quoted field that would run over more lines than this is not read as one: its quote is text.
inline constexpr int kMaxRecordLines = 100;

class DelimitedTextReader : public RecordReader {
public:
    explicit DelimitedTextReader(QChar delimiter, BlankLines blanks = BlankLines::Stop)
        : delimiter_(delimiter), blanks_(blanks) {}
    // False when the file cannot be opened.
    bool open(const QString &path) { return lines_.open(path); }
    // Drops one record (a heading); false when there was none.
    bool skipLine();
    bool nextRecord(Record &record) override;
    // The text of the next record, its lines joined by their own line ends; false at the end.
    bool nextRecordText(QString &text);
    bool mayHoldRawBytes() const override { return lines_.rawBytesSeen(); }
    TextEncoding encoding() const { return lines_.encoding(); }
    bool byteOrderMark() const { return lines_.byteOrderMark(); }
    // True once a blank line has been passed over: the records read since lie after it.
    bool pastBlankLine() const { return pastBlank_; }
    qint64 recordsLeftAfterBlank() override;

private:
    bool nextLine(QString &line, QStringView &end);

    QChar delimiter_;
    BlankLines blanks_;
    TextLineReader lines_;
    QList<QPair<QString, QStringView>> back_;  // lines read ahead and given back, with their ends
    bool ended_ = false;
    bool stoppedAtBlank_ = false;
    bool pastBlank_ = false;
};

}  // namespace fileio
