// The label settings in [PRINT] of "dorvanta.ini": what the set-up window shows and stores, and
// what the layouts read when a job starts.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "logic/labels/LabelFonts.h"
#include "logic/labels/LabelText.h"

namespace labels {

inline const QString kPrintSection = QStringLiteral("PRINT");
inline const QString kNoHonorific = QStringLiteral("없음");  // chosen: no honorific is printed
inline constexpr int kHonorificListSize = 10;
inline const QString kInitialTop = QStringLiteral("13");  // "초기값"
inline const QString kInitialLeft = QStringLiteral("5");

// The honorific list shown while ADDCHARLIST holds none.
const QStringList &defaultHonorifics();

// What a label job reads from [PRINT].
struct PrintSettings {
    bool framed = false;  // PAPER is not "1": a frame around every label band
    ZipMode zipMode = ZipMode::Assigned;
    QString honorific;    // ADDCHAR
    double topMm = 0;     // TOP
    double leftMm = 0;    // LEFT
};

PrintSettings readPrintSettings(const QString &iniPath);

// Margins a printer's correction needs; beyond them labels leave the sheet.
inline constexpr double kMarginMinMm = -20;
inline constexpr double kMarginMaxMm = 50;

// True for a finite number from kMarginMinMm to kMarginMaxMm.
bool marginInRange(double mm);

// A typed margin in millimetres: text that is not a number counts as 0; a number ("nan" and
// "inf" included) must be in range. Nothing when it is refused.
std::optional<double> typedMarginMm(const QString &text);

// A stored margin in millimetres: as typedMarginMm, 0 when refused.
double marginMm(const QString &text);

// The set-up's two margins checked before they are stored: empty when both are accepted,
// otherwise the message naming the first one refused.
QString marginRefusal(const QString &top, const QString &left);

// The set-up window's stored choices, as it shows them.
struct SetupValues {
    int layoutIndex = 0;      // PAPERTYPE, always one of the nine layouts
    QStringList honorifics;   // ADDCHARLIST, most recent first
    QString honorific;        // ADDCHAR, or what the user typed
    QString top = QStringLiteral("0");
    QString left = QStringLiteral("0");
    bool test = false;        // TEST
    QString zipMode = QStringLiteral("1");  // ZIPMODE
    // FONTZIP/SIZEZIP, FONTADDR/SIZEADDR, FONTNM/SIZENM: the stored font names ("굴림체") and
    // sizes in points
    LabelFonts fonts;
};

// Opening the set-up window: ZIPMODE is reset to "1", then every value is read back. Margins
// show as numbers (0 when not a number); PAPERTYPE outside 0..8 selects the nearest layout; an
// ADDCHARLIST without any honorific ("" or "&&") gives defaultHonorifics(); a font name that is not one of fontNames() or a
// size its list does not offer gives 굴림체 10 pt.
SetupValues openSetup(const QString &iniPath);

// "인쇄" and "미리보기": stores every value and returns the rebuilt honorific list.
QStringList saveSetup(const QString &iniPath, const SetupValues &values);

// ADDCHARLIST split at "&&", pieces trimmed; the piece after the last "&&" only when not empty.
QStringList splitHonorifics(const QString &stored);

// The stored list after choosing `typed`: at most ten entries, most recent first; a reused
// honorific moves to the front and the oldest entry drops off. Each entry ends with "&&".
QString rebuildHonorifics(const QStringList &current, const QString &typed);

// ADDCHAR for the typed honorific: trimmed, empty for "없음".
QString storedHonorific(const QString &typed);

}  // namespace labels
