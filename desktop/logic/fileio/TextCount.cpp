#include "logic/fileio/TextCount.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include "logic/fileio/TextLineReader.h"

namespace fileio {
namespace {

// The first `c` in `p` from `from` to `to`, or `to`.
qint64 findIn(const unsigned char *p, qint64 from, qint64 to, unsigned char c) {
    const void *at = std::memchr(p + from, c, size_t(to - from));
    return at ? static_cast<const unsigned char *>(at) - p : to;
}

// Line counts of a CP949 or UTF-8 file from its bytes (CR, LF and CR LF end a line); false when
// it holds a double quote or starts with a UTF-16 byte-order mark.
bool countLines(QFile &file, TextCount &count) {
    QByteArray buffer(kTextReadChunk, '\0');
    qint64 length = 0;  // bytes of the current line
    bool afterCr = false;
    bool blankSeen = false;
    bool first = true;
    auto endLine = [&] {
        if (length == 0) blankSeen = true;
        else if (blankSeen) ++count.afterBlank;
        else ++count.records;
        length = 0;
    };
    while (true) {
        const qint64 got = file.read(buffer.data(), kTextReadChunk);
        if (got <= 0) break;
        const auto *p = reinterpret_cast<const unsigned char *>(buffer.constData());
        qint64 i = 0;
        if (first) {
            if (got >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) return false;
            if (got >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) i = 3;
            first = false;
        }
        if (std::memchr(p + i, '"', size_t(got - i))) return false;
        // From line break to line break: the next LF and the next CR, each found once.
        qint64 nextLf = -1, nextCr = -1;
        while (i < got) {
            if (nextLf < i) nextLf = findIn(p, i, got, '\n');
            if (nextCr < i) nextCr = findIn(p, i, got, '\r');
            const qint64 at = std::min(nextLf, nextCr);
            if (at > i) {
                length += at - i;
                afterCr = false;
            }
            if (at == got) break;
            if (p[at] == '\n') {
                if (!afterCr) endLine();
                afterCr = false;
            } else {
                endLine();
                afterCr = true;
            }
            i = at + 1;
        }
    }
    if (length > 0) endLine();
    return true;
}

}  // namespace

TextCount countTextRecords(const QString &path, QChar delimiter) {
    TextCount count;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return count;
    count.opened = true;
    if (countLines(file, count)) return count;
    count = {};
    count.opened = true;
    count.byDelimiter = true;
    DelimitedTextReader reader(delimiter, BlankLines::Skip);
    if (!reader.open(path)) return {};
    QString text;
    while (reader.nextRecordText(text)) ++(reader.pastBlankLine() ? count.afterBlank : count.records);
    return count;
}

}  // namespace fileio
