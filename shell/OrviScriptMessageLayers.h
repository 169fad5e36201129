#pragma once
// The dialogs of scripts (alert, confirm, prompt) as message layers captioned
// "JavaScript": an information layer, an OK/Cancel question with Cancel as
// the default button, an input layer. Usable from any thread, as the layers are.

// Makes them the scripts' dialogs for the rest of the process.
void InstallScriptMessageLayers();
