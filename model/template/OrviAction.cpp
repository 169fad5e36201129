/*
 * Builds the JSON for single actions, action lists and a form carrying one action, all through the
 * virtual SaveToJson of the action.
 */
#include "OrviAction.h"

plat::JsonPtr TOrviAction::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("name"), GetActionName());
    return result;
}

plat::JsonPtr TOrviAction::SaveToJsonAsAry() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    const plat::JsonPtr item = SaveToJson();
    // A missing object becomes a JSON null, so the array still has one element.
    result->Append(item ? item : plat::TJsonNode::Null());
    return result;
}

plat::JsonPtr TOrviActionList::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const auto &action : FItems) {
        const plat::JsonPtr item = action->SaveToJson();
        // The null keeps positions aligned: if the second of three actions answers nothing, the
        // array is [first, null, third].
        result->Append(item ? item : plat::TJsonNode::Null());
    }
    return result;
}

plat::JsonPtr TOrviActionForm::SaveToJson() const
{
    // The key is set on the JSON of the borrowed form, not on that of this object's own base.
    plat::JsonPtr result = FForm.SaveToJson();
    result->Set(QStringLiteral("actionList"), FAction.SaveToJsonAsAry());
    return result;
}

void TOrviActionForm::ReadFromJson(const plat::JsonPtr &AFormJo)
{
    FForm.ReadFromJson(AFormJo);
}
