/*
 * Keeps a grid of target fields and a borrowed fill list in step, in both directions. InitGrid has
 * to come first because the row methods use the grid and its column numbers unchecked;
 * UpdateAssignTableMap then makes the rows and UpdateCustomFillView binds the list's items to them
 * by field pointer. User edits arrive in CellValueChanged, which creates, changes or removes the
 * item of the row, while the controller's own writes are bracketed so that it ignores them. The
 * rest turns list-select specs into cached templates, which the derived helper offers to the
 * expression editor as the source.
 */
#include "OrviAssignFieldController.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviBizClass.h"
#include "OrviGridHelper.h"
#include "OrviListDataSpecDefine.h"
#include "OrviMessageLayer.h"
#include "OrviQuickEdit_p.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <algorithm>

// A title's position is the number of its assign type. The grid holds only the title text, and
// RowAssignIndex looks it up here, so the order has to follow the enum.
QStringList TOrviAssignTypeHelper::GetAssignTypeTitleList()
{
    return {QStringLiteral("填入值"), QStringLiteral("填入公式"), QStringLiteral("填入数字格式"),
            QStringLiteral("按行[列]匹配")};
}

// Index 2 gives the type of the third title; -1, 0 and 4 all give latValue.
TOrviAssignType TOrviAssignTypeHelper::GetAssignType(int AIndex)
{
    return AIndex >= 1 && AIndex <= 3 ? TOrviAssignType(AIndex) : latValue;
}

// A type beyond latRowColMatch is shown as the first title.
int TOrviAssignTypeHelper::GetAssignTypeItemIndex(TOrviAssignType AType)
{
    return AType <= latRowColMatch ? int(AType) : 0;
}

// The row controller starts without a grid and receives it in InitGrid.
TOrviAssignFieldController::TOrviAssignFieldController()
    : FRowAdjuster(std::make_unique<TOrviGridRowController<TOrviCustomFillItem>>(nullptr))
{
    FRowAdjuster->OnChanged = [this] { Changed(); };
    // The bracket keeps this blanking from reaching ExpressionEdited as if the user had emptied
    // the cell.
    FRowAdjuster->OnRemoveRowData = [this](int ARow) {
        Grid().BeginUpdate();
        Grid().GetCells(FSrcExpressCol, ARow).SetText(QString());
        Grid().EndUpdate();
    };
}

TOrviAssignFieldController::~TOrviAssignFieldController() = default;

// The handlers capture this and stay on the borrowed grid, so the controller has to live for as
// long as the grid can raise events.
void TOrviAssignFieldController::InitGrid(TGxCustomDataGrid &AGrid, bool IsHideOpertionCol)
{
    FGrid = &AGrid;
    FIsHideOpertionCol = IsHideOpertionCol;
    const auto column = [&AGrid](const char *AName) {
        return TOrviGridHelper::GetColumnColIndex(AGrid, QString::fromLatin1(AName), true);
    };
    FSrcExpressCol = column("SrcExpress");
    FOpertionCol = column("Opertion");
    FFillFieldCol = column("FillField");
    FLockedCol = column("Locked");
    FIsSilentCol = column("Slient");
    AGrid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        CellValueChanged(ACol, ARow);
    };
    AGrid.OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == FSrcExpressCol)
            EditExpression(ARow);
    };
    // The double click acts on the current cell; the mouse position is not looked at.
    AGrid.OnMouseDown = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble) && Grid().CurCol() == FSrcExpressCol)
            EditExpression(Grid().CurRow());
    };
    // The point is a cell position, x the column and y the row. Fixed columns keep their own
    // colour even in a bound row.
    AGrid.OnCellGetColor = [this](TGxCustomGrid *AOwner, const QPoint &ACoord, TColor &AColor) {
        if (ACoord.x() >= AOwner->FixedColCount() && RowItem(ACoord.y()))
            AColor = OrviQuickEdit::BindRowColor;
    };
    AGrid.OnBeforePaste = [](TGxCustomGrid *, const QRect &, bool &AAllow) { AAllow = false; };
    FRowAdjuster->InitGrid(&AGrid);
    AGrid.SetColVisible(FOpertionCol, !IsHideOpertionCol);
    TGxDataGridColumn &operation = AGrid.Columns(FOpertionCol);
    operation.SetCellType(cellDropDownList);
    // The drop-down takes the same titles that RowAssignIndex searches, so a picked text is found
    // again.
    operation.CellItems() = TOrviAssignTypeHelper::GetAssignTypeTitleList();
}

