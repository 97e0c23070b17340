// Chooses the searches for an analysed query and joins their answers.
#pragma once

#include <QList>

#include "logic/lookup/ResultRow.h"
#include "logic/lookup/SearchContext.h"

inline const QString kNumberAloneCaption = QStringLiteral("알림");
inline const QString kNumberAloneText =
    QStringLiteral("번호만으로는 주소를 찾을 수 없습니다. 도로명이나 동·읍·면·리 이름을 함께 입력해 주세요.");

// A number with nothing else (no place, road, name, box or postcode) finds nothing: the main
// window's search says so with kNumberAloneText, the candidate search stays silent.
// The main window's search (main-window mode): postcode, box, keyword (then road ranges when it
// found nothing), road plus number (building numbers followed by road ranges), place plus number,
// else road ranges.
QList<ResultRow> RunSearch(SearchContext &ctx);

// The workbench's candidate search: the same choice in workbench mode, except that road ranges
// follow a road-plus-number search only when the building numbers found nothing.
QList<ResultRow> RunCandidateSearch(SearchContext &ctx);
