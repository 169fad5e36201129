#include "GxGridRowColumn.h"

#include "Cells.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"
#include "GxRefName.h"
#include "GxStyleRecord.h"

TGxStyledHandle::TGxStyledHandle() = default;

TGxStyledHandle::~TGxStyledHandle() = default;

TGxGridStyle &TGxStyledHandle::Style()
{
    if (!FStyle) {
        FStyle = std::make_unique<TGxGridStyle>(DefaultGridStyle());
        FStyle->SetOnChange([this](TGxGridResObject *) { StyleChanged(); });
    }
    return *FStyle;
}

void TGxStyledHandle::SetStyle(const TGxGridStyle &AValue)
{
    Style().Assign(AValue);
}

TGxGridRow::TGxGridRow(TGqGridRow &AOwner) : FOwner(AOwner)
{
}

TGxCustomGrid &TGxGridRow::Grid() const
{
    return FOwner.Container().Grid();
}

std::int32_t TGxGridRow::RowIndex() const
{
    return FOwner.RowIndex();
}

bool TGxGridRow::IsDefaultStyle()
{
    return !HasOwnStyle() || Style().IsDefault() || Style().Equal(Grid().Style());
}

void TGxGridRow::SetOption(TGxGridRowOption AOption, bool AValue)
{
    if (AOption > 7)
        return;
    const auto bit = std::uint8_t(1u << AOption);
    FOptions = AValue ? std::uint8_t(FOptions | bit) : std::uint8_t(FOptions & ~bit);
}

void TGxGridRow::InitOptions(std::uint8_t AOptions, std::int32_t)
{
    FOptions = AOptions;
    const bool visible = !HasOption(roHidden);
    if (Grid().GetRowVisible(RowIndex()) != visible)
        Grid().SetRowVisible(RowIndex(), visible);
}

void TGxGridRow::StyleChanged()
{
    if (!Grid().IsUpdating())
        Grid().InvalidateRow(RowIndex(), 1);
}

QString TGxGridColumn::RefName() const
{
    return ColNumberToName(FColIndex - FGrid.FixedColCount() + 1);
}

void TGxGridColumn::StyleChanged()
{
    if (!FGrid.IsUpdating())
        FGrid.InvalidateCol(FColIndex, 1);
}

void TVornGridColList::Renumerate(int AFrom, int ATo)
{
    for (int index = AFrom; index <= ATo && index < Count(); ++index) {
        if (TGxGridColumn *column = Column(index))
            column->FColIndex = index;
    }
}

std::int32_t TGxGridRows::Count() const
{
    return FGrid.RowCount();
}

std::int32_t TGxGridRows::Capacity() const
{
    return FGrid.CellStorage().Capacity();
}

void TGxGridRows::SetCapacity(std::int32_t AValue) const
{
    FGrid.CellStorage().Reserve(AValue);
}

TGxGridRow &TGxGridRows::Items(std::int32_t AIndex) const
{
    return FGrid.GetRowObject(AIndex);
}

void TGxGridRows::Insert(std::int32_t AIndex, std::int32_t ACount) const
{
    FGrid.InsertRow(AIndex, ACount, false);
}

void TGxGridRows::Delete(std::int32_t AIndex, std::int32_t ACount) const
{
    FGrid.DeleteRow(AIndex, ACount);
}

void TGxGridRows::Move(std::int32_t AIndex, std::int32_t AToIndex) const
{
    FGrid.MoveRow(AIndex, AToIndex);
}

void TGxGridRows::Exchange(std::int32_t AIndex1, std::int32_t AIndex2) const
{
    FGrid.ExchangeRow(AIndex1, AIndex2);
}

void TGxGridRows::Copy(std::int32_t ADestIndex, std::int32_t ASourceIndex, std::int32_t ACount,
                       TGxGridPasteMode AMode) const
{
    FGrid.CopyRows(ADestIndex, ASourceIndex, ACount, AMode);
}

void TGxGridRows::InsertCopy(std::int32_t ADestIndex, std::int32_t ASourceIndex, std::int32_t ACount,
                             TGxGridPasteMode AMode) const
{
    FGrid.InsertCopyRow(ADestIndex, ASourceIndex, ACount, AMode);
}

std::int32_t TGxGridColumns::Count() const
{
    return FGrid.ColCount();
}

