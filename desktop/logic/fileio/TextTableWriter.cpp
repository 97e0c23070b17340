/*
 * Writes table rows as delimited text lines ended by CR LF, collecting them in a batch that is
 * encoded as UTF-8, or otherwise as CP949, once it reaches kBatchChars or at close. The batch
 * keeps each row's line and its cells side by side, so cells written as raw bytes or that CP949
 * cannot hold are counted in stats_. A failed write sets failed_, which close() returns.
 */
#include "logic/fileio/TableWriters.h"

#include "logic/base/Cp949.h"
#include "logic/base/RawBytes.h"
#include "logic/fileio/TextFields.h"

namespace fileio {
namespace {

// Counted in characters, not bytes, and checked after each row, so a batch can run past it by one
// line.
constexpr qsizetype kBatchChars = 128 * 1024;

bool allAscii(const QString &text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

bool encodable(const QString &cell) {
    bool ok = true;
    cp949::encode(cell, &ok);
    return ok;
}

// True when `cell` would not read back as it is without quotes (TextFields.h).
bool needsQuotes(const QString &cell, QChar delimiter) {
    if (cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'))) return true;
    if (delimiter == QLatin1Char(',') && (cell.contains(delimiter) || cell.contains(QLatin1Char('"')))) return true;
    // Leading spaces are skipped: a cell whose first other character is a quote is quoted with any
    // delimiter.
    qsizetype first = 0;
    while (first < cell.size() && cell[first] == QLatin1Char(' ')) ++first;
    return first < cell.size() && cell[first] == QLatin1Char('"');
}

}  // namespace

bool TextTableWriter::open(const QString &path) {
    file_.setFileName(path);
    stats_ = {};
    failed_ = false;
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void TextTableWriter::writeRow(const QStringList &cells) {
    // With '|' every cell is followed by a bar, the last one too ("a|b|"); a bar inside a cell is
    // not quoted but counted in delimiterCells.
    const bool bars = delimiter_ == QLatin1Char('|');
    QString line;
    for (qsizetype c = 0; c < cells.size(); ++c) {
        const QString &cell = cells[c];
        if (!bars && c > 0) line += delimiter_;
        line += needsQuotes(cell, delimiter_) ? quoted(cell) : cell;
        if (bars) line += delimiter_;
        if (bars && cell.contains(delimiter_)) ++stats_.delimiterCells;
    }
    line += QLatin1String("\r\n");
    batchSize_ += line.size();
    batch_.append(line);
    batchCells_.append(cells);
    if (batchSize_ >= kBatchChars) flush();
}

// Encodes lines [from, to) in one piece; a piece CP949 cannot hold whole is halved until the
// lines at fault are alone, and their cells are counted.
void TextTableWriter::encodeLines(qsizetype from, qsizetype to, QByteArray &out) {
    QString text;
    for (qsizetype i = from; i < to; ++i) text += batch_[i];
    bool ok = true;
    const QByteArray bytes = cp949::encode(text, &ok);
    if (ok || to - from == 1) {
        out += bytes;
        if (!ok)
            for (const QString &cell : batchCells_[from])
                if (!allAscii(cell) && !encodable(cell)) ++stats_.unmappableCells;
        return;
    }
    const qsizetype middle = from + (to - from) / 2;
    encodeLines(from, middle, out);
    encodeLines(middle, to, out);
}

void TextTableWriter::flush() {
    if (batch_.isEmpty()) return;
    QByteArray bytes;
    if (encoding_ == TextEncoding::Utf8) {
        for (qsizetype i = 0; i < batch_.size(); ++i) {
            bool clean = true;
            bytes += rawbytes::encodeUtf8(batch_[i], &clean);
            if (!clean)
                for (const QString &cell : batchCells_[i]) stats_.rawByteCells += rawbytes::contains(cell) ? 1 : 0;
        }
    } else {
        encodeLines(0, batch_.size(), bytes);
    }
    // The batch is cleared even when the file is not open or the write falls short.
    if (file_.isOpen() && file_.write(bytes) != bytes.size()) failed_ = true;
    batch_.clear();
    batchCells_.clear();
    batchSize_ = 0;
}

bool TextTableWriter::close() {
    // When the file is not open, the batch is not written and the earlier result is returned.
    if (!file_.isOpen()) return !failed_;
    flush();
    if (!file_.flush()) failed_ = true;
    file_.close();
    return !failed_;
}

}  // namespace fileio
