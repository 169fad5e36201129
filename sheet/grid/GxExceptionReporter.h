#pragma once
// Where the sheet library shows an error that it handles itself (an edit
// whose save failed stays open and the user is told once). The default
// shows a message box; tests and programs may install their own.

#include <QtCore/QString>

#include <exception>
#include <functional>

using TGxExceptionReporter = std::function<void(const QString &AMessage)>;
void SetGxExceptionReporter(TGxExceptionReporter AReporter);
void ReportGxException(const std::exception &AError);
