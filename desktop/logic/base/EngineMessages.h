// The engine's messages shown through a Notifier. The engine calls its handler from any of its
// threads; every message is shown on the window thread, and a caller on another thread waits
// until the box is closed.
#pragma once

class Notifier;

// Sends the engine's messages to `notifier` (kept, not owned); null restores the engine's
// default handler (standard error).
void InstallEngineMessages(Notifier *notifier);

// Sends the engine's messages to Qt's log as warnings ("caption: text"), from any thread: for a
// program without windows, whose message handler decides what to show.
void LogEngineMessages();

// The handler installed by InstallEngineMessages: caption and text in CP949.
void ShowEngineMessage(const char *caption, const char *text);
