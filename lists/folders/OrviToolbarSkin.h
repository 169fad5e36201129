#pragma once
// The skin of a folder page's drawn toolbar: its height, caption font,
// background, the colours of its buttons' three states and its bottom
// border.
//
// JSON: {"height", "body": {"background-color", "color", "font-family",
// "font-size"}, "notActive", "hover", "pushed" (each {"background-color"}),
// "border": {"bottom": {"background-color", "width"}}}. The background is
// written but never read: it always takes the normal button colour. Every
// missing value reads as its default; no object at all reads the default
// skin (GetDefToolbarSkinJo), whose font is "微软雅黑" 9 where an object
// without font keys gives an empty name and size 8.

#include "OrviAppNavigateSkin.h"
#include "OrviSkin.h"
#include "OrviSkinStates.h"

#include <memory>

class TOrviToolbarBorderSide
{
public:
    plat::TColor Color = 0;
    int Width = 0;

    void Assign(const TOrviToolbarBorderSide &ASrc);
    bool IsSameValue(const TOrviToolbarBorderSide &ASrc) const;
    plat::JsonPtr SaveToJson() const;
    // Without an object both defaults.
    void LoadFromJson(const plat::JsonPtr &ASideJo, plat::TColor ADefColor, int ADefWidth);
};

using TOrviToolBarBtnStatus = TOrviSkinStateColor;

// The three button states "notActive", "hover" and "pushed".
class TOrviToolBarBtnSkin : public TOrviSkinStateSet<3>
{
public:
    TOrviToolBarBtnSkin();

    const TOrviToolBarBtnStatus &NotActive() const { return State(0); }
    const TOrviToolBarBtnStatus &Hover() const { return State(1); }
    const TOrviToolBarBtnStatus &Pushed() const { return State(2); }
};

class TOrviToolbarSkin : public TOrviSkinItem
{
public:
    static constexpr int GetDefToolbarHeight() { return 40; }
    static plat::JsonPtr GetDefToolbarSkinJo();

    int Height() const { return FHeight; }
    plat::TColor BgColor() const { return FBgColor; }
    const TOrviSkinFont &Font() const { return FFont; }
    const TOrviToolbarBorderSide &BottomBorder() const { return FBottomBorder; }
    const TOrviToolBarBtnSkin &Btn() const { return FBtn; }

    using TOrviSkinItem::LoadFromJson;
    void Assign(const TOrviSkinItem *ASrc) override;
    std::unique_ptr<TOrviSkinItem> Clone() const override;
    // The font name compares ignoring case.
    bool IsSameValue(const TOrviSkinItem *ASkinItem) const override;
    plat::JsonPtr SaveToJson() const override;
    void LoadFromJson(const plat::JsonPtr &ASkinItemData) override;

private:
    int FHeight = GetDefToolbarHeight();
    TOrviSkinFont FFont;
    TOrviToolbarBorderSide FBottomBorder;
    plat::TColor FBgColor = 0;
    TOrviToolBarBtnSkin FBtn;
};
