/*
 * Keeps a snapshot of a grid range in band coordinates (cells, merged regions and field positions)
 * and writes it back in place or onto another table of bands. Constructors take or measure the
 * bands, then the cells, then the fields, each step reading the one before. Writing goes merges,
 * cells, table range, field positions. Holders find their grid again by name through UpdateGrid,
 * which must succeed before anything that uses the grid. For column moves, an effect range holder
 * deals its bands out to wrappers that hold either contents or bare target positions.
 */
#include "OrviTableHolder.h"

#include "OrviAreaTableInfo.h"
#include "OrviCellTypeInfo.h"
#include "OrviDragRange_p.h"

#include "GxCustomDataGrid.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviGridHelper.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviTableMapSetHelper.h"

#include <utility>

TOrviTableCellHolder::TOrviTableCellHolder(int ACol, int ARow, TGxCell &AGridCell)
    : Col(ACol), Row(ARow), FCellStyleHolder(std::make_shared<TOrviCellStyleHolder>(AGridCell))
{
}

// The saved cell is shared with ACellHolder under a new band position; nothing is read from the
// grid again.
TOrviTableCellHolder::TOrviTableCellHolder(int ACol, int ARow, const TOrviTableCellHolder &ACellHolder)
    : Col(ACol), Row(ARow), FCellStyleHolder(ACellHolder.FCellStyleHolder)
{
}

TOrviTableCellHolder::~TOrviTableCellHolder() = default;
TOrviTableCellHolder::TOrviTableCellHolder(const TOrviTableCellHolder &) = default;
TOrviTableCellHolder &TOrviTableCellHolder::operator=(const TOrviTableCellHolder &) = default;

void TOrviTableCellHolder::UpdateToCell(TGxCustomDataGrid &AGrid, TGxCell *&ACell) const
{
    FCellStyleHolder->UpdateToCell(AGrid, ACell);
}

void TOrviFieldPostionHolderList::AddPosition(const TOrviFieldMap &AField, int ATableCol, int ATableRow)
{
    // The field is remembered by caption and not by pointer, so the entry stays usable after the
    // field object is replaced; WriteFieldPosition looks it up anew.
    AddPosition(AField.Caption(), ATableCol, ATableRow);
}

void TOrviFieldPostionHolderList::AddPosition(const QString &AFieldCaption, int ATableCol, int ATableRow)
{
    FItems.push_back({AFieldCaption, ATableCol, ATableRow});
}

// When several entries share the column band, the first one added is returned.
const TOrviFiledPosition *TOrviFieldPostionHolderList::FindItemByCol(int ATableCol) const
{
    for (const TOrviFiledPosition &position : FItems)
        if (position.TableCol == ATableCol)
            return &position;
    return nullptr;
}

// AGrid must not be null here, since its object name is read at once; that name is what UpdateGrid
// searches for later.
TOrviTableHolder::TOrviTableHolder(TGxCustomDataGrid *AGrid)
    : TOrviDragTable(AGrid), FGridName(AGrid->objectName())
{
}

void TOrviTableHolder::Init(const plat::TRect &AArea)
{
    // The bands and regions must be known first, because the snapshot walks them.
    TOrviDragTable::Init(AArea);
    TakeSnapshot();
}

void TOrviTableHolder::InitTable(const TOrviDragTable &ASrcTable)
{
    // The bands are taken over as measured, but the cells are read from the grid now, so the grid
    // must not have changed shape since ASrcTable was measured.
    ASrcTable.CreateClone(*this);
    TakeSnapshot();
}

// A band cell covered by a recorded region keeps nothing: the region's
// first band cell holds it.
void TOrviTableHolder::TakeSnapshot()
{
    // GetGridCell makes cells that are absent, so a blank band cell is kept too and is written
    // back as such. A 2 by 2 table with one region over two band cells yields three entries.
    FCellList.clear();
    for (int col = 0; col < GetColCount(); ++col)
        for (int row = 0; row < RowCount(); ++row)
            if (!MegerCellList().IsInSpan(col, row))
                FCellList.emplace_back(col, row, GetGridCell(col, row));
}

void TOrviTableHolder::WriteCellsTo(const TOrviDragTable &ATable) const
{
    TGxCustomDataGrid &grid = *ATable.Grid();
    // Merging comes before the cells so that the border call below meets the final regions. Only
    // regions across several bands are merged here; a band cell larger than one grid cell must
    // have been merged by FixedGrid on the target. The target needs at least as many bands as this
    // holder, or the index check throws.
    for (const TOrviTableMergeCell &merge : MegerCellList())
        grid.Merge(orvidrag::ToQRect(ATable.GetMergeGridRange(merge)));
    for (const TOrviTableCellHolder &holder : FCellList) {
        // The pointer is passed by reference, so the cell it names after the update is the one
        // that gets the borders.
        TGxCell *cell = &ATable.GetGridCell(holder.Col, holder.Row);
        holder.UpdateToCell(grid, cell);
        TOrviGridHelper::SetMergedCellBorderSide(*cell);
    }
}

