/*
 * Takes a dragged range of the template grid from pick-up to drop, deciding where a target snaps,
 * whether it is accepted and which command is recorded. InitArea has to run first, and
 * InitTableInfoItem too for the kinds that hold one table, since the later steps dereference what
 * these store. CanAccept chains small checks that stop at the first refusal, so the user sees one
 * reason. Execute then picks a command by how target and source lie to each other. The destination
 * frame and destination table info are shared by these steps and rewritten for each target.
 */
#include "OrviDragArea_p.h"

#include "OrviDragCmd.h"
#include "OrviDragRange_p.h"
#include "OrviRowColAxis_p.h"
#include "OrviUserTemplateCommandHelper.h"

#include "GxCustomDataGrid.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace {

using orvidrag::CellArea;


QString SideName(TOrviRectSide ASide)
{
    // rsLeft leaves the switch on purpose, so the last return serves it and every path yields a
    // name.
    switch (ASide) {
    case rsTop:
        return QStringLiteral("顶边");
    case rsRight:
        return QStringLiteral("右侧");
    case rsBottom:
        return QStringLiteral("底边");
    case rsLeft:
        break;
    }
    return QStringLiteral("左侧");
}

// The target gets ABands bands along AAxis, measured from its side
// opposite the move: forwards a band ends where the first region met in its
// first line ends, backwards it starts where the last one starts. The end
// search starts from the grid's own count, so bands anywhere on the sheet
// are measured.
void Remeasure(const TGxCustomGrid &AGrid, const TOrviRowColAxis &AAxis, bool AForwards, int ABands,
               plat::TRect &ARect)
{
    // Example: moving right from column 5 with two bands, one row holds a region over columns 5-7
    // and another a region over 5-6. The first band ends at min(7, 6) = 6, the second starts at 7
    // and ends there, so the target becomes columns 5-7.
    const TOrviRowColAxis across = AAxis.Other();
    int line = AForwards ? AAxis.Lo(ARect) : AAxis.Hi(ARect);
    int edge = line;
    for (int band = 0; band < ABands; ++band) {
        // The seed must not win against a real region: the count lies beyond the last index for
        // the minimum, and 0 lies below the regions for the maximum.
        edge = AForwards ? AAxis.Count(AGrid) : 0;
        for (int at = across.Lo(ARect); at <= across.Hi(ARect);) {
            const QPoint cell = AAxis.Cell(line, at);
            const QRect area = CellArea(AGrid, cell.x(), cell.y());
            edge = AForwards ? std::min(edge, AAxis.Hi(area)) : std::max(edge, AAxis.Lo(area));
            // Steps past the whole region, so a merged cell is measured once however many lines it
            // spans.
            at = across.Hi(area) + 1;
        }
        line = AForwards ? edge + 1 : edge - 1;
    }
    // Only the edge in the direction of the move changes. With zero bands the target would shrink
    // to its starting line.
    ARect = AForwards ? AAxis.WithHi(ARect, edge) : AAxis.WithLo(ARect, edge);
}

QString FieldCaptions(const TOrviAreaTableInfoItem &AItem)
{
    QStringList captions;
    for (const TOrviFieldMap *field : AItem.Fields())
        captions << field->Caption();
    return captions.join(QLatin1Char(','));
}

} // namespace

TOrviDragArea::TOrviDragArea(TGxCustomDataGrid *AGrid, TOrviUserTemplate *ATemplate,
                             const TOrviSheetInfoList *ASheetInfoList, TOrviUserTemplateCommandHelper *ACommandHelper)
    : TTOrviUserTemplateDragBase(ATemplate, ASheetInfoList, ACommandHelper), FGrid(AGrid)
{
}

TOrviDragArea::~TOrviDragArea() = default;

// Keeps the address of the info but a copy of the rectangle, so the info must outlive this area.
void TOrviDragArea::InitArea(const TOrviAreaTableInfo &ASrcAreaTableInfo, const plat::TRect &AGridArea)
{
    FSrcAreaTableInfo = &ASrcAreaTableInfo;
    FGridArea = AGridArea;
    FSrcTableFrame = std::make_unique<TOrviDragAreaTableFrame>(FGrid, AGridArea);
}

