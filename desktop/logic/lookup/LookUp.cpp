/*
 * Analyses the typed text as free text, then runs the main-window search or the candidate search
 * on the analysed record. When asked, it copies that record out.
 */
#include "logic/lookup/LookUp.h"

#include "logic/lookup/QueryAnalysis.h"
#include "logic/lookup/RunSearch.h"

QList<ResultRow> LookUp(const LookUpServices &services, const QString &query, SearchMode mode,
                        SearchQuery *analysed) {
    SearchQuery q;
    AnalyseQuery(q, query, AnalysisMode::FreeText, services.dm, services.areas, services.notifier);
    SearchContext ctx{services.dm, q, services.notifier};
    QList<ResultRow> rows = mode == SearchMode::MainWindow ? RunSearch(ctx) : RunCandidateSearch(ctx);
    if (analysed) *analysed = q;
    return rows;
}
