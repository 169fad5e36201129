/*
 * Builds the widgets of a list of forms and answers questions that scripts and procedures ask
 * about that list. The constructor works in a fixed order, since the event analyser, the grid
 * setup and the page controls use widgets that the layout step has made. A flat grid and a tree
 * grid share one panel, and both start hidden. Default filters sit in one manager, which is loaded
 * from the address or from a caller's filter and is reset when the page control calls back.
 * SelectForm runs the same view as a short-lived chooser, and RegisterFormListView makes both uses
 * known to the program.
 */
#include "FormListView.h"

#include "FileLog.h"
#include "GxCustomDataGrid.h"
#include "GxFixedCellStyle.h"
#include "OrviBizContentProcess.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviCodeBlockContext.h"
#include "OrviClientFormula.h"
#include "OrviCustomScript.h"
#include "OrviDataGrid.h"
#include "OrviDetailFormViewControl.h"
#include "OrviFilterDefine.h"
#include "OrviFilterItem.h"
#include "OrviFormListEventAnalyser.h"
#include "OrviFormParamValueBuilder.h"
#include "OrviGridBizObjectSet.h"
#include "OrviGridHelper.h"
#include "OrviHintView.h"
#include "OrviLinkedFormViewControl.h"
#include "OrviListForm.h"
#include "OrviNetResponse.h"
#include "OrviPageInfo.h"
#include "OrviPageService.h"
#include "OrviParamValueList.h"
#include "OrviProtocol.h"
#include "OrviRangeForm.h"
#include "OrviRunSpecManager.h"
#include "OrviScriptEngine.h"
#include "OrviTableMap.h"
#include "OrviToolbarDycBtnUpdateHelper.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"
#include "OrviViewHooks.h"
#include "OrviUserFormBizObject.h"

#include <GxFormulaValue.h>
#include <JsonNode.h>

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

namespace {

constexpr int ListSortTreeWidth = 210;
constexpr int ListDetailHeight = 223;
// Milliseconds, shared by the view refresh timer and the data refresh timer.
constexpr int ListRefreshDelay = 500;
constexpr int ListGridBorderColor = 8816262;
constexpr int ListGridColor = 16053492;

// Makes a stopped timer that fires once per start. Starting it again while it runs begins the wait
// anew, so requests at 0, 200 and 400 ms lead to one call at about 900 ms. AOwner is both parent
// and connection context, so the callback cannot run after the owner is gone.
QTimer *NewListRefreshTimer(QObject *AOwner, std::function<void()> AOnTimer)
{
    auto *timer = new QTimer(AOwner);
    timer->setSingleShot(true);
    timer->setInterval(ListRefreshDelay);
    QObject::connect(timer, &QTimer::timeout, AOwner, std::move(AOnTimer));
    return timer;
}

} // namespace

// The query info and the table map are created before the body runs, because GetPageInfo,
// IsTreeList and others dereference them without a check.
TFormListView::TFormListView(QWidget *AOwner)
    : TOrviBaseFormListView(AOwner), FQueryInfo(std::make_unique<TOrviFormListViewQueryInfo>()),
      FMainTableMap(std::make_unique<TOrviTempTableMap>()),
      FCustomBtnUpdateHelper(std::make_unique<TOrviBizFormToolDycBtnUpdateHelper>())
{
    SetCaption(QStringLiteral("总表"));
    SetGUITasksActive(false);
    CreateActions();
    // Must come before the rest of the setup: it creates toolBarFunc, both grids and the page
    // controls, which the lines below use as they are.
    CreateLayout();
    // The analyser takes the function toolbar over at once.
    FClientEventAnalyser = std::make_unique<TOrviFormListEventAnalyser>(*this);
    FCustomBtnUpdateHelper->InitToolBar(toolBarFunc);
    FCustomBtnUpdateHelper->InitBizView(this);
    PrepareGrid(*gridFormList);
    PrepareGrid(*treeGridFormList);
    BindPageInfoControl();
    tmrRefreshView = NewListRefreshTimer(this, [this] { tmrRefreshViewTimer(); });
    tmrRefreshData = NewListRefreshTimer(this, [this] { tmrRefreshDataTimer(); });
    WriteLog(QStringLiteral("formlist Created"), TLogLevel::Info);
}

