// The form list page at work: its current record's detail area, loading
// more rows, other pages' broadcasts, the forms opened from it, its
// activation, menus and actions.
#include "FormListView.h"

#include "FileLog.h"
#include "GxCustomDataGrid.h"
#include "GxTreeGrid.h"
#include "OrviFilterView.h"
#include "OrviBizObject.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviBizViewTask.h"
#include "OrviDataGrid.h"
#include "OrviDataTable.h"
#include "OrviDetailFormViewControl.h"
#include "OrviException.h"
#include "OrviFilterItem.h"
#include "OrviFormListEventAnalyser.h"
#include "OrviFormlistQueryRowController.h"
#include "OrviGridHelper.h"
#include "OrviHintView.h"
#include "OrviInputBoxDlg.h"
#include "OrviLinkedFormViewControl.h"
#include "OrviListBizObjectSetLoader.h"
#include "OrviListForm.h"
#include "OrviMessageLayer.h"
#include "OrviPageInfo.h"
#include "OrviPageService.h"
#include "OrviTableMap.h"
#include "OrviVertExBizTable.h"

#include <JsonNode.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>

#include <typeinfo>

namespace {

// Height given to the hint view when ShowListStatus creates it.
constexpr int RowsHintHeight = 25;
constexpr int RowsHintCloseTime = 1000;
constexpr int RowsHeaderBorderColor = 11646394;

// A GUI task of a list page: a newer one of the same kind for the same
// page replaces a waiting one, and its record going away ends it silently.
class TOrviFormListViewTask : public TOrviBizViewGuiTask
{
public:
    using TOrviBizViewGuiTask::TOrviBizViewGuiTask;

    // Comparing the exact types keeps the kinds of task apart, since all of them share this base
    // class. Without it, a waiting load of more rows could be replaced by an update of the current
    // record. Both tasks must also have a context and belong to the same page.
    bool IsSameTask(OrviThreadIntfs::IThreadTask *ATask) override
    {
        auto *other = dynamic_cast<TOrviFormListViewTask *>(ATask);
        return other && typeid(*other) == typeid(*this) && other->FTaskContext && FTaskContext
               && other->FTaskContext->GetBizView() == FTaskContext->GetBizView();
    }

protected:
    // The cast is unchecked and relies on these tasks being created with a list page as their
    // view, as is done throughout this code. The page must not have been freed when it is called.
    TFormListView *View() const { return static_cast<TFormListView *>(FTaskContext->GetBizView()); }
    void DoTriggerFreed() override {}
};

class TOrviUpdateViewByObjectRowTask : public TOrviFormListViewTask
{
public:
    using TOrviFormListViewTask::TOrviFormListViewTask;

protected:
    void DoExecute() override { View()->UpdateViewByObjectRow(*FTaskContext); }
};

class TOrviAppendLoadDataTask : public TOrviFormListViewTask
{
public:
    using TOrviFormListViewTask::TOrviFormListViewTask;

protected:
    void DoExecute() override
    {
        // The callback carries its own handle on the context, so it can still be asked whether the
        // page is gone while AppendLoadData is running.
        View()->AppendLoadData([context = FTaskContext] { return context->GetBizViewIsFreed(); });
    }
};

class TOrviUpdateModifiedFormsTask : public TOrviFormListViewTask
{
public:
    using TOrviFormListViewTask::TOrviFormListViewTask;

protected:
    void DoExecute() override
    {
        // Lets pending paint and other events through before the query starts. One of them may
        // close the page, hence the check that follows.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!FTaskContext->GetBizViewIsFreed())
            View()->UpdateModifiedForms();
    }
};

} // namespace

// The current record.

void TFormListView::DoRowSelected(TOrviBizObject *ABizObject)
{
    // During a double click the form is about to be opened, and the selection change that comes
    // with it is ignored.
    if (FClientEventAnalyser->DblClicking())
        return;
    const auto context =
        spNew<TOrviBizViewTaskContext>(*this, QStringLiteral("更新所选行关联信息时出错"), GetDataListSet(), ABizObject);
    AddGUITask(spNew<TOrviUpdateViewByObjectRowTask>(context), AppendTaskType);
}

