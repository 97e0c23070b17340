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

// Splits `line` into at most 20 fields; `trimLast` decides whether the undelimited rest is
// trimmed. Returns the fields present (without field 0).
QStringList splitFields(const QString &line, QChar delimiter, bool trimLast) {
    QStringList fields;
    qsizetype start = 0;
    while (fields.size() < kMaxTextFields) {
        const qsizetype at = line.indexOf(delimiter, start);
        if (at < 0) {
            const QString rest = line.mid(start);
            fields.append(trimLast ? trimBlanks(rest) : rest);
            break;
        }
        fields.append(trimBlanks(line.mid(start, at - start)));
        start = at + 1;
    }
    return fields;
}

}  // namespace

Record splitRecord(const QString &line, QChar delimiter) {
    Record record;
    record.raw = line;
    record.fields.reserve(kMaxTextFields + 1);
    record.fields.append(QString());
    record.fields.append(splitFields(line, delimiter, true));
    while (record.fields.size() <= kMaxTextFields) record.fields.append(QString());
    return record;
}

Record splitPreview(const QString &line, QChar delimiter) {
    Record record;
    record.raw = line;
    record.fields.append(QString());
    record.fields.append(splitFields(line, delimiter, false));
    return record;
}

}  // namespace fileio
