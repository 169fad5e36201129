/*
 * Tracks a component choice in two steps: FValue is what the control holds and FNewValue what the
 * user has picked since. SetVCLObj moves only the pick, SaveToInstance makes it the held one, and
 * Finish drops a pick that was not saved.
 */
#include "OrviBaseVCLObjPtyEditor.h"

#include "OrviControlIntfs.h"

void TOrviBaseVCLObjPtyValue::LoadFromInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    FControl = dynamic_cast<IOrviUIControl *>(AInstance);
    if (!FControl)
        return;
    FValue = FControl->GetVCLObject(AProperty->PropertyName());
    FNewValue = FValue;
}

void TOrviBaseVCLObjPtyValue::SetVCLObj(TOrviComponent *AComponent)
{
    if (!FControl || AComponent == FNewValue)
        return;
    // With A loaded, choosing B and then C calls (null, B) and (B, C); A is given up only on
    // saving, by (A, C).
    ChangeVCLObj(FControl, FNewValue != FValue ? FNewValue : nullptr, AComponent);
    FNewValue = AComponent;
}

void TOrviBaseVCLObjPtyValue::SaveToInstance(TOrviClassPty *AProperty, IPropertySupport *)
{
    if (!FControl || FNewValue == FValue)
        return;
    ChangeVCLObj(FControl, FValue, FNewValue);
    FControl->SetVCLObject(AProperty->PropertyName(), FNewValue);
    FValue = FNewValue;
}

void TOrviBaseVCLObjPtyValue::Finish()
{
    if (FNewValue && FNewValue != FValue) {
        TOrviComponent *choice = FNewValue;
        // Reset before the call, so a second Finish finds nothing to hand back.
        FNewValue = FValue;
        ChangeVCLObj(FControl, choice, nullptr);
    }
    TOrviClassPtyValue::Finish();
}

bool TOrviBaseVCLObjPtyEditor::ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    auto *control = dynamic_cast<IOrviUIControl *>(AInstance);
    return control && ExecuteEditor(AProperty, control);
}