// Updates what depends on the current record: toolbar, state buttons, details, linked forms and
// row image. Rendering can lead to the page or the row being destroyed, so the context is asked
// again after each such step before either is used.
void TFormListView::UpdateViewByObjectRow(IOrviBizViewTaskContext &AContext)
{
    TOrviBizObject *row = AContext.GetTriggerBizObject();
    WriteLog(QStringLiteral("UpdateToolBarByForm"), TLogLevel::Info);
    FClientEventAnalyser->BizObjectSelectChanged(GetDataListSet(), row);
    // While the selection column is visible the checked rows decide about the state buttons, and
    // the current row must not override them.
    if (TOrviVertExBizTable *list = GetDataListSet(); list && !list->GetSelectCol().Visible())
        UpdateStateBtnsByRow(row);
    if (!FIsForeignFormList) {
        WriteLog(QStringLiteral("succ UpdateToolBarByForm"), TLogLevel::Info);
        if (row) {
            if (FIsShowDetail)
                RenderDetail(*row);
            // The row may have disappeared while its detail was rendered. RenderLinkedForms would
            // then be working on a destroyed object.
            if (!AContext.GetBizViewIsFreed() && !AContext.GetTriggerObjectFreed())
                RenderLinkedForms(*row);
        }
        // No member may be touched once the page is gone, so this check comes before the one on
        // the row, which still hides the detail panel.
        if (AContext.GetBizViewIsFreed())
            return;
        if (row && !AContext.GetTriggerObjectFreed())
            UpdateDetailVisible();
        else
            pnlDetail->hide();
    }
    if (!AContext.GetBizViewIsFreed() && !AContext.GetTriggerObjectFreed())
        ShowCurRowImage(row);
}

void TFormListView::RenderDetail(TOrviBizObject &ABizObject)
{
    // The control is created when the first detail is needed and is then reused for every row.
    if (!FDetailFormViewControl) {
        FDetailFormViewControl = std::make_unique<TOrviDetailFormViewControl>();
        FDetailFormViewControl->Init(this, pgcDetail);
        FDetailFormViewControl->OnShowDetailError = [this] { pnlDetail->hide(); };
    }
    FDetailFormViewControl->RenderDetail(TemplateName(), ABizObject.GetObjectID(), FActiveFormListGrid->DontShowZero());
}

void TFormListView::RenderLinkedForms(TOrviBizObject &ABizObject)
{
    const plat::JsonPtr linked = ListSetting(QStringLiteral("linkedFormList"));
    // Without a list of linked forms an existing control is dropped, so nothing of an earlier
    // configuration stays behind.
    if (!linked || !linked->IsKind(plat::TJsonKind::Array)) {
        FLinkedFormViewCtrl.reset();
        return;
    }
    if (!FLinkedFormViewCtrl) {
        FLinkedFormViewCtrl = std::make_unique<TOrviLinkedFormViewControl>();
        FLinkedFormViewCtrl->InitParam(pgcDetail);
        FLinkedFormViewCtrl->InitMasterBizView(this);
    }
    // The set of linked forms is handed over for each row, so a reload that changed the setting or
    // the table map takes effect with the next record.
    FLinkedFormViewCtrl->InitForeginFormSet(linked, *FMainTableMap);
    FLinkedFormViewCtrl->RenderLinkedForms(ABizObject);
}

// Shows the panel if the renderers produced any tabs, and makes sure the visible tab follows the
// new record.
void TFormListView::UpdateDetailVisible()
{
    const bool visible = pgcDetail->count() > 0;
    pnlDetail->setVisible(visible);
    if (!visible)
        return;
    if (pgcDetail->currentIndex() < 0)
        pgcDetail->setCurrentIndex(0);
    else
        DetailTabChanged(pgcDetail->currentIndex());
}

