#include "logic/fileio/TextLineReader.h"

#include <cstring>

#include "logic/base/Cp949.h"

namespace fileio {
namespace {

constexpr qint64 kChunk = 1 << 20;
const char kBom[] = "\xEF\xBB\xBF";

bool hasHighByte(const QByteArray &bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// Length of the UTF-8 sequence led by `b`, 0 when `b` cannot lead one.
int sequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

// True when every byte pair has the shape of CP949 (a lead byte 0x81..0xFE with a trail byte);
// a file with a stray byte is then decoded line by line, so one bad byte costs one line.
bool hasCp949Shape(const QByteArray &bytes) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] < 0x80) continue;
        if (p[i] == 0x80 || p[i] == 0xFF || i + 1 >= n) return false;
        const unsigned char t = p[++i];
        if (!((t >= 0x41 && t <= 0x5A) || (t >= 0x61 && t <= 0x7A) || (t >= 0x81 && t <= 0xFE))) return false;
    }
    return true;
}

QString decodeCp949(const QByteArray &bytes) {
    if (hasCp949Shape(bytes)) return cp949::decode(bytes);
    QString text;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        text += cp949::decode(bytes.mid(start, end - start));
        start = end;
    }
    return text;
}

}  // namespace

bool isValidUtf8(const QByteArray &bytes, bool allowCutEnd) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const int len = sequenceLength(p[i]);
        if (len == 0) return false;
        if (i + len > n) {
            for (qsizetype k = i + 1; k < n; ++k)
                if ((p[k] & 0xC0) != 0x80) return false;
            return allowCutEnd;
        }
        for (int k = 1; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        // Overlong three- and four-byte forms and surrogates are not UTF-8.
        if (len == 3 && ((p[i] == 0xE0 && p[i + 1] < 0xA0) || (p[i] == 0xED && p[i + 1] >= 0xA0)))
            return false;
        if (len == 4 && ((p[i] == 0xF0 && p[i + 1] < 0x90) || (p[i] == 0xF4 && p[i + 1] >= 0x90)))
            return false;
        i += len;
    }
    return true;
}

bool TextLineReader::open(const QString &path) {
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file_.peek(3);
    if (head == QByteArray(kBom, 3)) {
        file_.read(3);
        bom_ = true;
        decided_ = true;
        encoding_ = TextEncoding::Utf8;
    }
    return true;
}

void TextLineReader::decideEncoding(const QByteArray &chunk) {
    if (decided_ || !hasHighByte(chunk)) return;
    decided_ = true;
    encoding_ = isValidUtf8(chunk, !file_.atEnd()) ? TextEncoding::Utf8 : TextEncoding::Cp949;
}

// Reads the next chunk, cut after its last line break, and decodes it into lines_.
bool TextLineReader::fillLines() {
    lines_.clear();
    next_ = 0;
    QByteArray bytes;
    while (true) {
        const QByteArray more = file_.read(kChunk);
        pending_ += more;
        const qsizetype lastBreak = pending_.lastIndexOf('\n');
        if (lastBreak >= 0) {
            bytes = pending_.left(lastBreak + 1);
            pending_.remove(0, lastBreak + 1);
            break;
        }
        if (more.isEmpty()) {
            bytes.swap(pending_);
            break;
        }
    }
    if (bytes.isEmpty()) return false;
    decideEncoding(bytes);
    const QString text =
        encoding_ == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : decodeCp949(bytes);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = text.size();
        qsizetype stop = end;
        if (stop > start && text[stop - 1] == QLatin1Char('\r')) --stop;
        lines_.append(text.mid(start, stop - start));
        start = end + 1;
    }
    return !lines_.isEmpty();
}

bool TextLineReader::nextLine(QString &line) {
    if (ended_) return false;
    if (next_ >= lines_.size() && !fillLines()) {
        ended_ = true;
        return false;
    }
    line = lines_[next_++];
    if (line.isEmpty()) {
        ended_ = true;
        lines_.clear();
        return false;
    }
    return true;
}

qint64 countTextLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    QByteArray buffer(kChunk, '\0');
    qint64 count = 0;
    qint64 lineLength = 0;  // bytes of the current line other than CR
    bool first = true;
    while (true) {
        const qint64 got = file.read(buffer.data(), kChunk);
        if (got <= 0) break;
        const char *p = buffer.constData();
        qint64 i = 0;
        if (first && got >= 3 && std::memcmp(p, kBom, 3) == 0) i = 3;
        first = false;
        while (i < got) {
            const char *nl = static_cast<const char *>(std::memchr(p + i, '\n', size_t(got - i)));
            const qint64 end = nl ? nl - p : got;
            for (qint64 k = i; k < end && lineLength == 0; ++k)
                if (p[k] != '\r') lineLength = 1;
            if (!nl) break;
            if (lineLength == 0) return count;
            ++count;
            lineLength = 0;
            i = end + 1;
        }
    }
    return lineLength > 0 ? count + 1 : count;
}

TextEncoding detectTextEncoding(const QString &path) {
    TextLineReader reader;
    if (!reader.open(path)) return TextEncoding::Cp949;
    QString line;
    while (!reader.utf8Bom() && reader.nextLine(line)) {
        bool ascii = true;
        for (const QChar c : line) ascii = ascii && c.unicode() < 0x80;
        if (!ascii) break;
    }
    return reader.encoding();
}

}  // namespace fileio
