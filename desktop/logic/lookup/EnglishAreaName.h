// The English place part of an engine address ("서울특별시 강남구 역삼동" →
// ", Yeoksam-dong, Gangnam-gu, Seoul"), from the building table.
#pragma once

#include <QString>

class TdmMain;

// Sets `english` to ", "-joined English names of the village, dong, district and province, or to
// the empty text when no row matches. Handles addresses of two to five words; any other count,
// and a database error, return false (the caller's search then ends).
bool EnglishAreaName(TdmMain &dm, const QString &address, QString &english);