// The helpers are released by hand so that they go in this order, while the view's widgets still
// exist; Qt deletes the child widgets later, in the base destructor. An exception that left a
// destructor would end the program, so it is logged here instead.
TFormListView::~TFormListView()
{
    ForgetWaitingRows();
    try {
        FDetailFormViewControl.reset();
        FLinkedFormViewCtrl.reset();
        FSortTreeHelper.reset();
    } catch (const std::exception &E) {
        LogException(&E);
    }
}

// Building the form.

void TFormListView::CreateActions()
{
    // Each action is a child of the view, which deletes it, and carries its member's name as
    // object name, so it can be found by that name.
    const auto action = [this](const QString &AName, const QString &ACaption, std::function<void()> AOnClick) {
        auto *item = new QAction(ACaption, this);
        item->setObjectName(AName);
        connect(item, &QAction::triggered, this, std::move(AOnClick));
        return item;
    };
    // Freezing and unfreezing share ActLockCol; the flag tells which of the two is meant.
    actLockCol = action(QStringLiteral("actLockCol"), QStringLiteral("冻结窗格列"), [this] { ActLockCol(true); });
    actCancelLockCol =
        action(QStringLiteral("actCancelLockCol"), QStringLiteral("取消冻结窗格列"), [this] { ActLockCol(false); });
    actHideCol = action(QStringLiteral("actHideCol"), QStringLiteral("隐藏列"), [this] { HideSelectedColumns(); });
    actResetCol = action(QStringLiteral("actResetCol"), QStringLiteral("恢复列默认设置"), [this] { ResetListHabit(); });
    actSetColVisible =
        action(QStringLiteral("actSetColVisible"), QStringLiteral("列设置"), [this] { SetColumnsVisible(); });
    actPageSet = action(QStringLiteral("actPageSet"), QStringLiteral("分页设置"), [this] { ActPageSet(); });
    // The lambdas for copy, paste and cut read FActiveFormListGrid when they are triggered. They
    // could not take the pointer now, as no grid exists until CreateLayout has run. By the time of
    // the click it must point to a grid.
    actCopy = action(QStringLiteral("actCopy"), QStringLiteral("复制"),
                     [this] { FActiveFormListGrid->CopyToClipboard(FActiveFormListGrid->Selection().Bounds()); });
    actPaste = action(QStringLiteral("actPaste"), QStringLiteral("粘贴"),
                      [this] { FActiveFormListGrid->PasteFromClipboard(FActiveFormListGrid->Selection().Bounds()); });
    actCup = action(QStringLiteral("actCup"), QStringLiteral("剪切"),
                    [this] { FActiveFormListGrid->CutToClipboard(FActiveFormListGrid->Selection().Bounds()); });
    actSelAll = action(QStringLiteral("actSelAll"), QStringLiteral("全选数据行"), [this] { ActSelAll(); });
    actClearRowQuery =
        action(QStringLiteral("actClearRowQuery"), QStringLiteral("清空过滤项"), [this] { ActClearRowQuery(); });
    popupMenuGrid = new QMenu(this);
    // Just three of the actions go into this menu here. PrepareGrid turns off the grids' own
    // default menu.
    popupMenuGrid->addActions({actSetColVisible, actSelAll, actResetCol});
}

