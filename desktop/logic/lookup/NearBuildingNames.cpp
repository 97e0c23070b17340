#include "logic/lookup/NearBuildingNames.h"

#include <QSqlQuery>

#include "logic/base/DataModule.h"
#include "logic/lookup/NameEdit.h"

namespace {

// Names that keep the first character: one range of the index.
const QString kSameStartSql = QStringLiteral(
    "SELECT DISTINCT SEARCH_WORD FROM PICMT0885 "
    "WHERE SEARCH_WORD >= :first AND SEARCH_WORD < :first || char(1114111) "
    "AND length(SEARCH_WORD) BETWEEN :shortest AND :longest");

// Names whose first character is another: the name without its first character, or a stored
// first character before the name without its first (changed) or before the whole name (missing).
// The stored first characters are walked through the index, one seek each.
const QString kOtherStartSql = QStringLiteral(
    "WITH RECURSIVE lead(c) AS ( "
    "SELECT (SELECT substr(SEARCH_WORD, 1, 1) FROM PICMT0885 WHERE SEARCH_WORD > '' "
    "ORDER BY SEARCH_WORD LIMIT 1) "
    "UNION ALL "
    "SELECT (SELECT substr(SEARCH_WORD, 1, 1) FROM PICMT0885 WHERE SEARCH_WORD >= char(unicode(c) + 1) "
    "ORDER BY SEARCH_WORD LIMIT 1) FROM lead WHERE c IS NOT NULL) "
    "SELECT DISTINCT SEARCH_WORD FROM PICMT0885 WHERE SEARCH_WORD IN ( "
    "SELECT :tail UNION ALL SELECT c || :tail FROM lead WHERE c IS NOT NULL "
    "UNION ALL SELECT c || :name FROM lead WHERE c IS NOT NULL)");

void addNear(QSqlQuery &query, const QString &name, QStringList &out) {
    while (query.next()) {
        const QString stored = query.value(0).toString();
        if (nameEditBetween(name, stored) != NameEdit::Further && !out.contains(stored)) out.append(stored);
    }
}

}  // namespace

QStringList NearBuildingNames(TdmMain &dm, const QString &name) {
    QStringList out;
    if (name.isEmpty()) return out;
    QSqlQuery same = dm.exec(kSameStartSql, {{QStringLiteral(":first"), name.left(1)},
                                             {QStringLiteral(":shortest"), name.size() - 1},
                                             {QStringLiteral(":longest"), name.size() + 1}});
    addNear(same, name, out);
    QSqlQuery other = dm.exec(kOtherStartSql, {{QStringLiteral(":tail"), name.mid(1)}, {QStringLiteral(":name"), name}});
    addNear(other, name, out);
    return out;
}
