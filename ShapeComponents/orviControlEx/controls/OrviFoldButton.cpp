/*
 * Expands a named panel in place of the button and gives their container a second size for that
 * state. SetExpanded drives it: it collapses the other expanded buttons of the group, shows or
 * hides the panel, sets the button's own visibility to the opposite and swaps the container's size
 * with the stored one. A hidden button therefore stands for an expanded one, and CollapseOthers
 * relies on that.
 */
#include "OrviFoldButton.h"

using plat::JsonPtr;

// A click expands the fold button before its "onClick".
class TOrviEventFoldBtnJitTool : public TOrviEventHotJitTool
{
public:
    using TOrviEventHotJitTool::TOrviEventHotJitTool;

protected:
    void Clicked() override
    {
        // The cast holds because NewPressTool creates this tool for a fold button only. Expanding
        // comes first, so an "onClick" handler already sees the panel open.
        static_cast<TOrviFoldButton *>(FControl)->SetExpanded(true);
        TOrviEventHotJitTool::Clicked();
        Complete();
    }
};

const TGxShapeClass &TOrviFoldButton::ClassRecord()
{
    static const TGxShapeClass record{"TOrviFoldButton", &TOrviHotControl::ClassRecord(),
                                      &GxCreateShape<TOrviFoldButton>, &GxBareShape<TOrviFoldButton>};
    return record;
}

GxNewShapeIntfs::TJitToolRef TOrviFoldButton::NewPressTool()
{
    return spNew<TOrviEventFoldBtnJitTool>(this);
}

void TOrviFoldButton::SetValue(const TOrviVariant &AValue)
{
    // Only a true value acts; a false one does not collapse the button.
    if (OrviVarToBool(AValue, false))
        SetExpanded(true);
}

void TOrviFoldButton::SetPanelName(const QString &AValue)
{
    if (AValue == FPanelName)
        return;
    // The old panel is shown before its name is lost, or it could stay hidden with no button tied
    // to it.
    ShowPanel(FPanelName, true);
    FPanelName = AValue;
    ShowPanel(FPanelName, FExpanded);
}

// ---- expanding

void TOrviFoldButton::SetExpanded(bool AValue)
{
    TGxShape *container = ParentShape();
    // Without a container the flag stays unchanged too, so state and layout do not drift apart.
    if (AValue == FExpanded || !container)
        return;
    FExpanded = AValue;
    container->BeginUpdate();
    if (FExpanded)
        CollapseOthers(container);
    ShowPanel(FPanelName, FExpanded);
    SetVisible(!FExpanded);
    SwapSizes(container);
    container->EndUpdate();
}

void TOrviFoldButton::CollapseOthers(TGxShape *AContainer)
{
    // The group is the container's parent, and its children's direct children are searched.
    // Without a parent nothing is collapsed.
    const GxNewShapeIntfs::TShapeRef group = AContainer->GetParent();
    for (int i = 0; group && i < group->GetCount(); ++i) {
        TGxShape *other = group->GetChild(i)->GetObject();
        for (int j = 0; j < other->GetCount(); ++j) {
            auto *button = dynamic_cast<TOrviFoldButton *>(other->GetChild(j)->GetObject());
            if (button && button != this && !button->GetVisible())
                button->CollapseIn(other);
        }
    }
}

void TOrviFoldButton::CollapseIn(TGxShape *AContainer)
{
    // Saves the stored size before the fields take the current one. With the container at 200 ×
    // 300 and 200 × 40 stored, the container becomes 200 × 40 and 200 × 300 is kept for the next
    // expansion.
    const TOrviSize previous{FPanelWidth, FPanelHeight};
    FPanelWidth = AContainer->GetWidth();
    FPanelHeight = AContainer->GetHeight();
    AContainer->SetSize(previous.Width, previous.Height);
    ShowPanel(FPanelName, false);
    FExpanded = false;
    SetVisible(true);
}

