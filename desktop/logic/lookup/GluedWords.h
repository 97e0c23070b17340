// Area names typed without the blank before a road name: "강남구테헤란로" is read as "강남구"
// and "테헤란로", "서울특별시강남구테헤란로" as three words.
#pragma once

#include <QStringList>

class AreaNameTable;
class TdmMain;

// Each road word (ending in 로, 길, 거리 or 고개) that starts with a province or an area's short
// name and is no road itself is taken apart, when what follows the name is a road of the
// database (or again an area name and a road). Other words stay as they are. Database errors
// throw DbError.
QStringList SplitGluedAreaNames(const QStringList &words, TdmMain &dm, const AreaNameTable &areas);
