#pragma once
// Ending an unfinished input-method composition.

class QWidget;

// The input method is reset while AWidget holds the focus, and AWidget gets
// an empty composition, which drops a composition text it still shows
// whatever the platform's input method did with the reset.
void GxCancelComposition(QWidget &AWidget);
