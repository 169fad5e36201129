/*
 * Runs one template dialog from construction to result. The static entry points build a view on
 * the stack, give it its borrowed services with InitParam, then let InitView clone the template,
 * load the offered pages into their controls and open the start page. The pages share FContext,
 * which holds the clone, its master table and the services. OK goes through Save: Check, then
 * DoSave into the clone, then HandBack to the caller's template. Cancel skips all three, and the
 * clone dies with the dialog.
 */
#include "UserTemplateInfoView.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "OrviFieldMap.h"
#include "OrviCmd.h"
#include "OrviDlgButtonPanel.h"
#include "OrviDlgButtons.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "OrviTableMap.h"
#include "OrviTemplateBuffer.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateCommandHelper.h"
#include "SortTreeDefineView.h"
#include "UserTemplateInfoPages_p.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace UserTemplateInfoViewP {

// Page is also the index into FPageButtons, FPageActions and FPages, which are sized by the number
// of entries here: seven entries give indexes 0 to 6, and ltpWorkteam is 6. A new page type
// therefore needs its entry in this table, or its index falls outside those vectors.
struct TPageButton
{
    TOrviTemplatePageType Page;
    const char *Name;
    const char16_t *Caption;
};

// In tool bar order.
constexpr TPageButton PageButtons[] = {
    {ltpBase, "btnBaseInfo", u"基本属性"},       {ltpSideBar, "btnSideBarConfig", u"边栏设置"},
    {ltpLockExpress, "btnLockCondition1", u"锁定条件"}, {ltpFormList, "btnFormList", u"总表设置"},
    {ltpWorkFlow, "btnWorkflow", u"动态流程"},   {ltpAttachment, "btnAccessory", u"附件"},
    {ltpWorkteam, "btnTeamwork", u"协同开发"}};

// The order pages load in, and the order they save in.
constexpr TOrviTemplatePageType LoadOrder[] = {ltpBase,     ltpLockExpress, ltpWorkFlow, ltpAttachment,
                                               ltpFormList, ltpSideBar,     ltpWorkteam};
// A page type missing from this list would never be written. Pages that were not offered may stand
// in it, since SavePage passes over a page that was not loaded.
constexpr TOrviTemplatePageType SaveOrder[] = {ltpBase,        ltpSideBar,  ltpWorkFlow, ltpAttachment,
                                               ltpLockExpress, ltpFormList, ltpWorkteam};

// The maker is created at the first call, so it can be installed before any dialog exists; all
// dialogs of the process share it.
TUserTemplateInfoView::TAccountSelectorMaker &AccountSelectorMaker()
{
    static TUserTemplateInfoView::TAccountSelectorMaker maker;
    return maker;
}

} // namespace UserTemplateInfoViewP

// The context.

QString TTemplateInfoContext::Kind() const
{
    // Before InitView there is no source template and the kind is empty.
    return SrcTemplate ? SrcTemplate->GetTemplateType() : QString();
}

// The buffer is made once, with the page service the context holds at that moment. InitParam must
// have run by then, since a service set later would not rebuild it.
TOrviUserTemplateBuffer &TTemplateInfoContext::TemplateBuffer()
{
    if (!FTemplateBuffer)
        FTemplateBuffer = std::make_unique<TOrviUserTemplateBuffer>(BizPageService);
    return *FTemplateBuffer;
}

// The pointers belong to the master table of the working copy and are valid only as long as it
// keeps its fields. Without a table the list is empty.
std::vector<TOrviField *> TTemplateInfoContext::MasterFields() const
{
    std::vector<TOrviField *> fields;
    if (MasterTable)
        for (const auto &field : *MasterTable)
            fields.push_back(field.get());
    return fields;
}

// The page base.

TTemplateInfoPage::TTemplateInfoPage(TTemplateInfoContext &AContext, const char *AName, const QString &ACaption)
    : FContext(AContext), FPage(new QWidget), FCaption(ACaption)
{
    // The widget has no parent until CreatePages adds it to pgcMain, which then owns it.
    FPage->setObjectName(QString::fromLatin1(AName));
}

