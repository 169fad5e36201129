#pragma once
// A skin of the tool bars, menus and tab bars: a table that gives each
// (component, state) pair a body fill and a border fill, and the painting
// of one entry. The table holds every pair (29 x 6 entries of two fills);
// an entry that was never filled paints nothing.
//
// A fill is a kind number and four colours (TColor; clNone for "no
// colour"). Body kinds:
//   0  horizontal gradient, Color1 at the left to Color2 at the right
//   1  vertical gradient, Color1 at the top to Color2 at the bottom
//   2  horizontal mirror: left half Color1 to Color2, right half Color3 to Color4
//   3  vertical mirror: top half Color1 to Color2, bottom half Color3 to Color4
// A missing Color2 repeats Color1 (a solid fill), a missing Color3 repeats
// Color2 and a missing Color4 repeats Color3.
// Border kinds: 0 square corners, 1 and 2 corners cut by that many pixels.
// Color1 draws the top and left lines, Color2 the bottom and right ones
// (Color1 when missing); Color3 and Color4 draw an inner line, one pixel in,
// the same way, when given.

#include <Screen.h>

#include <QtCore/QString>

#include <array>
#include <span>

class QPainter;
class QRect;

enum TSpTBXSkinComponentsType {
    skncDock, skncDockablePanel, skncDockablePanelTitleBar, skncPanel, skncPopup, skncStatusBar,
    skncSplitter, skncWindow, skncWindowTitleBar, skncToolbarGrip, skncStatusBarGrip, skncSeparator,
    skncToolbar, skncToolbarItem, skncMenuBarItem, skncMenuItem, skncButton, skncListItem,
    skncCheckBox, skncRadioButton, skncEditFrame, skncEditButton, skncTab, skncTabBackground,
    skncTabToolbar, skncProgressBar, skncTrackBar, skncTrackBarButton, skncHeader,
};
inline constexpr int SkinComponentCount = skncHeader + 1;

enum TSpTBXSkinStatesType {
    sknsNormal, sknsDisabled, sknsHotTrack, sknsPushed, sknsChecked, sknsCheckedAndHotTrack,
};
inline constexpr int SkinStateCount = sknsCheckedAndHotTrack + 1;

struct TSpTBXSkinFill
{
    int Kind = 0;
    plat::TColor Color1 = plat::clNone;
    plat::TColor Color2 = plat::clNone;
    plat::TColor Color3 = plat::clNone;
    plat::TColor Color4 = plat::clNone;

    bool IsEmpty() const { return Color1 == plat::clNone; }
};

struct TSpTBXSkinOptionEntry
{
    TSpTBXSkinFill Body;
    TSpTBXSkinFill Borders;
};

// One row of a skin's table, for skins that list their entries.
struct TSpTBXSkinRow
{
    TSpTBXSkinComponentsType Component;
    TSpTBXSkinStatesType State;
    TSpTBXSkinFill Body;
    TSpTBXSkinFill Borders;
};

class TSpTBXSkinOptions
{
public:
    virtual ~TSpTBXSkinOptions();

    const QString &SkinName() const { return FSkinName; }
    const QString &SkinAuthor() const { return FSkinAuthor; }

    const TSpTBXSkinOptionEntry &Options(TSpTBXSkinComponentsType AComponent, TSpTBXSkinStatesType AState) const;

    // The entry's body and then its borders.
    virtual void PaintBackground(QPainter &ACanvas, const QRect &ARect, TSpTBXSkinComponentsType AComponent,
                                 TSpTBXSkinStatesType AState) const;

protected:
    TSpTBXSkinOptions(QString ASkinName, QString ASkinAuthor);

    // Concrete skins fill the table in their constructors.
    virtual void FillOptions() = 0;

    TSpTBXSkinOptionEntry &Options(TSpTBXSkinComponentsType AComponent, TSpTBXSkinStatesType AState);
    void SetOptions(std::span<const TSpTBXSkinRow> ARows);
    // Every state of ATo takes the entries of AFrom.
    void CopyOptions(TSpTBXSkinComponentsType AFrom, TSpTBXSkinComponentsType ATo);

private:
    QString FSkinName;
    QString FSkinAuthor;
    std::array<std::array<TSpTBXSkinOptionEntry, SkinStateCount>, SkinComponentCount> FOptions{};
};