void TOrviTableHolder::UpdateToHolder()
{
    // FixedGrid removes merges that do not fit the saved bands, and clearing drops what was
    // written there since. The saved contents then land on an empty range of the right shape.
    FixedGrid();
    ClearGridStyleAndValue();
    WriteCellsTo(*this);
}

void TOrviTableHolder::BeginUpdate() const
{
    Grid()->BeginUpdate();
}

void TOrviTableHolder::EndUpdate() const
{
    Grid()->EndUpdate();
}

// The grid pointer becomes null when no sheet has the name. The caller has to check the result,
// because BeginUpdate, EndUpdate and the writing methods use the grid without a test.
bool TOrviTableHolder::UpdateGrid(const TOrviSheetInfoList *ASheetInfoList)
{
    SetGrid(TOrviGridSheetHelper::FindGrid(ASheetInfoList, FGridName));
    return Grid() != nullptr;
}

TOrviNotFieldTableHolder::TOrviNotFieldTableHolder(const TOrviDragTable &ASrcTable)
    : TOrviTableHolder(ASrcTable.Grid())
{
    // Bands and regions are copied, so ASrcTable is not needed after construction.
    InitTable(ASrcTable);
}

TOrviTableFieldBaseHolder::TOrviTableFieldBaseHolder(TGxCustomDataGrid *AGrid, TOrviTableMap *ATableMap)
    : TOrviTableHolder(AGrid), FTableMap(ATableMap)
{
}

// ATable must already have the band structure on its grid and be empty, as FixedGridToGridRange
// arranges; this method only writes.
void TOrviTableFieldBaseHolder::FixedGridToDest(const TOrviDragTable &ATable)
{
    WriteCellsTo(ATable);
    WriteFieldPositions(ATable);
}

void TOrviTableFieldBaseHolder::FixedGridToGridRange(const plat::TRect &ADestRect)
{
    // The target is built from this holder's own spans, so a rectangle of another size would not
    // match the area actually written.
    if (!IsSameRangeSize(GetGridArea(), ADestRect))
        throw EOrviException(QStringLiteral("拖动区域到目标区域，区域大小不相同！"));
    TOrviDragTable dest(Grid());
    // Spans 2 and 1 laid out from column 7 give bands 7..8 and 9..9. The contents already sit in
    // the holder, so the target may overlap the source range.
    dest.LayOut(*this, ADestRect.Left, ADestRect.Top);
    dest.FixedGrid();
    dest.ClearGridStyleAndValue();
    FixedGridToDest(dest);
}

// A field no longer in the table (renamed or deleted since) is skipped.
void TOrviTableFieldBaseHolder::WriteFieldPositions(const TOrviDragTable &ATable)
{
    // The range goes first: it may set a field's fixed row or column, and the positions below then
    // set the axis the field moves along.
    UpdateTableRange(ATable);
    for (const TOrviFiledPosition &position : FFieldPostionList)
        WriteFieldPosition(position, ATable);
    // The adjustment runs last, when the fields found have their new places.
    TOrviTableMapSetHelper::AjustTableMapGridArea(*FTableMap, ATable.Grid());
}

// A position keeps exactly the axes its field moves along.
void TOrviTableFieldBaseHolder::WriteFieldPosition(const TOrviFiledPosition &APosition, const TOrviDragTable &ATable)
{
    TOrviFieldMap *field = FTableMap->FindFieldMapByCaption(APosition.FieldCaption);
    if (!field)
        return;
    // A negative band index marks an axis the field does not move along; that coordinate stays as
    // UpdateTableRange left it.
    if (APosition.TableCol >= 0)
        field->Col = APosition.GetGridCol(ATable);
    if (APosition.TableRow >= 0)
        field->Row = APosition.GetGridRow(ATable);
}

TOrviTableFieldHolder::TOrviTableFieldHolder(const TOrviDragTable &ASrcTable, const TOrviAreaTableInfoItem &AItem)
    : TOrviTableFieldBaseHolder(ASrcTable.Grid(), AItem.TableMap())
{
    InitTable(ASrcTable);
    // Field positions are looked up in the bands, so this has to follow InitTable.
    InitFieldPosition(AItem);
}

TOrviTableFieldHolder::TOrviTableFieldHolder(TGxCustomDataGrid *AGrid, TOrviTableMap *ATableMap)
    : TOrviTableFieldBaseHolder(AGrid, ATableMap)
{
}

