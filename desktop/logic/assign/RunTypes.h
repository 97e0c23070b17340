// The work modes of the workbench and its runs, and what travels from a run's worker to the
// window thread.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <array>

namespace assign {

// The workbench's work mode, which a run takes as it is: 0 address mode (gridAddr), 1 failure
// mode (a re-run over gridError), 2 the clean-up run (only while it runs).
enum class WorkMode { Address = 0, Failure = 1, CleanUp = 2 };

// The mode's text as the workbench shows it (lbGridMode) and the result panel names it: "주소"
// or "오류"; empty for the clean-up run.
QString gridModeText(WorkMode mode);

// The counters shown under the grids after a run.
struct ResultCounts {
    int total = 0, succeeded = 0, failed = 0;  // over gridAddr rows holding an address
    std::array<int, 8> types{};                // types[t - 1]: rows of failure type t in the run
    bool operator==(const ResultCounts &) const = default;
};

// The result of one row: `row` is the row of the walked grid.
struct RowOutcome {
    int row = 0;
    bool found = false;
    QString postcode;
    int failureType = 0;  // 1..8 when not found
    // Clean-up mode: the proposed address (column 5) and whether it is one of several candidates
    // (column 6 becomes "0").
    QString proposal;
    bool severalCandidates = false;
};

// How a worker ended.
struct RunEnd {
    bool completed = false;  // walked every row (not stopped, no error)
    int processed = 0;       // rows processed
    int lastRow = 0;         // last row processed, 0 when none
    QString dbError;         // the first database error of the run, empty normally
};

// The progress step: every `step` rows of a grid of `rowCount` rows (title included), or every
// row when the step comes out 0.
int progressStep(int rowCount, int step = 1000);

}  // namespace assign

Q_DECLARE_METATYPE(assign::RowOutcome)
Q_DECLARE_METATYPE(assign::RunEnd)