// Row 0 is the header, so fields start at row 1. Three fields of which the second is a state field
// give rows 1 and 2 and a row count of 3.
void TOrviAssignFieldController::UpdateAssignTableMap(const IOrviBizClass *ATableMap)
{
    TGxCustomDataGrid &grid = Grid();
    grid.BeginUpdate();
    grid.SetRowCount(1);
    int row = 0;
    for (int i = 0; ATableMap && i < ATableMap->GetBasePropDefineCount(); ++i) {
        TOrviField *field = ATableMap->GetBasePropDefine(i);
        if (field->GetFieldKind() == lfkState)
            continue;
        grid.SetRowCount(++row + 1);
        TGxCell &target = grid.GetCells(FFillFieldCol, row);
        target.SetText(field->Caption());
        // RowField casts this pointer back, and rows are matched to items by it, so the fields
        // have to outlive the rows.
        target.SetData(field);
        grid.GetCheckBoxCells(FLockedCol, row).SetChecked(true);
        grid.GetCheckBoxCells(FIsSilentCol, row).SetChecked(false);
        grid.GetCells(FOpertionCol, row).SetText(TOrviAssignTypeHelper::GetAssignTypeTitleList().front());
    }
    grid.EndUpdate();
}

// Null detaches the list and leaves the cells as they are. Otherwise the rows must already be
// those of the list's target table, because an item that finds no row is deleted from the list
// itself.
void TOrviAssignFieldController::UpdateCustomFillView(TOrviCustomFillManager *ACustomFillManager)
{
    FCustomFillManager = ACustomFillManager;
    FRowAdjuster->InitObjManager(ACustomFillManager);
    if (!ACustomFillManager)
        return;
    // Done before the rows are read, so that the cells show the rewritten expressions.
    UpdateFillVersion(*ACustomFillManager);
    TGxCustomDataGrid &grid = Grid();
    grid.BeginUpdate();
    // Runs backwards because Delete(i) shifts only the items after i, which are already done. If
    // two items share a target, the one with the lower index writes last and its text stays.
    for (int i = ACustomFillManager->Count() - 1; i >= 0; --i) {
        TOrviCustomFillItem *item = ACustomFillManager->Items(i);
        const int row = FindAssignFieldRow(item->DestField);
        if (row < 0) {
            ACustomFillManager->Delete(i);
            continue;
        }
        grid.GetCells(FSrcExpressCol, row).SetText(item->SrcExpression);
        grid.GetCells(FOpertionCol, row)
            .SetText(TOrviAssignTypeHelper::GetAssignTypeTitleList().value(
                TOrviAssignTypeHelper::GetAssignTypeItemIndex(item->AssignType)));
        grid.GetCheckBoxCells(FLockedCol, row).SetChecked(item->DestLocked);
        grid.GetCheckBoxCells(FIsSilentCol, row).SetChecked(item->IsSilent);
        SetRowItem(row, item);
    }
    grid.EndUpdate();
    // Sorting needs the bindings made above, so it comes last.
    FRowAdjuster->SortGridByObjIndex();
}

// The rows stay with their fields, types and flags; the bindings and expressions go. Neither
// callback is called, so reporting the change is left to the caller.
void TOrviAssignFieldController::ClearFillItemList()
{
    if (FCustomFillManager)
        FCustomFillManager->Clear();
    Grid().BeginUpdate();
    for (int row = 1; row < Grid().RowCount(); ++row) {
        SetRowItem(row, nullptr);
        Grid().GetCells(FSrcExpressCol, row).SetText(QString());
    }
    Grid().EndUpdate();
}

