// The template design view: opening a template, building the page from it
// and keeping the page's captions and the designed form's toolbars in step.

#include "TemplateDesignView.h"

#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "OrviBizFormula.h"
#include "OrviBizTemplateTreeBuilder.h"
#include "OrviChartManager.h"
#include "OrviClientFormula.h"
#include "OrviClientFormulaHelper.h"
#include "OrviCtrlEventHandler.h"
#include "OrviFixedClientFormulaHook.h"
#include "OrviFormCtrlDefine.h"
#include "OrviSheetInfo.h"
#include "OrviStateFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviTableMarkPainter.h"
#include "OrviTemplateFunctions.h"
#include "OrviTemplateHelper.h"
#include "OrviToolBar2000.h"
#include "OrviToolBarDefine.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateCommandHelper.h"
#include "OrviUserTemplateDragControllor.h"
#include "TemplateDesignStyleLayout.h"
#include "VornTreeView.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <vector>

namespace TemplateDesignViewOpenParts {

// Marks a template whose style goes through the layout's own stream format. LoadStyleFile and
// GetStyleFileStream both test for "xml" and skip the stream then; this value takes the streaming
// path.
const QString VornStyleFile = QStringLiteral("vorn");

// The visible button handlers of the formula, in its order.
std::vector<const TOrviToolBarBtnDefine *> VisibleToolBarBtns(const TOrviClientFormula &AFormula)
{
    // The pointers are borrowed from the handlers inside AFormula, so the formula must outlive the
    // result. Both toolbar rebuilds hold theirs in a local until the buttons are placed.
    std::vector<const TOrviToolBarBtnDefine *> btns;
    for (int i = 0; i < AFormula.Count(); ++i)
        if (const auto *handler = dynamic_cast<const TOrviFormToolBtnCLickEventHandler *>(AFormula.Items(i)))
            if (const TOrviToolBarBtnDefine *btn = handler->Btn(); btn && btn->Visible)
                btns.push_back(btn);
    return btns;
}

// Counts by field kind. A master of five fields, two of them of kind lfkState, gives 2, which
// RefreshBtnCaptions shows as "状态设置(2)". Without a master table the count is 0.
int StateFieldCount(const TOrviTableMap *AMaster)
{
    if (!AMaster)
        return 0;
    return int(std::count_if(AMaster->begin(), AMaster->end(),
                             [](const auto &AField) { return AField->GetFieldKind() == lfkState; }));
}

} // namespace TemplateDesignViewOpenParts

using namespace TemplateDesignViewOpenParts;

bool TTemplateDesignView::IsReportTemplate() const
{
    return TOrviTemplateFuncHelper::GetIsResportTemplate(TemplateForm());
}

// Opening.

void TTemplateDesignView::FixupTemplate()
{
    TOrviFormTemplateDesignerView::FixupTemplate();
    // The layout has to hold the new template before either branch runs, since FixupSavedTemplate
    // has it bind the table maps to grids.
    FStyleLayout->InitTemplate(TemplateForm());
    if (TemplateForm()->IsNew())
        FixupNewTemplate();
    else
        FixupSavedTemplate();
    UpdateChartManager();
}

void TTemplateDesignView::FixupNewTemplate()
{
    TOrviUserTemplate &templ = *TemplateForm();
    // Set before any style is streamed, so that a later LoadStyleFile does not take the template
    // for an "xml" one and skip loading.
    templ.StyleFileType = VornStyleFile;
    templ.SetIsSingleTemp(false);
    templ.SetFormListViewClassID(QStringLiteral("formListGridView"));
    templ.IsShowInCatalog = true;
    AdjustSystemEvents(true);
}

void TTemplateDesignView::FixupSavedTemplate()
{
    TOrviUserTemplate &templ = *TemplateForm();
    FStyleLayout->InitFixedupTableMapGrid(&templ);
    // The hook is optional, so it is tested before the call. Only the result fprFixed marks the
    // template changed, which lets the user save the repair; an untouched template opens
    // unchanged.
    if (FixedClientFormulaHook() && FixedClientFormulaHook()(templ, TOrviFixedTime::DesignTime) == fprFixed)
        SetIsChanged(true);
    AdjustSystemEvents(false);
    TOrviTemplateHelper::FixedupFieldInput(templ);
    // A saved template without a style type gets the default one; a type already stored is kept,
    // "xml" included.
    if (templ.StyleFileType.isEmpty())
        templ.StyleFileType = VornStyleFile;
}

