#pragma once
// A hot control of which one per container is checked: checking it
// unchecks the other tab buttons under the same parent and shows its named
// panel (a sibling), unchecking hides the panel. Pressing an unchecked tab
// checks it and clicks it; pressing the checked one fires nothing. A
// deleted tab button leaves its panel visible.

#include "OrviHotControl.h"

class TOrviTabButton : public TOrviHotControl
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    const QString &PanelName() const { return FPanelName; }
    // The old panel is shown, the new one follows the checked state.
    void SetPanelName(const QString &AValue);

    void Assign(TGxShape *ASource) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    void CheckedChanged() override;
    void LoadChildrenFromJson(const plat::JsonPtr &AJson) override;
    int GetValueKind() override { return 3; }
    TOrviVariant GetValue() override { return TOrviVariant(Checked()); }
    // A true value checks it; a false one does nothing.
    void SetValue(const TOrviVariant &AValue) override;

protected:
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;
    void BeforeDelete() override;
    TJitToolRef NewPressTool() override;

private:
    void UncheckSiblings();

    QString FPanelName;
};
