#pragma once
// The mail-client-style skin: soft blue bars, and red marks on the tool-bar
// items that are checked or pushed.

#include "SpTBXSkinOptions.h"

class TSpTBXMailStyleSkin final : public TSpTBXSkinOptions
{
public:
    TSpTBXMailStyleSkin();

    // A checked tool-bar item gets three red rows at its top, each one pixel
    // lower and one pixel wider on both sides; a pushed one five red columns
    // just right of it, each one pixel shorter at both ends.
    void PaintBackground(QPainter &ACanvas, const QRect &ARect, TSpTBXSkinComponentsType AComponent,
                         TSpTBXSkinStatesType AState) const override;

protected:
    void FillOptions() override;

private:
    plat::TColor FToolBarTopSideColor = 16182242;
    plat::TColor FToolBarBottomSideColor = 14926248;
    plat::TColor FPanelStartColor = 16182242;
    plat::TColor FPanelMidColor = 15719630;
    plat::TColor FItemHotTrackColor = 14595993;
    plat::TColor FItemHotTrackBorderColor = 15455168;
    plat::TColor FItemSelectedColor = 15587528;
    plat::TColor FItemSelectedBorderColor = 10844505;
    plat::TColor FMenuDropItemBgColor = 16777215;
    plat::TColor FMenuDropSelectColor = 16115421;
    plat::TColor FMenuDropSelectLineColor = 8877673;
    plat::TColor FItemCheckColor = 15784132;
    plat::TColor FStatusBarNormalColor = 15719373;
};
