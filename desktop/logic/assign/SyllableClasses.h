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

constexpr QStringView syllablesOf(SyllableClass cls) {
    switch (cls) {
        case SyllableClass::SGG:
            return u"시군구";
        case SyllableClass::EM:
            return u"읍면";
        case SyllableClass::G:
            return u"가";
        case SyllableClass::DEMG:
            return u"동읍면가";
        case SyllableClass::R:
            return u"리";
        case SyllableClass::RO:
            return u"로";
        case SyllableClass::ROGRGDG:
            return u"로길리개동가";
        case SyllableClass::GROG:
            return u"길로가";
        case SyllableClass::D:
            return u"동";
        case SyllableClass::DRMGROGE:
            return u"동리면길로가읍";
        case SyllableClass::RGRG:
            return u"로길리개";
        case SyllableClass::ALL:
            return u"도시군구읍면동가로리길개";
        case SyllableClass::GU:
            return u"구반";
        case SyllableClass::EMDGR:
            return u"읍면동가로";
        case SyllableClass::EMD:
            return u"읍면동";
        case SyllableClass::DGR:
            return u"동가로";
        case SyllableClass::GEMD:
            return u"가읍면동";
        case SyllableClass::DEMRG:
            return u"읍면동로가";
        case SyllableClass::DH:
            return u"동호";
    }
    return {};
}

// Every class holds Hangul syllables only (U+AC00 and up), a few each.
inline bool inClass(QChar c, SyllableClass cls) {
    if (c.unicode() < 0xAC00) return false;
    for (const QChar s : syllablesOf(cls))
        if (s == c) return true;
    return false;
}

// Byte position (CP949) where the last syllable of `cls` in `text` ends; 0 when there is none.
qsizetype lastClassEnd(QStringView text, SyllableClass cls);
// The same position as an index into `text` (the character after that syllable); 0 when none.
qsizetype lastClassEndIndex(QStringView text, SyllableClass cls);

// True when the last character of `text` is in `cls`.
bool endsWithClass(QStringView text, SyllableClass cls);

}  // namespace assign
