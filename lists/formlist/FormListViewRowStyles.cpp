// The form list page's conditional row styles, its multi-selection column,
// its custom filter dialog and the bindings of its data list's events.
#include "FormListView.h"

#include "ErrorView.h"
#include "FileLog.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizViewTask.h"
#include "OrviCodeBlockContext.h"
#include "OrviCustomFilterPanelView.h"
#include "OrviFilterDefine.h"
#include "OrviFormListBizTableManager.h"
#include "OrviFormListEventAnalyser.h"
#include "OrviGridUpdateBracket.h"
#include "OrviMessageLayer.h"
#include "OrviScriptEngine.h"
#include "OrviTableMap.h"
#include "OrviToolBar.h"
#include "OrviToolbarDycBtnUpdateHelper.h"
#include "OrviVertExBizTable.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace {

// One slice of the waiting rows; the next slice is a task of its own.
class TOrviRowStyleTask : public TOrviBizViewGuiTask
{
public:
    using TOrviBizViewGuiTask::TOrviBizViewGuiTask;

protected:
    // The returned flag is not needed here, because ApplyWaitingRowStyles queues the following
    // slice itself.
    void DoExecute() override { static_cast<TFormListView *>(FTaskContext->GetBizView())->ApplyWaitingRowStyles(); }
};

// Gives null for a row of another class, so callers must test the result before using it.
TOrviVertExBizObject *ListRow(TOrviBizObject &ARow)
{
    return dynamic_cast<TOrviVertExBizObject *>(&ARow);
}

} // namespace

// Binding the data list.

void TFormListView::InitBizTableManager(TGxCustomDataGrid &AGrid, const QString &ATemplateName,
                                        TOrviTableMap &ATableMap, bool IsHasQueryRow, const QString &AQueryRowTitle)
{
    // The base class has to bind the table first, as the data list is dereferenced right below.
    TOrviBaseFormListView::InitBizTableManager(AGrid, ATemplateName, ATableMap, IsHasQueryRow, AQueryRowTitle);
    TOrviVertExBizTable &list = *GetDataListSet();
    // Stays -1 when the table map names no version field.
    FVersionFieldIndex = FMainTableMap->VersionFieldName.isEmpty()
                             ? -1
                             : list.FieldList().IndexOfByFieldName(FMainTableMap->VersionFieldName);
    list.OnHandleDelSelectRow = [this](TOrviBizObjectSet *, bool &IsHandle) {
        // Claims the deletion for the page, which performs it through DeleteSelected.
        IsHandle = true;
        DeleteSelected();
    };
    TOrviSelectCol &select = list.GetSelectCol();
    select.OnCheckChanged = [this](TOrviSelectCol *, TOrviGridBizObject *, bool) { UpdateStateBtnsByChecks(); };
    // The handlers refer to the column they are stored in, so the reference lasts as long as they
    // do. The menu may be null, in which case nothing is added.
    select.OnMenuPopup = [&select](TOrviBizObjectSet *, const QString &, QMenu *AMenu) {
        if (!AMenu)
            return;
        AddPopupMenuItem(*AMenu, QStringLiteral("全选"), [&select] { select.SelectAll(); });
        AddPopupMenuItem(*AMenu, QStringLiteral("全不选"), [&select] { select.UnSelectAll(); });
        AddPopupMenuItem(*AMenu, QStringLiteral("反选"), [&select] { select.SelectInvert(); });
    };
}

// Multi-selection.

void TFormListView::ToggleMultiCheck()
{
    TOrviVertExBizTable *list = GetDataListSet();
    if (!list)
        return;
    TOrviSelectCol &column = list->GetSelectCol();
    if (column.Visible())
        column.Hide();
    else
        column.Show(true);
    MultiCheckChanged();
}

// Brings the toolbar in line with the selection column. While the column is hidden the state
// buttons follow the current row; while it is visible they follow the checked rows.
void TFormListView::MultiCheckChanged()
{
    TOrviSelectCol &column = GetDataListSet()->GetSelectCol();
    const bool isVisible = column.Visible();
    if (TOrviToolBarBtn *button = ToolBarBtn(QStringLiteral("s_toggleFormListMultiCheck")))
        button->SetChecked(isVisible);
    if (!isVisible) {
        UpdateStateBtnsByRow(GetSelect());
        return;
    }
    auto *vertical = dynamic_cast<TOrviVertSelectCol *>(&column);
    // Grid row 1 is the query row. It is redrawn for the column only if a query row is both
    // enabled and actually built.
    if (vertical && IsQueryRowEnabled() && BizTableManager()->QueryRowObjectSet()) {
        vertical->UpdateFilterRow(&FActiveFormListGrid->GetRowObject(1));
        vertical->UpdateHeadCheck();
    }
    UpdateStateBtnsByChecks();
}

// Here the toolbar button is the reference: if it is still checked but the column is gone, the
// column is shown again.
void TFormListView::EnsureCurCellVisible()
{
    TOrviBaseFormListView::EnsureCurCellVisible();
    TOrviToolBarBtn *button = ToolBarBtn(QStringLiteral("s_toggleFormListMultiCheck"));
    TOrviVertExBizTable *list = GetDataListSet();
    if (!button || !button->Checked() || !list)
        return;
    if (!list->GetSelectCol().Visible())
        list->GetSelectCol().Show(false);
    MultiCheckChanged();
}