bool TOrviDragArea::IsSameArea(const TGxCustomGrid *AGrid, const plat::TRect &ARect) const
{
    return AGrid == FGrid && ARect == FGridArea;
}

// Returns false so that a check can end in "return Refuse(...)" or "condition || Refuse(...)".
bool TOrviDragArea::Refuse(const QString &AHint) const
{
    Hint(AHint);
    return false;
}

// The counterpart of Refuse: returns true, so it can close a chain of && checks with the accepting
// message. Without an observer the message is dropped and the result stays the same.
bool TOrviDragArea::Hint(const QString &AHint) const
{
    if (FOnGetHint)
        FOnGetHint(AHint);
    return true;
}

// A range holding a cross table or coming from another grid is refused with a hint; a range that
// cuts through a table is refused by the last line without one.
bool TOrviDragArea::CanDrag(const TGxCustomGrid *AGrid)
{
    if (AGrid != FGrid)
        return Refuse(QStringLiteral("不同表格之间不支持拖动"));
    const bool hasCrossTable = std::any_of(FSrcAreaTableInfo->begin(), FSrcAreaTableInfo->end(), [](const auto &AItem) {
        return AItem->TableMap()->FillDirection == lfdCross;
    });
    if (hasCrossTable)
        return Refuse(QStringLiteral("交叉表现在不支持拖动"));
    return FSrcAreaTableInfo->CrossTableList().empty();
}

bool TOrviDragArea::CanAccept(const TGxCustomGrid *AGrid, const plat::TRect &ARect)
{
    return BaseAccept(AGrid, ARect);
}

// The checks common to all targets. Another grid is rejected silently, the others with a hint. Row
// 0 and column 0 are excluded and bounds are inclusive: with a ColCount of 10, columns 1 to 9 are
// allowed.
bool TOrviDragArea::BaseAccept(const TGxCustomGrid *AGrid, const plat::TRect &ARect) const
{
    if (AGrid != FGrid)
        return false;
    if (ARect == FGridArea)
        return Refuse(QStringLiteral("拖动区域与原区域相同"));
    if (ARect.Left < 1 || ARect.Right > FGrid->ColCount() - 1)
        return Refuse(QStringLiteral("超过表格的列区域"));
    if (ARect.Top < 1 || ARect.Bottom > FGrid->RowCount() - 1)
        return Refuse(QStringLiteral("超过表格的行区域"));
    return true;
}

// The top and left edges must start every cell they meet, the right and
// bottom edges end it.
bool TOrviDragArea::CheckSide(const plat::TRect &ARect, TOrviRectSide ASide) const
{
    // The axis is the one the side's line is counted on: a top or bottom side is a row, walked
    // column by column through the other axis.
    const TOrviRowColAxis axis = ASide == rsTop || ASide == rsBottom ? RowAxis : ColAxis;
    const TOrviRowColAxis across = axis.Other();
    const bool low = ASide == rsTop || ASide == rsLeft;
    const int line = low ? axis.Lo(ARect) : axis.Hi(ARect);
    for (int at = across.Lo(ARect); at <= across.Hi(ARect);) {
        const QPoint cell = axis.Cell(line, at);
        const QRect area = CellArea(*FGrid, cell.x(), cell.y());
        // A target whose top row is 5 fails on a region over rows 4-6, because that region starts
        // at 4. A target whose right column is 6 fails on a region over columns 5-7, because it
        // ends at 7. Either region would be torn by the move.
        if (low ? area.topLeft() != cell : axis.Hi(area) != line)
            return Refuse(QStringLiteral("目标区域%1有合并单元格，无法拖动").arg(SideName(ASide)));
        at = across.Hi(area) + 1;
    }
    return true;
}

