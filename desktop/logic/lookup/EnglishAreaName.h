// The English place part of an engine address ("서울특별시 강남구 역삼동" →
// ", Yeoksam-dong, Gangnam-gu, Seoul"), from the building table.
#pragma once

#include <QString>

class TdmMain;

// Sets `english` to ", "-joined English names of the village, dong, district and province, or to
// the empty text when no row matches. An administrative dong's bracket is left out; a place
// without a district (세종) is read as province, eup/myeon and village. Handles addresses of two to five words; any other count,
// and a database error, return false (the caller's search then ends).
bool EnglishAreaName(TdmMain &dm, const QString &address, QString &english);
// ", " and the English name of the address's province (its first word), the least an English
// line names: the data's English, else the fixed table's; empty when neither has one.
QString EnglishProvinceName(TdmMain &dm, const QString &address);
