// Platform services the engine needs from the host system: code-page conversion at the
// C boundary, the message handler that stands in for modal message boxes, the folder of the
// running program, and the switch for the diagnostic trace.
#pragma once

#include <string>
#include <string_view>

#include "Utf.h"

namespace kestrion {

// CP949 bytes -> UTF-16. A conversion error yields the empty string (never a partial text).
std::u16string cp949ToUtf16(std::string_view bytes);
// UTF-16 -> CP949 bytes. A character CP949 cannot hold yields the empty string.
std::string utf16ToCp949(std::u16string_view text);

using MessageHandler = void (*)(const char *caption, const char *text);
// Installs the handler for the engine's message boxes; nullptr restores the default,
// which writes caption and text to standard error.
void setMessageHandler(MessageHandler handler);
// The caption of the engine's messages.
inline constexpr std::u16string_view kLibraryName = u"LibKestrionPost";
// Shows a message: caption and text are UTF-16 here and reach the handler as CP949.
void showMessage(std::u16string_view caption, std::u16string_view text);

// Folder of the running executable, without a trailing '/'.
std::string executableFolder();

// True when the diagnostic trace is switched on (environment variable KESTRION_TRACE set
// to anything but "0" or empty). The trace then goes to standard error.
bool traceEnabled();
void traceWrite(const std::string &line);

}  // namespace kestrion
