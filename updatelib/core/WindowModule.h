// The progress window lives in a module of its own (libtelvoradll_window.so, Qt Widgets) beside
// the library, loaded only when a display is present; the core knows it only through these two
// C functions.
#pragma once

#include <string>

#include "updatelib/core/ProgressSink.h"

extern "C" {
typedef int (*TelvoraRunFn)(void *context, telvora::ProgressSink *sink);
// Shows the download window modally and runs `run` with it 500 ms after it appeared. Returns 1
// with the run's result in `result`, or 0 without running anything when no window can be shown.
typedef int (*TelvoraWindowRunFn)(TelvoraRunFn run, void *context, int *result);
// Shows `text` in a message box with an OK button; 0 when no window can be shown.
typedef int (*TelvoraWindowAboutFn)(const char *text);
}

namespace telvora {

inline constexpr char kWindowModuleName[] = "libtelvoradll_window.so";

struct WindowModule {
    TelvoraWindowRunFn run = nullptr;
    TelvoraWindowAboutFn about = nullptr;
};

// The window module's functions when a display is present and the module loads; none otherwise.
WindowModule loadWindowModule();

// Folder of the running program, with a trailing "/".
std::string programFolder();
// The current folder, with a trailing "/".
std::string currentFolder();

}  // namespace telvora
