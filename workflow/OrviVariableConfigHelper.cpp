/*
 * Keeps a two-column grid and a list of name/value items in step. FillGrid puts the address of an
 * item in its row's Data and RowVariable reads it back, so a row without that pointer counts as
 * blank. Typed text and text from the expression dialog both pass through CellChanged to StoreRow,
 * which adds, changes or removes the item. Init must run before the other methods, since they use
 * the grid and manager it stores.
 */
#include "OrviVariableConfigHelper.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviExpressionManager.h"
#include "OrviGridHelper.h"
#include "OrviGridUpdateBracket.h"
#include "OrviMessageLayer.h"
#include "OrviNameValueItem.h"

namespace OrviVariableConfigHelperP {

constexpr TColor VariableRowColor = 16772846;

// Sets a flag for as long as it lives.
class TFlagScope
{
public:
    // The destructor sets the flag to false rather than to its former value, so scopes on one flag
    // must not nest. CellChanged returns early while FUpdating is set and so opens no second one.
    explicit TFlagScope(bool &AFlag) : FFlag(AFlag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &FFlag;
};

} // namespace OrviVariableConfigHelperP

using namespace OrviVariableConfigHelperP;

void TOrviVariableConfigHelper::Init(TVornDataGrid &AGrid, TOrviNameValueItemManager &AVariableManager,
                                     TOrviGetExpressViewProc AGetExpressViewProc)
{
    FGrid = &AGrid;
    FVariableManager = &AVariableManager;
    FDoGetExpressViewProc = std::move(AGetExpressViewProc);
    FGrid->SetColCount(ExpressionCol + 1);
    FGrid->Columns(NameCol).SetTitle(QStringLiteral("流程变量名"));
    FGrid->Columns(ExpressionCol).SetTitle(QStringLiteral("赋值表达式"));
    FGrid->Columns(ExpressionCol).SetCellType(cellEllipsisBtn);
    // The handlers capture this, so the helper has to live as long as the grid can raise these
    // events.
    FGrid->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        CellChanged(ACol, ARow);
    };
    FGrid->OnCellGetColor = [this](TGxCustomGrid *AGrid, const QPoint &ACell, TColor &AColor) {
        if (ACell.x() >= AGrid->FixedColCount() && RowVariable(ACell.y()))
            AColor = VariableRowColor;
    };
    FGrid->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == ExpressionCol)
            EditExpression(ARow);
    };
    FillGrid();
}

void TOrviVariableConfigHelper::FillGrid()
{
    const TFlagScope updating(FUpdating);
    const TOrviGridUpdateBracket bracket(*FGrid);
    // Cutting the grid to the header first drops the old rows with their item pointers. Three
    // variables then give 5 rows: header 0, items 1 to 3 and blank row 4.
    FGrid->SetRowCount(1);
    FGrid->SetRowCount(FVariableManager->Count() + 2);
    for (int i = 0; i < FVariableManager->Count(); ++i) {
        TOrviNameValueItem &variable = FVariableManager->Items(i);
        FGrid->GetCells(NameCol, i + 1).SetAsString(variable.Name);
        FGrid->GetCells(ExpressionCol, i + 1).SetAsString(variable.Value);
        FGrid->GetRowObject(i + 1).Data = &variable;
    }
}

TOrviNameValueItem *TOrviVariableConfigHelper::RowVariable(int ARow) const
{
    if (ARow < 1 || ARow >= FGrid->RowCount())
        return nullptr;
    return static_cast<TOrviNameValueItem *>(FGrid->GetRowObject(ARow).Data);
}

void TOrviVariableConfigHelper::CellChanged(int ACol, int ARow)
{
    if (FUpdating || (ACol != NameCol && ACol != ExpressionCol) || ARow < 1)
        return;
    const TFlagScope updating(FUpdating);
    StoreRow(ACol, ARow);
}

void TOrviVariableConfigHelper::StoreRow(int ACol, int ARow)
{
    const QString name = FGrid->GetCells(NameCol, ARow).GetAsString().trimmed();
    const QString expression = FGrid->GetCells(ExpressionCol, ARow).GetAsString().trimmed();
    TOrviNameValueItem *variable = RowVariable(ARow);
    if (!variable) {
        if (name.isEmpty() && expression.isEmpty())
            return;
        // A first entry in either cell creates the item, so a row with just an expression gets an
        // item with an empty name.
        FGrid->GetRowObject(ARow).Data = &FVariableManager->AddItem(UniqueName(name, ARow), expression);
    } else if (name.isEmpty() && expression.isEmpty()) {
        FVariableManager->Remove(variable);
        // The row stays in the grid, so its pointer to the removed item must be cleared; the next
        // text typed here adds a new item.
        FGrid->GetRowObject(ARow).Data = nullptr;
    } else if (ACol == NameCol) {
        variable->Name = UniqueName(name, ARow);
    } else {
        variable->Value = expression;
    }
    // An edit stored in the last row uses up the blank one: with 5 rows, an edit in row 4 grows
    // the grid to 6.
    if (ARow == FGrid->RowCount() - 1)
        FGrid->SetRowCount(FGrid->RowCount() + 1);
    FGrid->InvalidateRow(ARow, 1);
    if (OnChanged)
        OnChanged();
}

QString TOrviVariableConfigHelper::UniqueName(const QString &AName, int ARow) const
{
    const auto isTaken = [this, ARow](const QString &AText) {
        for (int row = 1; row < FGrid->RowCount(); ++row)
            if (row != ARow && FGrid->GetCells(NameCol, row).GetAsString().trimmed().compare(AText, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // If other rows show "Total" and "total1", typing "TOTAL" tries "TOTAL", then "TOTAL1", and
    // returns "TOTAL11". An empty name comes back unchanged, so several rows may lack one.
    QString name = AName;
    while (!name.isEmpty() && isTaken(name))
        name += u'1';
    return name;
}

void TOrviVariableConfigHelper::EditExpression(int ARow)
{
    TExpressView *view = nullptr;
    if (!FDoGetExpressViewProc || !FDoGetExpressViewProc(view) || !view)
        return;
    view->SetExpressionType(etServerScript);
    view->SetExpressStr(FGrid->GetCells(ExpressionCol, ARow).GetAsString());
    if (!view->ShowDlg())
        return;
    FGrid->GetCells(ExpressionCol, ARow).SetAsString(view->ExpressStr());
    CellChanged(ExpressionCol, ARow);
}

void TOrviVariableConfigHelper::Add()
{
    // No item is made here; StoreRow adds it once the row gets text.
    FGrid->SetRowCount(FGrid->RowCount() + 1);
    FGrid->SetCurRow(FGrid->RowCount() - 1);
}

void TOrviVariableConfigHelper::Delete()
{
    if (!QueryYesNoMsg(QStringLiteral("确定删除所选的变量吗?"), QStringLiteral("询问")))
        return;
    TGridBaseImp::DoSthInGridRow(
        *FGrid,
        [this](TGxCustomGrid &AGrid, std::int32_t ARow) {
            // Blank rows hold no item and are passed over, so OnChanged runs once for a removed
            // variable and not at all when just blank rows are selected.
            if (TOrviNameValueItem *variable = RowVariable(ARow)) {
                FVariableManager->Remove(variable);
                AGrid.DeleteRow(ARow, 1);
                if (OnChanged)
                    OnChanged();
            }
            return true;
        },
        false);
}
