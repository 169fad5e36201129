/*
 * Implements tabs that exclude each other under one parent and show or hide a named panel. A press
 * goes through the tool to SetChecked, and CheckedChanged then brings the siblings and the panel
 * into line. Loading works in two steps: DoLoadFromJson only stores the state, and
 * LoadChildrenFromJson applies it by calling CheckedChanged.
 */
#include "OrviTabButton.h"

using plat::JsonPtr;

// Checks its tab on the press; clicks only a tab that was not checked before.
class TOrviEventTabBtnJitTool : public TOrviEventHotJitTool
{
public:
    using TOrviEventHotJitTool::TOrviEventHotJitTool;

protected:
    void ChildrenLeftDown(TShiftState Shift, float X, float Y) override
    {
        // The state must be read before SetChecked changes it, because Clicked later uses it to
        // tell a newly chosen tab from one that was already chosen.
        TOrviEventHotJitTool::ChildrenLeftDown(Shift, X, Y);
        FChecked = FControl->Checked();
        if (!FChecked)
            FControl->SetChecked(true);
    }
    void Clicked() override
    {
        if (!FChecked)
            TOrviEventHotJitTool::Clicked();
    }

private:
    // The checked state as it was just before the current press.
    bool FChecked = false;
};

const TGxShapeClass &TOrviTabButton::ClassRecord()
{
    static const TGxShapeClass record{"TOrviTabButton", &TOrviHotControl::ClassRecord(),
                                      &GxCreateShape<TOrviTabButton>, &GxBareShape<TOrviTabButton>};
    return record;
}

GxNewShapeIntfs::TJitToolRef TOrviTabButton::NewPressTool()
{
    return spNew<TOrviEventTabBtnJitTool>(this);
}

void TOrviTabButton::SetValue(const TOrviVariant &AValue)
{
    if (OrviVarToBool(AValue, false))
        SetChecked(true);
}

void TOrviTabButton::SetPanelName(const QString &AValue)
{
    if (AValue == FPanelName)
        return;
    // The old panel is shown first, since this tab no longer controls it and could otherwise leave
    // it hidden.
    ShowPanel(FPanelName, true);
    FPanelName = AValue;
    ShowPanel(FPanelName, Checked());
}

void TOrviTabButton::UncheckSiblings()
{
    TGxShape *parent = ParentShape();
    for (int i = 0; parent && i < parent->GetCount(); ++i) {
        // Children of other types give null from the cast and are skipped, so a parent may mix
        // tabs with other controls.
        auto *tab = dynamic_cast<TOrviTabButton *>(parent->GetChild(i)->GetObject());
        if (tab && tab != this)
            tab->SetChecked(false);
    }
}

void TOrviTabButton::CheckedChanged()
{
    BeginUpdate();
    ApplyChecked();
    // Only a checked tab turns to its siblings, so unchecking them does not set off another round.
    // They are unchecked before this tab's panel is shown: if two tabs name the same panel, the
    // old one hides it and the new one makes it visible again.
    if (Checked())
        UncheckSiblings();
    ShowPanel(FPanelName, Checked());
    EndUpdate();
}

void TOrviTabButton::LoadChildrenFromJson(const JsonPtr &AJson)
{
    TOrviHotControl::LoadChildrenFromJson(AJson);
    CheckedChanged();
}

void TOrviTabButton::BeforeDelete()
{
    // Done whatever the checked state, as an unchecked tab may have hidden its panel.
    ShowPanel(FPanelName, true);
    TOrviHotControl::BeforeDelete();
}

// ---- copies, JSON and properties

void TOrviTabButton::Assign(TGxShape *ASource)
{
    TOrviHotControl::Assign(ASource);
    // Going through SetPanelName releases the previous panel and makes the new one follow this
    // tab's own checked state, not the source's.
    if (auto *source = dynamic_cast<TOrviTabButton *>(ASource); source && source != this)
        SetPanelName(source->FPanelName);
}

void TOrviTabButton::DoSaveToJson(const JsonPtr &AJson)
{
    // The panel name goes to SaveNavigationJson in place of a call to the base DoSaveToJson. The
    // "checked" key is written only when true.
    SaveNavigationJson(AJson, FPanelName);
    if (Checked())
        AJson->SetBoolean(QStringLiteral("checked"), true);
}

void TOrviTabButton::DoLoadFromJson(const JsonPtr &AJson)
{
    TOrviHotControl::DoLoadFromJson(AJson);
    StoreChecked(AJson->GetBoolean(QStringLiteral("checked")));
    FPanelName = AJson->GetString(QStringLiteral("panel"));
}

void TOrviTabButton::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviHotControl::RegisterClass(AInfo);
    // Must follow the base registration, which adds the entries removed here.
    RemoveNavigationItems(AInfo);
    AddClassProperty(AInfo, QStringLiteral("选择"), 3, false);
    AddClassProperty(AInfo, QStringLiteral("面板"), 1, false);
}

TOrviVariant TOrviTabButton::GetPropertyValue(const QString &AName)
{
    if (AName == u"选择")
        return TOrviVariant(Checked());
    if (AName == u"面板")
        return TOrviVariant(FPanelName);
    return TOrviHotControl::GetPropertyValue(AName);
}

void TOrviTabButton::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    // Unlike SetValue, a false value does uncheck the tab here. The current state serves as the
    // fallback for the conversion.
    if (AName == u"选择")
        SetChecked(OrviVarToBool(AValue, Checked()));
    else if (AName == u"面板")
        SetPanelName(OrviVarToStr(AValue, FPanelName));
    else
        TOrviHotControl::SetPropertyValue(AName, AValue);
}