// Stacks, from top to bottom, the query panel, the function toolbar, the splitter with tree and
// grids, and the page toolbar. The splitter alone has a stretch factor, so it takes the height the
// others leave.
void TFormListView::CreateLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlCustomPanel = new QFrame(this);
    pnlCustomPanel->setObjectName(QStringLiteral("pnlCustomPanel"));
    pnlCustomPanel->setFrameShape(QFrame::StyledPanel);
    auto *customLayout = new QVBoxLayout(pnlCustomPanel);
    customLayout->setContentsMargins(0, 3, 0, 5);
    RzLabel1 = new QLabel(QStringLiteral("查询"), pnlCustomPanel);
    RzLabel1->setFixedHeight(25);
    QFont bold = RzLabel1->font();
    bold.setBold(true);
    RzLabel1->setFont(bold);
    customLayout->addWidget(RzLabel1);
    pnlCustomPanel->setFixedHeight(125);
    // A hidden widget takes no room in a box layout, so the fixed 125 pixels count only once the
    // panel is shown.
    pnlCustomPanel->hide();
    layout->addWidget(pnlCustomPanel);
    toolBarFunc = new QToolBar(QStringLiteral("功能"), this);
    toolBarFunc->setObjectName(QStringLiteral("toolBarFunc"));
    toolBarFunc->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(toolBarFunc);
    splitterMain = new QSplitter(Qt::Horizontal, this);
    splitterMain->setObjectName(QStringLiteral("splitterMain"));
    splitterMain->setHandleWidth(1);
    // With collapsing off, dragging the handle stops at a panel's minimum width, which is 10
    // pixels for the sort tree.
    splitterMain->setChildrenCollapsible(false);
    pnlSortTree = new QWidget(splitterMain);
    pnlSortTree->setObjectName(QStringLiteral("pnlSortTree"));
    pnlSortTree->setMinimumWidth(10);
    pnlSortTree->resize(ListSortTreeWidth, pnlSortTree->height());
    pnlSortTree->hide();
    splitterMain->addWidget(pnlSortTree);
    splitterMain->addWidget(CreateGridArea());
    // Index 1 is the grid area because the sort tree panel was added first. Extra width goes to
    // the grids and the tree keeps its own; swapping the two addWidget calls would turn this
    // round.
    splitterMain->setStretchFactor(1, 1);
    layout->addWidget(splitterMain, 1);
    // Sets toolbarPage, so it has to run before the next line adds that toolbar.
    CreatePageToolBar();
    layout->addWidget(toolbarPage);
}

