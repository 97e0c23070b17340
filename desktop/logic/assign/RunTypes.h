// The work modes of an assignment run and what travels from its worker to the window thread.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace assign {

// 0 address mode (gridAddr), 1 failure mode (a re-run over gridError), 2 the clean-up run.
enum class WorkMode { Invalid = -1, Address = 0, Failure = 1, CleanUp = 2 };

// The grid mode text "주소" gives Address, "오류" Failure, anything else Invalid.
WorkMode workModeFromGridText(const QString &text);
QString gridTextOf(WorkMode mode);  // "주소", "오류", else empty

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
