// What the windows remember between uses: window sizes and each file dialog's last folder and
// filter. Values live for the process and, once a settings file is named, in that file too
// (sections WINDOW and DIALOG of "dorvanta.ini"); without a file nothing is read from disk.
#pragma once

#include <QString>

namespace remembered {

// The settings file that keeps the values across runs; empty: this process only.
void setFile(const QString &path);
QString file();

// A value of `section`, from this process or else from the file; empty when never stored.
QString value(const QString &section, const QString &key);
void setValue(const QString &section, const QString &key, const QString &text);

// Forgets every value of this process (the file keeps its own).
void clear();

inline const QString kWindowSection = QStringLiteral("WINDOW");
inline const QString kDialogSection = QStringLiteral("DIALOG");

}  // namespace remembered