// All four in order, or those the move goes towards.
bool TOrviDragArea::CheckSides(const plat::TRect &ARect, TOrviMoveAxes AAxes) const
{
    if (AAxes == TOrviMoveAxes::All)
        return CheckSide(ARect, rsTop) && CheckSide(ARect, rsRight) && CheckSide(ARect, rsBottom) &&
               CheckSide(ARect, rsLeft);
    // With a source over columns 2-4 and a target over 3-5, only the right side is checked, as the
    // left one lies inside the source. An axis on which the target did not move is not checked,
    // and a diagonal move checks one side per axis.
    if (ARect.Left != FGridArea.Left && !CheckSide(ARect, ARect.Left > FGridArea.Left ? rsRight : rsLeft))
        return false;
    return ARect.Top == FGridArea.Top || CheckSide(ARect, ARect.Top > FGridArea.Top ? rsBottom : rsTop);
}

bool TOrviDragArea::CheckDestTable(const plat::TRect &ARect)
{
    // The list belongs to the shared destination info, so this reference is good only until the
    // next DestAreaTableInfo call. The hint names just the first table cut.
    const std::vector<TOrviTableMap *> &cut = DestAreaTableInfo(ARect).CrossTableList();
    if (cut.empty())
        return true;
    return Refuse(QStringLiteral("不能拖动到数据表【%1】的区域中").arg(cut.front()->Caption()));
}

// The parts of an overlapping target outside the source must be free of
// other tables.
bool TOrviDragArea::CheckRemainder(const plat::TRect &ARect) const
{
    // With a source over columns 2-4 and a target over 3-5 on the same rows, only column 5 is
    // looked at. Checking the whole target would find the dragged items themselves in the overlap
    // and refuse every short move. A side without a remainder is skipped.
    for (const auto remainder : {&GetRangeColRemainder, &GetRangeRowRemainder}) {
        plat::TRect part;
        if (!remainder(FGridArea, ARect, part))
            continue;
        const TOrviAreaTableInfo info(FGrid, Template(), part);
        TOrviTableMap *cut = nullptr;
        if (info.Count() > 0 || info.HasCrossOtherTableArea(*FSrcAreaTableInfo, cut))
            return Refuse(QStringLiteral("拖动的目标区域不能有数据项和数据表"));
    }
    return true;
}

bool TOrviDragArea::CheckSameSize(const plat::TRect &ARect) const
{
    return IsSameRangeSize(ARect, FGridArea) || Refuse(QStringLiteral("无法拖动区域到目标区域，区域大小不相同"));
}

bool TOrviDragArea::IsCrossing(const plat::TRect &ARect) const
{
    return IsRangeColsCrossing(ARect, FGridArea);
}

bool TOrviDragArea::IsOverlapping(const plat::TRect &ARect) const
{
    return IsRangeOverlap(ARect, FGridArea);
}

// Hands out the same object each time, so a reference from an earlier call shows the latest
// target.
TOrviDragAreaTableFrame &TOrviDragArea::DestFrame(const plat::TRect &ARect)
{
    if (FDestFrame)
        FDestFrame->UpdateFrame(ARect);
    else
        FDestFrame = std::make_unique<TOrviDragAreaTableFrame>(FGrid, ARect);
    return *FDestFrame;
}

// Like DestFrame, one object updated on every call: asking for another rectangle changes what
// earlier references see.
const TOrviAreaTableInfo &TOrviDragArea::DestAreaTableInfo(const plat::TRect &ARect)
{
    if (FDestAreaTableInfo)
        FDestAreaTableInfo->Update(FGrid, Template(), ARect);
    else
        FDestAreaTableInfo = std::make_unique<TOrviAreaTableInfo>(FGrid, Template(), ARect);
    return *FDestAreaTableInfo;
}

// Ownership of the command passes to the command helper; the area keeps no pointer to it.
void TOrviDragArea::Record(std::unique_ptr<TGxGridCommand> ACmd, const QString &ACaption) const
{
    CommandHelper().ExecuteCommand(std::move(ACmd), ACaption);
}

QString TOrviNoTableDragArea::GetHint() const
{
    return QStringLiteral("选中了空白区域");
}

