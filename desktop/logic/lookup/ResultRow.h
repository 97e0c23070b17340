// The nine-field row every search answers with, and the search mode that decides field 3.
#pragma once

#include <QList>
#include <QString>

// 1: main window (field 3 holds the English address); 0: workbench (field 3 holds the range kind).
enum class SearchMode { Workbench = 0, MainWindow = 1 };

struct ResultRow {
    QString postcode;      // AREA_CD or the engine's postcode
    QString address;       // display address in Korean
    QString englishOrKind; // English address (main window) or range kind (workbench)
    QString fromNumber;    // start of a number range, else empty
    QString toNumber;      // end of that range, else empty
    QString shortAddress;  // lAddr
    QString baseAddress;   // siSgg
    QString underAddress;  // underAddr, always empty here
    QString setFlag;       // "1" one address, "0" a range, empty where the source has none
};
