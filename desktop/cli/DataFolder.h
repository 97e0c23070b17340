// The data folder of a dorvanta-cli command: checked for what the command reads (every damaged or
// missing file named), the address database opened, the engine started.
#pragma once

class TdmMain;

namespace cli {

enum class DataUse { Database = 1, Engine = 2, Both = 3 };

// Checks `dm`'s data folder for the files `use` needs, opens the database and starts the engine
// as `use` says; false after the message on standard error (exit code kUsage). On the bundled
// sample, kSampleDataNotice goes to standard error once.
bool openData(TdmMain &dm, DataUse use);
// Starts the engine when its files are sound; false (and nothing written) when they are not or
// the engine does not start.
bool startEngineIfSound(TdmMain &dm);

}  // namespace cli