// Passes activation on between embedded lists: the one being left is deactivated before the one
// being entered is activated. A tab without a list page as its direct child just clears
// FActiveDetailView, and so does an index of -1.
void TFormListView::DetailTabChanged(int AIndex)
{
    QWidget *tab = AIndex >= 0 ? pgcDetail->widget(AIndex) : nullptr;
    auto *entered = tab ? tab->findChild<TFormListView *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    try {
        if (auto *left = qobject_cast<TFormListView *>(FActiveDetailView); left && left != entered)
            left->DeActivateView();
        FActiveDetailView = entered;
        if (entered) {
            // The owner is set before activation, because activating may already load the list.
            entered->SetOwnerBizView(this);
            entered->ActivateView();
        }
    } catch (const std::exception &E) {
        HandleException(QStringLiteral("更新[%1]数据时出错").arg(pgcDetail->tabText(AIndex)), E);
    }
}

// Loading more rows.

bool TFormListView::IsComplete() const
{
    return gridFormList->RowCount() - 2 >= FQueryInfo->PageInfo()->Total;
}

void TFormListView::DoScrollToEnd(TOrviBizObjectSet *)
{
    // Further rows come only in a flat list that adds on scrolling and still lacks some. As the
    // tasks replace each other, repeated scroll signals do not pile up loads.
    if (IsTreeList() || FPageInfoConfig.PageMode != TOrviPageMode::pmAddMore || IsComplete())
        return;
    const auto context = spNew<TOrviBizViewTaskContext>(*this, QStringLiteral("加载更多数据"));
    AddGUITask(spNew<TOrviAppendLoadDataTask>(context), AppendTaskType);
}

// Fetches the next block and appends it to the data list. Events are processed on the way and the
// page can be closed meanwhile, so AIsViewFreed is asked after each such point, before any member
// is used again.
void TFormListView::AppendLoadData(const std::function<bool()> &AIsViewFreed)
{
    if (GetUpdateCtrl().IsUpdating() || IsTreeList() || IsComplete())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // Runs on every exit, including the early returns for a closed page. That is why it has to ask
    // again before touching the page.
    const auto hideHint = qScopeGuard([this, &AIsViewFreed] {
        if (!AIsViewFreed())
            ShowListStatus(QString(), true);
    });
    ShowListStatus(QStringLiteral("正在加载更多数据，请稍等...."), false);
    const std::int32_t loaded = gridFormList->RowCount();
    TOrviPageInfo &page = GetPageInfo();
    page.IsUseRowIndex = true;
    page.RowIndex = loaded - 2;
    // Asks for no more rows than are left. With 52 grid rows, a Total of 120 and an IncRowCount of
    // 100, the query starts at row index 50 and asks for min(100, 70) = 70 rows.
    page.PageSize = std::min(FPageInfoConfig.IncRowCount, page.Total - loaded + 2);
    page.PageIndex += 1;
    // Gives the hint a chance to be painted before the query. User input is held back, so no
    // second action can start in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (AIsViewFreed())
        return;
    FListForm->QueryForm(QueryBody());
    if (AIsViewFreed())
        return;
    // Appended rows go through the same observer as any loaded row, so they are queued for styles
    // and heights as well.
    OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteAppend(*GetDataListSet(), *FListForm->DataTable(),
                                                                    RowLoadedObserver());
    ShowListStatus(QStringLiteral("成功加载数据%1条").arg(FListForm->DataTable()->GetDataRowCount()), true);
    // The former last row becomes current, which keeps the user's place with the new rows
    // following below it.
    std::int32_t current = loaded - 1;
    SetCurRowClipped(current);
}

std::function<void(TOrviBizObjectSet *, TOrviBizObject *, TOrviDataRow *)> TFormListView::RowLoadedObserver()
{
    // The function captures the page itself, so it must not outlive it. Both callers use it for
    // the length of one loader call.
    return [this](TOrviBizObjectSet *ASender, TOrviBizObject *ABizObject, TOrviDataRow *ADataRow) {
        DoRowLoaded(ASender, ABizObject, ADataRow);
    };
}

