/*
 * Edits the list-select source held inside the operated procedure. LoadDefine turns the source's
 * reference into FListSelectDefine, and RefreshParamGrid builds the binding grid from that
 * definition and the source's stored bindings, so a newly chosen interface goes through them in
 * that order. The chosen interface and the option boxes are written to the source at once, while
 * the name and the paging expressions wait for Save. GetDataSrcClass converts the loaded
 * definition into the table that other views see.
 */
#include "ListSelectFuncDataSrcProcedureView.h"

#include "ErrorView.h"
#include "GxCustomDataGrid.h"
#include "OrviAssignFieldController.h"
#include "OrviDataSpecHelper.h"
#include "OrviDataSpecDefineManager.h"
#include "OrviDataSrcProcedure.h"
#include "OrviListDataSpecDefine.h"
#include "OrviParamBindGrid_p.h"
#include "OrviParamBindHelper.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviTableMap.h"
#include "OrviTemplateHelper.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"
#include "TemplateFuncDefineLoader.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

// The order of the Create calls is the order on the page: interface row, tabs, options.
// CreatePages already needs FParamBindHelper, which is why the helper is made in the initializer
// list.
TListSelectFuncDataSrcProcedureView::TListSelectFuncDataSrcProcedureView(QWidget *AOwner)
    : TProcedureViewOf(AOwner, QStringLiteral("列表选择数据源参数设置")),
      FParamBindHelper(std::make_unique<TOrviDataSpecParamBindHelper>())
{
    pnlName->layout()->addWidget(WidgetKit::Label(*pnlName, QStringLiteral("列表选择接口")));
    CreateTemplateFuncPanel();
    CreatePages();
    CreateOptions();
}

TListSelectFuncDataSrcProcedureView::~TListSelectFuncDataSrcProcedureView()
{
    // A lent widget is a child of the foreign panel, so Qt would not free it together with this
    // view. If that panel went first, the QPointer is null and nothing is deleted twice. Widgets
    // that are back in pnlTemplateFunc are left to their parent.
    for (QWidget *lent : {static_cast<QWidget *>(pnlDataSpecBox), static_cast<QWidget *>(btnRefresh)})
        if (lent && lent->parentWidget() != pnlTemplateFunc)
            delete lent;
}

void TListSelectFuncDataSrcProcedureView::CreateTemplateFuncPanel()
{
    using namespace WidgetKit;
    pnlTemplateFunc = Named<QWidget>(*this, "pnlTemplateFunc");
    auto *row = new QHBoxLayout(pnlTemplateFunc);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Label(*pnlTemplateFunc, QStringLiteral("模板函数")));
    // Edit and button share a widget of their own, so UpdateDataSrcCtrlToForeigner can move them
    // as one.
    pnlDataSpecBox = Named<QWidget>(*pnlTemplateFunc, "pnlDataSpecBox");
    const TButtonEdit box = ButtonEdit(*pnlDataSpecBox, "edtBtnDataSpecSrc", "btnDataSpecSrc");
    edtBtnDataSpecSrc = box.Edit;
    edtBtnDataSpecSrc->setMinimumWidth(220);
    auto *boxRow = new QHBoxLayout(pnlDataSpecBox);
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->setSpacing(0);
    boxRow->addWidget(box.Edit, 1);
    boxRow->addWidget(box.Button);
    row->addWidget(pnlDataSpecBox, 1);
    btnRefresh = Captioned<QToolButton>(*pnlTemplateFunc, "btnRefresh", QStringLiteral("刷新"));
    btnRefresh->setAutoRaise(true);
    btnRefresh->setToolTip(QStringLiteral("如果数据接口被改变了，请点击刷新按钮"));
    row->addWidget(btnRefresh);
    layout()->addWidget(pnlTemplateFunc);
    connect(box.Button, &QToolButton::clicked, this, [this] { ShowingException([this] { PickDataSpec(); }); });
    connect(btnRefresh, &QToolButton::clicked, this, [this] { ShowingException([this] { Refresh(); }); });
}

