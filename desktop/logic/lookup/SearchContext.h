// What every search reads: the data module (this thread's connection), the analysed query and
// where messages go.
#pragma once

#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"
#include "logic/lookup/SearchQuery.h"

struct SearchContext {
    TdmMain &dm;
    SearchQuery &query;  // as AnalyseQuery left it; the road-range search may change Emd
    Notifier &notifier;
};

inline const QString kDbErrorCaption = QStringLiteral("DB 에러!!");