// Changes made elsewhere.

TOrviBizObject *TFormListView::FindFormRow(const QString &AFormId) const
{
    TOrviVertExBizTable *list = GetDataListSet();
    return list && !AFormId.isEmpty() ? list->FindBizObject(AFormId) : nullptr;
}

// The position in the data list, not the grid row. It is -1 for a form that is not loaded, which
// the next and previous methods rely on.
int TFormListView::FormRowIndex(const QString &AFormId) const
{
    TOrviBizObject *row = FindFormRow(AFormId);
    return row ? GetDataListSet()->FindObjectIndex(row) : -1;
}

// Reacts to changes reported by other pages. Most of them just set a flag or note an id, and
// ActivateListView does the work when the page is next activated. Embedded foreign lists ignore
// all broadcasts.
void TFormListView::DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg)
{
    if (FIsForeignFormList)
        return;
    const auto *form = dynamic_cast<const TOrviBizViewFormBroadcastMsg *>(&AMsg);
    if (!form)
        return;
    const bool isSameTemplate = form->FTemplateName == TemplateName();
    switch (AMsg.GetMsgType()) {
    case bctUpdateTempate: {
        const QString &old = static_cast<const TOrviUpdateTemplateBroadcastMsg &>(AMsg).OldTemplateName;
        // The comparison uses the old name, because this page still carries it when its template
        // has been renamed.
        if (IsLoad() && !old.isEmpty() && old == TemplateName())
            FNeedRefreshView = true;
        break;
    }
    case bctDelTemplate:
        if (isSameTemplate)
            GetPageService() ? GetPageService()->CloseView(false) : CloseView();
        break;
    case bctUpdateForm:
        // If a complete refresh is already due it will bring this change too, so there is nothing
        // more to note.
        if (!IsLoad() || FNeedRefreshData)
            break;
        // A changed form that has a row here can be updated on its own. One without a row may be
        // new, and a workflow list can be affected by any template, so both need the whole list
        // queried again.
        if (!FIsWorkflow && isSameTemplate && !FModifiedFormIDList.contains(form->FFormID)
            && FindFormRow(form->FFormID))
            FModifiedFormIDList << form->FFormID;
        else if (FIsWorkflow || isSameTemplate)
            FNeedRefreshData = true;
        break;
    case bctDelForm:
        // The row is removed at once, without waiting for activation. A form that is not loaded
        // needs nothing.
        if (IsLoad() && isSameTemplate)
            if (TOrviBizObject *row = FindFormRow(form->FFormID))
                GetDataListSet()->RemoveObject(row);
        break;
    default:
        break;
    }
}

void TFormListView::UpdateModifiedForms()
{
    // The ids are forgotten on every exit, even if the query throws, so a failing id is not tried
    // again at each activation.
    const auto forget = qScopeGuard([this] { FModifiedFormIDList.clear(); });
    if (!FListForm || FModifiedFormIDList.isEmpty() || !GetDataListSet())
        return;
    // A separate query info is used, so the page's own filters and position stay as the user left
    // them. Its one condition is that the object id is among the changed ones.
    TOrviFormListViewQueryInfo info;
    info.PageInfo()->PageIndex = 0;
    info.PageInfo()->PageSize = 0;
    auto ids = std::make_unique<TOrviInFilterItem>();
    ids->SetField(FMainTableMap->ObjIdFieldName);
    ids->AddValues(FModifiedFormIDList);
    info.DefParamFilterManager().Add(std::move(ids));
    FListForm->QueryForm(info.SaveToJson());
    // Existing rows are updated in place through the usual observer, which queues them for
    // styling, since new values may match other conditions.
    OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::UpdateBizObjects(*GetDataListSet(), *FListForm->DataTable(),
                                                                       RowLoadedObserver());
    // The current record may be among the changed ones, so its toolbar, details and image are
    // brought up to date too.
    DoRowSelected(GetSelect());
}

