// A keyword that fuses a name with a number ("테헤란로152", "역삼동123-4") taken apart.
#pragma once

#include <QString>

inline const QString kRoadKeywordPattern = QStringLiteral(".+(로|길|거리|고개)[0-9]+[-]?[0-9]*");
inline const QString kTownKeywordPattern = QStringLiteral(".+(읍|면)[0-9]+[-]?[0-9]*");
inline const QString kPlaceKeywordPattern = QStringLiteral(".+(읍|면|동|가|리|로)[0-9]+[-]?[0-9]*");

struct KeywordNumber {
    QString number;  // N: the first match of "[0-9]+[-]?[0-9]*$"
    QString name;    // W: the keyword without N
    QString main;    // KM: first run of digits in N
    QString sub;     // KS: second run, empty when none
};

KeywordNumber SplitKeywordNumber(const QString &keyword);

// Whether `part` is set and `text` starts with it (an empty part stands nowhere).
bool StandsAtStart(const QString &part, const QString &text);
