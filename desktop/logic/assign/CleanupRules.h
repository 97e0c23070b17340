// The address clean-up rules: text rewrites applied around the engine's attempts to find a
// postcode (the workbench run and bulk mode), and the small word and number routines the address
// correction builds on. Every routine keeps no state; an empty text gives an empty result.
// Positions and lengths follow the CP949 form (a syllable counts as two bytes), see AnsiBytes.h.
#pragma once

#include <QString>
#include <QStringView>

namespace assign {

class ProvinceLookup;

// An ASCII digit 0-9.
inline bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
// A character of a lot or building number: a digit or "-".
inline bool isNumberChar(QChar c) {
    return isDigit(c) || c == u'-';
}

// Drops bracketed notes and quote characters and turns commas into blanks: "(" opens a note
// that the first ")" closes (a blank takes the note's place); a ")" with no "(" before it is kept
// and followed by a blank; an unclosed "(" drops the rest.
QString cleanBrackets(const QString &text);

// Word by word: a word ending in 번지 loses its first 번지; a word of 산, 지하 or 수상 followed by
// a number gets a blank after that prefix ("산12-3" → "산 12-3"). Words are joined by one blank.
QString cleanLotNumbers(const QString &text);

// Re-spaces an address of two words or more: province, district part (one or two words ending in
// 시 군 구), town part (up to its last 읍 or 면), road part (words glued up to the one holding
// 로 길 리 개 동 가, plus a following "N길"-like word), then the rest.
QString normaliseAddress(const QString &text);

// The chain applied after a failed first attempt to `cleaned` (a cleanBrackets result): province
// completion; "," TAB → blank; "@" and every letter A (any case, "APT" as a whole) → 아파트;
// "~" → " ~"; cleanLotNumbers; normaliseAddress. A database error of the province completion
// goes to `dbError` when given and the chain goes on without the province.
QString secondChanceRewrite(const QString &cleaned, ProvinceLookup &provinces, QString *dbError = nullptr);

QString stripTrailingNumber(const QString &text);  // drops every digit and "-" at the end
QString cutAtNumber(const QString &text);          // the text before the first digit or "-"
QString stripLeadingNumber(const QString &text);   // drops every digit and "-" at the start
bool isNumberText(QStringView text);               // every character a digit or "-" (true when empty)
QString withSpace(const QString &text);            // empty stays empty, else the text and a blank

}  // namespace assign
