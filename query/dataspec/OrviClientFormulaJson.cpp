/*
 * Looks up the owner's formula and, for a null owner or a missing key, parses a new default on
 * each call, so callers share no default.
 */
#include "OrviClientFormulaJson.h"

plat::JsonPtr ReadClientFormulaJo(const plat::JsonPtr &AOwnerJo)
{
    if (plat::JsonPtr formula = AOwnerJo ? AOwnerJo->Get(QStringLiteral("clientFormula")) : plat::JsonPtr())
        return formula;
    return plat::TJsonNode::Parse(QStringLiteral(R"({"version":1,"codeBlockList":[],"eventList":[],)"
                                                 R"("formConfig":{"IsAutoRowHeightForDetailGrid":true}})"));
}
