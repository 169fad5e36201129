/*
 * Keeps a grid and a borrowed binding list in step. Init wires the grid once, then
 * UpdateParamBindGrid fills it from a list; edits come back through CellValueChanged, which
 * creates, changes or removes bindings and reports through Changed. The link between the two sides
 * is the binding pointer kept in each row's object. In the helpers with fixed rows, InitKeyRows
 * has to run before UpdateParamBindGrid, since bindings find their rows by the keys it stores.
 */
#include "OrviParamBindHelper.h"

#include "OrviBizClass.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "OrviFieldParam.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviParamBindManager.h"
#include "OrviQuickEdit_p.h"

#include <algorithm>

TOrviParamBindHelper::TOrviParamBindHelper() : FRowAdjuster(std::make_unique<TOrviGridRowController<TOrviParamBind>>(nullptr))
{
    // Changes made by the row controller reach OnChanged the same way as cell edits.
    FRowAdjuster->OnChanged = [this] { Changed(); };
}

TOrviParamBindHelper::~TOrviParamBindHelper() = default;

void TOrviParamBindHelper::Init(TGxCustomDataGrid &AGrid)
{
    FParamBindGrid = &AGrid;
    FParamBind_NameCol = TOrviGridHelper::GetColumnColIndex(AGrid, QStringLiteral("name"), true);
    FParamBind_ValueCol = TOrviGridHelper::GetColumnColIndex(AGrid, QStringLiteral("express"), true);
    FParamBind_MustFill = TOrviGridHelper::GetColumnColIndex(AGrid, QStringLiteral("mustFill"), true);
    FRowAdjuster->InitGrid(&AGrid);
    // The grid's handlers capture this, so the helper must stay alive as long as the grid can
    // raise them.
    AGrid.OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        CellButtonClick(ACol, ARow);
    };
    AGrid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        CellValueChanged(ACol, ARow);
    };
    AGrid.OnCellGetColor = [this](TGxCustomGrid *AOwner, const QPoint &ACoord, TColor &AColor) {
        // Fixed columns keep their own colour; elsewhere the colour shows whether the row has a
        // binding, which is why SetRowBind repaints the row.
        if (ACoord.x() >= AOwner->FixedColCount() && RowBind(ACoord.y()))
            AColor = OrviQuickEdit::BindRowColor;
    };
    AGrid.SetRowCount(1);
}

void TOrviParamBindHelper::UpdateParamBindGrid(TOrviParamBindManager *AParamBindManager)
{
    FParamBindManager = AParamBindManager;
    FRowAdjuster->InitObjManager(AParamBindManager);
    TGxCustomDataGrid &grid = Grid();
    // CellValueChanged ignores events while the grid is updating, so filling the cells is not
    // taken for user edits.
    grid.BeginUpdate();
    // One extra row for the header: three bindings give four rows, with item 0 in row 1. Without a
    // list only the header remains.
    grid.SetRowCount((AParamBindManager ? AParamBindManager->Count() : 0) + 1);
    for (int i = 0; AParamBindManager && i < AParamBindManager->Count(); ++i) {
        TOrviParamBind *bind = AParamBindManager->Items(i);
        grid.GetCells(FParamBind_NameCol, i + 1).SetText(bind->Param);
        grid.GetCells(FParamBind_ValueCol, i + 1).SetText(bind->Value);
        grid.GetCheckBoxCells(FParamBind_MustFill, i + 1).SetChecked(bind->MustFill);
        SetRowBind(i + 1, bind);
    }
    grid.EndUpdate();
}

TOrviParamBind *TOrviParamBindHelper::RowBind(int ARow) const
{
    // The header and rows outside the grid count as unbound, so callers can pass a row unchecked.
    if (ARow < 1 || ARow >= Grid().RowCount())
        return nullptr;
    return static_cast<TOrviParamBind *>(Grid().GetRowObject(ARow).Data);
}

