#pragma once
// The drag areas: what a dragged range holds decides how its target is
// snapped, whether a target may receive it and which command a drop
// records. Refusals are hints, sent to the area's observer; exceptions come
// only from inconsistencies of the model. Areas are made by the drag
// controller, one per dragged range, and live until the drop.

#include "OrviUserTemplateDragControllor.h"

#include "OrviAreaTableInfo.h"
#include "OrviDragTable.h"

#include <QtCore/QString>

#include <memory>

class TGxCustomGrid;
class TGxGridCommand;
class TOrviAreaTableInfoItem;

enum class TOrviMoveAxes { Direction, All };

class TOrviDragArea : public TTOrviUserTemplateDragBase
{
public:
    TOrviDragArea(TGxCustomDataGrid *AGrid, TOrviUserTemplate *ATemplate, const TOrviSheetInfoList *ASheetInfoList,
                  TOrviUserTemplateCommandHelper *ACommandHelper);
    ~TOrviDragArea() override;

    virtual QString GetHint() const = 0;
    // The controller's info of the range, borrowed; the source frame is made.
    virtual void InitArea(const TOrviAreaTableInfo &ASrcAreaTableInfo, const plat::TRect &AGridArea);
    virtual void InitTableInfoItem(const TOrviAreaTableInfoItem &) {}
    virtual bool CanDrag(const TGxCustomGrid *AGrid);
    // Asked only after CanDrag held.
    virtual bool CanAccept(const TGxCustomGrid *AGrid, const plat::TRect &ARect);
    // Records the move; false leaves the cells to the grid's own move.
    virtual bool Execute(const plat::TRect &) { return false; }
    // Snaps a target; by default it stays.
    virtual void FixedupMoveRange(plat::TRect &) {}

    bool IsSameArea(const TGxCustomGrid *AGrid, const plat::TRect &ARect) const;
    const TOrviDragAreaTableFrame &AreaTableFrame() const { return *FSrcTableFrame; }
    void RegistHintObverser(TOrviGetHint AObserver) { FOnGetHint = std::move(AObserver); }

protected:
    TGxCustomDataGrid &Grid() const { return *FGrid; }
    const plat::TRect &GridArea() const { return FGridArea; }
    const TOrviAreaTableInfo &SrcAreaTableInfo() const { return *FSrcAreaTableInfo; }
    // False with the hint.
    bool Refuse(const QString &AHint) const;
    bool Hint(const QString &AHint) const;

    // The checks, each false with its hint when it fails.
    bool BaseAccept(const TGxCustomGrid *AGrid, const plat::TRect &ARect) const;
    bool CheckSides(const plat::TRect &ARect, TOrviMoveAxes AAxes) const;
    bool CheckDestTable(const plat::TRect &ARect);
    bool CheckRemainder(const plat::TRect &ARect) const;
    bool CheckSameSize(const plat::TRect &ARect) const;
    bool IsCrossing(const plat::TRect &ARect) const;
    bool IsOverlapping(const plat::TRect &ARect) const;

    // Made on first need, then updated for each target.
    TOrviDragAreaTableFrame &DestFrame(const plat::TRect &ARect);
    const TOrviAreaTableInfo &DestAreaTableInfo(const plat::TRect &ARect);
    void Record(std::unique_ptr<TGxGridCommand> ACmd, const QString &ACaption) const;

private:
    bool CheckSide(const plat::TRect &ARect, TOrviRectSide ASide) const;

    TGxCustomDataGrid *FGrid;
    std::unique_ptr<TOrviDragAreaTableFrame> FSrcTableFrame;
    std::unique_ptr<TOrviDragAreaTableFrame> FDestFrame;
    std::unique_ptr<TOrviAreaTableInfo> FDestAreaTableInfo;
    const TOrviAreaTableInfo *FSrcAreaTableInfo = nullptr;
    plat::TRect FGridArea;
    TOrviGetHint FOnGetHint;
};

