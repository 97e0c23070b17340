// Streams the lines of an address-list text file with flat memory (10,000,001 lines and more).
// The encoding is found once per file: a byte-order mark names UTF-16 (LE or BE) or UTF-8;
// without one, the first non-ASCII bytes decide between UTF-8 and CP949. LF,
// CR LF and CR alone each end a line. A byte that stands for no character is kept (RawBytes.h).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>

namespace fileio {

// Bytes read from a text file at a time.
inline constexpr qint64 kTextReadChunk = 1 << 20;

enum class TextEncoding { Cp949, Utf8, Utf16Le, Utf16Be };

// "CP949", "UTF-8", "UTF-8 (BOM)", "UTF-16 LE", "UTF-16 BE": the encoding as the import dialog
// shows it.
QString encodingName(TextEncoding encoding, bool byteOrderMark);

// UTF-8 or CP949 for bytes that hold non-ASCII bytes: UTF-8 when the valid multi-byte sequences
// are at least twice as many as the bytes outside any (a few stray bytes in a UTF-8 file; CP949
// Hangul is seldom valid UTF-8). `cutEnd`: the bytes may end inside a sequence.
TextEncoding guessEncoding(QByteArrayView bytes, bool cutEnd);

class TextLineReader {
public:
    // False when the file cannot be opened for reading.
    bool open(const QString &path);
    // The next line without its line end, empty lines included; false at the end of the file.
    bool nextLine(QString &line);
    // The line end of the line last read: "\r\n", "\n", "\r", or empty at the end of the file;
    // the view stays valid for the life of the program.
    QStringView lineEnd() const { return lineEnd_; }
    // The file's encoding; CP949 while only ASCII has been read from a file without a mark.
    TextEncoding encoding() const { return encoding_; }
    bool byteOrderMark() const { return bom_; }
    // True once a byte that stands for no character has been read (and kept).
    bool rawBytesSeen() const { return rawBytes_; }

private:
    bool readMore();  // appends the next piece to bytes_ or text_; false at the end of the file
    bool readMoreBytes();
    bool nextByteLine(QString &line);
    bool nextUnitLine(QString &line);

    QFile file_;
    TextEncoding encoding_ = TextEncoding::Cp949;
    bool bom_ = false;
    bool decided_ = false;
    bool rawBytes_ = false;
    bool inputDone_ = false;
    // CP949 and UTF-8: lines are found on the bytes and each decoded alone, so a multi-byte
    // character is never cut (no byte of one is CR or LF).
    QByteArray bytes_;       // bytes read and not handed out yet, from pos_ on
    qsizetype ready_ = 0;    // bytes_ up to here end with a line break (or the file)
    // UTF-16: lines are found on the decoded text.
    QStringDecoder utf16_;   // carries a unit or a surrogate pair cut by a piece
    QString text_;           // decoded text not yet handed out, from pos_ on
    qsizetype pos_ = 0;
    qsizetype scanned_ = 0;  // bytes_ or text_ before this index holds no line break after pos_
    qsizetype nextLf_ = -1;  // UTF-16: the first LF at or after scanned_ (the size: none)
    QStringView lineEnd_;
};

// The encoding `path` is read with (a byte-order mark, or the first non-ASCII bytes, decide);
// CP949 when unreadable. `byteOrderMark` tells whether the file starts with one.
TextEncoding detectTextEncoding(const QString &path, bool *byteOrderMark = nullptr);

}  // namespace fileio
