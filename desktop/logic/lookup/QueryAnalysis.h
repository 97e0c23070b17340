// Takes the free text of the lookup window apart into the fields of a SearchQuery.
#pragma once

#include <QString>

#include "logic/lookup/AreaTables.h"
#include "logic/lookup/SearchQuery.h"

class Notifier;
class TdmMain;

inline const QString kTooShortCaption = QStringLiteral("알림");
inline const QString kTooShortText = QStringLiteral("최소 두글자 이상 입력해 주세요.");

// Fills `q` from `text`; the free text also clears SavedMainNo/SavedSubNo. A text of fewer than
// two characters after rewriting shows kTooShortText and leaves `q` cleared. Database errors of
// the look-ups throw DbError.
void AnalyseQuery(SearchQuery &q, const QString &text, AnalysisMode mode, TdmMain &dm,
                  const AreaNameTable &areas, Notifier &notifier);
// The same with the mode's letter ("F" the free text, "M" the workbench).
void AnalyseQuery(SearchQuery &q, const QString &text, const QString &mode, TdmMain &dm,
                  const AreaNameTable &areas, Notifier &notifier);

// A reference bracket of place names after a road address and number ("테헤란로 152 (역삼동)")
// only repeats the place: it is dropped. Any other text is returned as it is.
QString DropPlaceReference(const QString &text);
// Stage 1 alone: the text as rewritten before it is split into words.
QString RewriteQuery(const QString &text);
