// Streams the lines of an address-list text file with flat memory (10,000,001 lines and more).
// The encoding is found per file: a UTF-8 byte-order mark or UTF-8-valid non-ASCII bytes mean
// UTF-8, anything else is CP949. Reading stops at the first empty line or the end of the file.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace fileio {

enum class TextEncoding { Cp949, Utf8 };

// True when `bytes` are valid UTF-8; a sequence cut at the very end counts as valid when
// `allowCutEnd` (a chunk of a longer file).
bool isValidUtf8(const QByteArray &bytes, bool allowCutEnd);

class TextLineReader {
public:
    // False when the file cannot be opened for reading.
    bool open(const QString &path);
    // The next line without its CR LF; false at the first empty line or the end of the file.
    bool nextLine(QString &line);
    // The file's encoding; CP949 while only ASCII has been read.
    TextEncoding encoding() const { return encoding_; }
    bool utf8Bom() const { return bom_; }

private:
    bool fillLines();
    void decideEncoding(const QByteArray &chunk);

    QFile file_;
    QByteArray pending_;   // bytes after the last line break read so far
    QStringList lines_;    // decoded lines of the current chunk
    qsizetype next_ = 0;
    bool ended_ = false;
    bool decided_ = false;
    bool bom_ = false;
    TextEncoding encoding_ = TextEncoding::Cp949;
};

// The record count of a text file: lines up to the first empty line or the end. -1 when the
// file cannot be opened. Reads bytes only, so it is as fast as the disk.
qint64 countTextLines(const QString &path);

// The encoding `path` is read with (the first non-ASCII bytes decide); Cp949 when unreadable.
TextEncoding detectTextEncoding(const QString &path);

}  // namespace fileio