void TListSelectFuncDataSrcProcedureView::CreatePages()
{
    using namespace WidgetKit;
    pgcConfig = Named<QTabWidget>(*this, "pgcConfig");
    tabParamBind = Named<QWidget>(*pgcConfig, "tabParamBind");
    pgcConfig->addTab(tabParamBind, QStringLiteral("参数绑定"));
    auto *bindPage = new QVBoxLayout(tabParamBind);
    const OrviParamBindGrid::TRowButtons buttons = OrviParamBindGrid::CreateRowButtons(*tabParamBind);
    // Up and Down get no handler here, so they are hidden.
    buttons.Up->setVisible(false);
    buttons.Down->setVisible(false);
    bindPage->addWidget(buttons.Bar);
    gridParamBind = ColumnGrid(*tabParamBind, "gridParamBind",
                               {{"name", u"参数名", cellDefault, 120},
                                {"express", u"绑定参数值", cellEllipsisBtn, 200},
                                {"mustFill", u"必填", cellCheckBox, 40}},
                               {"name"});
    gridParamBind->SetDefaultPasteMode(pmPasteValue);
    bindPage->addWidget(gridParamBind, 1);
    // Ties the helper to the grid; this has to happen before RefreshParamGrid fills it.
    OrviParamBindGrid::InitHelper(*FParamBindHelper, *gridParamBind, *this);
    pmParamGrid = new QMenu(gridParamBind);
    pmParamGrid->setObjectName(QStringLiteral("pmParamGrid"));
    mniRefresh = pmParamGrid->addAction(QStringLiteral("刷新"));
    gridParamBind->SetPopupMenu(pmParamGrid);
    // Decided each time the menu opens, because the source is not known until InnerInitView has
    // run.
    connect(pmParamGrid, &QMenu::aboutToShow, this, [this] { mniRefresh->setVisible(FSelectDataSrc != nullptr); });
    connect(mniRefresh, &QAction::triggered, this, [this] { ShowingException([this] { Refresh(); }); });
    connect(buttons.Delete, &QToolButton::clicked, this, [this] { FParamBindHelper->DelSelectRow(); });

    tabPaging = Named<QWidget>(*pgcConfig, "tabPaging");
    pgcConfig->addTab(tabPaging, QStringLiteral("分页参数"));
    auto *pagingPage = new QVBoxLayout(tabPaging);
    chkPaging = Captioned<QCheckBox>(*tabPaging, "chkPaging", QStringLiteral("支持分页加载"));
    pagingPage->addWidget(chkPaging);
    pnlPaging = Named<QWidget>(*tabPaging, "pnlPaging");
    auto *paging = new QVBoxLayout(pnlPaging);
    paging->setContentsMargins(0, 0, 0, 0);
    edtBtnPageIndex =
        OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("页码"), "edtBtnPageIndex", "btnPageIndex");
    edtBtnPageSize =
        OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("每页行数"), "edtBtnPageSize", "btnPageSize");
    // The parent of each edit is moved rather than the edit, so that whatever shares its row comes
    // along into pnlPaging.
    for (QLineEdit *edit : {edtBtnPageIndex, edtBtnPageSize})
        paging->addWidget(edit->parentWidget());
    pagingPage->addWidget(pnlPaging);
    pagingPage->addStretch();
    // Matches the box, which starts unticked; toggled fires on a change only, so the first state
    // has to be set by hand.
    pnlPaging->hide();
    static_cast<QVBoxLayout *>(layout())->addWidget(pgcConfig, 1);
    // Unlike clicked, toggled also fires when InnerInitView calls setChecked, hence the helper
    // that reports no change while the view is being filled.
    connect(chkPaging, &QCheckBox::toggled, this, [this](bool AChecked) {
        pnlPaging->setVisible(AChecked);
        OrviProcedureViewControls::ChangedUnlessFilling(*this);
    });
}

void TListSelectFuncDataSrcProcedureView::CreateOptions()
{
    using WidgetKit::Captioned;
    auto *strip = WidgetKit::Named<QWidget>(*this, "pnlOptions");
    chkShowDialog = Captioned<QCheckBox>(*strip, "chkShowDialog", QStringLiteral("显示对话框"));
    chkNotShowDlgWhenEmpty =
        Captioned<QCheckBox>(*strip, "chkNotShowDlgWhenEmpty", QStringLiteral("记录为空时不显示对话框"));
    chkMultiSelect = Captioned<QCheckBox>(*strip, "chkMultiSelect", QStringLiteral("可多选"));
    chkCompose = Captioned<QCheckBox>(*strip, "chkCompose", QStringLiteral("多条记录合为一条"));
    int height = 0;
    for (QCheckBox *box : {chkShowDialog, chkNotShowDlgWhenEmpty, chkMultiSelect, chkCompose}) {
        box->adjustSize();
        height = std::max(height, box->height());
        // clicked comes from the user and not from setChecked, so filling the boxes does not write
        // back into the source.
        connect(box, &QCheckBox::clicked, this, [this, box] { OptionChanged(*box); });
    }
    // The strip has no layout to size it, so its height is worked out here: boxes 20 high give 24,
    // which leaves 2 above and below a box that LayoutOptions puts at y = 2.
    strip->setFixedHeight(height + 4);
    layout()->addWidget(strip);
    LayoutOptions();
}