// Puts the grids above the detail tabs. Both grids lie in the same layout, so the one that is
// shown fills the panel as long as the other stays hidden.
QWidget *TFormListView::CreateGridArea()
{
    pnlFormList = new QSplitter(Qt::Vertical, splitterMain);
    pnlFormList->setObjectName(QStringLiteral("pnlFormList"));
    pnlFormList->setHandleWidth(4);
    pnlGrid = new QWidget(pnlFormList);
    pnlGrid->setObjectName(QStringLiteral("pnlGrid"));
    auto *gridLayout = new QVBoxLayout(pnlGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridFormList = new TOrviDataGrid(pnlGrid);
    gridFormList->setObjectName(QStringLiteral("gridFormList"));
    treeGridFormList = new TOrviTreeGrid(pnlGrid);
    treeGridFormList->setObjectName(QStringLiteral("treeGridFormList"));
    gridLayout->addWidget(gridFormList);
    gridLayout->addWidget(treeGridFormList);
    pnlDetail = new QWidget(pnlFormList);
    pnlDetail->setObjectName(QStringLiteral("pnlDetail"));
    auto *detailLayout = new QVBoxLayout(pnlDetail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    pgcDetail = new QTabWidget(pnlDetail);
    pgcDetail->setObjectName(QStringLiteral("pgcDetail"));
    detailLayout->addWidget(pgcDetail);
    // Connected while there are no tabs yet, so adding the first tab already calls
    // DetailTabChanged. Qt passes -1 when no page is left, so the handler must accept that index.
    connect(pgcDetail, &QTabWidget::currentChanged, this, [this](int AIndex) { DetailTabChanged(AIndex); });
    pnlFormList->addWidget(pnlGrid);
    pnlFormList->addWidget(pnlDetail);
    pnlFormList->setStretchFactor(0, 1);
    pnlFormList->setSizes({400, ListDetailHeight});
    pnlDetail->hide();
    return pnlFormList;
}

// The returned structure is a local that ends with this method, so its control pointers are copied
// to members for BindPageInfoControl.
void TFormListView::CreatePageToolBar()
{
    const TOrviPageToolBar bar = TOrviPageToolBar::Create(this);
    toolbarPage = bar.ToolBar;
    lblRecCount = bar.RecCount;
    lblPageCount = bar.PageCount;
    btnShowType = bar.ShowAll;
    btnFirstPage = bar.FirstPage;
    btnPrePage = bar.PrePage;
    btnNextPage = bar.NextPage;
    btnEndPage = bar.EndPage;
    cbbPageIndex = bar.PageIndex;
    cbbPageSize = bar.PageSize;
}

// Gives both grids the same look and behaviour, so that a list looks alike whether flat or as a
// tree. It leaves the grid hidden; whoever picks the grid to use has to show it.
void TFormListView::PrepareGrid(TGxCustomDataGrid &AGrid)
{
    AGrid.SetBorderColor(ListGridBorderColor);
    AGrid.SetColor(ListGridColor);
    AGrid.SetVisualStyle(vsExcel2010);
    AGrid.SetCurCol(1);
    AGrid.SetCurRow(2);
    AGrid.SetZebraRowColor(true);
    AGrid.SetDontShowZero(false);
    AGrid.SetShowDefaultPopupMenu(false);
    TGridBaseImp::SetGridPasteValueMode(AGrid);
    // Adds column moving to the options the grid already has; assigning the new set alone would
    // drop the others.
    AGrid.SetOptions(AGrid.Options() + TGridOptions{goColMoving});
    AGrid.hide();
}

void TFormListView::BindPageInfoControl()
{
    FPageInfoToolBarControl = std::make_unique<TOrviPageInfoTBXToolBarControl>();
    FPageInfoToolBarControl->InitToolBar(toolbarPage);
    // Mind the argument order: the end page button comes right after the first page button, before
    // previous and next, unlike in CreatePageToolBar.
    FPageInfoToolBarControl->InitToolBarControls(lblRecCount, lblPageCount, btnShowType, btnFirstPage, btnEndPage,
                                                 btnPrePage, btnNextPage, cbbPageIndex, cbbPageSize);
    // The default filter is set up afresh before the list is shown again. While a form is being
    // selected, the caller's filter is loaded once more, so other pages stay within it; otherwise
    // the manager is left empty.
    FPageInfoToolBarControl->Init(&GetUpdateCtrl(), this, [this](TOrviPageInfo &) {
        InitDefFilter(FIsSelectFormStyle ? FSelectFormFilter : nullptr);
        ShowList(true);
    });
}

void TFormListView::resizeEvent(QResizeEvent *AEvent)
{
    TOrviBaseFormListView::resizeEvent(AEvent);
    // Resize events can arrive while there is no hint view or sort tree helper, so both are tested
    // for null. A hidden hint needs no new position.
    if (FHintView && FHintView->isVisible())
        FHintView->UpdatePosition();
    if (FSortTreeHelper)
        FSortTreeHelper->Resize();
}

// Selection.

bool TFormListView::SelectForm(TOrviPageService &AService, TOrviStringResponse &AData, TOrviParamValueList *AFilter,
                               QString &AFormId)
{
    // The chooser is a local view and is destroyed on return. No rows gives true with an empty id,
    // one row is taken without asking, and two or more open the dialog. False means just that the
    // dialog was not accepted.
    TFormListView view(AService.View());
    view.InitPageService(AService.CreatePageService(AData.Url(), &view));
    view.FIsSelectFormStyle = true;
    view.FIsForeignFormList = true;
    view.toolBarFunc->hide();
    // The pointer is kept for the page callback, not copied, so the filter must live until this
    // method returns. Null is allowed and means no filter.
    view.FSelectFormFilter = AFilter;
    view.InitDefFilter(AFilter);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    {
        // Restores the cursor at the end of this block, even when loading throws, so the dialog
        // below opens with the normal cursor.
        const auto cursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        view.SetIsLoad(true);
        view.InitView(AData, QString());
    }
    // Cleared before the first return, so a caller never mistakes an old id for a choice. After
    // true the caller still has to check for an empty id.
    AFormId.clear();
    TOrviVertExBizTable *list = view.GetDataListSet();
    const int rows = list ? list->GetObjectCount() : 0;
    if (rows == 0)
        return true;
    if (rows > 1 && !view.ShowDlg())
        return false;
    // Makes the single row the current one, since GetSelect below reads the selection and no user
    // has made one.
    if (rows == 1)
        view.LocateRow(*list->GetBizObject(0));
    if (TOrviBizObject *selected = view.GetSelect())
        AFormId = selected->GetObjectID();
    return true;
}

// Filters from the address.

void TFormListView::SetUrl(const QString &AValue)
{
    TOrviBaseFormListView::SetUrl(AValue);
    InitDefFilterFromUrl(AValue);
}

// Loads the address parameters without calling Clear first, unlike InitDefFilter.
void TFormListView::InitDefFilterFromUrl(const QString &AUrl)
{
    DefFilterManager().LoadUrlParams(AUrl);
}

// Replaces the default filter: the manager is cleared in either case, so null leaves it empty.
void TFormListView::InitDefFilter(const TOrviParamValueList *AFilter)
{
    DefFilterManager().Clear();
    if (AFilter)
        DefFilterManager().Load(*AFilter);
}

// The caller owns the returned list. The sort tree helper may be missing, in which case the
// builder gets a null pointer.
std::unique_ptr<TOrviParamValueList> TFormListView::GetDefulatParamList()
{
    return TOrviFormParamValueBuilder::BuildNewFormParamList(FSortTreeHelper.get(), *FQueryInfo);
}

// Data of the view.

QString TFormListView::TemplateName()
{
    return FTemplateJo ? FTemplateJo->GetString(QStringLiteral("templateName")) : QString();
}

// Answers a fixed set of names, compared with case. True means the name is known, even if its
// value is empty; for an unknown name it returns false and leaves AData as it was.
bool TFormListView::FindData(const QString &AName, TGxFormulaValue &AData)
{
    // Reads a text from the template's JSON under AKey, which can differ from the name asked for:
    // prop_tempTempName reads classTemplateName. Without a template the answer is an empty text,
    // still reported as found.
    const auto text = [&](const QString &AKey) {
        SetFormulaString(AData, FTemplateJo ? FTemplateJo->GetString(AKey) : QString());
        return true;
    };
    if (AName == u"prop_isFormListView") {
        SetFormulaBoolean(AData, true);
        return true;
    }
    if (AName == u"prop_isTreeShow") {
        SetFormulaBoolean(AData, FMainTableMap->IsTreeStruct());
        return true;
    }
    if (AName == u"prop_tempFormId" || AName == u"formId")
        return text(QStringLiteral("formId"));
    if (AName == u"prop_tempTempName")
        return text(QStringLiteral("classTemplateName"));
    if (AName == u"templateName") {
        SetFormulaString(AData, TemplateName());
        return true;
    }
    if (AName == u"orviFormStyle")
        return text(QStringLiteral("formStyle"));
    if (AName == u"prop_isInPivotTableView") {
        SetFormulaBoolean(AData, IsNonListRender());
        return true;
    }
    return false;
}

TspRef<IOrviCodeBlockContext> TFormListView::CreateExceuteContext(const TOrviEventArgs *AEventArgs)
{
    TspRef<IOrviCodeBlockContext> context = TOrviBaseFormListView::CreateExceuteContext(AEventArgs);
    // A view may have no template or no client formula; it then uses the base class's context
    // unchanged.
    if (FSrcTemplate && FClientFormula)
        FClientFormula->ScriptFuncs().LoadFuncs(context->GetScriptEngine().UserFunctions());
    return context;
}

// The view keeps ownership. The result is null until the constructor has created the analyser.
TOrviClientEventAnalyser *TFormListView::GetClientEventAnalyser()
{
    return FClientEventAnalyser.get();
}

QWidget *TFormListView::GetMainToolBarCtrl()
{
    return toolBarFunc;
}

// Takes the field names from the main table map, so the map has to be filled before this runs.
void TFormListView::DoInitDataListSetField(TOrviBizObjectSet *ABizObjectSet)
{
    // A table map without a version field keeps the list without one. The
    // lock is a plain key field: its changes reach the list, which saves them.
    ABizObjectSet->AddSysKeyField(FMainTableMap->ObjIdFieldName, lftString);
    if (!FMainTableMap->VersionFieldName.isEmpty())
        ABizObjectSet->AddSysKeyField(FMainTableMap->VersionFieldName, lftInteger);
    const QString &lock = FMainTableMap->LockedFieldName;
    // Adds the lock field only if the set has no field of that name, so an existing one is kept
    // and not doubled.
    if (!ABizObjectSet->FindField(lock))
        ABizObjectSet->FieldList().AddKeyField(lock, lock, lftBoolean);
}

// The panel that holds both grids, so thumbnails get the grids' place above the detail tabs.
QWidget *TFormListView::GetThumbnailParent()
{
    return pnlGrid;
}

bool TFormListView::IsTreeList()
{
    return FMainTableMap->IsTreeStruct();
}

// Refers to an object held by FQueryInfo, so the reference must not be kept beyond it.
TOrviPageInfo &TFormListView::GetPageInfo()
{
    return *FQueryInfo->PageInfo();
}

// Procedures' interfaces.

void TFormListView::LocateBizField(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, bool IsSetFocus,
                                   std::optional<int> ATopRowOffset, TOrviBizField *AField)
{
    TOrviGridBizObjectSet::LocateBizField(ABizObjectSet, ABizObject, IsSetFocus, ATopRowOffset, AField);
}

void TFormListView::AutoSize(TOrviBizObject *ABizObject)
{
    // Rows of another class, and null, fail the cast and are passed over without an error.
    // InitCtrl does the same for its own row class.
    if (auto *row = dynamic_cast<TOrviGridBizObject *>(ABizObject))
        row->AutoSize();
}

void TFormListView::InitCtrl(TOrviBizObject *ABizObject, bool IsInitDataSpecMap, bool IsAutoCalcFormula)
{
    if (auto *row = dynamic_cast<TOrviUserFormBizObject *>(ABizObject))
        row->InitCtrl(IsInitDataSpecMap, IsAutoCalcFormula);
}

bool TFormListView::HasInitedCtrl(TOrviBizObject *ABizObject)
{
    const auto *row = dynamic_cast<TOrviUserFormBizObject *>(ABizObject);
    // A row that is not a user form object counts as not initialised.
    return row && row->HasInitedCtrl();
}

// The current object is the selected row, so it can be null.
TOrviBizObject *TFormListView::GetCurBizObject()
{
    return GetSelect();
}

QString TFormListView::GetLockedFieldName()
{
    TOrviVertExBizTable *list = GetDataListSet();
    // Empty while the view has no list yet.
    return list ? list->LockedFieldName() : QString();
}

// The list cannot do this operation, so it throws with a message instead of ignoring the call; a
// script would otherwise go on as if rows had been inserted. ClearRows, DeleRowByCondition and
// RemoveEmptyObject do likewise.
void TFormListView::InsertRowsAtSelected(const QString &, bool, int)
{
    throw Exception(QStringLiteral("总表中不支持在指定位置插入表单"));
}

// The one row-changing procedure here that the list supports. The text argument is ignored, as the
// selection alone decides what is deleted.
void TFormListView::DeleSelectRow(const QString &)
{
    DeleteSelected();
}

void TFormListView::ClearRows(const QString &)
{
    throw Exception(QStringLiteral("总表中不支持清空操作"));
}

void TFormListView::DeleRowByCondition(const QString &, IOrviBizObjectExceuteContext &, const QString &)
{
    throw Exception(QStringLiteral("总表中不支持条件删除表单"));
}

void TFormListView::RemoveEmptyObject(const QString &)
{
    throw Exception(QStringLiteral("总表中不支持删除空白行"));
}

// Has to run before a list can be opened by content type or used to select a form.
void RegisterFormListView()
{
    RegisterContentTypeView<TFormListView>();
    // Hooks in SelectForm so that callers need not know this class. It passes no filter, so such a
    // selection starts without a default filter.
    OrviViewHooks().SelectListForm = [](TOrviPageService &AService, TOrviStringResponse &AResponse, QString &AFormId) {
        return TFormListView::SelectForm(AService, AResponse, nullptr, AFormId);
    };
}
