// Where the settings files live, and the date parser of their stored dates.
#pragma once

#include <QDate>
#include <QString>

namespace settings {

inline const QString kDorvantaIni = QStringLiteral("dorvanta.ini");  // the program's own settings
inline const QString kTelvoraIni = QStringLiteral("telvora.ini");    // the sibling product's file
// The data folder chosen with "데이터 폴더…": [DATA] FOLDER= of dorvanta.ini.
inline const QString kDataSection = QStringLiteral("DATA");
inline const QString kDataFolderKey = QStringLiteral("FOLDER");

// `programDir` when the program may write there, else the user's configuration folder
// (QStandardPaths::AppConfigLocation, created when needed). Trailing "/".
QString folder(const QString &programDir);

// folder(programDir) + fileName.
QString path(const QString &programDir, const QString &fileName);

// The date of a stored "YYYY-MM-DD" text. An empty text (also after removing every "-") and a
// text that is no such date give 1899-01-01: this never fails.
QDate ParseDate(const QString &text);
QDate baseDate();  // 1899-01-01

}  // namespace settings
