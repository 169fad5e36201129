#pragma once
// The undoable moves of the designer's drag and drop: each keeps holders of
// the ranges it changes (cells, merges and the positions of the template's
// fields in bands), writes the source's holder onto the target on execute
// and the holders back in place on undo, so the sheet and the template
// change together. The commands find their grids again by name among the
// layout's sheets before every execute and undo, so they survive the grids
// being recreated; without their grid they do nothing.

#include "OrviCmd.h"

#include "Rect.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class TGxCustomDataGrid;
class TOrviAreaTableInfoItem;
class TOrviDragTable;
class TOrviSheetInfoList;
class TOrviTableFieldBaseHolder;
class TOrviTableHolder;
class TOrviVertFieldEffectRangeHolder;
class TOrviVertFieldHolderWapper;

class TOrviDragCmd : public TOrviGridCmd
{
protected:
    explicit TOrviDragCmd(TGxCustomDataGrid *AGrid);
    TGxCustomDataGrid *Grid() const { return FGrid; }
    void SetGrid(TGxCustomDataGrid *AGrid) { FGrid = AGrid; }
    const QString &GridName() const { return FGridName; }
    void Select(const plat::TRect &ARange) const;

private:
    QString FGridName;
    TGxCustomDataGrid *FGrid;
};

class TOrviFieldDragCmd : public TOrviDragCmd
{
public:
    ~TOrviFieldDragCmd() override;

protected:
    // The sheet list is the layout's, borrowed; the holders are owned.
    TOrviFieldDragCmd(const TOrviSheetInfoList *AGridList, std::unique_ptr<TOrviTableFieldBaseHolder> ASrcHolder,
                      std::unique_ptr<TOrviTableHolder> ADestHolder);

    TOrviTableFieldBaseHolder &SrcHolder() const { return *FSrcHolder; }
    // None for the moves onto overlapping targets.
    TOrviTableHolder *DestHolder() const { return FDestHolder.get(); }

    void BeforeExec() override { UpdateHolderGrids(); }
    void BeforeUndo() override { UpdateHolderGrids(); }
    void AfterExec() override;
    void AfterUndo() override;
    void Exec() final;
    void Undo() final;
    // The work, inside every holder's update bracket, when the grids are there.
    virtual void ExecMove() = 0;
    virtual void UndoMove() = 0;
    // Selected after execute: the destination holder's area; after undo the
    // source holder's.
    virtual plat::TRect DestArea() const;
    virtual plat::TRect SrcArea() const;
    // Every holder the command keeps.
    virtual std::vector<TOrviTableHolder *> Holders() const;

private:
    void UpdateHolderGrids();
    void RunInHolderUpdate(const std::function<void()> &AWork);

    const TOrviSheetInfoList *FSheetInfoList;
    std::unique_ptr<TOrviTableFieldBaseHolder> FSrcHolder;
    std::unique_ptr<TOrviTableHolder> FDestHolder;
    bool FHasGrids = true;
};

// Fields dropped on cells that hold none.
class TOrviMoveFieldToNewPositionCmd : public TOrviFieldDragCmd
{
public:
    TOrviMoveFieldToNewPositionCmd(const TOrviSheetInfoList *AGridList, const TOrviDragTable &ASrc,
                                   const TOrviDragTable &ADest, const TOrviAreaTableInfoItem &ASrcTableMapInfo);

protected:
    void ExecMove() override;
    void UndoMove() override;
};

// A move onto a target that overlaps the source: the parts of the target
// beside and above or below the source are kept apart for the undo.
class TOrviCrossMoveFieldCmd : public TOrviFieldDragCmd
{
public:
    TOrviCrossMoveFieldCmd(const TOrviSheetInfoList *AGridList, const TOrviDragTable &ASrc,
                           const TOrviAreaTableInfoItem &ASrcTableMapInfo, const plat::TRect &ADestRect);
    ~TOrviCrossMoveFieldCmd() override;

protected:
    TOrviCrossMoveFieldCmd(const TOrviSheetInfoList *AGridList, const TOrviDragTable &ASrc,
                           std::unique_ptr<TOrviTableFieldBaseHolder> ASrcHolder, const plat::TRect &ADestRect);
    void ExecMove() override;
    void UndoMove() override;
    plat::TRect DestArea() const override { return FDestRect; }
    std::vector<TOrviTableHolder *> Holders() const override;

private:
    plat::TRect FDestRect;
    std::unique_ptr<TOrviTableHolder> FRowsRectHolder;
    std::unique_ptr<TOrviTableHolder> FColsRectHolder;
};

// A whole table shifted onto an overlapping target; its range moves along.
class TOrviCrossMoveTableCmd : public TOrviCrossMoveFieldCmd
{
public:
    TOrviCrossMoveTableCmd(const TOrviSheetInfoList *AGridList, const TOrviDragTable &ASrc,
                           const TOrviAreaTableInfoItem &ASrcTableMapInfo, const plat::TRect &ADestRect);
};

class TOrviMoveTableToNewPositionCmd : public TOrviFieldDragCmd
{
public:
    TOrviMoveTableToNewPositionCmd(const TOrviSheetInfoList *AGridList, const TOrviDragTable &ASrc,
                                   const TOrviDragTable &ADest, const TOrviAreaTableInfoItem &ASrcTableMapInfo);

protected:
    void ExecMove() override;
    void UndoMove() override;
};

// Columns of a vertical table moved onto another of its columns: every
// column in between shifts over by the moved columns' width.
class TOrviMoveColFieldCmd : public TOrviFieldDragCmd
{
public:
    // ADestRect is the target column (widened over merges) over the source's rows.
    TOrviMoveColFieldCmd(const TOrviSheetInfoList *AGridList, const TOrviDragTable &ASrcTable,
                         const TOrviAreaTableInfoItem &ASrcTableMapInfo, const plat::TRect &ADestRect);
    ~TOrviMoveColFieldCmd() override;

protected:
    void ExecMove() override;
    void UndoMove() override;
    plat::TRect SrcArea() const override { return FSrcRect; }
    plat::TRect DestArea() const override;
    std::vector<TOrviTableHolder *> Holders() const override;

private:
    plat::TRect FSrcRect;
    // The source holder: every column the move touches.
    TOrviVertFieldEffectRangeHolder *FEffectRangeHolder;
    std::unique_ptr<TOrviVertFieldHolderWapper> FSrcSelectTableWrapper;
    std::unique_ptr<TOrviVertFieldHolderWapper> FSrcOtherTableWrapper;
    std::unique_ptr<TOrviVertFieldHolderWapper> FSrcSelectMoveToTableWrapper;
    std::unique_ptr<TOrviVertFieldHolderWapper> FSrcOtherMoveToTableWrapper;
};
