#pragma once
// The base of the editors of properties whose value is a component a control
// holds under the property's name (privileges, fields, tables). The value
// object keeps the component loaded from the control and the one chosen
// since; a subclass adopts or releases components in ChangeVCLObj as the
// choice changes. Whoever makes such a value calls Finish before freeing it,
// so that a choice never stored is handed back.

#include "OrviPtyEditors.h"

class IOrviUIControl;
class TOrviComponent;

class TOrviBaseVCLObjPtyValue : public TOrviClassPtyValue
{
public:
    using TOrviClassPtyValue::TOrviClassPtyValue;

    IOrviUIControl *Control() const { return FControl; }
    TOrviComponent *Value() const { return FValue; }
    TOrviComponent *NewValue() const { return FNewValue; }

    // Nothing for an instance that is no control.
    void LoadFromInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    // A changed choice goes to the control, and becomes the loaded component.
    void SaveToInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    // Hands an unstored choice back: ChangeVCLObj (control, choice, null).
    void Finish() override;
    QString ReadDisplay(TOrviClassPty *AProperty) override { return ReadValue(AProperty).ToText(); }
    void WriteDisplay(TOrviClassPty *, const QString &AText) override { WriteText(AText); }

    // A new choice, with a control only: ChangeVCLObj (control, the previous
    // choice unless it is the loaded component, AComponent).
    void SetVCLObj(TOrviComponent *AComponent);

protected:
    // AOld is given up and ANew taken; either may be null.
    virtual void ChangeVCLObj(IOrviUIControl *AControl, TOrviComponent *AOld, TOrviComponent *ANew) = 0;

private:
    IOrviUIControl *FControl = nullptr;
    TOrviComponent *FValue = nullptr;
    TOrviComponent *FNewValue = nullptr;
};

// Shown and typed as an aggregate (its caption; typed text is ignored); its
// value is reached through the value object alone.
class TOrviBaseVCLObjPtyEditor : public TOrviAggPtyEditor
{
public:
    std::unique_ptr<TOrviClassPtyValue> CreateValue(TOrviClassPty *AProperty) override = 0;
    // False for an instance that is no control.
    bool ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    TOrviVariant GetPtyValue(TOrviClassPty *, IPropertySupport *) override { return {}; }
    void SetPtyValue(TOrviClassPty *, const TOrviVariant &, IPropertySupport *) override {}

    virtual bool ExecuteEditor(TOrviClassPty *AProperty, IOrviUIControl *AControl) = 0;
};
