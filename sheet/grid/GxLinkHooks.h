#pragma once
// The process-wide hooks through which the grid engine opens links and
// shows forms; the application installs them at start. Main thread only.

#include <QtCore/QString>

#include <functional>

class QWidget;

using TGxRunProgramHook = std::function<void(const QString &AText)>;
using TGxShowFormHook = std::function<int(QWidget *AForm)>;

void SetRunProgramHook(TGxRunProgramHook AHook);
// Opens an http, https or mailto address through the hook, or without one
// through the desktop; any other text is refused and logged, never handed
// to a shell. An empty text does nothing. True when the text was passed on.
bool RunProgram(const QString &AText);

// Stored for the application; the grid engine itself never calls it.
void SetShowFormHook(TGxShowFormHook AHook);
const TGxShowFormHook &ShowFormHook();
