// The settings files: sections in brackets and "key=value" lines, CP949 text. Section and key
// names match without regard to case. Every call opens the file, does its one job and closes
// it; a write changes only the value it writes and keeps every other byte of the file.
#pragma once

#include <QString>

namespace ini {

// The trimmed value, or an empty text when the file, section or key is missing.
QString read(const QString &path, const QString &section, const QString &key);

// Writes the value, creating the file, section or key as needed. The file is replaced as a
// whole only once the new content is complete, so a failed write keeps the old content;
// false then, and nothing is reported.
bool write(const QString &path, const QString &section, const QString &key, const QString &value);

}  // namespace ini