// Execute is not overridden for blank ranges, so an accepted drop is moved by the grid itself and
// no field map would follow. That is why the target must hold no table or field.
bool TOrviNoTableDragArea::CanAccept(const TGxCustomGrid *AGrid, const plat::TRect &ARect)
{
    if (!BaseAccept(AGrid, ARect) || !CheckSides(ARect, TOrviMoveAxes::All) || !CheckDestTable(ARect))
        return false;
    return DestAreaTableInfo(ARect).Count() == 0 ||
           Refuse(QStringLiteral("目标区域不能在数据表或者数据项区域中"));
}

QString TOrviMulitTableDragArea::GetHint() const
{
    QStringList captions;
    for (const auto &item : SrcAreaTableInfo())
        captions << item->TableMap()->Caption();
    return QStringLiteral("选中了数据表[%1]").arg(captions.join(QLatin1Char(',')));
}

// The range can still be picked up, as CanDrag is inherited; the refusal then appears as a hint
// over each target.
bool TOrviMulitTableDragArea::CanAccept(const TGxCustomGrid *, const plat::TRect &)
{
    return Refuse(QStringLiteral("暂时不允许移动多个表"));
}

bool TOrviTableAndFieldsDragArea::CanAccept(const TGxCustomGrid *, const plat::TRect &)
{
    return Refuse(QStringLiteral("不能同时移动数据项和表"));
}

// Keeps only the address. Captions, checks and commands dereference it, so it must be set before
// they are used and outlive the area.
void TOrviSingleTableDragArea::InitTableInfoItem(const TOrviAreaTableInfoItem &AAreaTableInfoItem)
{
    FAreaTableInfoItem = &AAreaTableInfoItem;
}

// A table without a fill direction is shown under a fixed name instead of its own caption.
QString TOrviSingleTableDragArea::TableCaption() const
{
    const TOrviTableMap &table = *FAreaTableInfoItem->TableMap();
    return table.FillDirection == lfdNone ? QStringLiteral("基本信息") : table.Caption();
}

QString TOrviTableDragArea::GetHint() const
{
    return QStringLiteral("选中了数据表数据[%1]").arg(TableCaption());
}

// Replaces the inherited test, so a whole cross table may be dragged, as long as the range cuts
// through no table. Targets on another grid are still rejected by BaseAccept.
bool TOrviTableDragArea::CanDrag(const TGxCustomGrid *)
{
    return SrcAreaTableInfo().CrossTableList().empty();
}

bool TOrviTableDragArea::CanAccept(const TGxCustomGrid *AGrid, const plat::TRect &ARect)
{
    if (!BaseAccept(AGrid, ARect))
        return false;
    // An overlapping target contains part of the dragged table, so only its leading sides and the
    // part outside the source are checked. A separate target must pass on all four sides and be
    // empty.
    if (IsOverlapping(ARect))
        return CheckSides(ARect, TOrviMoveAxes::Direction) && CheckRemainder(ARect) &&
               Hint(QStringLiteral("可以拖动到此区域"));
    if (!CheckSides(ARect, TOrviMoveAxes::All) || !CheckDestTable(ARect))
        return false;
    if (DestAreaTableInfo(ARect).Count() > 0)
        return Refuse(QStringLiteral("拖动的目标区域不能有数据项和数据表"));
    return Hint(QStringLiteral("可以拖动到此区域"));
}

// Returning true tells the caller that the recorded command moves the cells, so the grid must not
// move them as well.
bool TOrviTableDragArea::Execute(const plat::TRect &ARect)
{
    if (IsCrossing(ARect))
        RecordOnto<TOrviCrossMoveTableCmd>(ARect, QStringLiteral("移动数据表"));
    else
        RecordToFrame<TOrviMoveTableToNewPositionCmd>(ARect, QStringLiteral("移动数据表"));
    return true;
}

QString TOrviFieldDragArea::GetHint() const
{
    return QStringLiteral("选中了数据表[%1]的数据项【%2】").arg(TableCaption(), FieldCaptions(AreaTableInfoItem()));
}

bool TOrviFieldDragArea::IsDraggedField(const TOrviFieldMap *AField) const
{
    return AreaTableInfoItem().Contains(AField);
}

