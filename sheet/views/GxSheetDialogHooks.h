#pragma once
// The routine through which the sheet dialogs (format cells, page setup,
// print preview) are shown modally, and the one through which they tell
// the user something. The application installs its own ways at start (a
// page process shows them as layers of its page); without one a dialog runs
// as an ordinary modal window and a message as an information box. Main
// thread only.

#include "GxLinkHooks.h"

#include <QtCore/QString>

#include <functional>

class QDialog;

TGxShowFormHook &SheetDialogModalShowHook();
// Shows AForm through the hook and gives its modal result.
int ShowSheetDialogModal(QDialog &AForm);

using TGxShowMessageHook = std::function<void(const QString &AText)>;
TGxShowMessageHook &SheetMessageHook();
void ShowSheetMessage(const QString &AText);
