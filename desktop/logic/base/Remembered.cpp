/*
 * Keeps remembered values in one process-wide store: a hash in front of an optional settings file.
 * Writes fill both the hash and the file, while reads fill neither.
 */
#include "logic/base/Remembered.h"

#include <QHash>

#include "logic/base/IniFile.h"

namespace remembered {
namespace {

struct Store {
    QString file;
    QHash<QString, QString> values;  // "SECTION/KEY"
};

Store &store() {
    static Store s;
    return s;
}

QString keyOf(const QString &section, const QString &key) {
    // Upper-casing both parts makes lookups ignore case, matching the settings file's own section
    // and key matching.
    return section.toUpper() + QLatin1Char('/') + key.toUpper();
}

}  // namespace

void setFile(const QString &path) { store().file = path; }
QString file() { return store().file; }

QString value(const QString &section, const QString &key) {
    const auto found = store().values.constFind(keyOf(section, key));
    if (found != store().values.constEnd()) return *found;
    // A value read from the file is not cached, so each call rereads the file until setValue
    // stores the key for this process.
    return store().file.isEmpty() ? QString() : ini::read(store().file, section, key);
}

void setValue(const QString &section, const QString &key, const QString &text) {
    store().values.insert(keyOf(section, key), text);
    if (!store().file.isEmpty()) ini::write(store().file, section, key, text);
}

void clear() { store().values.clear(); }

}  // namespace remembered