void TOrviParamBindHelper::SetRowBind(int ARow, TOrviParamBind *ABind)
{
    Grid().GetRowObject(ARow).Data = ABind;
    Grid().InvalidateRow(ARow, 1);
}

void TOrviParamBindHelper::Changed()
{
    if (OnChanged && FParamBindManager)
        OnChanged(*FParamBindManager);
}

QString TOrviParamBindHelper::GetParamName(int ARow) const
{
    return Grid().GetCells(FParamBind_NameCol, ARow).GetText();
}

TOrviParamBind &TOrviParamBindHelper::EnsureBind(int ARow)
{
    if (TOrviParamBind *bind = RowBind(ARow))
        return *bind;
    // The name comes from the virtual GetParamName, so fixed rows store their key's name even
    // where the cell shows a caption. The value starts empty and is set by the caller. A list must
    // be set before this is called.
    TOrviParamBind *bind = FParamBindManager->AddParamBind(
        GetParamName(ARow), QString(), Grid().GetCheckBoxCells(FParamBind_MustFill, ARow).Checked());
    SetRowBind(ARow, bind);
    return *bind;
}

void TOrviParamBindHelper::RemoveBind(int ARow)
{
    TOrviParamBind *bind = RowBind(ARow);
    // An unbound row ends here, so clearing it again neither touches the list nor notifies.
    if (!bind)
        return;
    FParamBindManager->Remove(bind);
    SetRowBind(ARow, nullptr);
    TGxCustomDataGrid &grid = Grid();
    // The update bracket keeps the cleared text from coming back through CellValueChanged as
    // another edit.
    grid.BeginUpdate();
    grid.GetCells(FParamBind_ValueCol, ARow).SetText(QString());
    grid.EndUpdate();
    Changed();
}

void TOrviParamBindHelper::CellValueChanged(int ACol, int ARow)
{
    if (!FParamBindManager || ARow < 1 || Grid().IsUpdating())
        return;
    if (ACol == FParamBind_ValueCol) {
        const QString text = Grid().GetCells(ACol, ARow).GetText();
        // An empty expression means no binding: clearing the cell removes it, and the first text
        // typed creates it.
        if (text.isEmpty()) {
            RemoveBind(ARow);
        } else {
            EnsureBind(ARow).Value = text;
            Changed();
        }
    } else if (ACol == FParamBind_MustFill) {
        // On an unbound row the tick stays in the cell only; EnsureBind reads it when the row gets
        // a value.
        if (TOrviParamBind *bind = RowBind(ARow)) {
            bind->MustFill = Grid().GetCheckBoxCells(ACol, ARow).Checked();
            Changed();
        }
    } else if (ACol == FParamBind_NameCol) {
        if (TOrviParamBind *bind = RowBind(ARow)) {
            bind->Param = Grid().GetCells(ACol, ARow).GetText();
            Changed();
        }
    }
}

void TOrviParamBindHelper::CellButtonClick(int ACol, int ARow)
{
    if (ACol == FParamBind_ValueCol && FParamBindManager)
        QuickEditRow(ARow);
}

void TOrviParamBindHelper::QuickEditRow(int ARow)
{
    TExpressView *view = OnGetParamExpressionView ? OnGetParamExpressionView() : nullptr;
    if (!view)
        return;
    Grid().ChangeCurrent(QPoint(FParamBind_ValueCol, ARow), true, true);
    if (!OrviQuickEdit::Run(*view, Grid(), FParamBind_ValueCol, FParamBind_NameCol,
                            QStringLiteral("参数绑定表达式")))
        return;
    // The refill below may put the binding in another row, so it is remembered by pointer and then
    // searched for. The pointer is only compared, never dereferenced, and the current row is read
    // from the grid rather than taken from ARow.
    const TOrviParamBind *current = RowBind(Grid().CurRow());
    UpdateParamBindGrid(FParamBindManager);
    for (int row = 1; current && row < Grid().RowCount(); ++row)
        if (RowBind(row) == current)
            Grid().ChangeCurrent(QPoint(FParamBind_ValueCol, row), true, true);
}

