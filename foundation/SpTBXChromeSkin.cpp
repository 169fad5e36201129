#include "SpTBXChromeSkin.h"

namespace {

constexpr plat::TColor clBtnFace = plat::SystemColor(plat::COLOR_BTNFACE);
constexpr plat::TColor White = 16777215;
constexpr plat::TColor LightGrey = 15790320;
constexpr plat::TColor Grey = 14474460;
constexpr plat::TColor FrameGrey = 13421772;
constexpr plat::TColor PaleBlue = 16644082;
constexpr plat::TColor HotBlue = 16511980;
constexpr plat::TColor HotFrame = 15588051;
constexpr plat::TColor PushedTop = 16644083;
constexpr plat::TColor PushedBottom = 16313571;
constexpr plat::TColor CheckedTop = 16567468;
constexpr plat::TColor TitleTop = 15187096;
constexpr plat::TColor TitleBottom = 14003596;
constexpr plat::TColor TabTop = 15058088;
constexpr plat::TColor TabBottom = 15387570;
constexpr plat::TColor TabFrame = 13348245;

constexpr TSpTBXSkinFill None{};
constexpr TSpTBXSkinFill Light{1, White, LightGrey};
constexpr TSpTBXSkinFill Hot{1, White, HotBlue};
constexpr TSpTBXSkinFill HotBorder{2, HotFrame};
constexpr TSpTBXSkinFill Pushed{1, PushedTop, PushedBottom};
constexpr TSpTBXSkinFill Checked{1, CheckedTop, TitleTop};
constexpr TSpTBXSkinFill BlueBorder{2, TitleBottom};
constexpr TSpTBXSkinFill GreyBorder{0, FrameGrey};

constexpr TSpTBXSkinRow ChromeRows[] = {
    {skncDock, sknsNormal, {3, clBtnFace, clBtnFace, clBtnFace, clBtnFace}, None},
    {skncDockablePanel, sknsNormal, Light, GreyBorder},
    {skncDockablePanelTitleBar, sknsNormal, {1, TitleTop, TitleBottom}, None},
    {skncPanel, sknsNormal, Light, GreyBorder},
    {skncPopup, sknsNormal, {0, PaleBlue}, GreyBorder},
    {skncStatusBar, sknsNormal, {1, LightGrey, Grey}, None},
    {skncSplitter, sknsNormal, {0, LightGrey}, None},
    {skncWindow, sknsNormal, {0, PaleBlue}, {0, TitleBottom}},
    {skncWindowTitleBar, sknsNormal, {1, TitleTop, TitleBottom}, None},
    {skncToolbarGrip, sknsNormal, {0, FrameGrey}, None},
    {skncStatusBarGrip, sknsNormal, {0, FrameGrey}, None},
    {skncSeparator, sknsNormal, {0, Grey}, None},
    {skncToolbar, sknsNormal, Light, None},
    {skncToolbarItem, sknsHotTrack, Hot, HotBorder},
    {skncToolbarItem, sknsPushed, Pushed, BlueBorder},
    {skncToolbarItem, sknsChecked, Checked, BlueBorder},
    {skncToolbarItem, sknsCheckedAndHotTrack, {1, CheckedTop, PushedBottom}, BlueBorder},
    {skncMenuBarItem, sknsHotTrack, Hot, HotBorder},
    {skncMenuBarItem, sknsPushed, {0, PaleBlue}, GreyBorder},
    {skncMenuItem, sknsHotTrack, Hot, HotBorder},
    {skncMenuItem, sknsChecked, {0, CheckedTop}, {1, TitleBottom}},
    {skncButton, sknsNormal, Light, {2, FrameGrey}},
    {skncButton, sknsDisabled, {0, LightGrey}, {2, Grey}},
    {skncButton, sknsHotTrack, Hot, HotBorder},
    {skncButton, sknsPushed, Pushed, BlueBorder},
    {skncButton, sknsChecked, Checked, BlueBorder},
    {skncListItem, sknsHotTrack, {0, HotBlue}, {1, HotFrame}},
    {skncListItem, sknsChecked, {0, CheckedTop}, {1, TitleBottom}},
    {skncCheckBox, sknsNormal, {0, White}, GreyBorder},
    {skncCheckBox, sknsDisabled, {0, LightGrey}, {0, Grey}},
    {skncCheckBox, sknsHotTrack, {0, HotBlue}, {0, HotFrame}},
    {skncCheckBox, sknsPushed, {0, PushedBottom}, {0, TitleBottom}},
    {skncCheckBox, sknsChecked, {0, White}, {0, TitleBottom}},
    {skncEditFrame, sknsNormal, None, GreyBorder},
    {skncEditFrame, sknsDisabled, None, {0, Grey}},
    {skncEditFrame, sknsHotTrack, None, {0, HotFrame}},
    {skncEditButton, sknsHotTrack, Hot, {0, HotFrame}},
    {skncEditButton, sknsPushed, Pushed, {0, TitleBottom}},
    {skncTab, sknsNormal, {0, TabTop, TabBottom}, {2, TabFrame}},
    {skncTab, sknsHotTrack, Hot, HotBorder},
    {skncTab, sknsChecked, {0, White}, {2, TabFrame}},
    {skncTabBackground, sknsNormal, {0, White}, None},
    {skncTabToolbar, sknsNormal, {0, White}, None},
    {skncProgressBar, sknsNormal, Light, GreyBorder},
    {skncProgressBar, sknsHotTrack, Checked, None},
    {skncTrackBarButton, sknsNormal, Light, {2, FrameGrey}},
    {skncTrackBarButton, sknsHotTrack, Hot, HotBorder},
    {skncTrackBarButton, sknsPushed, Pushed, BlueBorder},
    {skncHeader, sknsNormal, Light, GreyBorder},
    {skncHeader, sknsHotTrack, Hot, GreyBorder},
    {skncHeader, sknsPushed, Pushed, GreyBorder},
};

} // namespace

TSpTBXChromeSkin::TSpTBXChromeSkin() : TSpTBXSkinOptions(QStringLiteral("Chrome"), QStringLiteral("Quillgrid"))
{
    FillOptions();
}

void TSpTBXChromeSkin::FillOptions()
{
    SetOptions(ChromeRows);
    CopyOptions(skncCheckBox, skncRadioButton);
    CopyOptions(skncProgressBar, skncTrackBar);
}

void TSpTBXChromeSkin::PaintBackground(QPainter &ACanvas, const QRect &ARect, TSpTBXSkinComponentsType AComponent,
                                       TSpTBXSkinStatesType AState) const
{
    if (AComponent == skncTabBackground || AComponent == skncTabToolbar)
        return;
    TSpTBXSkinOptions::PaintBackground(ACanvas, ARect, AComponent, AState);
}
