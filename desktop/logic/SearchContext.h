// What every search reads: the data module (this thread's connection), the analysed query and
// where messages go.
#pragma once

#include "DataModule.h"
#include "Notifier.h"
#include "SearchQuery.h"

struct SearchContext {
    TdmMain &dm;
    SearchQuery &query;  // as AnalyseQuery left it; the road-range search may change Emd
    Notifier &notifier;
};

inline const QString kDbErrorCaption = QStringLiteral("DB 에러!!");
