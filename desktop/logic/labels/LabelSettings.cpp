/*
 * Reads and writes the [PRINT] keys of the settings file through ini::read and ini::write, one key
 * per call. readPrintSettings gives a job its frame flag, postcode mode, honorific and margins.
 * openSetup and saveSetup fill and store the set-up window's values, and openSetup first forces
 * ZIPMODE to "1". Margins are parsed by typedMarginMm, which marginMm and marginRefusal share. The
 * honorific list is kept as one string whose entries each end in "&&"; splitHonorifics splits it
 * and rebuildHonorifics rebuilds it.
 */
#include "logic/labels/LabelSettings.h"

#include <algorithm>
#include <cmath>

#include "logic/base/IniFile.h"
#include "logic/labels/LabelLayouts.h"

namespace labels {
namespace {

const QString kDelimiter = QStringLiteral("&&");

QString readKey(const QString &iniPath, const char *key) {
    return ini::read(iniPath, kPrintSection, QString::fromLatin1(key));
}

void writeKey(const QString &iniPath, const char *key, const QString &value) {
    ini::write(iniPath, kPrintSection, QString::fromLatin1(key), value);
}

// A stored margin as the window shows it: the number written back, "0" when not a number.
QString marginText(const QString &stored) { return QString::number(marginMm(stored)); }

// Ties a font's name key and size key to the LabelFonts member they fill, together with the
// smallest size accepted. openSetup and saveSetup both walk kFontKeys, so all three fonts are read
// and written the same way.
struct FontKeys {
    const char *name, *size;
    FontChoice LabelFonts::*choice;
    int sizeMin;
};
const FontKeys kFontKeys[] = {{"FONTZIP", "SIZEZIP", &LabelFonts::postcode, kPostcodeSizeMin},
                              {"FONTADDR", "SIZEADDR", &LabelFonts::address, kTextSizeMin},
                              {"FONTNM", "SIZENM", &LabelFonts::other, kTextSizeMin}};

FontChoice readFont(const QString &iniPath, const FontKeys &keys) {
    FontChoice choice;
    const QString name = readKey(iniPath, keys.name);
    // Each field is checked on its own: an unknown name or an out-of-range size leaves that field
    // at FontChoice's default. A known name with size 99 keeps the name and falls back to the
    // default size.
    if (fontNames().contains(name)) choice.name = name;
    const int size = readKey(iniPath, keys.size).toInt();
    if (size >= keys.sizeMin && size <= kSizeMax) choice.pointSize = size;
    return choice;
}

}  // namespace

const QStringList &defaultHonorifics() {
    static const QStringList list{QStringLiteral("귀하"), QStringLiteral("님"), QStringLiteral("앞"),
                                  QStringLiteral("고객님")};
    return list;
}

bool marginInRange(double mm) { return std::isfinite(mm) && mm >= kMarginMinMm && mm <= kMarginMaxMm; }

std::optional<double> typedMarginMm(const QString &text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok) {
        // Qt reads "nan" and "inf" as numbers in some versions only; they are numbers here.
        QString word = text.trimmed().toLower();
        // The sign is stripped first, so "-inf" and "+nan" are refused like "inf". Any other text
        // that does not parse as a number counts as 0 mm.
        if (word.startsWith(QLatin1Char('+')) || word.startsWith(QLatin1Char('-'))) word.remove(0, 1);
        if (word == QStringLiteral("nan") || word == QStringLiteral("inf") || word == QStringLiteral("infinity"))
            return std::nullopt;
        return 0.0;
    }
    // Examples: "13" gives 13; "60" is above kMarginMaxMm (50) and gives nothing; "abc" gives 0.
    if (!marginInRange(value)) return std::nullopt;
    return value;
}

// A refused value falls back to 0, so a stored "60" prints at 0 mm.
double marginMm(const QString &text) { return typedMarginMm(text).value_or(0.0); }

QString marginRefusal(const QString &top, const QString &left) {
    // Each name is paired with a reference to its text, so top is checked before left and only the
    // first refusal is reported.
    const std::pair<QString, const QString &> margins[] = {{QStringLiteral("위쪽"), top},
                                                           {QStringLiteral("왼쪽"), left}};
    for (const auto &[name, text] : margins) {
        if (!typedMarginMm(text))
            return QStringLiteral("용지여백 %1 \"%2\"은(는) 쓸 수 없습니다. 여백은 %3 부터 %4 mm 까지의 숫자로 적어 주세요.")
                .arg(name, text.trimmed())
                .arg(kMarginMinMm)
                .arg(kMarginMaxMm);
    }
    return QString();
}