// Places the boxes at fixed positions. Without the dialog its two dependent options are hidden,
// and chkCompose moves from 354 to 96, the place that chkNotShowDlgWhenEmpty leaves free. Hiding
// an option does not change its value in the source.
void TListSelectFuncDataSrcProcedureView::LayoutOptions()
{
    const bool dialog = chkShowDialog->isChecked();
    chkMultiSelect->setVisible(dialog);
    chkNotShowDlgWhenEmpty->setVisible(dialog);
    chkNotShowDlgWhenEmpty->move(96, 2);
    chkMultiSelect->move(265, 2);
    chkCompose->move(dialog ? 354 : 96, 2);
}

void TListSelectFuncDataSrcProcedureView::OptionChanged(QCheckBox &ABox)
{
    // FSelectDataSrc is null until InnerInitView has run.
    if (UpdateCtrl().IsUpdating() || !FSelectDataSrc)
        return;
    if (&ABox == chkShowDialog) {
        FSelectDataSrc->SetIsShowDlg(ABox.isChecked());
        LayoutOptions();
    } else if (&ABox == chkNotShowDlgWhenEmpty) {
        FSelectDataSrc->IsNotShowDlgWhenEmpty = ABox.isChecked();
    } else if (&ABox == chkMultiSelect) {
        FSelectDataSrc->IsMultiSelect = ABox.isChecked();
    } else {
        FSelectDataSrc->SetIsComposeMultiRecAsOne(ABox.isChecked());
    }
    DoChanged();
}

void TListSelectFuncDataSrcProcedureView::InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper,
                                                    TOrviClientFormula *AClientFormula,
                                                    TOrviTemplatePrivilegeList *APrivilegeManager,
                                                    IOrviBizTemplate *ATemplate)
{
    TProcedureViewOf::InitParam(ACaller, ADataSpecHelper, AClientFormula, APrivilegeManager, ATemplate);
    // Null without a helper; Refresh then leaves out the removal from the buffer.
    FSpecDefineManager = ADataSpecHelper ? &ADataSpecHelper->GetSpecDefineManager() : nullptr;
}

void TListSelectFuncDataSrcProcedureView::LoadDefine()
{
    // Cleared first, so that an early return cannot leave the definition of an earlier interface
    // behind. RefreshParamGrid and GetDataSrcClass both accept null.
    FListSelectDefine = nullptr;
    if (!FSelectDataSrc || FSelectDataSrc->IsEmpty() || !DataSpecHelper())
        return;
    // Made at the first load and not in the constructor, since it needs the template, service and
    // managers that InitParam brings.
    if (!FTempFuncDefineLoader) {
        FTempFuncDefineLoader = new TTemplateFuncDefineLoader(this);
        FTempFuncDefineLoader->setWindowTitle(QStringLiteral("加载数据接口"));
        FTempFuncDefineLoader->InitParam(dynamic_cast<TOrviUserTemplate *>(SrcTemplate()), GetBizPageService(),
                                         DataSpecHelper()->GetSpecCatalogManager(),
                                         DataSpecHelper()->GetSpecDefineManager());
    }
    TOrviTemplateFuncDefineGetState state = tfsSucc;
    // A definition of another kind becomes null through the cast and is then shown like one that
    // failed to load.
    FListSelectDefine = dynamic_cast<TOrviListSelectDefine *>(FTempFuncDefineLoader->GetTemplateFuncDefine(
        QStringLiteral("加载列表选择数据接口定义"), FSelectDataSrc, state));
    if (state != tfsSucc)
        DoChanged();
    QString caption;
    // The box shows the source's load error in place of a caption, so the user can still see which
    // reference is broken.
    if (state == tfsIgnore || !FListSelectDefine)
        caption = FSelectDataSrc->GetErrorLoadMsg();
    else
        TOrviTemplateFuncHelper::GetDataSpecDefineCaption(*FListSelectDefine, caption);
    edtBtnDataSpecSrc->setText(caption);
}

void TListSelectFuncDataSrcProcedureView::RefreshParamGrid()
{
    // Marks the view as updating until this method returns, so that filling the grid can be told
    // apart from input by the user.
    const TOrviUpdateScope update(UpdateCtrl());
    // The rows come from the interface's parameters, and the stored bindings are then put onto
    // them, so the two calls cannot be swapped.
    FParamBindHelper->InitParamBindGrid(FListSelectDefine ? &FListSelectDefine->GetParamManager() : nullptr);
    if (FListSelectDefine && FSelectDataSrc)
        FParamBindHelper->UpdateParamBindGrid(&FSelectDataSrc->ParamBindManager());
}

