#include "SpTBXMailStyleSkin.h"

#include <QtGui/QPainter>

namespace {

constexpr plat::TColor MarkRed = 255;

// Rows and columns that would not fit a tiny item are left out.
void PaintCheckedMark(QPainter &ACanvas, const QRect &ARect)
{
    const QColor red = plat::ToQColor(MarkRed);
    for (int i = 0; i < 3 && i < ARect.height(); ++i) {
        const int width = ARect.width() - 6 + 2 * i;
        if (width > 0)
            ACanvas.fillRect(QRect(ARect.left() + 3 - i, ARect.top() + i, width, 1), red);
    }
}

void PaintPushedMark(QPainter &ACanvas, const QRect &ARect)
{
    const QColor red = plat::ToQColor(MarkRed);
    const int right = ARect.left() + ARect.width();
    for (int i = 0; i < 5 && ARect.height() > 2 * i; ++i)
        ACanvas.fillRect(QRect(right + i, ARect.top() + i, 1, ARect.height() - 2 * i), red);
}

} // namespace

TSpTBXMailStyleSkin::TSpTBXMailStyleSkin() : TSpTBXSkinOptions(QStringLiteral("MailStyle"), QStringLiteral("Quillgrid"))
{
    FillOptions();
}

void TSpTBXMailStyleSkin::FillOptions()
{
    const TSpTBXSkinFill bar{1, FToolBarTopSideColor, FToolBarBottomSideColor};
    const TSpTBXSkinFill panel{1, FPanelStartColor, FPanelMidColor};
    const TSpTBXSkinFill hot{1, FItemHotTrackColor};
    const TSpTBXSkinFill hotBorder{0, FItemHotTrackBorderColor};
    const TSpTBXSkinFill selected{1, FItemSelectedColor};
    const TSpTBXSkinFill selectedBorder{0, FItemSelectedBorderColor};
    const TSpTBXSkinFill menuBack{0, FMenuDropItemBgColor};
    const TSpTBXSkinFill menuLine{0, FMenuDropSelectLineColor};
    const TSpTBXSkinRow rows[] = {
        {skncDock, sknsNormal, bar, {}},
        {skncToolbar, sknsNormal, bar, {}},
        {skncPanel, sknsNormal, panel, {}},
        {skncDockablePanel, sknsNormal, panel, {}},
        {skncStatusBar, sknsNormal, {0, FStatusBarNormalColor}, {}},
        {skncPopup, sknsNormal, menuBack, menuLine},
        {skncToolbarItem, sknsHotTrack, hot, hotBorder},
        {skncToolbarItem, sknsPushed, selected, selectedBorder},
        {skncToolbarItem, sknsChecked, {1, FItemCheckColor}, selectedBorder},
        {skncToolbarItem, sknsCheckedAndHotTrack, selected, selectedBorder},
        {skncMenuBarItem, sknsHotTrack, hot, hotBorder},
        {skncMenuBarItem, sknsPushed, menuBack, menuLine},
        {skncMenuItem, sknsHotTrack, {0, FMenuDropSelectColor}, menuLine},
        {skncMenuItem, sknsChecked, {0, FItemCheckColor}, selectedBorder},
        {skncButton, sknsNormal, panel, selectedBorder},
        {skncButton, sknsHotTrack, hot, hotBorder},
        {skncButton, sknsPushed, selected, selectedBorder},
        {skncButton, sknsChecked, {1, FItemCheckColor}, selectedBorder},
        {skncTab, sknsNormal, panel, selectedBorder},
        {skncTab, sknsHotTrack, hot, hotBorder},
        {skncTab, sknsChecked, menuBack, selectedBorder},
        {skncTabBackground, sknsNormal, panel, {}},
        {skncCheckBox, sknsNormal, menuBack, selectedBorder},
        {skncCheckBox, sknsHotTrack, hot, hotBorder},
        {skncProgressBar, sknsNormal, menuBack, selectedBorder},
        {skncProgressBar, sknsHotTrack, bar, {}},
    };
    SetOptions(rows);
    CopyOptions(skncCheckBox, skncRadioButton);
    CopyOptions(skncProgressBar, skncTrackBar);
}

void TSpTBXMailStyleSkin::PaintBackground(QPainter &ACanvas, const QRect &ARect, TSpTBXSkinComponentsType AComponent,
                                          TSpTBXSkinStatesType AState) const
{
    TSpTBXSkinOptions::PaintBackground(ACanvas, ARect, AComponent, AState);
    if (AComponent != skncToolbarItem)
        return;
    if (AState == sknsChecked)
        PaintCheckedMark(ACanvas, ARect);
    else if (AState == sknsPushed)
        PaintPushedMark(ACanvas, ARect);
}