// Render toggles: the state buttons wait for a row of the data list.

void TFormListView::DoBeforeToggleRender(IOrviBizObjectSetRender *ACurrRender, const QString &AToggleToRenderName)
{
    TOrviBaseFormListView::DoBeforeToggleRender(ACurrRender, AToggleToRenderName);
    // Leaving the data list means no row is current, so the detail area and the row-dependent
    // buttons are updated for "nothing selected".
    if (AToggleToRenderName != u"dataListView")
        DoRowSelected(nullptr);
}

void TFormListView::PublishToolBarManager(IOrviBizObjectSetRender *ARender)
{
    TOrviBaseFormListView::PublishToolBarManager(ARender);
    // The buttons start out without a row. Only when the data list is the current render are they
    // set again for its selected row, through the task queued by DoRowSelected.
    UpdateStateBtnsByRow(nullptr);
    if (GetCurrRenderName() == u"dataListView")
        DoRowSelected(GetSelect());
}

// The custom filter dialog.

void TFormListView::ShowCustomFilter()
{
    auto *custom =
        FFilterConfig ? dynamic_cast<TOrviCustomFilterDefine *>(FFilterConfig->Find(TOrviCustomFilterDefine::ItemType()))
                      : nullptr;
    // A panel-style filter already stands on the page, so it gets the same hint as a missing or
    // disabled one instead of a dialog.
    if (!custom || custom->Disabled || custom->ShowStyle == cssPanel) {
        ShowHintMsg(QStringLiteral("请联系设计人员在【模板属性】中【总表设置】的【过滤】页中设置高级查询！"),
                    QStringLiteral("提示"));
        return;
    }
    // The dialog edits the filters inside FQueryInfo directly, so an accepted dialog just needs a
    // new query.
    if (TCustomFilterPanelView::Execute(*custom, FQueryInfo->CustomFilterManager()))
        RefreshDataList();
}

// Row styles.

void TFormListView::DoRowLoaded(TOrviBizObjectSet *, TOrviBizObject *ABizObject, TOrviDataRow *)
{
    // Nothing has to wait if there are neither style conditions nor automatic heights.
    if (!ABizObject || (FStyleConfig.Row().Count() == 0 && !FRowHeightConfig.IsAutoAdjust))
        return;
    // The set tells whether a row is waiting and the list keeps the order. A row loaded twice
    // before its turn is therefore queued once, and observing it lets BizObjectDeleting withdraw
    // it if it is destroyed meanwhile.
    if (!FStyleRowSet.contains(ABizObject)) {
        FStyleRowSet.insert(ABizObject);
        FStyleRowList.push_back(ABizObject);
        ABizObject->RegiesterDeleteObserver(this);
    }
    QueueRowStyleTask();
}

// Keeps at most one slice task waiting, however many rows are loaded before it runs.
void TFormListView::QueueRowStyleTask()
{
    if (FRowStyleTaskPending)
        return;
    FRowStyleTaskPending = true;
    AddGUITask(spNew<TOrviRowStyleTask>(spNew<TOrviBizViewTaskContext>(*this, QStringLiteral("加载行样式"))),
               TOrviGuiTaskList::gtAppend);
}

// Styles up to RowStyleSliceSize waiting rows and queues another task for the rest, returning
// whether one was queued. With a slice of 50 and 120 waiting rows, three runs would handle 50, 50
// and 20.
bool TFormListView::ApplyWaitingRowStyles()
{
    // Cleared first, otherwise the call to QueueRowStyleTask at the end would see a pending task
    // and the remaining rows would never be styled.
    FRowStyleTaskPending = false;
    if (FActiveFormListGrid) {
        const TOrviGridUpdateBracket bracket(*FActiveFormListGrid);
        // One execution context serves the slice, each row in turn "本表单".
        const TspRef<IOrviCodeBlockContext> context = CreateExceuteContext(nullptr);
        for (int done = 0; done < RowStyleSliceSize && !FStyleRowList.empty();) {
            TOrviBizObject *row = FStyleRowList.front();
            FStyleRowList.pop_front();
            // A row missing from the set was deleted or already handled. Its pointer may dangle,
            // so it is compared but not dereferenced, and it does not count towards the slice.
            if (!FStyleRowSet.remove(row))
                continue;
            ++done;
            // The observer is released before styling, as the row is no longer waiting.
            row->FreeRegiesterDeleteObserver(this);
            ApplyWaitingRowStyle(*row, context->GetScriptEngine());
        }
    }
    // Drops dead entries at the front, so no further task is queued when deleted rows are all that
    // remains there.
    while (!FStyleRowList.empty() && !FStyleRowSet.contains(FStyleRowList.front()))
        FStyleRowList.pop_front();
    if (FStyleRowList.empty())
        return false;
    QueueRowStyleTask();
    return true;
}

