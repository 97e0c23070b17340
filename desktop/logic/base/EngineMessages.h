// The engine's messages shown through a Notifier. The engine calls its handler from any of its
// threads; every message is shown on the window thread, and a caller on another thread waits
// until the box is closed.
#pragma once

class Notifier;

// Sends the engine's messages to `notifier` (kept, not owned); null restores the engine's
// default handler (standard error).
void InstallEngineMessages(Notifier *notifier);

// The handler installed by InstallEngineMessages: caption and text in CP949.
void ShowEngineMessage(const char *caption, const char *text);
