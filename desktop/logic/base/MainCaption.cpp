/*
 * Builds the main window caption from the stored update dates. Both settings files are read on
 * every call and their dates compared. The chosen date, or else the given data date, is appended
 * to the title in parentheses.
 */
#include "logic/base/MainCaption.h"

#include "logic/base/IniFile.h"
#include "logic/base/Settings.h"

QString MainWindowCaption(const QString &programDir, const QString &dataDate, bool sample) {
    const QString dorvanta = settings::path(programDir, settings::kDorvantaIni);
    const QString telvora = settings::path(programDir, settings::kTelvoraIni);
    const QString section = QStringLiteral("UPDATE");
    const QString storedDataDate = ini::read(dorvanta, section, QStringLiteral("DBUPDATE"));
    const QString programDate = ini::read(telvora, section, QStringLiteral("PRGUPDATE"));
    // Equal dates count as the program being newer. An empty or unreadable date parses as
    // 1899-01-01, so when both dates are missing the program date is used.
    const bool programNewer = settings::ParseDate(storedDataDate) <= settings::ParseDate(programDate);
    QString shown = programNewer ? ini::read(dorvanta, section, QStringLiteral("PRGUPDATE")) : storedDataDate;
    if (shown.isEmpty()) shown = dataDate.trimmed();
    const QString caption = shown.isEmpty() ? kAppTitle : kAppTitle + QStringLiteral(" (") + shown + QLatin1Char(')');
    return sample ? caption + kSampleCaptionMark : caption;
}
