// Whether an address is written in the plain road form the engine reads word by word: province,
// city/county/district ("…시", "…군", "…구"), up to two more district or town words ("…구",
// "…읍", "…면"), a road name ("…로", "…길") and a building number ("12" or "12-3"), one space between
// words; whatever follows the number (a flat, a note) is not looked at. When the engine has read such an address to the road and
// failed (the road is not in the place, or the number is not on the road), the lookup reads the
// same words the same way, so asking it again cannot give a postcode.
#pragma once

#include <QString>

namespace assign {

bool isPlainRoadAddress(const QString &address);

// Engine codes after which a plain road address needs no lookup: a name not under the one before
// it (2), a number not at the place (3).
bool engineReadAsFarAsLookUp(int firstCode, int secondCode, const QString &cleaned);

}  // namespace assign
