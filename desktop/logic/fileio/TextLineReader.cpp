#include "logic/fileio/TextLineReader.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "logic/base/Cp949.h"
#include "logic/base/RawBytes.h"

namespace fileio {
namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LeBom("\xFF\xFE", 2);
const QByteArray kUtf16BeBom("\xFE\xFF", 2);

constexpr QStringView kCrLf = u"\r\n";
constexpr QStringView kLf = u"\n";
constexpr QStringView kCr = u"\r";

bool hasHighByte(QByteArrayView bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// The first CR or LF in `d` from `from` to `to`, or `to`: eight bytes at a time, a byte
// flagged when it equals either (the lowest flag is exact).
qsizetype findBreak(const char *d, qsizetype from, qsizetype to) {
    constexpr quint64 kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    qsizetype i = from;
    for (; to - i >= 8; i += 8) {
        quint64 x;
        std::memcpy(&x, d + i, sizeof x);
        x = qFromLittleEndian(x);
        const quint64 lf = x ^ (kOnes * '\n'), cr = x ^ (kOnes * '\r');
        const quint64 hit = (((lf - kOnes) & ~lf) | ((cr - kOnes) & ~cr)) & kHighs;
        if (hit) return i + qCountTrailingZeroBits(hit) / 8;
    }
    while (i < to && d[i] != '\n' && d[i] != '\r') ++i;
    return i;
}

}  // namespace

QString encodingName(TextEncoding encoding, bool byteOrderMark) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return byteOrderMark ? QStringLiteral("UTF-8 (BOM)") : QStringLiteral("UTF-8");
    case TextEncoding::Utf16Le:
        return QStringLiteral("UTF-16 LE");
    case TextEncoding::Utf16Be:
        return QStringLiteral("UTF-16 BE");
    default:
        return QStringLiteral("CP949");
    }
}

TextEncoding guessEncoding(QByteArrayView bytes, bool cutEnd) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qint64 valid = 0, stray = 0;
    qsizetype i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        const int len = rawbytes::utf8SequenceLength(p + i, n - i);
        if (len < 0 && cutEnd) break;
        if (len > 0) {
            ++valid;
            i += len;
        } else {
            ++stray;
            ++i;
        }
    }
    return valid > 0 && stray * 2 <= valid ? TextEncoding::Utf8 : TextEncoding::Cp949;
}

bool TextLineReader::open(const QString &path) {
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file_.peek(3);
    if (head.startsWith(kUtf8Bom)) {
        encoding_ = TextEncoding::Utf8;
        file_.read(3);
    } else if (head.startsWith(kUtf16LeBom) || head.startsWith(kUtf16BeBom)) {
        encoding_ = head.startsWith(kUtf16LeBom) ? TextEncoding::Utf16Le : TextEncoding::Utf16Be;
        // The mark is read here; a U+FEFF after it is the text's own.
        utf16_ = QStringDecoder(encoding_ == TextEncoding::Utf16Le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                                QStringConverter::Flag::ConvertInitialBom);
        file_.read(2);
    } else {
        return true;
    }
    bom_ = true;
    decided_ = true;
    return true;
}

// CP949 and UTF-8: the next piece read straight after the bytes held, released up to its last
// line break; the encoding is decided on what is released when its first non-ASCII bytes come.
bool TextLineReader::readMoreBytes() {
    while (true) {
        const qsizetype held = bytes_.size();
        bytes_.resize(held + kTextReadChunk);
        const qint64 got = file_.read(bytes_.data() + held, kTextReadChunk);
        bytes_.truncate(held + std::max<qint64>(got, 0));
        const char *d = bytes_.constData();
        qsizetype cut = bytes_.size();
        while (cut > ready_ && d[cut - 1] != '\n' && d[cut - 1] != '\r') --cut;
        if (cut == ready_) {
            if (got > 0) continue;  // no line break yet: read on
            cut = bytes_.size();    // the end of the file: the rest
        }
        if (cut == ready_) return false;
        const QByteArrayView released(d + ready_, cut - ready_);
        if (!decided_ && hasHighByte(released)) {
            decided_ = true;
            encoding_ = guessEncoding(released, false);
        }
        ready_ = cut;
        return true;
    }
}