class TOrviNoTableDragArea : public TOrviDragArea
{
public:
    using TOrviDragArea::TOrviDragArea;
    QString GetHint() const override;
    bool CanAccept(const TGxCustomGrid *AGrid, const plat::TRect &ARect) override;
};

class TOrviMulitTableDragArea : public TOrviDragArea
{
public:
    using TOrviDragArea::TOrviDragArea;
    QString GetHint() const override;
    bool CanAccept(const TGxCustomGrid *AGrid, const plat::TRect &ARect) override;
};

class TOrviTableAndFieldsDragArea : public TOrviDragArea
{
public:
    using TOrviDragArea::TOrviDragArea;
    QString GetHint() const override { return QString(); }
    bool CanAccept(const TGxCustomGrid *AGrid, const plat::TRect &ARect) override;
};

class TOrviSingleTableDragArea : public TOrviDragArea
{
public:
    using TOrviDragArea::TOrviDragArea;
    void InitTableInfoItem(const TOrviAreaTableInfoItem &AAreaTableInfoItem) override;

protected:
    const TOrviAreaTableInfoItem &AreaTableInfoItem() const { return *FAreaTableInfoItem; }
    // "基本信息" for the master table.
    QString TableCaption() const;
    // The moves of this table's cells, made with the target range or with
    // the destination frame over it.
    template <class TCmd>
    void RecordOnto(const plat::TRect &ARect, const QString &ACaption)
    {
        Record(std::make_unique<TCmd>(SheetInfoList(), AreaTableFrame(), AreaTableInfoItem(), ARect), ACaption);
    }
    template <class TCmd>
    void RecordToFrame(const plat::TRect &ARect, const QString &ACaption)
    {
        Record(std::make_unique<TCmd>(SheetInfoList(), AreaTableFrame(), DestFrame(ARect), AreaTableInfoItem()),
               ACaption);
    }

private:
    const TOrviAreaTableInfoItem *FAreaTableInfoItem = nullptr;
};

class TOrviTableDragArea : public TOrviSingleTableDragArea
{
public:
    using TOrviSingleTableDragArea::TOrviSingleTableDragArea;
    QString GetHint() const override;
    bool CanDrag(const TGxCustomGrid *AGrid) override;
    bool CanAccept(const TGxCustomGrid *AGrid, const plat::TRect &ARect) override;
    bool Execute(const plat::TRect &ARect) override;
};

class TOrviFieldDragArea : public TOrviSingleTableDragArea
{
public:
    using TOrviSingleTableDragArea::TOrviSingleTableDragArea;
    QString GetHint() const override;

protected:
    bool IsDraggedField(const TOrviFieldMap *AField) const;
};

class TOrviMasterTableFieldDrageArea : public TOrviFieldDragArea
{
public:
    using TOrviFieldDragArea::TOrviFieldDragArea;
    bool CanAccept(const TGxCustomGrid *AGrid, const plat::TRect &ARect) override;
    bool Execute(const plat::TRect &ARect) override;
    void FixedupMoveRange(plat::TRect &ARect) override;

private:
    bool AcceptTargetItems(const TOrviAreaTableInfo &ADestInfo) const;
};

class TOrviVertTableFieldDrageArea : public TOrviFieldDragArea
{
public:
    using TOrviFieldDragArea::TOrviFieldDragArea;
    bool CanAccept(const TGxCustomGrid *AGrid, const plat::TRect &ARect) override;
    bool Execute(const plat::TRect &ARect) override;
    void FixedupMoveRange(plat::TRect &ARect) override;

private:
    bool SnapToTableColumn(plat::TRect &ARect) const;
};

// Part of a horizontal table's fields: the grid's own move would leave the
// field maps on their old rows, so such a range is not dragged.
class TOrviHorzTableFieldDrageArea : public TOrviFieldDragArea
{
public:
    using TOrviFieldDragArea::TOrviFieldDragArea;
    bool CanDrag(const TGxCustomGrid *) override { return false; }
};

class TOrviCrossTableFieldDrageArea : public TOrviFieldDragArea
{
public:
    using TOrviFieldDragArea::TOrviFieldDragArea;
};