TTemplateInfoPage::~TTemplateInfoPage() = default;

// FLoaded is set after Load returns, so a page whose Load raises is never saved from half-filled
// controls.
void TTemplateInfoPage::LoadPage()
{
    Load();
    FLoaded = true;
}

// FChanged is not cleared here: when a later page raises during the save, the next OK writes this
// page again.
void TTemplateInfoPage::SavePage()
{
    if (FLoaded && FChanged)
        Save();
}

// Changes made while an update scope is open come from the code filling controls, not from the
// user, and must not make the dialog look edited.
void TTemplateInfoPage::Edited()
{
    if (IsUpdating())
        return;
    FChanged = true;
    FContext.View->SetIsChanged(true);
}

bool TTemplateInfoPage::IsUpdating() const
{
    return FContext.View->IsUpdating();
}

// The dialog.

TUserTemplateInfoView::TUserTemplateInfoView(QWidget *AOwner)
    : TOrviBaseDlg(AOwner), FContext(std::make_unique<TTemplateInfoContext>())
{
    // Set before the pages are made, since they take the context and reach the dialog through its
    // View.
    FContext->View = this;
    setWindowTitle(QStringLiteral("模板属性"));
    setFixedSize(740, 498);
    // The layout must exist before CreateToolBar and CreateBottomPanel, which add to layout(). The
    // call order here is the order on screen: tool bar, pages, buttons.
    auto *layout = new QVBoxLayout(this);
    CreateToolBar();
    pgcMain = new QStackedWidget(this);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    layout->addWidget(pgcMain, 1);
    CreatePages();
    CreateBottomPanel();
}

TUserTemplateInfoView::~TUserTemplateInfoView()
{
    // The expression view is borrowed and may still point at the clone that dies with FContext. It
    // is detached only when it does; a template someone else set there in the meantime stays.
    TExpressView *express = FContext->ExpressView;
    if (express && FContext->OperateTemplate && express->SelfTemplate() == FContext->OperateTemplate.get()) {
        express->SetSelfTemplate(nullptr);
        express->ClearSelectData(false);
    }
    // The widgets go before the pages whose state their handlers reach.
    delete pgcMain;
    FPages.clear();
}

// Takes effect for all dialogs at once; an empty function uninstalls the maker.
void TUserTemplateInfoView::SetAccountSelectorMaker(TAccountSelectorMaker AMaker)
{
    UserTemplateInfoViewP::AccountSelectorMaker() = std::move(AMaker);
}

const TUserTemplateInfoView::TAccountSelectorMaker &TUserTemplateInfoView::AccountSelectorMaker()
{
    return UserTemplateInfoViewP::AccountSelectorMaker();
}