// A new template gets every system event laid; a saved one only those it lacks.
void TTemplateDesignView::AdjustSystemEvents(bool IsNewTemplate)
{
    TOrviUserTemplate &templ = *TemplateForm();
    // The formula read here is an object of its own, owned by this method. The events added to it
    // reach the template through StoreClientFormula below and would be lost without that call.
    const std::unique_ptr<TOrviClientFormula> formula = ReadClientFormula();
    TOrviClientFormulaHelper::AdjustSystemEvents(IsReportTemplate(), &templ.PrivilegeManager(), *formula,
                                                 templ.GetIsTreeStruct(), false, IsNewTemplate);
    StoreClientFormula(*formula);
}

void TTemplateDesignView::UpdateChartManager()
{
    // On a second opening the manager is kept and pointed at the new template. The command helper
    // holds a raw pointer to it from InitChartManager, so replacing the object would leave that
    // pointer dangling.
    if (FChartShapeManager) {
        FChartShapeManager->Update(TemplateForm());
        return;
    }
    FChartShapeManager = std::make_unique<TOrviChartShapeDefineManager>(TemplateForm());
    FChartShapeManager->Init(&FStyleLayout->ContentSheetInfoList());
    FTemplateCommandHelper->InitChartManager(FChartShapeManager.get());
}

void TTemplateDesignView::LoadStyleFile(QIODevice *AStream)
{
    // Stays null while the layout is rebuilt and takes the new content layout at the very end. If
    // loading throws, it remains null and does not point at the previous content.
    FToolBarContent = nullptr;
    FStyleLayout->InitTemplate(TemplateForm());
    // Three cases: no stream gives the default layout, a stream of a type other than "xml" is
    // loaded, and with "xml" the stream is left unread and the layout stays as InitTemplate made
    // it.
    if (!AStream)
        FStyleLayout->InitDef();
    else if (TemplateForm()->StyleFileType != u"xml")
        FStyleLayout->LoadFromStream(*AStream);
    SetActiveGrid(TOrviGridSheetHelper::GetTopGrid(&FStyleLayout->ContentSheetInfoList()));
    if (ActiveGrid())
        ActiveGrid()->setFocus();
    FToolBarContent = FStyleLayout->ContentLayout();
}

// Connects the helpers to the opened template and then draws the page. The helpers come first
// because UpdateView and the toolbars work on what they were given; the history is cleared late,
// so that undo cannot reach steps made on the template open before.
void TTemplateDesignView::UpdateTemplateView()
{
    FStyleLayout->InitPageService(CreateBizPageService());
    InitDataSpecHelper();
    InitCommandFacade();
    InitDragControllor();
    FTableMarkPainter->Init(TemplateForm(), &FStyleLayout->GridManager());
    UpdateView();
    RefreshBtnCaptions();
    ClearCommandHistory();
    RebuildFormToolBars();
    pgcTemp->setCurrentWidget(tsLayout);
    UpdateCaption(QStringLiteral("模板设计-") + TemplateForm()->GetName());
}

void TTemplateDesignView::InitCommandFacade()
{
    TOrviUserTemplateCommandHelper &facade = *FTemplateCommandHelper;
    // The facade gets raw pointers to the history, the template and the layout, so it must be
    // initialised again whenever another template is opened.
    facade.Init(FCommandHistory.get(), TemplateForm(), FStyleLayout.get());
    // The callbacks capture this view and lead back into it: a command can redraw the page or set
    // the changed flag without knowing the view class.
    facade.OnUpdateView = [this](void *) { UpdateView(); };
    facade.OnSetIsChanged = [this](bool AValue) { SetIsChanged(AValue); };
    facade.OnGetIsChanged = [this] { return GetIsChanged(); };
}

void TTemplateDesignView::InitDragControllor()
{
    // An existing controller is given the new template; the sheet list is passed at creation only,
    // as it belongs to the layout, which stays the same object. The hint callback is set in both
    // cases.
    if (FDragControllor)
        FDragControllor->Init(TemplateForm(), FTemplateCommandHelper.get());
    else
        FDragControllor = std::make_unique<TOrviUserTemplateDragControllor>(
            TemplateForm(), &FStyleLayout->ContentSheetInfoList(), FTemplateCommandHelper.get());
    FDragControllor->OnHint = [this](const QString &AHint) { ShowDragHint(AHint); };
}

void TTemplateDesignView::ClearCommandHistory()
{
    FCommandHistory->Clear();
}

void TTemplateDesignView::UpdateView()
{
    // The command facade can call this at any time through OnUpdateView, so a view without a
    // template simply returns.
    if (!TemplateForm())
        return;
    FTemplateFieldTreeBuilder->BuildTemplateFieldTree(TemplateForm(), *tvTableMap, {}, false, false, true, false);
    if (TGxCustomDataGrid *grid = ActiveGrid()) {
        // Replays the current-cell change for the cell that is already current, so whatever
        // depends on the selection is refreshed although the cursor did not move.
        gridTempStyleCurrentChanged(grid, grid->CurCol(), grid->CurRow());
        grid->update();
    }
}

