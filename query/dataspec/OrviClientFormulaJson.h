#pragma once
// The client formula ("clientFormula") of the list-select and tree-select
// definitions and results. The designer owns its scripts; this side only
// carries the subtree through, so saving never loses what it does not read.

#include "JsonNode.h"

// The owner's "clientFormula", or a new empty formula
// {"version":1,"codeBlockList":[],"eventList":[],"formConfig":{"IsAutoRowHeightForDetailGrid":true}}.
plat::JsonPtr ReadClientFormulaJo(const plat::JsonPtr &AOwnerJo);