void TOrviFoldButton::SwapSizes(TGxShape *AContainer)
{
    const TOrviSize current{AContainer->GetWidth(), AContainer->GetHeight()};
    // The first swap has no stored size, so the container keeps its own, say 100 × 30, which is
    // stored. If it is then enlarged to 100 × 200, collapsing brings back 100 × 30 and stores 100
    // × 200 for the next expansion.
    if (FInit)
        AContainer->SetSize(FPanelWidth, FPanelHeight);
    FPanelWidth = current.Width;
    FPanelHeight = current.Height;
    FInit = true;
}

void TOrviFoldButton::LoadChildrenFromJson(const JsonPtr &AJson)
{
    TOrviHotControl::LoadChildrenFromJson(AJson);
    // Loading sets the panel's name and the flag directly, so the panel's visibility is first
    // brought in line here.
    ShowPanel(FPanelName, FExpanded);
}

void TOrviFoldButton::BeforeDelete()
{
    // A collapsed button would otherwise leave its panel hidden with nothing left to open it.
    ShowPanel(FPanelName, true);
    TOrviHotControl::BeforeDelete();
}

// ---- copies, JSON and properties

void TOrviFoldButton::Assign(TGxShape *ASource)
{
    TOrviHotControl::Assign(ASource);
    auto *source = dynamic_cast<TOrviFoldButton *>(ASource);
    if (!source || source == this)
        return;
    // The fields are copied directly, so no container is resized. The flag must come before
    // SetPanelName, which uses it to show or hide the panel.
    FExpanded = source->FExpanded;
    FPanelWidth = source->FPanelWidth;
    FPanelHeight = source->FPanelHeight;
    FInit = source->FInit;
    SetPanelName(source->FPanelName);
}

void TOrviFoldButton::DoSaveToJson(const JsonPtr &AJson)
{
    SaveNavigationJson(AJson, FPanelName);
    if (FExpanded)
        AJson->SetBoolean(QStringLiteral("expanded"), true);
    // Saving can change the button: if no size was stored yet, the container's present one is, and
    // the next swap will apply it.
    if (TGxShape *container = ParentShape(); container && !FInit) {
        FPanelWidth = container->GetWidth();
        FPanelHeight = container->GetHeight();
        FInit = true;
    }
    AJson->SetDouble(QStringLiteral("extraWidth"), FPanelWidth);
    AJson->SetDouble(QStringLiteral("extraHeight"), FPanelHeight);
}

void TOrviFoldButton::DoLoadFromJson(const JsonPtr &AJson)
{
    TOrviHotControl::DoLoadFromJson(AJson);
    FExpanded = AJson->GetBoolean(QStringLiteral("expanded"));
    FPanelName = AJson->GetString(QStringLiteral("panel"));
    FPanelWidth = float(AJson->GetDouble(QStringLiteral("extraWidth")));
    FPanelHeight = float(AJson->GetDouble(QStringLiteral("extraHeight")));
    // An expanded button comes back hidden, and its stored size counts as valid so that collapsing
    // can restore it.
    if (FExpanded) {
        SetVisible(false);
        FInit = true;
    }
}

void TOrviFoldButton::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviHotControl::RegisterClass(AInfo);
    RemoveNavigationItems(AInfo);
    AddClassProperty(AInfo, QStringLiteral("展开面板"), 3, false);
    AddClassProperty(AInfo, QStringLiteral("面板"), 1, false);
}

TOrviVariant TOrviFoldButton::GetPropertyValue(const QString &AName)
{
    if (AName == u"展开面板")
        return TOrviVariant(FExpanded);
    if (AName == u"面板")
        return TOrviVariant(FPanelName);
    return TOrviHotControl::GetPropertyValue(AName);
}

void TOrviFoldButton::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    // The current state is the fallback, and SetExpanded returns at once on an equal value.
    if (AName == u"展开面板")
        SetExpanded(OrviVarToBool(AValue, FExpanded));
    else if (AName == u"面板")
        SetPanelName(OrviVarToStr(AValue, FPanelName));
    else
        TOrviHotControl::SetPropertyValue(AName, AValue);
}
