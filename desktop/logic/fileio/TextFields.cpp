#include "logic/fileio/TextFields.h"

namespace fileio {

QString trimBlanks(const QString &text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 0x20) ++first;
    while (last > first && text[last - 1].unicode() <= 0x20) --last;
    if (first == 0 && last == text.size()) return text;
    return text.mid(first, last - first);
}

namespace {

// The part of `text` without its leading and trailing blanks (every character up to U+0020).
QStringView trimmedView(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 0x20) ++first;
    while (last > first && text[last - 1].unicode() <= 0x20) --last;
    return text.mid(first, last - first);
}

// Appends the fields of `line` (at most 20) to `fields`; `trimLast` decides whether the
// undelimited rest is trimmed.
void appendFields(const QString &line, QChar delimiter, bool trimLast, QStringList &fields) {
    const qsizetype limit = fields.size() + kMaxTextFields;
    const QStringView all(line);
    qsizetype start = 0;
    while (fields.size() < limit) {
        const qsizetype at = line.indexOf(delimiter, start);
        if (at < 0) {
            const QStringView rest = all.mid(start);
            fields.append((trimLast ? trimmedView(rest) : rest).toString());
            break;
        }
        fields.append(trimmedView(all.mid(start, at - start)).toString());
        start = at + 1;
    }
}

}  // namespace

Record splitRecord(const QString &line, QChar delimiter) {
    Record record;
    record.raw = line;
    record.fields.reserve(kMaxTextFields + 1);
    record.fields.append(QString());
    appendFields(line, delimiter, true, record.fields);
    while (record.fields.size() <= kMaxTextFields) record.fields.append(QString());
    return record;
}

Record splitPreview(const QString &line, QChar delimiter) {
    Record record;
    record.raw = line;
    record.fields.append(QString());
    appendFields(line, delimiter, false, record.fields);
    return record;
}

}  // namespace fileio