void TOrviAssignFieldController::DelSelectRow()
{
    FRowAdjuster->RemoveSelectRowData();
}

void TOrviAssignFieldController::MoveUpSelectRow()
{
    FRowAdjuster->MoveUpSelectRow();
}

void TOrviAssignFieldController::MoveDownSelectRow()
{
    FRowAdjuster->MoveDownSelectRow();
}

// A null field ends the loop at once and gives -1.
int TOrviAssignFieldController::FindAssignFieldRow(const TOrviField *AField) const
{
    for (int row = 1; AField && row < Grid().RowCount(); ++row)
        if (RowField(row) == AField)
            return row;
    return -1;
}

bool TOrviAssignFieldController::HasCustomFillItem(int ARow) const
{
    return RowItem(ARow) != nullptr;
}

// Reads the title in the grid. A row set to the last title but without an expression has no item
// and does not count.
bool TOrviAssignFieldController::HasMatchRowColSet() const
{
    for (int row = 1; row < Grid().RowCount(); ++row)
        if (RowItem(row) && TOrviAssignTypeHelper::GetAssignType(RowAssignIndex(row)) == latRowColMatch)
            return true;
    return false;
}

// Items already in the list keep their lock flag; EnsureItem reads the setting for new ones.
void TOrviAssignFieldController::SetHideLockCol(bool AValue)
{
    FHideLockCol = AValue;
    Grid().SetColVisible(FLockedCol, !AValue);
}

// A return field captioned Name gives "数据源.Name", the prefix under which AddSourceToExpressView
// offers the spec. The item is neither locked nor silent.
void TOrviAssignFieldController::AddDefCustomFillItem(TOrviFieldMap &AField, const TOrviListSelectDefine &ASpecDefine)
{
    const TOrviListField *returnField = ASpecDefine.GetReturnField();
    TOrviCustomFillManager &fill = AField.InitSpecMap().GetCustomFillManager();
    if (!returnField || fill.Count() > 0)
        return;
    fill.AddCustomFillItem(QStringLiteral("%1.%2").arg(QStringLiteral("数据源"), returnField->Caption()), &AField,
                           latValue, false, false);
}

void TOrviAssignFieldController::AssignTypeChanged()
{
    if (OnAssignTypeChanged)
        OnAssignTypeChanged();
}

void TOrviAssignFieldController::Changed()
{
    if (OnChanged)
        OnChanged();
}

// The header and rows out of range give null, which lets CellValueChanged drop their events.
TOrviField *TOrviAssignFieldController::RowField(int ARow) const
{
    if (ARow < 1 || ARow >= Grid().RowCount())
        return nullptr;
    return static_cast<TOrviField *>(Grid().GetCells(FFillFieldCol, ARow).Data());
}

TOrviCustomFillItem *TOrviAssignFieldController::RowItem(int ARow) const
{
    return FRowAdjuster->FindBindData(ARow);
}

void TOrviAssignFieldController::SetRowItem(int ARow, TOrviCustomFillItem *AItem)
{
    FRowAdjuster->BindObjItem(ARow, AItem);
    // The row's colour depends on its binding, so it has to be painted again.
    Grid().InvalidateRow(ARow, 1);
}

int TOrviAssignFieldController::RowAssignIndex(int ARow) const
{
    const int index = TOrviAssignTypeHelper::GetAssignTypeTitleList().indexOf(Grid().GetCells(FOpertionCol, ARow).GetText());
    // An unknown text gives -1, which becomes 0 and so latValue.
    return std::max(index, 0);
}

bool TOrviAssignFieldController::IsCellChecked(int ACol, int ARow) const
{
    return Grid().GetCheckBoxCells(ACol, ARow).Checked();
}