void TOrviTableFieldHolder::InitFieldPosition(const TOrviAreaTableInfoItem &AItem)
{
    // A partial selection records only its own fields, so the table's other fields keep their
    // places on execute and undo.
    if (!AItem.IsWholeTableMap()) {
        for (const TOrviFieldMap *field : AItem.Fields())
            AddFieldPosition(*field);
        return;
    }
    for (const auto &field : *TableMap())
        AddFieldPosition(*field);
}

// The axes a field moves along: both in a single-record table, its column
// in a vertical one, its row in a horizontal one, a cross table's title
// across the values.
void TOrviTableFieldHolder::AddFieldPosition(const TOrviFieldMap &AField)
{
    const TOrviTableMap &table = *TableMap();
    // The lookups are lambdas so that only the axis in use is searched. The other coordinate may
    // lie outside the bands, where GetIndexByGridPos would throw.
    const auto col = [&] { return ColList().GetIndexByGridPos(AField.Col); };
    const auto row = [&] { return RowList().GetIndexByGridPos(AField.Row); };
    switch (table.FillDirection) {
    case lfdNone:
        return FieldPostions().AddPosition(AField, col(), row());
    case lfdVect:
        return FieldPostions().AddPosition(AField, col(), -1);
    case lfdHorz:
        return FieldPostions().AddPosition(AField, -1, row());
    case lfdCross:
        switch (TOrviTableMapHelper::GetFieldFillType(table, AField)) {
        case cftCol:
            return FieldPostions().AddPosition(AField, col(), -1);
        case cftRow:
            return FieldPostions().AddPosition(AField, -1, row());
        case cftData:
            // Thrown while the holder is being constructed, before it writes anything to the grid.
            throw EOrviException(QStringLiteral("交叉表的数值区域还不能移动"));
        }
    }
    // Reached when the fill direction or the cross table's fill type matches no case above.
    throw EOrviException(QStringLiteral("数据表[%1]的类型还未处理，请联系开发人员检查！").arg(table.Caption()));
}

void TOrviTableFieldHolder::UpdateToHolder()
{
    TOrviTableFieldBaseHolder::UpdateToHolder();
    // The holder's own bands serve as the target, which returns each recorded field to the place
    // it was taken from.
    WriteFieldPositions(*this);
}

TOrviTableMapHolder::TOrviTableMapHolder(const TOrviDragTable &ASrcTable, const TOrviAreaTableInfoItem &AItem)
    : TOrviTableFieldHolder(ASrcTable, AItem)
{
    const TOrviTableMap &table = *TableMap();
    const plat::TRect &range = table.GridRange;
    // The range is kept as band indexes, so it can be placed on any target with the same bands. An
    // edge of GridRange outside the source's bands makes the lookup throw and the construction
    // fail.
    if (table.FillDirection == lfdVect || table.FillDirection == lfdCross) {
        FTableMapTableTop = RowList().GetIndexByGridPos(range.Top);
        FTableMapTableBottom = RowList().GetIndexByGridPos(range.Bottom);
    }
    if (table.FillDirection == lfdHorz || table.FillDirection == lfdCross) {
        FTableMapTableLeft = ColList().GetIndexByGridPos(range.Left);
        FTableMapTableRight = ColList().GetIndexByGridPos(range.Right);
    }
}

// A vertical table's fields sit in its top row, a horizontal one's in its
// left column; a cross table's titles keep their own line across the values.
void TOrviTableMapHolder::UpdateTableRange(const TOrviDragTable &ATable)
{
    TOrviTableMap &table = *TableMap();
    // The fill types are read before the range or any field changes, so they reflect the old
    // layout. Hidden fields are left out and keep their coordinates.
    std::vector<std::pair<TOrviFieldMap *, TOrviFieldFillType>> placed;
    for (const auto &field : table)
        if (!TOrviTableMapHelper::IsHidedField(*field))
            placed.emplace_back(field.get(), TOrviTableMapHelper::GetFieldFillType(table, *field));
    // Starting from the current range keeps the sides that are not recorded: a vertical table
    // keeps Left and Right here.
    plat::TRect range = table.GridRange;
    if (FTableMapTableTop >= 0) {
        // If the table began in band 1 and the target's row bands start at 10 and 12, the new Top
        // is 12. Bottom takes the last grid row of its band, so a band of several rows is covered
        // whole.
        range.Top = ATable.RowList()[FTableMapTableTop].GridPosition;
        range.Bottom = ATable.RowList()[FTableMapTableBottom].GetSpanPosition();
    }
    if (FTableMapTableLeft >= 0) {
        range.Left = ATable.ColList()[FTableMapTableLeft].GridPosition;
        range.Right = ATable.ColList()[FTableMapTableRight].GetSpanPosition();
    }
    // In a cross table a cftCol field takes the top row here and its column later from its
    // recorded position; a cftRow field takes the left column here and its row later. Other types
    // take both.
    for (const auto &[field, type] : placed) {
        if (FTableMapTableTop >= 0 && type != cftRow)
            field->Row = range.Top;
        if (FTableMapTableLeft >= 0 && type != cftCol)
            field->Col = range.Left;
    }
    table.GridRange = range;
}