// Crossing targets must keep the source's size and be free outside it. Others may hold fields,
// which AcceptTargetItems judges.
bool TOrviMasterTableFieldDrageArea::CanAccept(const TGxCustomGrid *AGrid, const plat::TRect &ARect)
{
    if (!BaseAccept(AGrid, ARect))
        return false;
    if (IsCrossing(ARect))
        return CheckSameSize(ARect) && CheckSides(ARect, TOrviMoveAxes::Direction) && CheckRemainder(ARect) &&
               Hint(QStringLiteral("移动所选区域"));
    if (!CheckSides(ARect, TOrviMoveAxes::All))
        return false;
    DestFrame(ARect);
    return CheckDestTable(ARect) && AcceptTargetItems(DestAreaTableInfo(ARect));
}

// Master fields may cover master fields only, and only dragged ones.
bool TOrviMasterTableFieldDrageArea::AcceptTargetItems(const TOrviAreaTableInfo &ADestInfo) const
{
    if (ADestInfo.Count() == 0)
        return Hint(QStringLiteral("将覆盖目标区域"));
    const TOrviAreaTableInfoItem &item = ADestInfo.Items(0);
    if (ADestInfo.Count() > 1 ||
        item.TableMap()->Name().compare(AreaTableInfoItem().TableMap()->Name(), Qt::CaseInsensitive) != 0)
        return Refuse(QStringLiteral("只能拖动到基本数据项"));
    // Without this throw an item with no fields would give 0 == 0 below and be accepted as fully
    // dragged.
    if (item.Fields().empty())
        throw EOrviException(QStringLiteral("检查目标表数据项信息时出错，请联系开发人员检查"));
    const auto dragged = std::count_if(item.Fields().begin(), item.Fields().end(),
                                       [this](const TOrviFieldMap *AField) { return IsDraggedField(AField); });
    // For a target with three fields, all three dragged is accepted; one or two dragged, or none,
    // is refused, each case with its own hint.
    if (std::size_t(dragged) == item.Fields().size())
        return Hint(QStringLiteral("将覆盖目标区域"));
    return Refuse(dragged > 0 ? QStringLiteral("无法拖动到目标区域") : QStringLiteral("拖动的目标区域不能有数据项"));
}

bool TOrviMasterTableFieldDrageArea::Execute(const plat::TRect &ARect)
{
    if (IsOverlapping(ARect))
        RecordOnto<TOrviCrossMoveFieldCmd>(ARect, QStringLiteral("移动数据项列"));
    else
        RecordToFrame<TOrviMoveFieldToNewPositionCmd>(ARect, QStringLiteral("移动数据项"));
    return true;
}

// An overlapping target grows over the merges on the sides it moves to;
// another one gets as many bands as the source, measured from its side
// opposite the move.
void TOrviMasterTableFieldDrageArea::FixedupMoveRange(plat::TRect &ARect)
{
    const plat::TRect source = GridArea();
    // Only a target still of the source's size is adjusted; one of another size is left as it is.
    if (ARect == source || !IsSameRangeSize(ARect, source))
        return;
    const bool horizontal = ARect.Left != source.Left, right = ARect.Left > source.Left;
    const bool vertical = ARect.Top != source.Top, down = ARect.Top > source.Top;
    if (IsOverlapping(ARect)) {
        if (horizontal)
            TOrviGridRectRange::Fixed(Grid(), right ? rsRight : rsLeft, ARect);
        if (vertical)
            TOrviGridRectRange::Fixed(Grid(), down ? rsBottom : rsTop, ARect);
        return;
    }
    // The order matters for a diagonal move: the rows are measured across the columns that the
    // first call has just set.
    if (horizontal)
        Remeasure(Grid(), ColAxis, right, AreaTableFrame().GetColCount(), ARect);
    if (vertical)
        Remeasure(Grid(), RowAxis, down, AreaTableFrame().RowCount(), ARect);
}

