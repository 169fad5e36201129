#pragma once
// The routine through which the sheet dialogs (format cells, page setup,
// print preview) are shown modally. The application installs its own way at
// start (a page process shows them as layers of its page); without one a
// dialog runs as an ordinary modal window. Main thread only.

#include "GxLinkHooks.h"

class QDialog;

TGxShowFormHook &SheetDialogModalShowHook();
// Shows AForm through the hook and gives its modal result.
int ShowSheetDialogModal(QDialog &AForm);
