// The syllable classes of the address routines (sets of final syllables named by code) and the
// two tests on them.
#pragma once

#include <QString>
#include <QStringView>

namespace assign {

enum class SyllableClass {
    SGG,       // 시 군 구
    EM,        // 읍 면
    G,         // 가
    DEMG,      // 동 읍 면 가
    R,         // 리
    RO,        // 로
    ROGRGDG,   // 로 길 리 개 동 가
    GROG,      // 길 로 가
    D,         // 동
    DRMGROGE,  // 동 리 면 길 로 가 읍
    RGRG,      // 로 길 리 개
    ALL,       // 도 시 군 구 읍 면 동 가 로 리 길 개
    GU,        // 구 반
    EMDGR,     // 읍 면 동 가 로
    EMD,       // 읍 면 동
    DGR,       // 동 가 로
    GEMD,      // 가 읍 면 동
    DEMRG,     // 읍 면 동 로 가
    DH,        // 동 호
};

QStringView syllablesOf(SyllableClass cls);
inline bool inClass(QChar c, SyllableClass cls) {
    return syllablesOf(cls).contains(c);
}

// Byte position (CP949) where the last syllable of `cls` in `text` ends; 0 when there is none.
qsizetype lastClassEnd(QStringView text, SyllableClass cls);
// The same position as an index into `text` (the character after that syllable); 0 when none.
qsizetype lastClassEndIndex(QStringView text, SyllableClass cls);

// True when the last character of `text` is in `cls`.
bool endsWithClass(QStringView text, SyllableClass cls);

}  // namespace assign
