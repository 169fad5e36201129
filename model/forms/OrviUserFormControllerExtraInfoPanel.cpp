// The extra information under a form: the attachment panel and the
// workflow's cards.

#include "OrviUserFormController.h"

#include "FormExtraInfoPnl.h"
#include "GxCustomDataGrid.h"
#include "OrviBizView.h"
#include "OrviException.h"
#include "OrviFormAttachmentFiller.h"
#include "OrviRangeForm.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviUserFormLayout.h"
#include "OrviUserTemplate.h"
#include "OrviWorkflowDefine.h"
#include "OrviWorkflowRender.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

// Must run before ExtraInfoPnl(), UpdateAttachmentToolBar() or RenderWorkflow(), because they use
// FExtraInfoPnl without testing it. The panel starts hidden, and UpdatgeFormExInfo() later decides
// what is shown.
void TOrviUserFormController::CreateExtraInfoPnl(QWidget *AContentParent)
{
    FExtraInfoPnl = new TFormExtraInfoPnl(AContentParent);
    FExtraInfoPnl->hide();
    // The panel is the context object, so the connection ends with the panel. The empty strings
    // mean that the click supplies neither a file nor a filer.
    QObject::connect(FExtraInfoPnl->btnAddAttachment, &QToolButton::clicked, FExtraInfoPnl,
                     [this] { Guarded([this] { AddAttachment(QString(), QString()); }); });
    FLayout->AddExtraInfoPnl(FExtraInfoPnl);
}

TFormExtraInfoPnl &TOrviUserFormController::ExtraInfoPnl() const
{
    return *FExtraInfoPnl;
}

// Gives null both when the template forbids attachments and when RenderAttachmentData() has not
// yet made the filler. After a non-null result, callers may use FAttachmentFiller directly.
TOrviFormAttachmentFiller *TOrviUserFormController::AttachmentFiller() const
{
    const TOrviUserTemplate *formTemplate = Template();
    return formTemplate && formTemplate->GetAllowAddAttachment() ? FAttachmentFiller.get() : nullptr;
}

bool TOrviUserFormController::AllowEditAttachment() const
{
    const TOrviUserTemplate *formTemplate = Template();
    return formTemplate && formTemplate->GetAllowAddAttachment() && !FForm->IsLocked;
}

bool TOrviUserFormController::IsAttachmentChanged() const
{
    const TOrviFormAttachmentFiller *filler = AttachmentFiller();
    return filler && filler->StrongCheckIsChanged();
}

void TOrviUserFormController::RenderAttachmentData()
{
    TOrviUserTemplate *formTemplate = Template();
    TOrviTableMap *table = formTemplate ? formTemplate->GetAttachmentTableMap() : nullptr;
    TOrviFormExtraInfoLayout *area = table ? FLayout->ExtraInfoLayout() : nullptr;
    if (!area)
        return;
    // The filler is made once and kept for later renders, while Init below runs each time to bind
    // it to the current template's table and area.
    if (!FAttachmentFiller) {
        FAttachmentFiller = std::make_unique<TOrviFormAttachmentFiller>();
        FAttachmentFiller->InitBizPageService(FViewAccess.CreateBizPageService());
    }
    FAttachmentFiller->Init(area, formTemplate->GetName(), table, &formTemplate->AttachmentPnlConfig());
    // The form's data is found by the attachment table's caption. A form without that table still
    // gets an empty fill, so nothing from an earlier render is relied on.
    if (const TOrviDataTable *data = FForm->DataTableList().Find(table->Caption()))
        FAttachmentFiller->RenderFillData(*data);
    else
        FAttachmentFiller->BuildEmptyFill();
}

void TOrviUserFormController::SaveChangedAttachments(TOrviFormDataTableList &ATables)
{
    // The table is added to ATables inside this branch, so unchanged attachments leave no empty
    // table in the saved data.
    if (IsAttachmentChanged())
        FAttachmentFiller->SaveChangedFillData(*ATables.AddDataTable());
}

void TOrviUserFormController::UpdateAttachmentsOnSaved(bool IsDelta)
{
    if (!AttachmentFiller())
        return;
    // After a delta save the rows on screen stay and just their binding is refreshed from the
    // form's table. A full save renders the attachments again from the form's data.
    if (IsDelta)
        FAttachmentFiller->UpdateBindInfoAfterCommit(
            FForm->DataTableList().Find(Template()->GetAttachmentTableMap()->Caption()));
    else
        RenderAttachmentData();
}

