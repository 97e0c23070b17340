#include "logic/fileio/TextCount.h"

#include <QFile>

#include <cstring>

#include "logic/fileio/TextLineReader.h"

namespace fileio {
namespace {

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
        for (; i < got; ++i) {
            const unsigned char b = p[i];
            if (b == '\n') {
                if (!afterCr) endLine();
                afterCr = false;
            } else if (b == '\r') {
                endLine();
                afterCr = true;
            } else {
                if (b == '"') return false;
                ++length;
                afterCr = false;
            }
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