void TTemplateDesignView::SetIsChanged(bool AValue)
{
    // The base class stores the flag first. The captions and the undo state are then refreshed for
    // true and false alike, even when the value is the same as before.
    TOrviFormTemplateDesignerView::SetIsChanged(AValue);
    RefreshBtnCaptions();
    RefreshUndoRedo();
}

void TTemplateDesignView::RefreshBtnCaptions()
{
    const TOrviUserTemplate *templ = TemplateForm();
    if (!templ)
        return;
    btnStateField->setText(QStringLiteral("状态设置(%1)").arg(StateFieldCount(templ->GetMasterTableMap())));
    btnClientFormula->setText(QStringLiteral("填表公式(%1)").arg(ReadClientFormula()->Count()));
    // A report template has no business formula, sort tree or attachment action, so the three are
    // hidden. They are shown again when an ordinary template is opened in the same view.
    const bool isReport = IsReportTemplate();
    for (QAction *action : {btnBizCode, btnSortTree, btnUserTemplateAttachment})
        action->setVisible(!isReport);
    btnBizCode->setText(QStringLiteral("业务公式(%1)").arg(templ->BizFormula().Count()));
    RefreshFuncsCaption();
    // Debugging is offered once the template has been saved; UpdateAfterSave shows the item after
    // the first save.
    subItemDebug->setVisible(!templ->IsNew());
}

void TTemplateDesignView::RefreshFuncsCaption()
{
    // Tests the template itself and does not count on the check in RefreshBtnCaptions.
    if (const TOrviUserTemplate *templ = TemplateForm())
        btnFuncs->setText(QStringLiteral("数据接口(%1)").arg(templ->Functions().Count()));
}

void TTemplateDesignView::StopFormEdit()
{
    // CheckForm calls this first, so that no cell editor is still open while the checks read the
    // template.
    if (TGxCustomDataGrid *grid = ActiveGrid(); grid && grid->Editing())
        grid->HideEditor(true);
}

// The designed form's toolbars.

void TTemplateDesignView::RebuildFormToolBars()
{
    // The button's ToolBar name splits the work: buttons with an empty name go to the main toolbar
    // here, those with a name to the toolbar of that name below. No button lands on both.
    RebuildFormMainToolBar();
    const std::unique_ptr<TOrviClientFormula> formula = ReadClientFormula();
    TOrviToolBarDefineManager manager(FStyleLayout->ContentLayout());
    for (const TOrviToolBarBtnDefine *btn : VisibleToolBarBtns(*formula))
        if (!btn->ToolBar.isEmpty())
            manager.GetToolBarDefine(btn->ToolBar).Add(btn);
    manager.BuildToolBar();
}

void TTemplateDesignView::RebuildFormMainToolBar()
{
    const std::unique_ptr<TOrviClientFormula> formula = ReadClientFormula();
    TOrviToolBarRebuild rebuild(*FFormMainToolBar, FFormMainToolBar->GetStartInsertPosition());
    for (const TOrviToolBarBtnDefine *btn : VisibleToolBarBtns(*formula))
        if (btn->ToolBar.isEmpty())
            rebuild.Put(*btn);
    // After the formula's buttons the main toolbar gets one button for each state field of the
    // master table, captioned with its DoCaption. A template without a master table has none.
    if (const TOrviTableMap *master = TemplateForm()->GetMasterTableMap())
        for (const auto &field : *master)
            if (const auto *state = dynamic_cast<const TOrviStateFieldMap *>(field.get()))
                rebuild.Put(state->Name(), state->DoCaption, QString(), -1);
    rebuild.Finish();
}

// Showing and activating.

void TTemplateDesignView::showEvent(QShowEvent *AEvent)
{
    TOrviFormTemplateDesignerView::showEvent(AEvent);
    FStyleLayout->DoShow();
    SetActiveGrid(TOrviGridSheetHelper::GetTopGrid(&FStyleLayout->ContentSheetInfoList()));
    // Reports cell (1, 1) as current, so the parts that follow the selection have a cell to show
    // from the start.
    if (TGxCustomDataGrid *grid = ActiveGrid())
        gridTempStyleCurrentChanged(grid, 1, 1);
}

void TTemplateDesignView::changeEvent(QEvent *AEvent)
{
    TOrviFormTemplateDesignerView::changeEvent(AEvent);
    // Qt sends ActivationChange when a window gains activation and also when it loses it. The
    // isActiveWindow test keeps the focus from being pulled to the grid on the way out.
    if (AEvent->type() == QEvent::ActivationChange && isActiveWindow() && ActiveGrid())
        ActiveGrid()->setFocus();
}