void TOrviParamBindHelper::AppendRow()
{
    TGxCustomDataGrid &grid = Grid();
    grid.SetRowCount(grid.RowCount() + 1);
    // The new row is the last one: growing from four rows to five binds row 4. Unlike a fixed row,
    // it is bound while its expression is still empty.
    EnsureBind(grid.RowCount() - 1);
    Changed();
}

void TOrviParamBindHelper::DelSelectRow()
{
    if (Grid().RowCount() < 2 || !FParamBindManager)
        return;
    const std::vector<std::int32_t> rows = OrviQuickEdit::SelectedDataRows(Grid());
    // With no bound row selected there is nothing to delete, so the question is not asked.
    const bool hasBind = std::any_of(rows.begin(), rows.end(), [this](std::int32_t ARow) { return RowBind(ARow); });
    if (!hasBind || !QueryYesNoMsg(QStringLiteral("是否要删除选中项?"), QStringLiteral("询问")))
        return;
    Grid().BeginUpdate();
    // RemoveBind is virtual and notifies for each binding it removes; the rows themselves stay in
    // the grid.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        RemoveBind(*row);
    Grid().EndUpdate();
}

void TOrviParamBindHelper::MoveUpSelectRow()
{
    FRowAdjuster->MoveUpSelectRow();
}

void TOrviParamBindHelper::MoveDownSelectRow()
{
    FRowAdjuster->MoveDownSelectRow();
}

void TOrviParamBindHelper::DeleteAll()
{
    // The rows go before the list is cleared, so none is left pointing at a binding that has been
    // removed.
    Grid().SetRowCount(1);
    if (FParamBindManager)
        FParamBindManager->Clear();
    Changed();
}

void TOrviFieldParamHelper::UpdateParamBindGrid(TOrviParamBindManager *AParamBindManager)
{
    FParamBindManager = AParamBindManager;
    // With nothing to bind, the rows stay as InitKeyRows left them.
    if (!AParamBindManager || AParamBindManager->Count() == 0)
        return;
    TGxCustomDataGrid &grid = Grid();
    grid.BeginUpdate();
    // Going backwards keeps the remaining indexes valid after Delete(i). It also settles
    // duplicates: if items 0 and 2 name the same parameter, item 2 is written first and item 0
    // then overwrites it.
    for (int i = AParamBindManager->Count() - 1; i >= 0; --i) {
        TOrviParamBind *bind = AParamBindManager->Items(i);
        const int row = FindParamRow(bind->Param);
        if (row < 0) {
            // The report comes before Delete because the handler receives a reference to the
            // binding.
            if (OnLoadParamBindError)
                OnLoadParamBindError(*bind);
            AParamBindManager->Delete(i);
            Changed();
            continue;
        }
        grid.GetCells(FParamBind_ValueCol, row).SetText(bind->Value);
        grid.GetCheckBoxCells(FParamBind_MustFill, row).SetChecked(bind->MustFill);
        SetRowBind(row, bind);
    }
    grid.EndUpdate();
}

int TOrviFieldParamHelper::FindParamRow(const QString &AParam) const
{
    // An empty name matches no row. Otherwise the first row from the top whose key has this name
    // or caption is taken.
    for (int row = 1; !AParam.isEmpty() && row < Grid().RowCount(); ++row)
        if (const TOrviField *key = RowKey(row); key && (key->Name() == AParam || key->Caption() == AParam))
            return row;
    return -1;
}

QString TOrviFieldParamHelper::GetParamName(int ARow) const
{
    const TOrviField *key = RowKey(ARow);
    return key ? key->Name() : QString();
}

TOrviField *TOrviFieldParamHelper::RowKey(int ARow) const
{
    // The cell data is an untyped pointer, so InitKeyRows must store exactly a TOrviField pointer
    // for this cast to hold.
    return static_cast<TOrviField *>(Grid().GetCells(FParamBind_NameCol, ARow).Data());
}