// The controller's own writes happen inside the grid's update bracket.
void TOrviAssignFieldController::CellValueChanged(int ACol, int ARow)
{
    // Past this test the list and the row's field are known to exist, which EnsureItem and
    // RemoveItem rely on.
    if (!FCustomFillManager || Grid().IsUpdating() || !RowField(ARow))
        return;
    // Without an item, a changed flag or type stays in the grid alone until EnsureItem reads it
    // for a new item.
    TOrviCustomFillItem *item = RowItem(ARow);
    if (ACol == FSrcExpressCol) {
        ExpressionEdited(ARow);
    } else if ((ACol == FLockedCol || ACol == FIsSilentCol) && item) {
        (ACol == FLockedCol ? item->DestLocked : item->IsSilent) = IsCellChecked(ACol, ARow);
        Changed();
    } else if (ACol == FOpertionCol && item) {
        // Stored before the callbacks run, since a listener may work out its options from the
        // list.
        item->AssignType = TOrviAssignTypeHelper::GetAssignType(RowAssignIndex(ARow));
        AssignTypeChanged();
        Changed();
    }
}

// An item exists only while its row has an expression: the first text creates it, emptying the
// cell removes it. The text is not trimmed, so a single blank still counts as an expression.
void TOrviAssignFieldController::ExpressionEdited(int ARow)
{
    const QString text = Grid().GetCells(FSrcExpressCol, ARow).GetText();
    if (text.isEmpty())
        RemoveItem(ARow);
    else
        EnsureItem(ARow).SrcExpression = text;
    Grid().InvalidateRow(ARow, 1);
    Changed();
}

// The item is bound before AssignTypeChanged, so that HasMatchRowColSet already sees the row. Its
// expression is still empty during that call; ExpressionEdited sets it afterwards.
TOrviCustomFillItem &TOrviAssignFieldController::EnsureItem(int ARow)
{
    if (TOrviCustomFillItem *item = RowItem(ARow))
        return *item;
    // Rows start with the lock box checked, so the hidden column has to be tested here or new
    // items would come out locked.
    TOrviCustomFillItem *item = FCustomFillManager->AddCustomFillItem(
        QString(), RowField(ARow), latValue, !FHideLockCol && IsCellChecked(FLockedCol, ARow),
        IsCellChecked(FIsSilentCol, ARow));
    item->AssignType = TOrviAssignTypeHelper::GetAssignType(RowAssignIndex(ARow));
    SetRowItem(ARow, item);
    AssignTypeChanged();
    return *item;
}

void TOrviAssignFieldController::RemoveItem(int ARow)
{
    TOrviCustomFillItem *item = RowItem(ARow);
    if (!item)
        return;
    FCustomFillManager->Remove(item);
    AssignTypeChanged();
    SetRowItem(ARow, nullptr);
    // Bracketed so that the write does not lead back into ExpressionEdited.
    Grid().BeginUpdate();
    Grid().GetCells(FSrcExpressCol, ARow).SetText(QString());
    Grid().EndUpdate();
    // After the grid has finished the edit that emptied the row.
    FRowAdjuster->AdjustRowAfterDelByMsg();
}

