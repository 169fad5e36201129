#pragma once
// The undoable display changes the designer makes to a unit view's grid:
// its background, its cell colour, its border, its fixed columns and rows.
// A command keeps the grid's name, not the grid, and finds the grid among
// the form's sheets each time it runs, so that it still reaches the grid
// after the grid's view was deleted and brought back; once no sheet has the
// name it does nothing. The sheet list is borrowed.

#include "OrviCmd.h"
#include "Screen.h"

#include <QtCore/QString>

class TGxCustomDataGrid;
class TOrviGridExInfo;
class TOrviSheetInfoList;

class TOrviGridCommand : public TOrviCmd
{
public:
    const QString &GridName() const { return FGridName; }

protected:
    enum class TStep { Exec, Undo };

    TOrviGridCommand(TOrviSheetInfoList *ASheetInfoList, const TGxCustomDataGrid &AGrid);

    virtual void Apply(TOrviGridExInfo &AInfo, TGxCustomDataGrid &AGrid, TStep AStep) = 0;
    void Exec() override { Run(TStep::Exec); }
    void Undo() override { Run(TStep::Undo); }

private:
    void Run(TStep AStep);

    QString FGridName;
    TOrviSheetInfoList *FSheetInfoList;
};

// A colour change: the new colour on execution, on undo the colour the grid
// had when the command was made.
class TOrviGridColorChange : public TOrviGridCommand
{
protected:
    TOrviGridColorChange(TOrviSheetInfoList *ASheetInfoList, const TGxCustomDataGrid &AGrid, plat::TColor AOldColor,
                         plat::TColor ANewColor)
        : TOrviGridCommand(ASheetInfoList, AGrid), FOldColor(AOldColor), FNewColor(ANewColor)
    {
    }
    plat::TColor ColorOf(TStep AStep) const { return AStep == TStep::Exec ? FNewColor : FOldColor; }

private:
    plat::TColor FOldColor;
    plat::TColor FNewColor;
};

// A visibility switch: undo applies the opposite; no old state is kept.
class TOrviGridVisibleSwitch : public TOrviGridCommand
{
public:
    TOrviGridVisibleSwitch(TOrviSheetInfoList *ASheetInfoList, const TGxCustomDataGrid &AGrid, bool AVisible)
        : TOrviGridCommand(ASheetInfoList, AGrid), FVisible(AVisible)
    {
    }

protected:
    bool VisibleOf(TStep AStep) const { return AStep == TStep::Exec ? FVisible : !FVisible; }

private:
    bool FVisible;
};

// The area outside the cells, and the colour of the unit view holding the grid.
class TOrviGridBgColorCommand : public TOrviGridColorChange
{
public:
    TOrviGridBgColorCommand(TOrviSheetInfoList *ASheetInfoList, plat::TColor AColor, const TGxCustomDataGrid &AGrid);

protected:
    void Apply(TOrviGridExInfo &AInfo, TGxCustomDataGrid &AGrid, TStep AStep) override;
};

// The background of the grid's style object.
class TOrviGridColorCommand : public TOrviGridColorChange
{
public:
    TOrviGridColorCommand(TOrviSheetInfoList *ASheetInfoList, plat::TColor AColor, const TGxCustomDataGrid &AGrid);

protected:
    void Apply(TOrviGridExInfo &AInfo, TGxCustomDataGrid &AGrid, TStep AStep) override;
};

// A single border, or none; the sheet keeps whether it hides the border.
class TOrviGridBorderCommand : public TOrviGridVisibleSwitch
{
public:
    using TOrviGridVisibleSwitch::TOrviGridVisibleSwitch;

protected:
    void Apply(TOrviGridExInfo &AInfo, TGxCustomDataGrid &AGrid, TStep AStep) override;
};

// Every fixed column.
class TOrviGridFixedColCommand : public TOrviGridVisibleSwitch
{
public:
    using TOrviGridVisibleSwitch::TOrviGridVisibleSwitch;

protected:
    void Apply(TOrviGridExInfo &AInfo, TGxCustomDataGrid &AGrid, TStep AStep) override;
};

// Every fixed row.
class TOrviGridFixedRowCommand : public TOrviGridVisibleSwitch
{
public:
    using TOrviGridVisibleSwitch::TOrviGridVisibleSwitch;

protected:
    void Apply(TOrviGridExInfo &AInfo, TGxCustomDataGrid &AGrid, TStep AStep) override;
};
