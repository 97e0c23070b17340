// A resizable window that comes back at the size it was last given (logic/base/Remembered.h,
// section WINDOW), within the room of its screen.
#pragma once

#include <QString>

class QWidget;

// Gives `window` the size kept under `key`, if any, and keeps every later size there; nothing
// without a settings file.
void rememberWindowSize(QWidget *window, const QString &key);