void TListSelectFuncDataSrcProcedureView::InnerInitView()
{
    edtName->setText(FOperateProcedure->Caption);
    // Must come before LoadDefine and RefreshParamGrid, which both work on FSelectDataSrc.
    FSelectDataSrc = &FOperateProcedure->DataSrcDefine();
    LoadDefine();
    RefreshParamGrid();
    chkShowDialog->setChecked(FSelectDataSrc->IsShowDlg());
    chkNotShowDlgWhenEmpty->setChecked(FSelectDataSrc->IsNotShowDlgWhenEmpty);
    chkMultiSelect->setChecked(FSelectDataSrc->IsMultiSelect);
    chkCompose->setChecked(FSelectDataSrc->IsComposeMultiRecAsOne());
    LayoutOptions();
    const TOrviDataSrcPageInfo &paging = FSelectDataSrc->DefPageInfo;
    // The paging tab comes up front just when there is paging and no binding. With 3 bindings the
    // binding tab is shown whatever the paging holds; with 0 bindings it is shown if the paging is
    // empty.
    const bool showBindings = FSelectDataSrc->ParamBindManager().Count() > 0 || paging.IsEmpty();
    pgcConfig->setCurrentWidget(showBindings ? tabParamBind : tabPaging);
    chkPaging->setChecked(!paging.IsEmpty());
    // Set directly as well, because setChecked emits nothing when the box already has that state.
    pnlPaging->setVisible(!paging.IsEmpty());
    edtBtnPageIndex->setText(paging.PageIndex);
    edtBtnPageSize->setText(paging.PageSize);
}

void TListSelectFuncDataSrcProcedureView::PickDataSpec()
{
    TOrviDataSpecHelper *helper = DataSpecHelper();
    if (!helper)
        return;
    const TOrviFuncDataSrcEvent previousSelect = helper->SelectSpecProc();
    const TOrviFuncDataSrcEvent previousChanged = helper->ChangedSpecProc();
    // The helper may carry handlers of another user, so they are put back on every way out,
    // including the early return and an exception. The handlers set below therefore work only
    // while this method runs, and a pick has to arrive during Execute.
    const auto restore = qScopeGuard([&] { helper->UpdateSepcSelectView(previousSelect, previousChanged); });
    helper->UpdateSepcSelectView(
        [this](const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption) {
            // An empty interface name means that the choice was cleared, which DataSpecSelected
            // receives as null.
            DataSpecSelected(AFuncInfo.GetDataSpecName().isEmpty() ? nullptr : &AFuncInfo, ACaption);
        },
        [this](const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption) {
            DataSpecModified(AFuncInfo, ACaption);
        });
    IOrviDataSpecSelectView *view = helper->GetSpecSelectView();
    if (!view)
        return;
    view->FilterSpecTypes({lrtListSelect});
    view->Execute(FSelectDataSrc);
}

void TListSelectFuncDataSrcProcedureView::DataSpecSelected(const IOrviTemplateFuncInfo *AFuncInfo,
                                                           const QString &ACaption)
{
    edtBtnDataSpecSrc->setText(ACaption);
    if (AFuncInfo && AFuncInfo->GetDataSpecType() != lrtListSelect)
        return;
    if (AFuncInfo) {
        // The source must hold the new reference before LoadDefine, which loads by what the source
        // says and then replaces the caption with the definition's own.
        FSelectDataSrc->AssignByTemplateFuncInfo(*AFuncInfo);
        LoadDefine();
    } else {
        FSelectDataSrc->Clear();
        // The definition goes together with the reference; otherwise the grid and GetDataSrcClass
        // would go on offering the interface that was just removed.
        FListSelectDefine = nullptr;
    }
    RefreshParamGrid();
    DoChanged();
}

void TListSelectFuncDataSrcProcedureView::DataSpecModified(const IOrviTemplateFuncInfo &AFuncInfo,
                                                           const QString &ACaption)
{
    // The selection view can report a change to an interface other than the one used here; such a
    // change does not concern this source.
    if (!FSelectDataSrc->IsSame(&AFuncInfo))
        return;
    FSelectDataSrc->AssignByTemplateFuncInfo(AFuncInfo);
    edtBtnDataSpecSrc->setText(ACaption);
    RefreshParamGrid();
    DoChanged();
}