// Forms opened from the list.

void TFormListView::LocateRow(TOrviBizObject &ABizObject)
{
    auto *row = dynamic_cast<TOrviDetailBizObject *>(&ABizObject);
    if (!row)
        return;
    std::int32_t gridRow = row->SrcPos();
    SetCurRowClipped(gridRow);
}

// At the last loaded row the answer is still yes if the server has more: index 49 of 50 rows with
// a Total of 120 counts as having a next form.
bool TFormListView::HasNextForm(const QString &AFormId)
{
    const int index = FormRowIndex(AFormId);
    return index >= 0 && (index < GetDataListSet()->GetObjectCount() - 1 || !IsComplete());
}

bool TFormListView::HasPreForm(const QString &AFormId)
{
    // Both the first row (0) and an unknown form (-1) give false.
    return FormRowIndex(AFormId) > 0;
}

// AFormId is the current form on entry and the next one on success. On failure it stays unchanged
// and a hint is shown.
bool TFormListView::GetNextForm(QString &AFormId)
{
    const int index = FormRowIndex(AFormId);
    // At the last loaded row the next block is fetched right here instead of by a task, because
    // the caller waits for the id. New rows are appended at the end, so index remains correct.
    if (index >= 0 && index == GetDataListSet()->GetObjectCount() - 1) {
        if (IsComplete()) {
            ShowHintMsg(QStringLiteral("已经是最后一篇了!"), QStringLiteral("提示"));
            return false;
        }
        const auto context = spNew<TOrviBizViewTaskContext>(*this, QStringLiteral("加载更多数据"));
        AppendLoadData([context] { return context->GetBizViewIsFreed(); });
    }
    TOrviVertExBizTable *list = GetDataListSet();
    // Loading may have added nothing, for instance while the grid is being updated, so the bound
    // is tested again. This also catches a form that is not in the list.
    if (index < 0 || index + 1 >= list->GetObjectCount()) {
        ShowHintMsg(QStringLiteral("打开下一篇失败"), QStringLiteral("提示"));
        return false;
    }
    TOrviBizObject &next = *list->GetBizObject(index + 1);
    LocateRow(next);
    AFormId = next.GetObjectID();
    return true;
}

// Unlike GetNextForm it never has to load anything, because rows are loaded from the top and the
// previous one is already there.
bool TFormListView::GetPreForm(QString &AFormId)
{
    const int index = FormRowIndex(AFormId);
    if (index <= 0) {
        ShowHintMsg(QStringLiteral("打开上一篇失败"), QStringLiteral("提示"));
        return false;
    }
    TOrviBizObject &previous = *GetDataListSet()->GetBizObject(index - 1);
    LocateRow(previous);
    AFormId = previous.GetObjectID();
    return true;
}

void TFormListView::FormSaved(const QString &, const QString &AFormId, const QString &)
{
    try {
        // A form without a row is new to the list, and its place is known only to the query. The
        // tree grid is refreshed as a whole too. Otherwise updating the one row is enough and
        // keeps the rows loaded so far.
        if (!FindFormRow(AFormId) || FActiveFormListGrid == treeGridFormList) {
            RefreshDataList();
            return;
        }
        if (!FModifiedFormIDList.contains(AFormId))
            FModifiedFormIDList << AFormId;
        UpdateModifiedForms();
    } catch (...) {
        // A failure drops the row filters before the error is passed on, so the next query runs
        // without them.
        FQueryInfo->RowFilterManager().Clear();
        throw;
    }
}

// Activation.

void TFormListView::ActivateView()
{
    try {
        ActivateListView();
    } catch (std::exception &E) {
        // The same precaution as in FormSaved: the row filters are cleared, so a condition that
        // made loading fail does not block the next attempt.
        FQueryInfo->RowFilterManager().Clear();
        ReraiseWithContextFmt(QStringLiteral("加载总表[%1]出错!"), E, TOrviAppend::NoAppend, GetCaption());
    }
}

