// The five query parts of the keyword search and the values derived from the keyword.
#pragma once

#include "logic/lookup/KeywordNumber.h"
#include "logic/lookup/SearchContext.h"
#include "logic/lookup/SqlText.h"

struct KeywordFacts {
    bool road = false, town = false, place = false;  // the keyword's shape
    KeywordNumber k;       // N, W, KM, KS
    QString placeName;     // P: W as its unique legal dong (place keyword)
    QString village, dong; // V, D: P as a village (ends in 리) or a dong
    PlaceRepeat duplicate = PlaceRepeat::Unknown;  // CheckDuplicatePlace of D and V (place keyword)
    bool longKeyword = false;  // more than one CP949 byte
};

// Throws DbError from the look-ups of a place keyword.
KeywordFacts AnalyseKeyword(SearchContext &ctx);

SqlText KeywordBuildingPart(const SearchQuery &q, const KeywordFacts &f);  // A: search word
SqlText KeywordRangePart(const SearchQuery &q);                           // B: keyword as road
SqlText KeywordRoadNumberPart(const SearchQuery &q, const KeywordFacts &f);  // C: road + number
SqlText KeywordLotPart(const SearchQuery &q, const KeywordFacts &f);      // D: place + lot number
SqlText KeywordPlaceRangePart(const SearchQuery &q, const KeywordFacts &f);  // E: place ranges
