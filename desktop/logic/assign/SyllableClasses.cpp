#include "logic/assign/SyllableClasses.h"

#include "logic/assign/AnsiBytes.h"

namespace assign {

QStringView syllablesOf(SyllableClass cls) {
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

qsizetype lastClassEndIndex(QStringView text, SyllableClass cls) {
    // The class holds Hangul syllables only, so a surrogate half never matches.
    for (qsizetype i = text.size(); i > 0; --i)
        if (inClass(text[i - 1], cls)) return i;
    return 0;
}

qsizetype lastClassEnd(QStringView text, SyllableClass cls) {
    return byteLength(text.left(lastClassEndIndex(text, cls)));
}

bool endsWithClass(QStringView text, SyllableClass cls) {
    return !text.isEmpty() && inClass(text.back(), cls);
}

}  // namespace assign