// Runs inside a grid event, so exceptions are shown here and do not pass into the grid.
void TOrviAssignFieldController::EditExpression(int ARow)
{
    try {
        TExpressView *view = OnGetExpressionView ? OnGetExpressionView() : nullptr;
        if (!view) {
            ShowMsgOfType(QStringLiteral("表达式视图为空"), QStringLiteral("错误"), mtError);
            return;
        }
        // The quick editor is given no row, so the wanted one is made current first.
        Grid().ChangeCurrent(QPoint(FSrcExpressCol, ARow), true, true);
        AddSourceToExpressView(*view);
        if (!OrviQuickEdit::Run(*view, Grid(), FSrcExpressCol, FFillFieldCol, QStringLiteral("赋值表达式")))
            return;
        // The item is remembered instead of the row number because rebinding sorts the rows: an
        // item at row 5 may end at row 2, where the pointer finds it.
        const TOrviCustomFillItem *current = RowItem(Grid().CurRow());
        UpdateCustomFillView(FCustomFillManager);
        for (int row = 1; current && row < Grid().RowCount(); ++row)
            if (RowItem(row) == current)
                Grid().ChangeCurrent(QPoint(FSrcExpressCol, row), true, true);
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

TOrviListSelectTemplateConverter::TOrviListSelectTemplateConverter() = default;

TOrviListSelectTemplateConverter::~TOrviListSelectTemplateConverter()
{
    Clear();
}

// Owner 7 and spec Dept give the key "7_Dept". A hit returns the template as first built, so a
// changed spec needs DeleItem before it is converted afresh.
TOrviUserTemplate *TOrviListSelectTemplateConverter::ConvertToTemplate(TOrviListSelectDefine *ASpec)
{
    if (!ASpec)
        return nullptr;
    const QString key = QStringLiteral("%1_%2").arg(ASpec->OwnerId, ASpec->GetName());
    for (const auto &[name, templ] : FTemplates)
        if (name == key)
            return templ.get();
    auto templ = std::make_unique<TOrviUserTemplate>();
    templ->SetName(ASpec->GetName());
    ASpec->BuildTableMap();
    ASpec->AssignToTableMap(*templ->GetMasterTableMap());
    // The templates are held by pointer, so growth of the vector leaves the addresses already
    // handed out valid.
    FTemplates.emplace_back(key, std::move(templ));
    return FTemplates.back().second.get();
}

void TOrviListSelectTemplateConverter::DeleItem(const TOrviListSelectDefine &ASpec)
{
    DeleItem(ASpec.OwnerId, ASpec.GetName());
}

// Frees the template, so a pointer obtained from ConvertToTemplate must be dropped first, as
// ClearSrcData does.
void TOrviListSelectTemplateConverter::DeleItem(const QString &AOwnerId, const QString &ASpecName)
{
    const QString key = QStringLiteral("%1_%2").arg(AOwnerId, ASpecName);
    std::erase_if(FTemplates, [&key](const auto &AEntry) { return AEntry.first == key; });
}

void TOrviListSelectTemplateConverter::Clear()
{
    FTemplates.clear();
}

TOrviTableMapListAssignHelper::TOrviTableMapListAssignHelper()
    : FTemplateConverter(std::make_unique<TOrviListSelectTemplateConverter>())
{
}

TOrviTableMapListAssignHelper::~TOrviTableMapListAssignHelper() = default;

// A null spec gives a null template, and the expression editor is then offered no source.
void TOrviTableMapListAssignHelper::UpdateSrcData(TOrviListSelectDefine *ASrcData)
{
    FSrcData = ASrcData;
    FSrcTemplate = FTemplateConverter->ConvertToTemplate(ASrcData);
}

void TOrviTableMapListAssignHelper::ClearSrcData(TOrviDataSpecType ADataSpecType, const QString &AOwnerId,
                                                 const QString &ASpecName)
{
    if (ADataSpecType != lrtListSelect)
        return;
    // The current source is forgotten only when it is the named spec, and before DeleItem frees
    // the template it points to.
    if (FSrcData && FSrcData->OwnerId == AOwnerId && FSrcData->GetName() == ASpecName) {
        FSrcData = nullptr;
        FSrcTemplate = nullptr;
    }
    FTemplateConverter->DeleItem(AOwnerId, ASpecName);
}

void TOrviTableMapListAssignHelper::AddSourceToExpressView(TExpressView &AView)
{
    if (FSrcTemplate)
        AView.UpdateSelectData(*FSrcTemplate->GetMasterTableMap(), QStringLiteral("数据源"));
}

// Called from UpdateCustomFillView, so UpdateSrcData has to run before it for bare names to be
// rewritten against the right spec.
void TOrviTableMapListAssignHelper::UpdateFillVersion(TOrviCustomFillManager &ACustomFillManager)
{
    UpgradeFillVersion(ACustomFillManager, FSrcData);
}
