/*
 * Extends the base action's JSON object with the start number.
 */
#include "OrviResetAutoCodeAction.h"

plat::JsonPtr TOrviResetAutoCodeAction::SaveToJson() const
{
    plat::JsonPtr result = TOrviAction::SaveToJson();
    result->SetInteger(QStringLiteral("startNumber"), StartNumValue);
    return result;
}
