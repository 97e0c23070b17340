// The lookup in one call: the typed text analysed, the searches of its kind run, their rows.
// The lookup window, the workbench's candidate search, dorvanta-cli and the benchmark use it.
#pragma once

#include <QList>
#include <QString>

#include "logic/lookup/ResultRow.h"

class AreaNameTable;
class Notifier;
class TdmMain;
struct SearchQuery;

// What a lookup reads: the data module (this thread's connection), the area names and where
// messages go.
struct LookUpServices {
    TdmMain &dm;
    const AreaNameTable &areas;
    Notifier &notifier;
};

// AnalyseQuery (mode "F") on `query`, then RunSearch (SearchMode::MainWindow) or
// RunCandidateSearch (SearchMode::Workbench). Database errors of the analysis throw DbError; the
// searches report their own and return what they found. `analysed`, when given, receives the
// analysed record.
QList<ResultRow> LookUp(const LookUpServices &services, const QString &query, SearchMode mode,
                        SearchQuery *analysed = nullptr);
