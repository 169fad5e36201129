#pragma once
// A hot control that expands a named panel (a sibling) and switches its
// container between two sizes: expanding shows the panel, hides the fold
// button itself and gives the container its other size, keeping the
// current one as the other; the first time the container's size is only
// captured. One fold button of a group (the containers under one parent,
// each holding at most one fold button) is expanded at a time. A deleted
// fold button leaves its panel visible.

#include "OrviControlIntfs.h"
#include "OrviHotControl.h"

class TOrviFoldButton : public TOrviHotControl, public virtual IOrviSingleInstance
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    bool Expanded() const { return FExpanded; }
    // Nothing without a parent or for the current state.
    void SetExpanded(bool AValue);
    const QString &PanelName() const { return FPanelName; }
    // The old panel is shown, the new one follows the expanded state.
    void SetPanelName(const QString &AValue);
    // The container's other size, and whether it has been captured.
    TOrviSize PanelSize() const { return {FPanelWidth, FPanelHeight}; }
    bool SizeCaptured() const { return FInit; }

    void Assign(TGxShape *ASource) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    void LoadChildrenFromJson(const plat::JsonPtr &AJson) override;
    int GetValueKind() override { return 3; }
    TOrviVariant GetValue() override { return TOrviVariant(FExpanded); }
    // A true value expands it; a false one does nothing.
    void SetValue(const TOrviVariant &AValue) override;

protected:
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;
    void BeforeDelete() override;
    TJitToolRef NewPressTool() override;

private:
    // Collapses the expanded fold button of every other container of the group.
    void CollapseOthers(TGxShape *AContainer);
    // Called on an expanded button B inside AContainer: B takes AContainer's
    // size as its other size and gives it B's other size back.
    void CollapseIn(TGxShape *AContainer);
    // The container takes the other size and keeps its own as the other;
    // the first time it is only captured.
    void SwapSizes(TGxShape *AContainer);

    float FPanelWidth = 0;
    float FPanelHeight = 0;
    bool FExpanded = false;
    bool FInit = false;
    QString FPanelName;
};
