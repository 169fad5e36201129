/*
 * Keeps a two-column grid and a borrowed list of print items in step. Filling runs from the list
 * through the grid controller into UpdateRowData; an edit runs back through CellValueChanged,
 * which finds or creates the row's item and stores what the cell says. Text written while the
 * owner's update bracket is open is not taken for an edit. InitGridNameList prunes the list when
 * one is set, so the list is handed over first and Update draws it last.
 */
#include "OrviPrintItemConfigViewController.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviCallerIntf.h"
#include "OrviClientProcedureView.h"
#include "OrviGridController.h"
#include "OrviMessageLayer.h"
#include "OrviNameValueItem.h"
#include "OrviPrintProcedures.h"
#include "OrviUpdateScope.h"

namespace OrviPrintItemConfigViewControllerP {

const QString SeriesCaption = QStringLiteral("连续");

} // namespace OrviPrintItemConfigViewControllerP

using OrviPrintItemConfigViewControllerP::SeriesCaption;

TOrviPrintItemConfigViewController::TOrviPrintItemConfigViewController(TParamProcedureView &AOwner,
                                                                       TVornDataGrid &AGrid)
    : FGrid(AGrid), FOwner(AOwner), FGridNameList(std::make_unique<TOrviNameValueItemManager>()),
      FGridController(std::make_unique<TOrviGridController<TOrviPrintItemConfig>>(&AGrid, true))
{
    QStringList pages{SeriesCaption};
    for (int page = 1; page <= 9; ++page)
        pages << QString::number(page);
    FGrid.Columns(PageNumberCol).CellItems() = pages;
    FGrid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        CellValueChanged(ACol, ARow);
    };
    FGridController->AutoGridGetColorWithBind(true);
    FGridController->OnUpdateRowData = [this](int ARow, TOrviPrintItemConfig *AItem) { UpdateRowData(ARow, *AItem); };
    FGridController->OnRemoveRowData = [this](int ARow) { RemoveRowData(ARow); };
    FGridController->OnChanged = [this] { FOwner.HelperChanged(); };
}

TOrviPrintItemConfigViewController::~TOrviPrintItemConfigViewController() = default;

void TOrviPrintItemConfigViewController::InitPrintItemList(TOrviPrintItemConfigManager &AList)
{
    FPrintItemList = &AList;
    // The empty owner makes a shared_ptr that points at the list without counting or deleting it,
    // so the list has to outlive its use by the controller.
    FGridController->InitObjManager(std::shared_ptr<IOrviList<TOrviPrintItemConfig>>(std::shared_ptr<void>(), &AList));
}

void TOrviPrintItemConfigViewController::InitGridNameList(IOrviFormLayoutInfo &ALayoutInfo)
{
    // Runs backwards because Delete shifts later items down: after removing index 2 of 0 to 3, the
    // old index 3 sits at 2 and was already visited. Without a list the start is -1 and the loop
    // is skipped.
    for (int i = FPrintItemList ? FPrintItemList->Count() - 1 : -1; i >= 0; --i)
        if (!ALayoutInfo.HasGrid(FPrintItemList->Items(i)->ViewAreaName))
            FPrintItemList->Delete(i);
    // Names and captions are added in the same callback, so an index in the drop-down is also the
    // index of its name; CellValueChanged relies on that.
    FGridNameList->Clear();
    QStringList captions;
    ALayoutInfo.GetGridNameList([this, &captions](const QString &AName, const QString &ACaption) {
        FGridNameList->AddItem(AName, ACaption);
        captions << ACaption;
    });
    FGrid.Columns(ViewAreaCol).CellItems() = captions;
}

void TOrviPrintItemConfigViewController::Update()
{
    FGridController->UpdateGrid();
    // Row 0 counts too, and the edit and check code skips it, so 5 leaves rows 1 to 4 for items.
    if (FGrid.RowCount() < 5)
        FGrid.SetRowCount(5);
}

void TOrviPrintItemConfigViewController::UpdateRowData(int ARow, const TOrviPrintItemConfig &AItem)
{
    const int index = FGridNameList->IndexOf(AItem.ViewAreaName);
    FGrid.GetCells(ViewAreaCol, ARow).SetText(index >= 0 ? FGridNameList->Items(index).Value : QString());
    FGrid.GetCells(PageNumberCol, ARow)
        .SetText(AItem.PageNumberType == pntSeries ? SeriesCaption : AItem.PageNumberExpression);
}