void TOrviUserFormController::AddAttachment(const QString &ADefAttachmentFile, const QString &AFiler)
{
    // OnChanged is tested last, so the attachment is added even when nobody listens, and listeners
    // hear of it only when the filler reports success.
    if (AllowEditAttachment() && AttachmentFiller() &&
        FAttachmentFiller->AddAttachment(ADefAttachmentFile, AFiler) && OnChanged)
        OnChanged();
}

void TOrviUserFormController::AddFormToAttachment(const QString &ASaveFileName)
{
    if (!AllowEditAttachment() || !AttachmentFiller())
        return;
    int topCount = 0;
    TGxCustomDataGrid *grid = TOrviGridSheetHelper::GetTopGridAndCount(&FLayout->ContentSheetInfoList(), topCount);
    // Exactly one top grid is accepted: two or more raise here and none raises below. The
    // dereference of grid further down relies on both checks.
    if (topCount > 1)
        RaiseOrviError(QStringLiteral("添加表单到附件功能不支持多个表格，请联系设计人员检查！"));
    if (!grid)
        RaiseOrviError(QStringLiteral("没有表格，请联系设计人员检查！"));
    if (FAttachmentFiller->AddFormToAttachment(*grid, ASaveFileName) && OnChanged)
        OnChanged();
}

void TOrviUserFormController::SetAttachmentGridDelColVisible(bool AVisible)
{
    if (TOrviFormAttachmentFiller *filler = AttachmentFiller())
        filler->SetDelColVisible(AVisible);
}

void TOrviUserFormController::UpdateAttachmentToolBar()
{
    // The toolbar and the grid's delete column follow one condition, so adding and deleting are
    // offered or withdrawn together.
    const bool visible = AllowEditAttachment() && CanEdit();
    FExtraInfoPnl->toolbarAttachment->setHidden(!visible);
    SetAttachmentGridDelColVisible(visible);
}

void TOrviUserFormController::UpdatgeFormExInfo()
{
    // Stored in a local first, so the cards are rendered on each call whatever the attachments'
    // state.
    const bool workflowShown = RenderWorkflow();
    const TOrviFormAttachmentFiller *filler = AttachmentFiller();
    // An empty attachment panel still shows while the form can be saved: 0 attachments with
    // CanSave() true gives true, with CanSave() false gives false.
    const bool attachmentShown = filler && (filler->AttachmentCount() > 0 || CanSave());
    FExtraInfoPnl->UpdateAttachmentVisible(attachmentShown);
    FLayout->UpdateFormExtraInfoVisible(workflowShown || attachmentShown);
}

// Each page shows only with cards; the page shown before stays when it can.
bool TOrviUserFormController::RenderWorkflow()
{
    TFormExtraInfoPnl &pnl = *FExtraInfoPnl;
    if (TOrviWorkflow *workflow = FForm ? FForm->Workflow() : nullptr)
        TOrviWorkflowRender::Render(*workflow, *pnl.gridReviewState, *pnl.gridCCState);
    else
        ClearWorkflowCards();
    QTabWidget &pages = *pnl.pgcWorkflow;
    // Read before the loop, because hiding the current tab makes QTabWidget move to another page.
    QWidget *active = pages.currentWidget();
    bool anyShown = false;
    for (TVornDataGrid *grid : {pnl.gridReviewState, pnl.gridCCState}) {
        // One column counts as empty. With 4 columns in the review grid and 1 in the other, just
        // the review page shows and the method returns true.
        const bool shown = grid->ColCount() > 1;
        pages.setTabVisible(pages.indexOf(grid), shown);
        anyShown = anyShown || shown;
    }
    if (active && pages.isTabVisible(pages.indexOf(active)))
        pages.setCurrentWidget(active);
    pnl.UpdateWorkflowVisible(anyShown);
    return anyShown;
}

void TOrviUserFormController::ClearWorkflowCards()
{
    // One column is the state that RenderWorkflow() reads as having no cards, so a form without a
    // workflow hides both pages.
    FExtraInfoPnl->gridReviewState->SetColCount(1);
    FExtraInfoPnl->gridCCState->SetColCount(1);
}
