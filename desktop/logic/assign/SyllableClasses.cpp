#include "logic/assign/SyllableClasses.h"

#include "logic/assign/AnsiBytes.h"

namespace assign {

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