// Does the work put off while the page was inactive, the most thorough first: reload the view,
// refresh the data, or update single changed forms. A page that has not been loaded is loaded here
// for the first time.
void TFormListView::ActivateListView()
{
    if (FNeedRefreshView) {
        // The reload is left to a timer, so activation itself finishes first.
        tmrRefreshView->start();
    } else if (FNeedRefreshData) {
        tmrRefreshData->start();
    } else if (IsLoad()) {
        if (!FModifiedFormIDList.isEmpty())
            AddGUITask(spNew<TOrviUpdateModifiedFormsTask>(
                           spNew<TOrviBizViewTaskContext>(*this, QStringLiteral("更新修改的表单"))),
                       TOrviGuiTaskList::gtAppend);
    } else {
        ReLoadView();
        if (FActiveFormListGrid) {
            FActiveFormListGrid->SetBorderColor(RowsHeaderBorderColor);
            TOrviGridHelper::AdjustFixedRowHeight(*FActiveFormListGrid);
        }
        // The rows have just been fetched, so ids noted before that no longer need an update.
        FModifiedFormIDList.clear();
    }
    // Brings back the filter view that DeActivateView hid.
    if (FShowingFilterView)
        if (TOrviBaseFilerView *filter = GetQueryRowFilterView())
            filter->show();
    SetupLeftSideBar();
    if (TOrviPageService *service = GetPageService())
        service->GetImageService().Activate(true);
}

void TFormListView::DeActivateView()
{
    TOrviBaseFormListView::DeActivateView();
    if (FActiveFormListGrid)
        FActiveFormListGrid->FlushClipboard();
    TOrviBaseFilerView *filter = GetQueryRowFilterView();
    // Remembers whether the filter view was open, for ActivateListView to restore it. The hint is
    // closed at once, so neither stays visible over another page.
    FShowingFilterView = filter && filter->isVisible();
    if (FShowingFilterView)
        filter->hide();
    if (FHintView)
        FHintView->HideNow();
}

void TFormListView::tmrRefreshViewTimer()
{
    ReLoadView();
}

void TFormListView::tmrRefreshDataTimer()
{
    Refresh();
    // Cleared after the refresh, so if that throws the flag remains and the next activation
    // repeats it.
    FNeedRefreshData = false;
}

void TFormListView::showEvent(QShowEvent *AEvent)
{
    TOrviBaseFormListView::showEvent(AEvent);
    // Together with hideEvent this ties the page's GUI tasks to its visibility, so queued updates
    // don't run for a page nobody sees.
    SetGUITasksActive(true);
}

void TFormListView::hideEvent(QHideEvent *AEvent)
{
    SetGUITasksActive(false);
    TOrviBaseFormListView::hideEvent(AEvent);
}

// Status and hints.

void TFormListView::ShowListStatus(const QString &AMsg, bool IsHide)
{
    // Messages of a hidden, inactive or embedded list are dropped, so callers need not check this
    // themselves.
    if (!isVisible() || !IsActivate() || FIsForeignFormList)
        return;
    if (!FHintView) {
        FHintView = new THintView(this);
        FHintView->resize(FHintView->width(), RowsHintHeight);
        FHintView->Init(pnlGrid, lfpBottom, RowsHintCloseTime);
    }
    if (IsHide)
        FHintView->HideView(AMsg);
    else
        FHintView->ShowMsg(AMsg);
}

void TFormListView::ShowStatusText()
{
    // Starts with the grid's selection figures and adds caption and Total. For a caption "A" and
    // 120 records that is "A(共120条)", or "查询A(共120条)" while a row filter is set.
    QString text = FActiveFormListGrid ? TOrviGridHelper::StatSelectInfo(*FActiveFormListGrid, false) : QString();
    if (!FIsForeignFormList) {
        const QString format = FQueryInfo->RowFilterManager().Count() > 0 ? QStringLiteral("查询%1(共%2条)")
                                                                          : QStringLiteral("%1(共%2条)");
        text += u' ' + format.arg(GetCaption()).arg(GetPageInfo().Total);
    }
    DoShowStatusInfo(text, 2);
}

