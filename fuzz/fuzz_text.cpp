// Feeds address-list text files to the line reader (encoding found from a byte-order mark or the
// first non-ASCII bytes, three kinds of line end, kept bytes) and the delimited-record reader
// (quoted fields over several lines, blank lines). The first input byte picks the delimiter and
// the blank-line rule; the rest is the file.
//
// Invariants, beyond "no crash":
//   - lossless: the lines with their line ends, written back in the encoding the reader found
//     (a kept byte as that byte), give the file's bytes again, after its byte-order mark;
//     for UTF-16 whenever the text holds no replacement character;
//   - every record's text is one line, or consecutive lines joined by their own line ends;
//     records come in file order; only empty lines lie between them (passed over), and with
//     the stop rule the first empty line outside a record ends the records;
//   - a record holds fields 1..20 at most, field 0 empty;
//   - after a stop at an empty line followed by more text, at least one record and at most one
//     per line is counted as left.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringEncoder>

#include <cstdint>

#include "FuzzCheck.h"
#include "TempFolder.h"
#include "logic/base/Cp949.h"
#include "logic/base/RawBytes.h"
#include "logic/fileio/DelimitedTextReader.h"
#include "logic/fileio/TextFields.h"
#include "logic/fileio/TextLineReader.h"

namespace {

struct Line {
    QString text;
    QString end;
};

QByteArray utf8WithKeptBytes(const QString &text) {
    QByteArray out;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !rawbytes::isRaw(text[i].unicode())) continue;
        out += QStringView(text).mid(from, i - from).toUtf8();
        if (i < text.size()) out += rawbytes::toByte(text[i].unicode());
        from = i + 1;
    }
    return out;
}

// The file's bytes as the reader saw them: its lines written back in the encoding it found.
void checkLossless(const QByteArray &file, const QList<Line> &lines, const fileio::TextLineReader &reader) {
    QString text;
    for (const Line &line : lines) text += line.text + line.end;
    QByteArray body = file;
    QByteArray again;
    switch (reader.encoding()) {
    case fileio::TextEncoding::Cp949:
        FUZZ_CHECK(!reader.byteOrderMark());
        again = cp949::encode(text);
        break;
    case fileio::TextEncoding::Utf8:
        if (reader.byteOrderMark()) body.remove(0, 3);
        again = utf8WithKeptBytes(text);
        break;
    case fileio::TextEncoding::Utf16Le:
    case fileio::TextEncoding::Utf16Be: {
        FUZZ_CHECK(reader.byteOrderMark());
        if (text.contains(QChar::ReplacementCharacter) || body.size() % 2 != 0) return;
        body.remove(0, 2);
        QStringEncoder encoder(reader.encoding() == fileio::TextEncoding::Utf16Le ? QStringEncoder::Utf16LE
                                                                                   : QStringEncoder::Utf16BE);
        again = encoder.encode(text);
        break;
    }
    }
    FUZZ_CHECK(again == body);
}

// Walks the file's lines alongside the records: each record starts at the next line that is not
// empty and is that line or that line joined with the following ones.
void checkRecords(const QList<Line> &lines, const QList<QString> &records, fileio::BlankLines blanks,
                  qsizetype &next) {
    next = 0;
    for (const QString &record : records) {
        while (next < lines.size() && lines[next].text.isEmpty()) {
            FUZZ_CHECK(blanks == fileio::BlankLines::Skip);
            ++next;
        }
        FUZZ_CHECK(next < lines.size());
        QString joined = lines[next].text;
        while (joined != record) {
            FUZZ_CHECK(record.startsWith(joined) && next + 1 < lines.size() && joined.size() < record.size());
            joined += lines[next].end + lines[next + 1].text;
            ++next;
        }
        ++next;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    static updatefx::TempFolder folder;
    const QString path = QString::fromStdString(folder / "list.txt");
    static const QChar kDelimiters[] = {u'\t', u',', u'|', u';'};
    const QChar delimiter = kDelimiters[data[0] & 3];
    const fileio::BlankLines blanks = data[0] & 4 ? fileio::BlankLines::Skip : fileio::BlankLines::Stop;
    const QByteArray file(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) return 0;
    }

    fileio::TextLineReader lineReader;
    FUZZ_CHECK(lineReader.open(path));
    QList<Line> lines;
    QString text;
    while (lineReader.nextLine(text)) lines.append({text, lineReader.lineEnd().toString()});
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) FUZZ_CHECK(!lines[i].end.isEmpty());
    checkLossless(file, lines, lineReader);

    fileio::DelimitedTextReader reader(delimiter, blanks);
    FUZZ_CHECK(reader.open(path));
    QList<QString> records;
    while (reader.nextRecordText(text)) {
        records.append(text);
        const fileio::Record record = fileio::splitRecord(text, delimiter);
        FUZZ_CHECK(!record.fields.isEmpty() && record.fields[0].isEmpty());
        FUZZ_CHECK(record.fieldCount() <= fileio::kMaxTextFields);
    }
    qsizetype next = 0;
    checkRecords(lines, records, blanks, next);
    FUZZ_CHECK(reader.encoding() == lineReader.encoding());

    // What follows the records: nothing but empty lines, or (stop rule) an empty line and the
    // lines after it, which the reader counts as records read with the pass-over rule.
    while (next < lines.size() && lines[next].text.isEmpty()) ++next;
    const qint64 left = reader.recordsLeftAfterBlank();
    if (blanks == fileio::BlankLines::Skip || next == lines.size()) {
        FUZZ_CHECK(next == lines.size());
        FUZZ_CHECK(left == 0);
        return 0;
    }
    FUZZ_CHECK(left >= 1 && left <= lines.size() - next);
    return 0;
}