bool TextLineReader::readMore() {
    if (encoding_ != TextEncoding::Utf16Le && encoding_ != TextEncoding::Utf16Be) return readMoreBytes();
    const QByteArray more = file_.read(kTextReadChunk);
    if (more.isEmpty()) return false;
    text_ += utf16_.decode(more);
    return true;
}

bool TextLineReader::nextLine(QString &line) {
    return encoding_ == TextEncoding::Utf16Le || encoding_ == TextEncoding::Utf16Be ? nextUnitLine(line)
                                                                                      : nextByteLine(line);
}

bool TextLineReader::nextByteLine(QString &line) {
    while (true) {
        const char *d = bytes_.constData();
        const qsizetype n = ready_;
        const qsizetype i = findBreak(d, std::max(pos_, scanned_), n);
        scanned_ = i;
        // A CR at the very end of what was read may be the first half of a CR LF: read on first.
        const bool ended = i < n ? d[i] == '\n' || i + 1 < n || inputDone_ : inputDone_;
        if (ended) {
            if (i == n && pos_ == n) {
                lineEnd_ = {};
                return false;
            }
            const QByteArray bytes = QByteArray::fromRawData(d + pos_, i - pos_);
            bool clean = true;
            line = encoding_ == TextEncoding::Utf8 ? rawbytes::decodeUtf8(bytes, &clean) : cp949::decode(bytes, &clean);
            rawBytes_ = rawBytes_ || !clean;
            if (i == n) lineEnd_ = {};
            else if (d[i] == '\n') lineEnd_ = kLf;
            else lineEnd_ = i + 1 < n && d[i + 1] == '\n' ? kCrLf : kCr;
            pos_ = i + lineEnd_.size();
            scanned_ = pos_;
            return true;
        }
        // What is left is an unfinished line: keep it and read on.
        bytes_.remove(0, pos_);
        scanned_ -= pos_;
        ready_ -= pos_;
        pos_ = 0;
        if (!readMore()) inputDone_ = true;
    }
}

bool TextLineReader::nextUnitLine(QString &line) {
    while (true) {
        const auto *d = reinterpret_cast<const char16_t *>(text_.constData());
        const qsizetype n = text_.size();
        // The next LF (kept for the lines of a CR-only stretch), then a CR before it: vectorised
        // searches instead of a test per character.
        const qsizetype from = std::max(pos_, scanned_);
        if (nextLf_ < from) {
            nextLf_ = text_.indexOf(QLatin1Char('\n'), from);
            if (nextLf_ < 0) nextLf_ = n;
        }
        qsizetype i = nextLf_;
        const qsizetype cr = QStringView(text_).mid(from, i - from).indexOf(QLatin1Char('\r'));
        if (cr >= 0) i = from + cr;
        scanned_ = i;
        // A CR at the very end of what was read may be the first half of a CR LF: read on first.
        const bool ended = i < n ? d[i] == u'\n' || i + 1 < n || inputDone_ : inputDone_;
        if (ended) {
            if (i == n && pos_ == n) {
                lineEnd_ = {};
                return false;
            }
            line = text_.mid(pos_, i - pos_);
            if (i == n) lineEnd_ = {};
            else if (d[i] == u'\n') lineEnd_ = kLf;
            else lineEnd_ = i + 1 < n && d[i + 1] == u'\n' ? kCrLf : kCr;
            pos_ = i + lineEnd_.size();
            scanned_ = pos_;
            return true;
        }
        // What is left is an unfinished line: keep it and read on.
        text_.remove(0, pos_);
        scanned_ -= pos_;
        pos_ = 0;
        nextLf_ = -1;
        if (!readMore()) inputDone_ = true;
    }
}

TextEncoding detectTextEncoding(const QString &path, bool *byteOrderMark) {
    TextLineReader reader;
    QString line;
    if (reader.open(path)) {
        while (!reader.byteOrderMark() && reader.nextLine(line)) {
            bool ascii = true;
            for (const QChar c : line) ascii = ascii && c.unicode() < 0x80;
            if (!ascii) break;
        }
    }
    if (byteOrderMark) *byteOrderMark = reader.byteOrderMark();
    return reader.encoding();
}

}  // namespace fileio