void TListSelectFuncDataSrcProcedureView::Refresh()
{
    if (!FSelectDataSrc)
        return;
    // The converter's result stems from the old definition, so it is dropped before that
    // definition is.
    if (FTemplateConverter)
        FTemplateConverter->Clear();
    // Cleared before RemoveBuffer, so the member cannot be left pointing at an entry that is gone.
    FListSelectDefine = nullptr;
    // Interfaces of the template itself are left out here. For the others the buffered definition
    // has to go, or LoadDefine could be given the old one again.
    if (!FSelectDataSrc->IsBelongSelfTemplate() && FSpecDefineManager)
        FSpecDefineManager->RemoveBuffer(FSelectDataSrc->DataSpecName, FSelectDataSrc->GetDataSpecType());
    LoadDefine();
    RefreshParamGrid();
    DoChanged();
}

QObject *TListSelectFuncDataSrcProcedureView::Save()
{
    // Options and the chosen interface are already in the source, so the name and the paging are
    // what is left to write.
    FOperateProcedure->Caption = edtName->text();
    TOrviDataSrcPageInfo &paging = FOperateProcedure->DataSrcDefine().DefPageInfo;
    // There is no separate flag for paging: InnerInitView ticks chkPaging by whether the paging is
    // empty, so an unticked box has to blank both texts.
    paging.PageIndex = chkPaging->isChecked() ? edtBtnPageIndex->text() : QString();
    paging.PageSize = chkPaging->isChecked() ? edtBtnPageSize->text() : QString();
    DoChanged();
    return nullptr;
}

void TListSelectFuncDataSrcProcedureView::UpdateToSimpleStyle()
{
    TNamedDataSrcConfigView::UpdateToSimpleStyle();
    // While the box and "刷新" are lent they are not children of this row, so they stay visible in
    // the foreign panel.
    pnlTemplateFunc->hide();
}

IOrviBizClass *TListSelectFuncDataSrcProcedureView::GetDataSrcClass()
{
    if (!FListSelectDefine)
        return nullptr;
    // Kept for later calls; Refresh empties it when the definition may have changed.
    if (!FTemplateConverter)
        FTemplateConverter = std::make_unique<TOrviListSelectTemplateConverter>();
    TOrviUserTemplate *converted = FTemplateConverter->ConvertToTemplate(FListSelectDefine);
    if (!converted)
        return nullptr;
    TOrviTableMap &master = *converted->GetMasterTableMap();
    // Goes by the box as it stands now, not by the saved paging, so other views get the matching
    // system fields even before Save.
    if (chkPaging->isChecked())
        TOrviTemplateHelper::FixedupClientRuntTimeDataListSysFields(master);
    else
        TOrviTemplateHelper::FixedupClientRuntTimeSysFields(master);
    return converted;
}

QString TListSelectFuncDataSrcProcedureView::GetDataSrcDisplayCaption()
{
    // After a failed load this is the error text that LoadDefine put into the box.
    return edtBtnDataSpecSrc->text();
}

QMenu *TListSelectFuncDataSrcProcedureView::PopupMenu()
{
    return pmParamGrid;
}

// Moves the interface box and the button between their own row and a foreign panel. Both are first
// taken out of the row's layout, which would otherwise go on positioning them; removing a widget
// that is already lent does nothing.
void TListSelectFuncDataSrcProcedureView::UpdateDataSrcCtrlToForeigner(QWidget *AForeigner, QPoint AStartPos,
                                                                       bool IsComeBack)
{
    auto &row = static_cast<QHBoxLayout &>(*pnlTemplateFunc->layout());
    row.removeWidget(pnlDataSpecBox);
    row.removeWidget(btnRefresh);
    if (IsComeBack || !AForeigner) {
        // Position 0 is the "模板函数" label, so 1 and 2 with the same stretch restore the row as
        // CreateTemplateFuncPanel built it.
        row.insertWidget(1, pnlDataSpecBox, 1);
        row.insertWidget(2, btnRefresh);
    } else {
        pnlDataSpecBox->setParent(AForeigner);
        btnRefresh->setParent(AForeigner);
        pnlDataSpecBox->move(AStartPos);
        // The box is sized before the button is placed, since the button's position depends on its
        // width: from a start of (230, 4) and a width of 250 the button lands at (482, 3).
        pnlDataSpecBox->resize(pnlDataSpecBox->sizeHint());
        btnRefresh->move(AStartPos + QPoint(pnlDataSpecBox->width() + 2, -1));
        btnRefresh->resize(btnRefresh->sizeHint());
    }
    // Changing the parent of a widget hides it, so both have to be shown again.
    pnlDataSpecBox->show();
    btnRefresh->show();
}