// Fields of this table move sideways only: the target must have exactly the source's rows, which
// FixedupMoveRange arranges beforehand.
bool TOrviVertTableFieldDrageArea::CanAccept(const TGxCustomGrid *AGrid, const plat::TRect &ARect)
{
    if (!BaseAccept(AGrid, ARect))
        return false;
    if (ARect.Top != GridArea().Top || ARect.Bottom != GridArea().Bottom)
        return Refuse(QStringLiteral("只允许在数据表水平方向拖动"));
    if (IsCrossing(ARect))
        return CheckSameSize(ARect) && CheckSides(ARect, TOrviMoveAxes::Direction) && CheckRemainder(ARect) &&
               Hint(QStringLiteral("水平微移动所选区域"));
    if (!CheckSides(ARect, TOrviMoveAxes::All))
        return false;
    DestFrame(ARect);
    const TOrviAreaTableInfo &dest = DestAreaTableInfo(ARect);
    if (dest.Count() == 0)
        return Hint(QStringLiteral("移动列到所选区域"));
    if (dest.Count() == 1) {
        // This updates the object behind dest, but for the same rectangle, so dest still describes
        // this target on the next line.
        if (!CheckDestTable(ARect))
            return false;
        if (dest.Items(0).TableMap() == AreaTableInfoItem().TableMap())
            return Hint(QStringLiteral("移动列到所选区域"));
    }
    return Refuse(QStringLiteral("中了多个区域,数据项拖动只能在数据表区域方向拖动"));
}

// Three cases: crossing columns shift in place, a blank target receives the fields through the
// frame, and otherwise the columns change places within the table. The last case relies on
// CanAccept having let through no other table.
bool TOrviVertTableFieldDrageArea::Execute(const plat::TRect &ARect)
{
    if (IsCrossing(ARect))
        RecordOnto<TOrviCrossMoveFieldCmd>(ARect, QStringLiteral("移动数据项列"));
    else if (DestAreaTableInfo(ARect).Count() == 0)
        RecordToFrame<TOrviMoveFieldToNewPositionCmd>(ARect, QStringLiteral("移动数据项"));
    else
        RecordOnto<TOrviMoveColFieldCmd>(ARect, QStringLiteral("移动数据项列"));
    return true;
}

// The target keeps the table's rows; on a column of another field of the
// table it becomes that column, where the dragged columns will go.
void TOrviVertTableFieldDrageArea::FixedupMoveRange(plat::TRect &ARect)
{
    const plat::TRect &source = GridArea();
    if (ARect.Top != source.Top || ARect.Bottom != source.Bottom) {
        ARect.Top = source.Top;
        ARect.Bottom = source.Bottom;
        TOrviGridRectRange::Fixed(Grid(), ARect);
    }
    // Snapping comes first, since a snapped column is already final and must not be remeasured. A
    // crossing target keeps its width; the rest get as many columns as the source.
    if (SnapToTableColumn(ARect) || IsCrossing(ARect))
        return;
    Remeasure(Grid(), ColAxis, source.Right < ARect.Right, AreaTableFrame().GetColCount(), ARect);
}

bool TOrviVertTableFieldDrageArea::SnapToTableColumn(plat::TRect &ARect) const
{
    const TOrviTableMap &table = *AreaTableInfoItem().TableMap();
    const bool right = GridArea().Right < ARect.Right;
    const int step = right ? 1 : -1;
    // Searches from the target's edge nearest the source outwards. With a source over columns 2-3,
    // a target over 5-7 and another field in column 6, column 5 is passed over and the target
    // becomes column 6. Dragged fields do not count, or a target touching the source would snap to
    // itself. If nothing is found the target is unchanged.
    for (int col = right ? ARect.Left : ARect.Right; col >= ARect.Left && col <= ARect.Right; col += step) {
        const bool holdsOther = std::any_of(table.begin(), table.end(), [&](const auto &AField) {
            return !TOrviTableMapHelper::IsHidedField(*AField) && AField->Col == col && !IsDraggedField(AField.get());
        });
        if (!holdsOther)
            continue;
        ARect = {col, GridArea().Top, col, GridArea().Bottom};
        TOrviGridRectRange::Fixed(Grid(), ARect);
        return true;
    }
    return false;
}
