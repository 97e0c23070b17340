#include "logic/fileio/TableWriters.h"

#include "Cp949.h"

namespace fileio {
namespace {

constexpr qsizetype kBatchChars = 128 * 1024;

bool allAscii(const QString &text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

}  // namespace

bool TextTableWriter::open(const QString &path) {
    file_.setFileName(path);
    stats_ = {};
    failed_ = false;
    return file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void TextTableWriter::writeRow(const QStringList &cells) {
    for (const QString &cell : cells) {
        batch_ += cell;
        batch_ += QLatin1Char('|');
        if (cell.contains(QLatin1Char('|'))) ++stats_.delimiterCells;
    }
    batch_ += QLatin1String("\r\n");
    if (encoding_ == TextEncoding::Cp949) batchCells_ += cells;
    if (batch_.size() >= kBatchChars) flush();
}

void TextTableWriter::flush() {
    if (batch_.isEmpty()) return;
    QByteArray bytes;
    if (encoding_ == TextEncoding::Utf8) {
        bytes = batch_.toUtf8();
    } else {
        bool ok = true;
        bytes = cp949::encode(batch_, &ok);
        if (!ok)
            for (const QString &cell : batchCells_)
                if (!allAscii(cell) && (cp949::encode(cell, &ok), !ok)) ++stats_.unmappableCells;
    }
    if (file_.isOpen() && file_.write(bytes) != bytes.size()) failed_ = true;
    batch_.clear();
    batchCells_.clear();
}

bool TextTableWriter::close() {
    if (!file_.isOpen()) return !failed_;
    flush();
    if (!file_.flush()) failed_ = true;
    file_.close();
    return !failed_;
}

}  // namespace fileio
