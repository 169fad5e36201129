#pragma once
// The logic library's registration step: fills the procedure register with
// every kind, in its fixed order, and registers the properties of the form
// control definitions. The client's registration routine runs it
// at start-up before any formula is read, as do the tests that read
// formulas; later calls do nothing. It also names the built-in toolbar
// buttons.

class TOrviProcedureRegister;

void RegisterLogic();
// Appends the kinds to ARegister, reading the developer switch for the two
// kinds that only developers are offered.
void RegisterProcedureKinds(TOrviProcedureRegister &ARegister);
