#pragma once
// The client formula ("clientFormula") of the list-select and tree-select
// definitions and results, kept as the subtree read and written back
// unchanged; without one, the empty formula.

#include "JsonNode.h"

// The owner's "clientFormula", or a new empty formula
// {"version":1,"codeBlockList":[],"eventList":[],"formConfig":{"IsAutoRowHeightForDetailGrid":true}}.
plat::JsonPtr ReadClientFormulaJo(const plat::JsonPtr &AOwnerJo);
