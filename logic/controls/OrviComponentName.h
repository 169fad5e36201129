#pragma once
// The rule for the component names of run-time controls (timers, toolbar
// buttons): a letter or "_" first, then letters, digits and "_"; letters
// are any Unicode letters. An empty name is allowed: it names nothing.

#include <QtCore/QString>

bool IsValidComponentName(const QString &AName);
