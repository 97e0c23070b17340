// Starting the address engine on a data folder and waiting until its stores are loaded.
#pragma once

#include <QString>

// Points the engine at `dataDir` (the folder holding ZipDB/) and starts loading; false when a
// data file is missing (the files present are loaded all the same).
bool StartEngine(const QString &dataDir);

// Waits until every store is loaded; false after `timeoutMs`. The engine's "not loaded yet"
// messages are kept quiet meanwhile.
bool WaitForEngine(int timeoutMs = 60000);
