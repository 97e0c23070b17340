#include "logic/fileio/TextFields.h"

#include "logic/base/Blanks.h"

namespace fileio {

namespace {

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
            fields.append((trimLast ? blanks::trimmed(rest) : rest).toString());
            break;
        }
        fields.append(blanks::trimmed(all.mid(start, at - start)).toString());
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
