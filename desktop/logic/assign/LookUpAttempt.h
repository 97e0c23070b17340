// The last attempt at an address the engine could not place: the address read the way the
// lookup window reads it (LookUp), kept only when the search names one place for certain. Every
// row found must carry one and the same postcode and hold the typed number: the building number,
// or the lot number with its sub-number, exactly, of the same kind (산, 지하, 수상); a range row
// holds it when the number lies inside the range, on the range's side of the road. Anything else,
// however likely, is no answer: a wrong postcode is worse than none.
#pragma once

#include <QString>

namespace assign {

class ProvinceLookup;

struct LookUpAnswer {
    bool found = false;
    QString postcode;  // the five digits when found
    QString dbError;   // a database error that ended the attempt, empty normally
};

// Looks `cleaned` (a cleanBrackets result) up with the workbench's candidate search. Safe to call
// from several threads at once; `places` gives the database and the area names.
LookUpAnswer lookUpPostcode(const QString &cleaned, ProvinceLookup &places);

}  // namespace assign
