// How far a typed place name is from a stored one, counted in Hangul syllables and their jamo.
#pragma once

#include <QString>

// The edits between two names, smallest first. A syllable that differs from the stored one in
// one jamo only (initial, vowel or final, a missing or extra final included) is a smaller edit
// than a syllable changed, missing or extra.
enum class NameEdit { Same = 0, OneJamo = 1, OneSyllable = 2, Further = 3 };

NameEdit nameEditBetween(const QString &typed, const QString &stored);

// The number of jamo positions (initial, vowel, final) in which two characters differ: 0 for
// equal characters, 3 when either is no Hangul syllable and they differ.
int jamoDifference(QChar a, QChar b);