void TOrviFieldParamHelper::InitKeyRows(int ACount, const std::function<TOrviField &(int AIndex)> &AKeyAt,
                                        const std::function<void(int ARow, const TOrviField &AKey)> &AFillRow)
{
    TGxCustomDataGrid &grid = Grid();
    grid.BeginUpdate();
    // Shrinking to the header first drops the old rows together with their bindings, so the new
    // rows start unbound.
    grid.SetRowCount(1);
    grid.SetRowCount(ACount + 1);
    for (int i = 0; i < ACount; ++i) {
        TOrviField &key = AKeyAt(i);
        // The key's address is kept, so AKeyAt must return objects that outlive the rows, not
        // temporaries.
        grid.GetCells(FParamBind_NameCol, i + 1).SetData(&key);
        grid.GetCells(FParamBind_ValueCol, i + 1).SetText(QString());
        AFillRow(i + 1, key);
    }
    grid.EndUpdate();
}

void TOrviDataSpecParamBindHelper::InitParamBindGrid(TOrviFieldParamManager *AParams)
{
    InitKeyRows(
        AParams ? AParams->Count() : 0, [AParams](int AIndex) -> TOrviField & { return *AParams->Items(AIndex); },
        [this](int ARow, const TOrviField &AKey) {
            Grid().GetCells(FParamBind_NameCol, ARow).SetText(AKey.Name());
            // The parameter's own flag becomes the initial tick, which EnsureBind copies into a
            // new binding.
            Grid().GetCheckBoxCells(FParamBind_MustFill, ARow)
                .SetChecked(static_cast<const TOrviFieldParam &>(AKey).MustFill);
        });
}

void TOrviBizClassParamBindHelper::Init(TGxCustomDataGrid &AGrid)
{
    // The operator column is optional; a negative index makes InitParamBindGrid skip the "="
    // cells.
    FParamBind_Operator = TOrviGridHelper::GetColumnColIndex(AGrid, QStringLiteral("operator"), false);
    TOrviFieldParamHelper::Init(AGrid);
}

void TOrviBizClassParamBindHelper::InitParamBindGrid(IOrviBizClass *ABizClass)
{
    InitKeyRows(
        ABizClass ? ABizClass->GetBasePropDefineCount() : 0,
        [ABizClass](int AIndex) -> TOrviField & { return *ABizClass->GetBasePropDefine(AIndex); },
        [this](int ARow, const TOrviField &AKey) {
            // Only the display uses the caption; GetParamName still returns the key's name for new
            // bindings.
            Grid().GetCells(FParamBind_NameCol, ARow).SetText(AKey.Caption());
            if (FParamBind_Operator >= 0)
                Grid().GetCells(FParamBind_Operator, ARow).SetText(QStringLiteral("="));
        });
}

void TOrviBizClasInitValueParamBindHelper::UpdateParamBindGrid(TOrviParamBindManager *AParamBindManager)
{
    // Rows must be bound before sorting, since the sort orders them by their binding's place in
    // the list. The controller gets the list here because the fixed-row version of this method
    // does not pass it on.
    TOrviBizClassParamBindHelper::UpdateParamBindGrid(AParamBindManager);
    RowAdjuster().InitObjManager(AParamBindManager);
    RowAdjuster().SortGridByObjIndex();
}

void TOrviBizClasInitValueParamBindHelper::DelSelectRow()
{
    TOrviBizClassParamBindHelper::DelSelectRow();
    // Runs after the base method has ended its loop and its grid update, so moving rows cannot
    // disturb the row numbers being walked.
    RowAdjuster().AdjustEmptyRowDown();
}

void TOrviBizClasInitValueParamBindHelper::RemoveBind(int ARow)
{
    TOrviBizClassParamBindHelper::RemoveBind(ARow);
    // The move is deferred by message because this also runs inside a cell edit and inside the
    // loop of DelSelectRow, where shifting rows at once would make the row numbers in use wrong.
    RowAdjuster().AdjustRowAfterDelByMsg();
}
