// Where resolved records go, in input order: the success and failure files of a run, or one line
// per record on a stream (dorvanta-cli bulk -).
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <vector>

#include "logic/bulk/BulkJob.h"
#include "logic/bulk/RecordAssigner.h"
#include "logic/bulk/RecordSource.h"

namespace bulk {

// Result lines of consecutive records, encoded for one sink and not written yet. The resolving
// threads of a run fill one per batch; the writing thread writes them in input order.
struct EncodedLines {
    struct End {
        qsizetype success = 0, failure = 0;  // the buffers' sizes once the record's line is in
        // False when a character had no bytes in the sink's encoding ("&#N;" instead): counted
        // as unencodable() in CP949, as invalidBytes() in UTF-8.
        bool exact = true;
    };
    QByteArray success, failure;  // the success file's lines and the failure file's (a stream: success)
    std::vector<End> ends;        // one per record

    qsizetype size() const { return success.size() + failure.size(); }
    void clear();
};

class ResultSink {
public:
    virtual ~ResultSink() = default;
    // Encodes the record's line into `lines`. Touches nothing of the sink but its encoding, so
    // several threads may encode at once.
    virtual void encode(qint64 sequence, const Resolved &record, EncodedLines &lines) const = 0;
    // Writes the first `count` records of `lines` (all of them when count < 0).
    void write(const EncodedLines &lines, qsizetype count = -1);
    // One record: encoded, then written with the next flush or once enough bytes are waiting.
    void put(qint64 sequence, const Resolved &record);
    // The records handed so far are written out (a pipe's reader sees them).
    void flush();
    // CP949 output: lines holding a character CP949 cannot hold, written as "&#N;".
    qint64 unencodable() const { return unencodable_; }
    // UTF-8 output: lines holding an input byte kept for want of a character (RawBytes.h),
    // written as "&#N;". CP949 output writes such a byte back as it was.
    qint64 invalidBytes() const { return invalidBytes_; }

protected:
    // Appends the encoded `line` to `buffer`; true when every character had its bytes.
    bool appendEncoded(QByteArray &buffer, const QString &line) const;
    // Hands `success` and `failure` bytes to the files or the stream.
    virtual void writeBytes(QByteArrayView success, QByteArrayView failure) = 0;
    virtual void flushBytes() = 0;
    Encoding encoding_ = Encoding::Cp949;

private:
    EncodedLines pending_;  // put() records not written yet
    qint64 unencodable_ = 0;
    qint64 invalidBytes_ = 0;
};

// The address row's titles from 순번 to 전화2 joined by "|" ("순번|우편번호|원본우편번호|주소1|주소2|
// 수취인|전화1|전화2"), with the failure row's "|오류유형" on the failure file.
QString successHeading();
QString failureHeading();
// A record's line without its line end: sequence, postcode, the six items (and the type text).
QString successLine(qint64 sequence, const Resolved &record);
QString failureLine(qint64 sequence, const Resolved &record);
// "유형1".."유형8", "성공" for a failure the engine reported as found, "빈 줄" for a blank line.
QString typeText(const Resolved &record);

// The two result files, lines ended by CR LF, in the input's encoding. They are written under
// temporary names in the result folder and put in place of the final names only by commit(), so
// files of an earlier run stay whole until this run has something to replace them with.
class ResultFiles : public ResultSink {
public:
    // Creates both temporary files and writes their first lines; empty, or the message naming the
    // file that cannot be created and why.
    QString open(const ResultPaths &paths, Encoding encoding, bool utf8Bom);
    void encode(qint64 sequence, const Resolved &record, EncodedLines &lines) const override;
    // Writes out the rest and replaces the final files; empty, or the message naming the file that
    // could not be written or put in place. Files not committed are removed when this goes away.
    QString commit();

private:
    void writeBytes(QByteArrayView success, QByteArrayView failure) override;
    void flushBytes() override;

    QSaveFile success_, failure_;
};

// One UTF-8 line per record on `out`: sequence, postcode or empty, the six items, "성공" or the
// type text.
class StreamSink : public ResultSink {
public:
    explicit StreamSink(std::FILE *out);
    void encode(qint64 sequence, const Resolved &record, EncodedLines &lines) const override;

private:
    void writeBytes(QByteArrayView success, QByteArrayView failure) override;
    void flushBytes() override;

    std::FILE *out_;
};

}  // namespace bulk
