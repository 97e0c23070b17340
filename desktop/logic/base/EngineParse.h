// One free-text address resolved by the engine: handed over in UTF-16 when it holds only ASCII
// characters and Hangul syllables, else in its CP949 form; the caller-owned buffer kept here.
#pragma once

#include <QString>

struct EngineParse {
    int code = -1;         // -1 not loaded, 0 found, 1..8 failure reasons, 9 too short, 10 found without postcode
    QString output;        // what the engine wrote: five digits when found, else usually empty
    int addressType = -1;  // -1 not recognised, 0 lot number, 1 road name, 2 post-office box
};

// Asks the engine once, from any thread; `address` is passed as it is.
EngineParse ParseWithEngine(const QString &address);
