// The English names of provinces and of cities, counties and districts, for English lines whose
// data carries none, and how the result templates mark a name still to be put in English.
#pragma once

#include <QString>

// The English name of a province (its full Korean name); empty when the table lacks it.
QString EnglishProvince(const QString &province);
// The English name of a city, county or district ("고양시 덕양구") of `province`; empty when the
// table lacks it.
QString EnglishDistrict(const QString &province, const QString &district);

// SQL: ", " and the English column; when that is NULL or empty, ", " and a marker naming the
// province (SI_NM) or the district (SI_NM and SGG_NM) for CompleteEnglishLine; nothing when the
// Korean name is missing too.
QString EnglishProvinceSql();
QString EnglishDistrictSql();

// `line` with every marker replaced by the table's English name; a marked part the table lacks
// is left out with its ", ".
QString CompleteEnglishLine(const QString &line);
