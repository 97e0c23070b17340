// Step 7 of the main window's creation: the update check when [UPDATE] UPDATEMETHOD of
// "dorvanta.ini" is "1", with its status and progress in the start-up window.
#pragma once

#include <QString>

class Notifier;
class QWidget;
struct ProgramState;

inline const QString kUpdateErrorCaption = QStringLiteral("INI파일 업데이트 오류입니다.!");

// Runs the check at most once per process; `state.UpdateUrl` takes the server list's address.
// `splash` is the start-up window (its "lblStatus" and "pbStatus" show the download), or null.
// False when the program must end: the updater took over, or a file date could not be set
// (reported with the caption above).
bool RunStartUpUpdate(QWidget *splash, ProgramState &state, const QString &programDir, const QString &dataDir,
                      Notifier &notifier);