void TOrviPrintItemConfigViewController::RemoveRowData(int ARow)
{
    // With the bracket open CellValueChanged returns at once; otherwise blanking the cells could
    // append a fresh item for the row being emptied.
    const TOrviUpdateScope update(FOwner.UpdateCtrl());
    FGrid.GetCells(ViewAreaCol, ARow).SetText(QString());
    FGrid.GetCells(PageNumberCol, ARow).SetText(QString());
}

void TOrviPrintItemConfigViewController::CellValueChanged(int ACol, int ARow)
{
    if (FOwner.UpdateCtrl().IsUpdating() || ARow < 1 || !FPrintItemList)
        return;
    {
        // While this bracket is open, the SetText below cannot re-enter the handler. The inner
        // block ends it before HelperChanged, so the owner is told with it closed again.
        const TOrviUpdateScope update(FOwner.UpdateCtrl());
        TOrviPrintItemConfig *item = FGridController->FindBindData(ARow);
        if (!item) {
            item = &FPrintItemList->AddItem();
            item->PageNumberType = pntSeries;
            FGridController->BindObjItem(ARow, item);
            if (ACol == ViewAreaCol)
                FGrid.GetCells(PageNumberCol, ARow).SetText(SeriesCaption);
        }
        const QString text = FGrid.GetCells(ACol, ARow).GetText();
        if (ACol == ViewAreaCol) {
            const int index = int(FGrid.Columns(ViewAreaCol).CellItems().indexOf(text));
            item->ViewAreaName = index >= 0 ? FGridNameList->Items(index).Name : QString();
        } else if (ACol == PageNumberCol) {
            // "3" becomes pntExpression with "3"; "连续" becomes pntSeries and empties the
            // expression, so no old number lingers. A blanked cell becomes an empty pntExpression,
            // which CheckRow rejects.
            item->PageNumberType = text == SeriesCaption ? pntSeries : pntExpression;
            item->PageNumberExpression = item->PageNumberType == pntSeries ? QString() : text;
        }
        FGridController->AutoExtendEmptyRow(ARow);
    }
    FGrid.InvalidateRow(ARow, 1);
    FOwner.HelperChanged();
}

// AColumn is set ahead of each test, so on failure it names the cell to select. A series row
// passes before its expression is looked at.
QString TOrviPrintItemConfigViewController::CheckRow(const TOrviPrintItemConfig &AItem, int ARow, int &AColumn) const
{
    AColumn = ViewAreaCol;
    if (AItem.ViewAreaName.isEmpty())
        return QStringLiteral("第%1行的表格为空，请检查！").arg(ARow);
    AColumn = PageNumberCol;
    if (AItem.PageNumberType != pntExpression)
        return QString();
    if (AItem.PageNumberExpression.isEmpty())
        return QStringLiteral("第%1行的首页页码值为空，请检查！").arg(ARow);
    bool isInteger = false;
    AItem.PageNumberExpression.toInt(&isInteger);
    return isInteger ? QString() : QStringLiteral("第%1行的首页页码值为非正数，请检查！").arg(ARow);
}

bool TOrviPrintItemConfigViewController::Check()
{
    for (int row = 1; row < FGrid.RowCount(); ++row) {
        // Rows without a bound item, such as blank ones, yield no message and pass.
        const TOrviPrintItemConfig *item = FGridController->FindBindData(row);
        int column = 0;
        const QString message = item ? CheckRow(*item, row, column) : QString();
        if (message.isEmpty())
            continue;
        FGrid.Selection().SetCurrent(QPoint(column, row));
        ShowHintMsg(message, QStringLiteral("提示"));
        return false;
    }
    return true;
}

void TOrviPrintItemConfigViewController::RemoveSelectRowData()
{
    FGridController->RemoveSelectRowData(true);
}

void TOrviPrintItemConfigViewController::MoveUpSelectRow()
{
    FGridController->MoveUpSelectRow();
}

void TOrviPrintItemConfigViewController::MoveDownSelectRow()
{
    FGridController->MoveDownSelectRow();
}
