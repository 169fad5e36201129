#pragma once
// What the grid unit view of the space layout offers its property proxy:
// the grid and its sheet info to read from, and the setters that change
// them (in the designer most of them through undoable commands).

#include "Screen.h"

#include <QtCore/QMargins>
#include <QtCore/QString>

class TOrviGridExInfo;
class TVornDataGrid;
enum TOrviTitleHorzAlign : std::uint8_t;

class IGridDockSheetUnitView
{
public:
    virtual ~IGridDockSheetUnitView() = default;

    virtual TVornDataGrid *Grid() const = 0;
    virtual TOrviGridExInfo *GridExInfo() const = 0;
    virtual QString Caption() const = 0;
    // The grid's margins inside the view.
    virtual QMargins GridMargins() const = 0;
    virtual void SetGridMargins(const QMargins &AValue) = 0;
    // The title bar's font as font object text.
    virtual QString TitleBarFontText() const = 0;
    virtual void ApplyTitleBarFont(const QString &AFontText) = 0;

    virtual void UpdateCaption(const QString &AValue) = 0;
    virtual void SetTitleBarVisible(bool AVisible) = 0;
    virtual void SetTitleHorzAlign(TOrviTitleHorzAlign AHorzAlign) = 0;
    virtual void SetTitleBarColor(plat::TColor AColor) = 0;
    virtual void SetTitleBarHeight(int AHeight) = 0;
    virtual void SetGridFixRowVisible(bool AVisible) = 0;
    virtual void SetGridFixColVisible(bool AVisible) = 0;
    // "[" + the names of the set options among "支持区域选择" and "支持行选" + "]".
    virtual QString GetGridOptions() const = 0;
    virtual void SetGridOptions(const QString &AOptions) = 0;
    virtual void SetGridColor(plat::TColor AColor) = 0;
    // Also the view's colour.
    virtual void SetGridBgColor(plat::TColor AColor) = 0;
    virtual void SetGridBorderVisible(bool AVisible) = 0;
    virtual void SetHideGridLineAtRuneTime(bool AValue) = 0;
    virtual void SetHideTreeLineAtRuneTime(bool AValue) = 0;
};
