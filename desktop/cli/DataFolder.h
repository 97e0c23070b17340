// The data folder of a dorvanta-cli command: its problems reported, the address database opened
// and the engine started, each with a message on standard error when it fails.
#pragma once

#include <QString>

struct DataProblem;
class TdmMain;

namespace cli {

// Writes `problem`'s message to standard error; false when there is a problem.
bool reportDataProblem(const DataProblem &problem);

// Opens `dm`'s address database; false with a message on standard error.
bool openDatabase(TdmMain &dm);

// Starts the engine on `dataDir` and waits for it; false with a message on standard error.
bool startEngine(const QString &dataDir);

}  // namespace cli
