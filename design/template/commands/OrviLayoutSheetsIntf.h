#pragma once
// What the designer's command helper needs of the form layout a design view
// shows: its sheets and grids, asked at each step since the layout changes
// its content, and the binding of a template copy's tables to those grids.

class TOrviFormGridManager;
class TOrviSheetInfoList;
class TOrviUserTemplate;

class IOrviLayoutSheets
{
public:
    virtual ~IOrviLayoutSheets() = default;
    virtual TOrviSheetInfoList &ContentSheetInfoList() const = 0;
    virtual TOrviFormGridManager &GridManager() const = 0;
    virtual void InitFixedupTableMapGrid(TOrviUserTemplate *ATemplate) = 0;
};