// Mouse and menus.

void TFormListView::DoBizObjectDblClick(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                        TOrviBizField *AField)
{
    // In a selection dialog a double click means choosing the row, so the dialog closes with OK
    // instead of opening the form.
    if (FIsSelectFormStyle)
        CloseDlg(mrOk);
    else
        FClientEventAnalyser->BizObjectRowDblClick(ABizObjectSet, ABizObject, AField);
}

void TFormListView::DoOuterMouseUp(TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState, int, int)
{
    if (AButton == Qt::RightButton)
        popupMenuGrid->popup(QCursor::pos());
}

void TFormListView::DoMenuPopup(TOrviBizObjectSet *, const QString &, QMenu *APopupMenu)
{
    if (FIsSelectFormStyle || !APopupMenu || !FActiveFormListGrid)
        return;
    QMenu &menu = *APopupMenu;
    FClientEventAnalyser->GetPopupMenu(menu);
    // A lock column equal to the number of fixed columns means nothing is locked by the user,
    // which is the state ActLockCol(false) restores. The menu offers just the action that applies.
    const bool isUnlocked = FActiveFormListGrid->ViewLockCol() == FActiveFormListGrid->FixedColCount();
    menu.addAction(isUnlocked ? actLockCol : actCancelLockCol);
    menu.addSeparator();
    menu.addActions({actHideCol, actSetColVisible, actResetCol, actSelAll});
    menu.addSeparator();
    if (IsTreeList() && FPageInfoConfig.PageMode == TOrviPageMode::pmAddMore) {
        menu.addAction(actPageSet);
        menu.addSeparator();
    }
    if (GetDataListSet()->CanShowPivotTable())
        AddPopupMenuItem(menu, QStringLiteral("数据透视表"), [this] { ShowPivotTable(); });
}

void TFormListView::DoQueryRowPopupMenu(TOrviBizObjectSet *, QMenu &APopupMenu)
{
    APopupMenu.addActions({actHideCol, actSetColVisible, actResetCol});
    APopupMenu.addSeparator();
}

// Actions.

void TFormListView::ActLockCol(bool IsLock)
{
    TGxCustomDataGrid &grid = *FActiveFormListGrid;
    // With one fixed column and the cursor in column 4, locking sets 4 and cancelling sets 1.
    grid.SetViewLockCol(IsLock ? grid.CurCol() : grid.FixedColCount());
}

void TFormListView::ActPageSet()
{
    int size = GetPageInfo().PageSize;
    const QString prompt = QStringLiteral("每一页行显示的数量");
    if (!TIntBoxView::Execute(prompt, prompt, size))
        return;
    // An entry of 2 becomes 5. The new size reaches the query because RefreshDataList restarts
    // paging from DefPageSize.
    FPageInfoConfig.DefPageSize = std::max(size, 5);
    RefreshDataList();
}

void TFormListView::ActSelAll()
{
    TGxCustomDataGrid &grid = *FActiveFormListGrid;
    const bool isTree = &grid == treeGridFormList;
    // Records start below the header in the tree grid, and below header and query row in the flat
    // one. A flat grid of 12 rows selects rows 2 to 11, and with fewer than 3 rows there is no
    // record to select.
    const std::int32_t top = isTree ? 1 : 2;
    if (!isTree && grid.RowCount() < 3)
        return;
    grid.SelectRange(grid.FixedColCount(), top, grid.ColCount() - 1, grid.RowCount() - 1);
}

void TFormListView::ActClearRowQuery()
{
    // The query row's input and the filters already taken from it are cleared separately. Leaving
    // out either would show an empty row over filtered data, or the reverse.
    if (TOrviFormlistQueryRowController *controller = QueryRowController())
        controller->ClearFilterData(false);
    FQueryInfo->RowFilterManager().Clear();
    RefreshDataList();
}