PrintSettings readPrintSettings(const QString &iniPath) {
    PrintSettings s;
    // Any PAPER value but "1", including a missing or empty key, turns the band frames on.
    // saveSetup always writes "1".
    s.framed = readKey(iniPath, "PAPER") != QStringLiteral("1");
    s.zipMode = zipModeFrom(readKey(iniPath, "ZIPMODE"));
    s.honorific = readKey(iniPath, "ADDCHAR");
    s.topMm = marginMm(readKey(iniPath, "TOP"));
    s.leftMm = marginMm(readKey(iniPath, "LEFT"));
    return s;
}

QStringList splitHonorifics(const QString &stored) {
    // Example: "귀하&&님&&" splits into "귀하", "님" and an empty last piece, which is dropped. An empty
    // string gives an empty list. Empty pieces before the last one stay, and openSetup's all-empty
    // test handles them.
    QStringList pieces = stored.split(kDelimiter);
    const QString last = pieces.takeLast().trimmed();
    for (QString &piece : pieces) piece = piece.trimmed();
    if (!last.isEmpty()) pieces.append(last);
    return pieces;
}

QString rebuildHonorifics(const QStringList &current, const QString &typed) {
    const QString chosen = typed.trimmed();
    // When an honorific is chosen, one of the ten slots is kept for it, so at most nine old
    // entries are walked. Example: current 귀하, 님, 앞 with typed 앞 gives "앞&&귀하&&님&&".
    const int walk = chosen.isEmpty() ? kHonorificListSize : kHonorificListSize - 1;
    QString list;
    for (int i = 0; i < current.size() && i < walk; ++i) {
        if (current[i] != chosen) list += current[i] + kDelimiter;
    }
    if (!chosen.isEmpty()) list.prepend(chosen + kDelimiter);
    return list;
}

QString storedHonorific(const QString &typed) {
    const QString chosen = typed.trimmed();
    return chosen == kNoHonorific ? QString() : chosen;
}

SetupValues openSetup(const QString &iniPath) {
    // ZIPMODE is written before any read, so the ZIPMODE read below gets back the value just
    // written.
    writeKey(iniPath, "ZIPMODE", QStringLiteral("1"));
    SetupValues v;
    v.layoutIndex = clampLayoutIndex(readKey(iniPath, "PAPERTYPE").toInt());
    v.honorifics = splitHonorifics(readKey(iniPath, "ADDCHARLIST"));
    // The defaults replace the list only when every piece is empty; this includes an empty list,
    // since all_of is true on an empty range.
    if (std::all_of(v.honorifics.begin(), v.honorifics.end(), [](const QString &h) { return h.isEmpty(); }))
        v.honorifics = defaultHonorifics();
    v.honorific = readKey(iniPath, "ADDCHAR");
    v.top = marginText(readKey(iniPath, "TOP"));
    v.left = marginText(readKey(iniPath, "LEFT"));
    v.test = readKey(iniPath, "TEST") == QStringLiteral("1");
    v.zipMode = QString::number(readKey(iniPath, "ZIPMODE").toInt());
    for (const FontKeys &keys : kFontKeys) v.fonts.*keys.choice = readFont(iniPath, keys);
    return v;
}

QStringList saveSetup(const QString &iniPath, const SetupValues &values) {
    // The list is rebuilt before anything is written and is returned split again, so the window
    // shows exactly the list that was stored.
    const QString list = rebuildHonorifics(values.honorifics, values.honorific);
    // PAPER is always stored as "1", which readPrintSettings reads as no frame.
    writeKey(iniPath, "PAPER", QStringLiteral("1"));
    writeKey(iniPath, "PAPERTYPE", QString::number(clampLayoutIndex(values.layoutIndex)));
    writeKey(iniPath, "ADDCHARLIST", list);
    writeKey(iniPath, "ADDCHAR", storedHonorific(values.honorific));
    // Margins are stored as typed, only trimmed. A refused value reads back later as 0 through
    // marginMm.
    writeKey(iniPath, "TOP", values.top.trimmed());
    writeKey(iniPath, "LEFT", values.left.trimmed());
    writeKey(iniPath, "ZIPMODE", values.zipMode.trimmed());
    writeKey(iniPath, "TEST", values.test ? QStringLiteral("1") : QStringLiteral("0"));
    for (const FontKeys &keys : kFontKeys) {
        writeKey(iniPath, keys.name, (values.fonts.*keys.choice).name);
        writeKey(iniPath, keys.size, QString::number((values.fonts.*keys.choice).pointSize));
    }
    return splitHonorifics(list);
}

}  // namespace labels