void TFormListView::ApplyWaitingRowStyle(TOrviBizObject &ARow, TOrviScriptEngine &AEngine)
{
    // The error is caught per row, so one failing row does not keep the others in the slice from
    // being styled.
    try {
        ApplyRowStyle(ARow, false, AEngine);
        TOrviVertExBizObject *row = ListRow(ARow);
        if (row && FRowHeightConfig.IsAutoAdjust) {
            const std::int32_t gridRow = row->SrcPos();
            // The calculated height is capped: 80 with a MaxHeight of 60 gives 60.
            FActiveFormListGrid->SetRowHeights(
                gridRow, std::min(FActiveFormListGrid->CalcRowHeight(gridRow), FRowHeightConfig.MaxHeight));
        }
    } catch (const std::exception &E) {
        LogException(&E);
    }
}

// Takes the row out of the set only. Its entry in the list stays behind and is skipped later,
// which saves searching the list for each deleted row.
void TFormListView::BizObjectDeleting(TOrviBizObject *ABizObject)
{
    FStyleRowSet.remove(ABizObject);
}

void TFormListView::ForgetWaitingRows()
{
    // Walks the set rather than the list, because the list can still contain pointers to deleted
    // rows.
    for (TOrviBizObject *row : std::as_const(FStyleRowSet))
        row->FreeRegiesterDeleteObserver(this);
    FStyleRowSet.clear();
    FStyleRowList.clear();
}

void TFormListView::ApplyRowStyle(TOrviBizObject &ARow, bool IsRepaint)
{
    // Checked before the call below, which checks it too, to avoid creating a script context for
    // nothing.
    if (FStyleConfig.Row().Count() == 0)
        return;
    const TspRef<IOrviCodeBlockContext> context = CreateExceuteContext(nullptr);
    ApplyRowStyle(ARow, IsRepaint, context->GetScriptEngine());
}

// Finds the matching condition for one row and paints it. The caller supplies the engine so that a
// whole slice can share it.
void TFormListView::ApplyRowStyle(TOrviBizObject &ARow, bool IsRepaint, TOrviScriptEngine &AEngine)
{
    TOrviVertExBizObject *row = ListRow(ARow);
    if (FStyleConfig.Row().Count() == 0 || !row || !FActiveFormListGrid)
        return;
    const std::int32_t gridRow = row->SrcPos();
    const TOrviConditionRowStyleItem *item = nullptr;
    try {
        item = MatchRowStyle(ARow, gridRow, AEngine);
    } catch (const std::exception &) {
        return;
    }
    const TGxGridStyle &style = FActiveFormListGrid->Style();
    // Without a match the row gets the grid's default colours back, so a row that matched earlier
    // does not keep its old highlight.
    if (!item) {
        const plat::TColor background = style.BgColor();
        PaintRow(gridRow, style.FontColor(), &background, IsRepaint);
    } else {
        // A null background leaves the cells' background as it is, and just the font colour
        // changes.
        PaintRow(gridRow, item->FontColor, item->IsApplyBgColor ? &item->BgColor : nullptr, IsRepaint);
    }
}

// The first item whose expression, else whose row formula, holds for the
// row (the engine's "本表单"); an evaluation error is shown and raised again.
const TOrviConditionRowStyleItem *TFormListView::MatchRowStyle(TOrviBizObject &ARow, std::int32_t AGridRow,
                                                               TOrviScriptEngine &AEngine)
{
    // The name must be bound to this row before any expression runs, since the engine may have
    // served another row just before.
    AEngine.AddObject(QStringLiteral("本表单"), &ARow);
    for (const TOrviConditionRowStyleItem *item : FStyleConfig.Row()) {
        // An item without a condition can't match and is skipped. If it has both, the expression
        // decides and the formula is not calculated.
        if (item->RowFormula.isEmpty() && item->Expression.isEmpty())
            continue;
        try {
            const bool isMatch = item->Expression.isEmpty()
                                     ? FActiveFormListGrid->CalcRow(AGridRow, item->RowFormula).toBool()
                                     : AEngine.CalcBool(item->Expression);
            if (isMatch)
                return item;
        } catch (const std::exception &E) {
            ShowExceptionWithText(
                QStringLiteral("计算%1行的行公式\"%2\"出错").arg(AGridRow).arg(item->RowFormula), E, false);
            throw;
        }
    }
    return nullptr;
}

void TFormListView::PaintRow(std::int32_t AGridRow, plat::TColor AFontColor, const plat::TColor *ABgColor,
                             bool IsRepaint)
{
    TGxCustomDataGrid &grid = *FActiveFormListGrid;
    // The cells' own styles change in place, only where a colour differs.
    for (std::int32_t col = grid.FixedColCount(); col < grid.ColCount(); ++col) {
        // GetStyle is taken by reference, so the setters act on the cell itself. Fixed columns are
        // left out.
        TGxGridStyle &style = grid.GetCells(col, AGridRow).GetStyle();
        if (ABgColor && style.BgColor() != *ABgColor)
            style.SetBgColor(*ABgColor);
        if (style.FontColor() != AFontColor)
            style.SetFontColor(AFontColor);
    }
    if (IsRepaint)
        grid.InvalidateRow(AGridRow, 1);
}
