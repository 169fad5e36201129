#pragma once
// The script's functions as the catalogue "自定义函数" of the editor.

class TOrviCustomScript;
class TOrviExpressionManager;

// Empties the catalogue "自定义函数" of the active list, or appends it, and
// adds the script's functions in script order; nothing without an active
// list.
void LoadCustomScriptFuncs(const TOrviCustomScript &AScript, TOrviExpressionManager &AExpressionList);