void TGxGridColumns::SetCount(std::int32_t AValue) const
{
    FGrid.SetColCount(AValue);
}

TGxGridColumn &TGxGridColumns::Item(std::int32_t AIndex) const
{
    return FGrid.GetColumns(AIndex);
}

void TGxGridColumns::Insert(std::int32_t AIndex, std::int32_t ACount) const
{
    FGrid.InsertCol(AIndex, ACount);
}

void TGxGridColumns::Delete(std::int32_t AIndex, std::int32_t ACount) const
{
    FGrid.DeleteCol(AIndex, ACount);
}

void TGxGridColumns::Move(std::int32_t AIndex, std::int32_t AToIndex) const
{
    FGrid.MoveCol(AIndex, AToIndex);
}

std::int32_t TGxColWidths::GetSize(std::int32_t AIndex) const
{
    const TGxGridColumn *column = FGrid.ColumnIfAny(AIndex);
    return column && !column->Visible() ? 0 : TSizes::GetSize(AIndex);
}

TGxRowHeights::TGxRowHeights(TGxCustomGrid &AGrid, TCells &ACells) : FGrid(AGrid), FCells(ACells)
{
}

std::int32_t TGxRowHeights::GetHeight(std::int32_t AIndex) const
{
    const TGqGridRow *row = FCells.RowIfAny(AIndex);
    return row ? row->Height() : FDefaultRowHeight;
}

std::int32_t TGxRowHeights::GetViewHeight(std::int32_t AIndex) const
{
    const std::int32_t height = GetHeight(AIndex);
    return FZoom == 100 ? height : GxMulDiv(height, FZoom, 100);
}

bool TGxRowHeights::GetVisible(std::int32_t AIndex) const
{
    const TGqGridRow *row = FCells.RowIfAny(AIndex);
    return !row || row->Visible();
}

void TGxRowHeights::SetHeight(std::int32_t AIndex, std::int32_t AValue)
{
    FCells.Row(AIndex).SetHeight(AValue);
}

void TGxRowHeights::SetViewHeight(std::int32_t AIndex, std::int32_t AValue)
{
    SetHeight(AIndex, FZoom == 100 ? AValue : GxMulDiv(AValue, 100, FZoom));
}

void TGxRowHeights::SetVisible(std::int32_t AIndex, bool AValue)
{
    FCells.Row(AIndex).SetVisible(AValue);
}

std::int32_t TGxRowHeights::SummTo(std::int32_t AFromIndex, std::int32_t ATo) const
{
    if (ATo < AFromIndex)
        return -SummTo(ATo, AFromIndex);
    // Rows without storage have the default height: only the stored ones
    // are visited, so a sum over a million rows costs the rows that exist.
    const auto view = [this](std::int32_t AHeight) { return FZoom == 100 ? AHeight : GxMulDiv(AHeight, FZoom, 100); };
    const std::int32_t viewDefault = view(FDefaultRowHeight);
    std::int32_t sum = (ATo - AFromIndex) * viewDefault;
    FCells.ForRange(AFromIndex, ATo, [&](int, TGxObject *ARow) {
        sum += view(static_cast<TGqGridRow *>(ARow)->Height()) - viewDefault;
        return 0;
    });
    return sum;
}

// Past the stored rows with no default height every row is empty: the
// walks stop there rather than run forever.
std::int32_t TGxRowHeights::ScanIndex(std::int32_t AFromIndex, std::int32_t &ASumm, std::int32_t ABaseSumm) const
{
    const bool endless = FDefaultRowHeight <= 0;
    std::int32_t row = AFromIndex, top = ABaseSumm;
    if (ABaseSumm <= ASumm) {
        for (std::int32_t height = GetViewHeight(row); top + height <= ASumm; height = GetViewHeight(++row)) {
            if (height == 0 && endless && row > FCells.HighBound())
                break;
            top += height;
        }
    } else {
        while (top >= ASumm && !(endless && row <= 0)) {
            --row;
            top -= GetViewHeight(row);
        }
    }
    ASumm = top;
    return row;
}

void TGxRowHeights::SetDefaultSize(std::int32_t AValue)
{
    FCells.SetDefaultRowHeight(AValue);
    FDefaultRowHeight = AValue;
}
