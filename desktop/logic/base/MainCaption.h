// The program's title and the main window's caption, which carries the date of the installed
// data or program from the settings files.
#pragma once

#include <QString>

inline const QString kAppTitle = QStringLiteral("우편번호(주소) 찾기");

// kAppTitle + " (date)": [UPDATE] DBUPDATE of dorvanta.ini, or its PRGUPDATE when telvora.ini's
// PRGUPDATE is not older than that DBUPDATE (dates as settings::ParseDate reads them). Where the
// chosen value is empty, `dataDate` (the installed data's own date) is shown; when that is empty
// too, the caption is kAppTitle alone. With `sample` (the bundled sample is in use) the caption
// ends with kSampleCaptionMark.
QString MainWindowCaption(const QString &programDir, const QString &dataDate = QString(), bool sample = false);

inline const QString kSampleCaptionMark = QStringLiteral(" [예시 자료]");