// The source is held by reference, as drag tables cannot be copied, so it must stay alive while
// bands are taken. All its row bands are copied; column bands are added one by one.
TOrviVertFieldHolderWapper::TOrviVertFieldHolderWapper(const TOrviVertFieldEffectRangeHolder &ASource)
    : TOrviTableFieldBaseHolder(ASource.Grid(), ASource.TableMap()), FSource(ASource)
{
    ASource.RowList().CreateClone(EditRowList());
}

void TOrviVertFieldHolderWapper::TakeBand(int ABand)
{
    const TOrviDragTableColRow &band = FSource.ColList()[ABand];
    EditColList().AddItem(band.GridPosition, band.GridSpan);
}

void TOrviVertFieldHolderWapper::TakeBandWithContents(int ABand)
{
    // The count before the band is added is the new band's index. Source band 3 taken as the
    // second band becomes column 1, and its cells, regions and field are renumbered to 1.
    const int col = GetColCount();
    TakeBand(ABand);
    for (const TOrviTableCellHolder &cell : FSource.CellList())
        if (cell.Col == ABand)
            AddCell(TOrviTableCellHolder(col, cell.Row, cell));
    // A region comes along with its first column band and keeps its ColSpan, so the bands it
    // reaches into have to be taken next, in order. The loop variable is a copy, which leaves the
    // source's region unchanged.
    for (TOrviTableMergeCell merge : FSource.MegerCellList())
        if (merge.Col == ABand) {
            merge.Col = col;
            EditMegerCellList().Add(merge);
        }
    if (const TOrviFiledPosition *position = FSource.FieldPostionList().FindItemByCol(ABand))
        FieldPostions().AddPosition(position->FieldCaption, col, -1);
}

TOrviVertFieldEffectRangeHolder::TOrviVertFieldEffectRangeHolder(TGxCustomDataGrid *AGrid,
                                                                 const plat::TRect &AEffectRect,
                                                                 TOrviTableMap *ATableMap)
    : TOrviTableFieldHolder(AGrid, ATableMap)
{
    // Measures the range and takes the cell snapshot in one go, through the holder's Init.
    Init(AEffectRect);
    for (int col = 0; col < GetColCount(); ++col)
        for (const auto &field : *ATableMap)
            if (field->Col == ColList()[col].GridPosition)
                FieldPostions().AddPosition(*field, col, -1);
}

namespace {

// Takes the bands AFirst to AFirst + ACount - 1 in ascending order; a count of 0 takes none.
void TakeBands(TOrviVertFieldHolderWapper &AWrapper, int AFirst, int ACount, bool AWithContents)
{
    for (int band = AFirst; band < AFirst + ACount; ++band)
        AWithContents ? AWrapper.TakeBandWithContents(band) : AWrapper.TakeBand(band);
}

} // namespace

// The first AK bands move to the right end and the rest close up to the left. With five bands and
// AK 2, bands 0 and 1 are paired with places 3 and 4, and bands 2 to 4 with places 0 to 2. The
// MoveTo wrappers get positions only. An AK above the band count runs into the list's index check
// and throws.
void TOrviVertFieldEffectRangeHolder::Build_LToR_SrcMoveTableWrapper(int AK, TOrviVertFieldHolderWapper &ASelect,
                                                                     TOrviVertFieldHolderWapper &ASelectMoveTo,
                                                                     TOrviVertFieldHolderWapper &AOther,
                                                                     TOrviVertFieldHolderWapper &AOtherMoveTo) const
{
    const int n = GetColCount();
    TakeBands(ASelect, 0, AK, true);
    TakeBands(ASelectMoveTo, n - AK, AK, false);
    TakeBands(AOther, AK, n - AK, true);
    TakeBands(AOtherMoveTo, 0, n - AK, false);
}

// The mirror case: with five bands and AK 2, bands 3 and 4 are paired with places 0 and 1, and
// bands 0 to 2 with places 2 to 4.
void TOrviVertFieldEffectRangeHolder::Build_RToL_SrcMoveTableWrapper(int AK, TOrviVertFieldHolderWapper &ASelect,
                                                                     TOrviVertFieldHolderWapper &ASelectMoveTo,
                                                                     TOrviVertFieldHolderWapper &AOther,
                                                                     TOrviVertFieldHolderWapper &AOtherMoveTo) const
{
    const int n = GetColCount();
    TakeBands(ASelect, n - AK, AK, true);
    TakeBands(ASelectMoveTo, 0, AK, false);
    TakeBands(AOther, 0, n - AK, true);
    TakeBands(AOtherMoveTo, AK, n - AK, false);
}
