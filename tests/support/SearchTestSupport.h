// Helpers of the search tests: a small data folder built with the real data builder from
// buildings, road ranges, lot ranges and boxes; the engine started on it; a search run on it.
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "logic/base/Notifier.h"
#include "logic/lookup/ResultRow.h"
#include "logic/lookup/SearchContext.h"
#include "TestFixtures.h"
#include "ZipdbTestSupport.h"

namespace searchfx {

struct Sources {
    std::vector<zipfx::DbRow> buildings;
    std::vector<std::string> roadRanges, lotRanges, boxes;  // lines without the header
    std::vector<std::string> deliveryCodes;  // "postcode|delivery code" lines (POSTAL_CODE), none by default
};

// The shared fixture: 테헤란로 (a dong area, ranges of every kind), 석봉로 in 가평읍 (an eup
// with a village), 광화문우체국 boxes and lot ranges of 역삼동, one of them on a mountain.
Sources smallSources();

// A built data folder with its open database and a recording notifier; the engine is started on
// it when `withEngine`.
class SearchData {
public:
    explicit SearchData(const Sources &sources, bool withEngine = false);
    // The bundled sample (build/bin).
    explicit SearchData(const QString &dataDir, bool withEngine = false);

    using Search = QList<ResultRow> (*)(SearchContext &, SearchMode);
    QList<ResultRow> run(Search search, SearchQuery q, SearchMode mode = SearchMode::MainWindow);
    // AnalyseQuery and RunSearch on `text`; `after` receives the analysed record.
    QList<ResultRow> find(const QString &text, SearchQuery *after = nullptr);

    TdmMain &dm() { return *dm_; }
    RecordingNotifier notifier;

private:
    void open(bool withEngine);
    testfx::TempDir tmp_;
    std::unique_ptr<TdmMain> dm_;
};

// The address column (field 2) of every row.
std::vector<std::string> addresses(const QList<ResultRow> &rows);
// The nine fields of each row, ";" between them and "|" after each row, so that a test states a
// whole answer in one string.
QString rowsText(const QList<ResultRow> &rows);
std::string u8(const QString &text);

}  // namespace searchfx
