#pragma once
// The logic designer's registration step: which view configures which
// procedure kind, and which page edits which form-control definition. The
// client's registration routine runs it at start-up right after the
// logic's own step, as do the tests that open views; later calls do
// nothing.

class TOrviFormCtrlDefineRegister;
class TOrviProcedureViewRegister;

void RegisterLogicDesigner();
// Adds every view row to ARegister.
void RegisterProcedureViews(TOrviProcedureViewRegister &ARegister);
// Adds the page of every form-control definition class to ARegister.
void RegisterFormCtrlDefineViews(TOrviFormCtrlDefineRegister &ARegister);
