#pragma once
// The upgrade of an older template's client formula, as the user-form
// controller reaches it when a form opens: the registration step installs
// TOrviFixedClientFormulaAssignProcedure::Fixed here.

#include <cstdint>
#include <functional>

class TOrviUserTemplate;

enum TOrviFixedAssignProcedureResult : std::uint8_t { fprNoChanged, fprFixed, fprCancelFixed };

// When the upgrade runs: the designer shows conflicts as hints, an opening
// form asks whether to cancel.
enum class TOrviFixedTime { OpenForm, DesignTime };

using TOrviFixedClientFormulaProc = std::function<TOrviFixedAssignProcedureResult(TOrviUserTemplate &ATemplate,
                                                                                  TOrviFixedTime AFixedTime)>;

// Empty until installed.
TOrviFixedClientFormulaProc &FixedClientFormulaHook();
