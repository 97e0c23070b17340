#include "logic/lookup/ConditionGroups.h"
#include "logic/lookup/ResultTemplates.h"
#include "logic/lookup/Searches.h"

QList<ResultRow> SearchByPoBox(SearchContext &ctx, SearchMode mode) {
    const SearchQuery &q = ctx.query;
    SqlText s;
    s.add(ResultTemplates::boxRows());
    if (!q.PoBox.isEmpty()) {
        // The box word is the end of the office name, compared literally, so that a wildcard in
        // the word matches only itself.
        s.add(" AND substr(RD_NM, -length(:p1)) = :p1 ", "p1", q.PoBox);
        if (!q.Sido.isEmpty()) s.add(" AND SI_NM = :p2 ", "p2", q.Sido);
        if (!q.Sigungu.isEmpty()) Conditions::prefix(s, "SGG_NM", "p3", q.Sigungu);
        if (!q.Emd.isEmpty()) s.add(" AND EMD_NM = :p4  ", "p4", q.Emd);
        if (!q.MainNo.isEmpty()) s.add(" AND :p5 BETWEEN ST_JBUNJI AND ED_JBUNJI ", "p5", q.MainNo);
    }
    s.add(" order by SI_NM, SGG_NM, EMD_NM, RD_NM, ST_JBUNJI, ST_BBUNJI, ED_JBUNJI, ED_BBUNJI ");
    QList<ResultRow> rows;
    appendQueryRows(ctx.dm, s, mode, rows);
    return rows;
}