void TUserTemplateInfoView::CreateToolBar()
{
    auto *dock = new QWidget(this);
    dock->setObjectName(QStringLiteral("barDock1"));
    auto *bar = new QToolBar(dock);
    bar->setObjectName(QStringLiteral("toolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));
    // A button group is exclusive by default, so checking one page button unchecks the previous
    // one.
    auto *group = new QButtonGroup(this);
    FPageButtons.resize(std::size(UserTemplateInfoViewP::PageButtons));
    FPageActions.resize(FPageButtons.size());
    for (const UserTemplateInfoViewP::TPageButton &entry : UserTemplateInfoViewP::PageButtons) {
        QToolButton *button = OrviAddToolButton(*bar, QString::fromLatin1(entry.Name), QString::fromUtf16(entry.Caption));
        button->setCheckable(true);
        button->setFixedSize(100, 60);
        group->addButton(button);
        // Stored by page type, not by tool bar position: the side bar button is second in the bar
        // but has index 4.
        FPageButtons[entry.Page] = button;
        // A widget in a QToolBar is shown or hidden through its action, so the action is kept too.
        // Taking the last one relies on the button having just been appended.
        FPageActions[entry.Page] = bar->actions().last();
        connect(button, &QToolButton::clicked, this, [this, page = entry.Page] { ShowPage(page); });
    }
    auto *dockLayout = new QVBoxLayout(dock);
    dockLayout->setContentsMargins(0, 0, 0, 0);
    dockLayout->addWidget(bar);
    layout()->addWidget(dock);
}

void TUserTemplateInfoView::CreatePages()
{
    TTemplateInfoContext &context = *FContext;
    auto base = std::make_unique<TTemplateInfoBasePage>(context);
    // The plain pointer is taken before the move into FPages; the page object itself stays where
    // it is.
    FBasePage = base.get();
    auto formList = std::make_unique<TTemplateInfoFormListPage>(context);
    FFormListPage = formList.get();
    // Each slot must be filled below, because the loop that follows dereferences all of them.
    // Pages are built even when they will not be offered; only loading them depends on the page
    // set.
    FPages.resize(std::size(UserTemplateInfoViewP::PageButtons));
    FPages[ltpBase] = std::move(base);
    FPages[ltpLockExpress] = std::make_unique<TTemplateInfoLockPage>(context);
    FPages[ltpFormList] = std::move(formList);
    FPages[ltpWorkFlow] = std::make_unique<TTemplateInfoWorkflowPage>(context);
    FPages[ltpSideBar] = std::make_unique<TTemplateInfoSideBarPage>(context);
    FPages[ltpAttachment] = std::make_unique<TTemplateInfoAttachmentPage>(context);
    FPages[ltpWorkteam] = std::make_unique<TTemplateInfoTeamworkPage>(context);
    for (const auto &page : FPages)
        pgcMain->addWidget(&page->Page());
    pgcMain->setCurrentWidget(&FBasePage->Page());
}

void TUserTemplateInfoView::CreateBottomPanel()
{
    auto *panel = new TOrviDlgButtonPanel(this, QStringLiteral("pnlBottom"));
    QPushButton *ok = panel->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    QPushButton *cancel = panel->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Save())
            done(mrOk);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    layout()->addWidget(panel);
}

// False means a missing template as well as a dialog closed without OK.
bool TUserTemplateInfoView::Execute(const TOrviTemplateInfoParam &AParam, TOrviTemplatePageType ATemplatePageType,
                                    TOrviTemplatePageTypeSet AShowPageSet)
{
    if (!AParam.Template)
        return false;
    TUserTemplateInfoView view;
    view.InitParam(AParam);
    view.InitView(AParam.CatalogTableMap, AParam.ExpressView, AShowPageSet, ATemplatePageType, AParam.Template,
                  AParam.DataSpecHelper);
    view.SetNeedCheck(false);
    return view.ShowDlg();
}

// The pages have to be loaded before the full check can judge the base page. When it passes, the
// view is dropped without Save, so nothing is written back.
bool TUserTemplateInfoView::CheckTempateInfo(const TOrviTemplateInfoParam &AParam,
                                             TOrviTemplatePageTypeSet AShowPageSet)
{
    if (!AParam.Template)
        return false;
    TUserTemplateInfoView view;
    view.InitParam(AParam);
    view.InitView(AParam.CatalogTableMap, AParam.ExpressView, AShowPageSet, ltpBase, AParam.Template,
                  AParam.DataSpecHelper);
    if (view.FBasePage->FullCheck())
        return true;
    view.SetNeedCheck(true);
    return view.ShowDlg();
}

bool TUserTemplateInfoView::Execute(TOrviTableMap *ACatalogTableMap, TExpressView *AExpressView,
                                    TOrviTemplatePageTypeSet AShowPageSet,
                                    TOrviUserTemplateCommandHelper *ATemplateCmdHelper,
                                    TOrviTemplatePageType ATemplatePageType, TOrviUserTemplate *ATemplate,
                                    TOrviDataSpecHelper *ADataSpecHelper)
{
    // The values fill TOrviTemplateInfoParam by position, so this list must follow the order of
    // its members; the empty braces stand for the page service and the last null for the account
    // field.
    return Execute({ACatalogTableMap, AExpressView, ADataSpecHelper, ATemplate, ATemplateCmdHelper, {}, nullptr},
                   ATemplatePageType, AShowPageSet);
}

// The page type is accepted but not used: check mode opens on the base page.
bool TUserTemplateInfoView::CheckTempateInfo(TOrviTableMap *ACatalogTableMap, TExpressView *AExpressView,
                                             TOrviTemplatePageTypeSet AShowPageSet,
                                             TOrviUserTemplateCommandHelper *ATemplateCmdHelper,
                                             TOrviTemplatePageType, TOrviUserTemplate *ATemplate,
                                             TOrviDataSpecHelper *ADataSpecHelper)
{
    return CheckTempateInfo({ACatalogTableMap, AExpressView, ADataSpecHelper, ATemplate, ATemplateCmdHelper, {}, nullptr},
                            AShowPageSet);
}

// The pages read these while loading, as the workflow page does with the account field, so setting
// them after InitView would be too late.
void TUserTemplateInfoView::InitParam(const TOrviTemplateInfoParam &AParam)
{
    FTemplateCommandHelper = AParam.TemplateCmdHelper;
    FContext->BizPageService = AParam.BizPageService;
    FContext->WorkflowAccountField = AParam.WorkflowAccountField;
}

void TUserTemplateInfoView::InitView(TOrviTableMap *ACatalogTableMap, TExpressView *AExpressView,
                                     TOrviTemplatePageTypeSet AShowPageSet, TOrviTemplatePageType ATemplatePageType,
                                     TOrviUserTemplate *ATemplate, TOrviDataSpecHelper *ADataSpecHelper)
{
    {
        // Keeps the signals of controls being filled from counting as edits. The scope ends before
        // ShowPage, so PageShown runs outside it.
        const TOrviUpdateScope update(*this);
        TTemplateInfoContext &context = *FContext;
        FShowPageSet = AShowPageSet;
        context.SrcTemplate = ATemplate;
        context.CatalogTableMap = ACatalogTableMap;
        context.DataSpecHelper = ADataSpecHelper;
        context.OperateTemplate = ATemplate->Clone();
        // Taken from the clone, not from the caller's template, so that fields the pages pick
        // belong to the template they edit.
        context.MasterTable = context.OperateTemplate->GetMasterTableMap();
        context.ExpressView = AExpressView;
        if (AExpressView) {
            AExpressView->ClearSelectData(true);
            AExpressView->SetSelfTemplate(context.OperateTemplate.get());
            AExpressView->UpdateSelectData(*context.OperateTemplate, *context.MasterTable);
        }
        LoadPages();
        SetupPageButtons();
    }
    // The team-work page is never the start page; a request for it opens the base page, as does a
    // request for a page that is not offered. With page set 1 and ltpFormList, 1 & (1 << 2) is 0,
    // so ltpBase opens.
    FDefTemplatePageType = ATemplatePageType == ltpWorkteam ? ltpBase : ATemplatePageType;
    ShowPage(IsPageOffered(FDefTemplatePageType) ? FDefTemplatePageType : ltpBase);
}

void TUserTemplateInfoView::LoadPages()
{
    // Pages left out here stay unloaded, which later keeps DoSave from writing them.
    for (TOrviTemplatePageType page : UserTemplateInfoViewP::LoadOrder)
        if (IsPageOffered(page))
            Page(page).LoadPage();
}

void TUserTemplateInfoView::SetupPageButtons()
{
    for (std::size_t page = 0; page < FPageActions.size(); ++page)
        FPageActions[page]->setVisible(IsPageOffered(TOrviTemplatePageType(page)));
    if (FContext->Kind() == u"dudedododDashboardForm")
        setWindowTitle(QStringLiteral("看板属性"));
}

// Both the page set and the template kind must allow the page. Set 18 has bits 1 and 4: a form
// gets ltpLockExpress and ltpSideBar, another kind only ltpSideBar.
bool TUserTemplateInfoView::IsPageOffered(TOrviTemplatePageType APage) const
{
    if (!(FShowPageSet & (1u << APage)))
        return false;
    return FContext->IsFormKind() || APage == ltpBase || APage == ltpSideBar || APage == ltpWorkteam;
}

// setChecked does not emit clicked, so the button's handler does not call back into this method.
void TUserTemplateInfoView::ShowPage(TOrviTemplatePageType APage)
{
    TTemplateInfoPage &page = Page(APage);
    FPageButtons[APage]->setChecked(true);
    pgcMain->setCurrentWidget(&page.Page());
    page.PageShown();
}

TOrviTemplatePageType TUserTemplateInfoView::CurrentPageType() const
{
    for (std::size_t page = 0; page < FPages.size(); ++page)
        if (&FPages[page]->Page() == pgcMain->currentWidget())
            return TOrviTemplatePageType(page);
    return ltpBase;
}

QToolButton *TUserTemplateInfoView::PageButton(TOrviTemplatePageType APage) const
{
    return FPageButtons[APage];
}

// Null before InitView; the dialog keeps ownership.
TOrviUserTemplate *TUserTemplateInfoView::OperateTemplate() const
{
    return FContext->OperateTemplate.get();
}

TTemplateInfoPage &TUserTemplateInfoView::Page(TOrviTemplatePageType APage) const
{
    return *FPages[APage];
}

void TUserTemplateInfoView::showEvent(QShowEvent *AEvent)
{
    // The base class goes first, so that the focus set below is the last word; a page without a
    // start control leaves the focus as it is.
    TOrviBaseDlg::showEvent(AEvent);
    if (QWidget *control = Page(CurrentPageType()).StartControl())
        control->setFocus();
}

// Enter moves on to the next control.
void TUserTemplateInfoView::keyPressEvent(QKeyEvent *AEvent)
{
    // Returning without the base class keeps Enter from being handled as a dialog key. A control
    // that accepts Enter itself never passes it on to here.
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TOrviBaseDlg::keyPressEvent(AEvent);
}

// The changed flag is cleared last, so a save that raises keeps it and the next OK tries again.
// Without changes OK still checks, but writes nothing and makes no undo step.
bool TUserTemplateInfoView::Save()
{
    try {
        if (!Check())
            return false;
        if (IsChanged()) {
            DoSave();
            HandBack();
            SetIsChanged(false);
        }
        return true;
    } catch (const std::exception &E) {
        ShowException(E);
        return false;
    }
}

bool TUserTemplateInfoView::Check()
{
    // Removes the marks of an earlier OK, which may have been corrected since.
    FBasePage->ClearErrors();
    bool passed = FNeedCheck ? FBasePage->FullCheck() : FBasePage->CheckNameAgainstTables();
    if (!passed)
        ShowPage(ltpBase);
    // The sort tree view may be absent, and it is tested only in check mode and only after it was
    // changed.
    const TSortTreeDefineView *sortTree = FFormListPage->SortTreeDefineView();
    if (FNeedCheck && sortTree && sortTree->FTemplateChanged) {
        ShowPage(ltpFormList);
        FFormListPage->ShowSortTreeTab();
        // The stored result stands last, so the sort tree is checked even when the base page has
        // already failed. An empty sort tree passes without CheckSave.
        passed = (sortTree->CheckIsEmpty() || sortTree->CheckSave()) && passed;
    }
    return passed;
}

// An exception here leaves earlier pages written into the clone only; HandBack is then not
// reached.
void TUserTemplateInfoView::DoSave()
{
    for (TOrviTemplatePageType page : UserTemplateInfoViewP::SaveOrder)
        Page(page).SavePage();
}

// Without a helper the caller's object is refilled rather than replaced, so pointers to the
// template itself stay valid.
void TUserTemplateInfoView::HandBack()
{
    TOrviUserTemplate &working = *FContext->OperateTemplate;
    if (FTemplateCommandHelper)
        FTemplateCommandHelper->SaveTemplate(QStringLiteral("保存模板属性"), working, TOrviAdjustGrid::No);
    else
        FContext->SrcTemplate->ReadFromJson(working.SaveToJson());
}
