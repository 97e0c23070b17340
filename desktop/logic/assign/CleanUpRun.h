// The clean-up run ("주소정제"): work mode 2 of the assignment run, proposing a corrected address
// for every failure row.
#pragma once

#include "logic/assign/TThdVerification.h"

class TdmMain;

namespace assign {

// The worker's step of the clean-up run: the proposal of one failure row (column 5, its ")"
// cleaned) and whether it was one of several (column 6 "0"). Throws DbError; the worker then
// ends that row and keeps the first error for the run's end.
RefineRow cleanUpStep(TdmMain &dm);

}  // namespace assign
