// The word routines of the address correction: word forms compared against database places,
// the number split of the result's tail, the choice among scored candidates and the full name
// of a short province name.
#pragma once

#include <QList>
#include <QString>

class TdmMain;

namespace assign {

// The six short province names expanded (충남 → 충청남도 …), then, when the word holds one of
// 도 시 군 구 읍 면 동 가 로 리 길 개, the word cut before its last such syllable and stripped of
// trailing numbers: 강남구 → 강남, 역삼1동 → 역삼, 충남 → 충청남; 12 stays 12.
QString normaliseWord(const QString &word);

// A text starting with a digit: its leading digits and "-" as the number, a blank, then the
// rest ("12가" → "12 가", "12" → "12 "); unchanged when the rest starts with 동 or 호, or when
// the text is empty or starts with no digit.
QString splitLeadingNumber(const QString &text);

// Index of the only highest score (0 for a single score); -1 when the highest is shared or the
// list is empty.
int uniqueBestIndex(const QList<int> &scores);
// Index of the first highest score; -1 for an empty list.
int firstBestIndex(const QList<int> &scores);

// AREAFULLNM of the province whose short name is `shortName` (PICMT0889, level '001'); empty
// when there is none. Throws DbError.
QString provinceFullName(const QString &shortName, TdmMain &dm);

}  // namespace assign
