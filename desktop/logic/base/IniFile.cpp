/*
 * Reads and rewrites one key of a CP949 INI file on its raw bytes, so every other line, comment
 * and line break survives a write. splitLines marks each line's byte span, locate finds the first
 * matching section and key case-insensitively, and read and withValue cut the value from that
 * span. write builds the whole new file in memory and commits it through QSaveFile.
 */
#include "logic/base/IniFile.h"

#include <QFile>
#include <QList>
#include <QSaveFile>

#include "logic/base/Cp949.h"

namespace ini {
namespace {

struct Line {
    qsizetype start = 0;  // first byte
    qsizetype end = 0;    // end of the text, before the line break
    qsizetype next = 0;   // start of the following line
};

// A CR LF pair, a lone CR or a lone LF each ends a line; for "a\r\nb" the lines are {0,1,3} and
// {3,4,4}.
QList<Line> splitLines(const QByteArray &data) {
    QList<Line> lines;
    qsizetype pos = 0;
    while (pos < data.size()) {
        Line l{pos, pos, pos};
        while (l.end < data.size() && data[l.end] != '\n' && data[l.end] != '\r') ++l.end;
        l.next = l.end;
        if (l.next < data.size() && data[l.next] == '\r') ++l.next;
        if (l.next < data.size() && data[l.next] == '\n') ++l.next;
        lines.append(l);
        pos = l.next;
    }
    return lines;
}

// Where the section and the key sit in the file; -1 when missing.
struct Place {
    qsizetype sectionLine = -1;
    qsizetype lastLineOfSection = -1;  // last non-blank line of the section
    qsizetype keyLine = -1;
    qsizetype valueStart = -1;  // byte after "="
};

bool sameName(const QByteArray &bytes, const QString &name) {
    return cp949::decode(bytes.trimmed()).compare(name.trimmed(), Qt::CaseInsensitive) == 0;
}

// The first section of that name counts, and the first key in it, as the system's own
// profile functions do.
Place locate(const QByteArray &data, const QList<Line> &lines, const QString &section, const QString &key) {
    Place p;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray text = data.mid(lines[i].start, lines[i].end - lines[i].start);
        const QByteArray trimmed = text.trimmed();
        if (trimmed.startsWith('[')) {
            // Reaching the next header after the found section stops the walk, which also fixes
            // lastLineOfSection.
            if (p.sectionLine >= 0) break;
            const qsizetype close = trimmed.indexOf(']');
            if (close > 0 && sameName(trimmed.mid(1, close - 1), section)) p.sectionLine = p.lastLineOfSection = i;
            continue;
        }
        if (p.sectionLine < 0 || trimmed.isEmpty()) continue;
        // Blank lines never become lastLineOfSection, so a new key goes after the section's last
        // filled line, not after its trailing blanks.
        p.lastLineOfSection = i;
        const qsizetype eq = text.indexOf('=');
        if (trimmed.startsWith(';') || eq < 0 || p.keyLine >= 0) continue;
        if (sameName(text.left(eq), key)) {
            p.keyLine = i;
            p.valueStart = lines[i].start + eq + 1;
        }
    }
    return p;
}

// Writes reuse the file's first line break; a file without one, or an empty file, gets CR LF.
QByteArray lineBreakOf(const QByteArray &data, const QList<Line> &lines) {
    for (const Line &l : lines)
        if (l.next > l.end) return data.mid(l.end, l.next - l.end);
    return "\r\n";
}

QByteArray withValue(QByteArray data, const QString &section, const QString &key, const QString &value) {
    const QList<Line> lines = splitLines(data);
    const Place p = locate(data, lines, section, key);
    const QByteArray eol = lineBreakOf(data, lines);
    const QByteArray encoded = cp949::encode(value);
    // Only the bytes between '=' and the line break are replaced, so the key's spelling and its
    // spacing before '=' stay as they were.
    if (p.keyLine >= 0) return data.replace(p.valueStart, lines[p.keyLine].end - p.valueStart, encoded);
    const QByteArray keyLine = cp949::encode(key) + '=' + encoded + eol;
    if (p.sectionLine >= 0) {
        const Line &last = lines[p.lastLineOfSection];
        // A last line without a line break sits at the end of the file, so it first gets one and
        // the new key starts on its own line.
        if (last.next == last.end) return data.insert(last.end, eol + keyLine);
        return data.insert(last.next, keyLine);
    }
    if (!data.isEmpty() && !data.endsWith('\n') && !data.endsWith('\r')) data += eol;
    return data + '[' + cp949::encode(section) + ']' + eol + keyLine;
}

}  // namespace

QString read(const QString &path, const QString &section, const QString &key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    const QList<Line> lines = splitLines(data);
    const Place p = locate(data, lines, section, key);
    if (p.keyLine < 0) return {};
    // A missing file, section or key gives an empty string, the same as an empty value.
    return cp949::decode(data.mid(p.valueStart, lines[p.keyLine].end - p.valueStart)).trimmed();
}

bool write(const QString &path, const QString &section, const QString &key, const QString &value) {
    QByteArray data;
    QFile in(path);
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly)) return false;
        data = in.readAll();
        in.close();
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(withValue(data, section, key, value));
    return out.commit();
}

}  // namespace ini
