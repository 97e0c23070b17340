#include "logic/labels/LabelSettings.h"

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

}  // namespace

double marginMm(const QString &text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

PrintSettings readPrintSettings(const QString &iniPath) {
    PrintSettings s;
    s.framed = readKey(iniPath, "PAPER") != QStringLiteral("1");
    s.zipMode = zipModeFrom(readKey(iniPath, "ZIPMODE"));
    s.honorific = readKey(iniPath, "ADDCHAR");
    s.topMm = marginMm(readKey(iniPath, "TOP"));
    s.leftMm = marginMm(readKey(iniPath, "LEFT"));
    return s;
}

QStringList splitHonorifics(const QString &stored) {
    QStringList pieces = stored.split(kDelimiter);
    const QString last = pieces.takeLast().trimmed();
    for (QString &piece : pieces) piece = piece.trimmed();
    if (!last.isEmpty()) pieces.append(last);
    return pieces;
}

QString rebuildHonorifics(const QStringList &current, const QString &typed) {
    const QString chosen = typed.trimmed();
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
    writeKey(iniPath, "ZIPMODE", QStringLiteral("1"));
    SetupValues v;
    v.layoutIndex = clampLayoutIndex(readKey(iniPath, "PAPERTYPE").toInt());
    v.honorifics = splitHonorifics(readKey(iniPath, "ADDCHARLIST"));
    v.honorific = readKey(iniPath, "ADDCHAR");
    v.top = marginText(readKey(iniPath, "TOP"));
    v.left = marginText(readKey(iniPath, "LEFT"));
    v.test = readKey(iniPath, "TEST") == QStringLiteral("1");
    v.zipMode = QString::number(readKey(iniPath, "ZIPMODE").toInt());
    return v;
}

QStringList saveSetup(const QString &iniPath, const SetupValues &values) {
    const QString list = rebuildHonorifics(values.honorifics, values.honorific);
    writeKey(iniPath, "PAPER", QStringLiteral("1"));
    writeKey(iniPath, "PAPERTYPE", QString::number(clampLayoutIndex(values.layoutIndex)));
    writeKey(iniPath, "ADDCHARLIST", list);
    writeKey(iniPath, "ADDCHAR", storedHonorific(values.honorific));
    writeKey(iniPath, "TOP", values.top.trimmed());
    writeKey(iniPath, "LEFT", values.left.trimmed());
    writeKey(iniPath, "ZIPMODE", values.zipMode.trimmed());
    writeKey(iniPath, "TEST", values.test ? QStringLiteral("1") : QStringLiteral("0"));
    return splitHonorifics(list);
}

}  // namespace labels
