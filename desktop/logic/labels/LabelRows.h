// The data rows a label job prints, and the job rebuilt without some of them (the rows whose
// printed postcode is blank, when the user leaves them out).
#pragma once

#include <QList>

#include "logic/labels/LabelRenderer.h"
#include "logic/labels/ListFile.h"

namespace labels {

// The data rows the job prints, in order; the test print's one-sheet limit is left aside, so a
// test print and the full run that may follow it cover the same rows.
QList<int> jobRows(const rows::RowSource &list, const LabelRun &run);

// Of the job's rows, those whose printed postcode (우편번호 or 원본우편번호, by ZIPMODE) is blank.
QList<int> rowsWithoutPrintedPostcode(const rows::RowSource &list, const LabelRun &run);

// The job's rows less `leftOut`, as a list of their own that the returned run prints whole (its
// test print still limited to one sheet).
struct PickedRows {
    ListRows list;
    LabelRun run;
};
PickedRows leaveOutRows(const rows::RowSource &list, const LabelRun &run, const QList<int> &leftOut);

}  // namespace labels
