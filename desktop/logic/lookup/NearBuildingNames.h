// The stored building names near a typed one, found through the building-name index without
// reading the whole building table.
#pragma once

#include <QString>
#include <QStringList>

class TdmMain;

// Every distinct building name (SEARCH_WORD: blanks removed, Latin letters in capitals) that is
// `name` itself or one edit from it (NameEdit.h), in no particular order. Throws DbError.
QStringList NearBuildingNames(TdmMain &dm, const QString &name);
