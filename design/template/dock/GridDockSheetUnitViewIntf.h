#pragma once
// What the grid unit view of the space layout offers its property proxy:
// the grid and its sheet info to read from, and the setters that change
// them (in the designer most of them through undoable commands).

#include "OrviTitledUnitViewIntf.h"

#include <QtCore/QMargins>

class TOrviGridExInfo;
class TVornDataGrid;

class IGridDockSheetUnitView : public virtual IOrviTitledUnitView
{
public:
    virtual TVornDataGrid *Grid() const = 0;
    virtual TOrviGridExInfo *GridExInfo() const = 0;
    // The grid's margins inside the view.
    virtual QMargins GridMargins() const = 0;
    virtual void SetGridMargins(const QMargins &AValue) = 0;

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
