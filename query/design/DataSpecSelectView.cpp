/*
 * Shows a dialog for choosing or designing data interfaces: a tree of templates on the left, a
 * grid with one tab per kind on the right. Clicking a node or tab leads to ChooseNode, which fills
 * the grid either from the owner template in memory or from a server query. FIsServerList records
 * which of the two is showing, and the row helpers depend on it. InitSpecManagers must run before
 * the dialog is shown, and the tree must be loaded before a node is chosen. A choice goes out
 * through FOnSelectDataSrc, and edits go through registered design runners or server forms.
 */
#include "DataSpecSelectView.h"

#include "ErrorView.h"
#include "GxCanvas.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "JsonNode.h"
#include "OrviBizViewUrl.h"
#include "OrviDataRow.h"
#include "OrviDataSpecDefine.h"
#include "OrviDataTable.h"
#include "OrviDropListDataSpecDefine.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviListDataSpecDefine.h"
#include "OrviTableMap.h"
#include "OrviTreeSelectDataSpecDefine.h"
#include "OrviException.h"
#include "OrviDataSpecCatalogManager.h"
#include "OrviDataSpecDefineManager.h"
#include "OrviFilterItem.h"
#include "OrviFilterView.h"
#include "OrviFormListFilerRowHelper.h"
#include "OrviFormListFiller.h"
#include "OrviFormPersister.h"
#include "OrviFormProcedureExecutor.h"
#include "OrviGridDrawHelper.h"
#include "OrviGridHelper.h"
#include "OrviListForm.h"
#include "OrviPageInfo.h"
#include "OrviQueryInfo.h"
#include "OrviMessageLayer.h"
#include "OrviDataSpecResult.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviRunSpecManager.h"
#include "OrviSession.h"
#include "OrviTemplateBuffer.h"
#include "OrviTemplateFuncTest.h"
#include "OrviTemplateFunctions.h"
#include "OrviTreeDataTable.h"
#include "OrviUserFormListHabit.h"
#include "OrviUserTemplate.h"
#include "QueryDlg.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <vector>



namespace {

// "t/<owner>/<kind caption>" names are three path segments, each encoded alone.
QString EncodedDataSpecPath(const QStringList &ASegments)
{
    QStringList encoded;
    for (const QString &segment : ASegments)
        encoded << OrviUrlPathSegment(segment);
    return encoded.join(u'/');
}

} // namespace

// A server list of one owner's interfaces of one kind.
class TOrviDataSpecListForm : public TOrviListForm
{
public:
    explicit TOrviDataSpecListForm(const TOrviBizPageService &ABizPageService)
        : TOrviListForm(QString(), DataSpecListPageSize)
    {
        InitPageService(ABizPageService);
        // The rule found here is put into the query address by GetQueryUrl. Without a resource
        // rule it stays empty.
        if (ABizPageService.ResourceRule)
            ABizPageService.ResourceRule->FindResInfo(QStringLiteral("query"), FQueryRule);
    }

    // The template name is the plain joined path, while GetQueryUrl encodes the same segments one
    // by one. FSegments is replaced before the query so that the address belongs to the new owner
    // and kind.
    void Query(const QString &AOwnerId, TOrviDataSpecType AKind, const TOrviQueryBaseInfo &AQueryInfo)
    {
        FSegments = {QStringLiteral("t"), AOwnerId, GetDataSpecTypeCaption(AKind)};
        SetTemplateName(FSegments.join(u'/'));
        QueryForm(AQueryInfo.SaveToJson());
    }

    QString GetQueryUrl() const override
    {
        return TOrviFormUrl::GetUri(FQueryRule, QStringLiteral("templateName"), EncodedDataSpecPath(FSegments));
    }

    // The view copies this number into its own page info, so the form and the query ask for pages
    // of the same size.
    static constexpr int DataSpecListPageSize = 10000;

private:
    QString FQueryRule;
    QStringList FSegments;
};

namespace {

// The kind decides where the commands lead: nkGlobal opens server forms, nkOwn works on the owner
// template in memory, and nkOther sends the user to the template concerned.
enum TDataSpecNodeKind { nkGlobal, nkOwn, nkOther };
constexpr int NodeKindRole = Qt::UserRole;
constexpr int NodeOwnerRole = Qt::UserRole + 1;
constexpr int NodePrivilegeRole = Qt::UserRole + 2; // -1: every own interface
// Red corner marks on a filter cell holding a condition.
constexpr TColor FilteredMarkColor = 255;
// The global tree interface naming the templates that own interfaces.
const QString FunctionOwnerTree = QStringLiteral("functionOwnerTree");

// lrtSystemVariant must stay last, because ChooseNode takes the last tab as the one to hide
// outside the global node. Other tabs are found by their stored kind, so their order is free.
constexpr TOrviDataSpecType DataSpecTabKinds[] = {lrtListSelect, lrtAutoCode, lrtDropList, lrtTreeSelect,
                                                  lrtSystemVariant};

// The map is shared by all views in the process. As a local static it is created at first use, so
// runners can be registered before any view exists.
std::map<TOrviDataSpecType, TDataSpecSelectView::TDesignRunner> &DataSpecDesignRunners()
{
    static std::map<TOrviDataSpecType, TDataSpecSelectView::TDesignRunner> runners;
    return runners;
}

// Whatever is not apPublic reads as private, the same split that UpdateSelfCounts uses.
QString AccessPrivilegeCaption(TOrviAccessPrivilege APrivilege)
{
    return APrivilege == apPublic ? QStringLiteral("公开") : QStringLiteral("私有");
}

// The node comes back without a tree, and the caller has to add it to one. It carries its identity
// in the three data roles, so the shown text can change freely, as it does when counts are added.
QTreeWidgetItem *NewCatalogNode(TDataSpecNodeKind AKind, const QString &AOwnerId, int APrivilege = -1)
{
    auto *node = new QTreeWidgetItem;
    node->setData(0, NodeKindRole, AKind);
    node->setData(0, NodeOwnerRole, AOwnerId);
    node->setData(0, NodePrivilegeRole, APrivilege);
    return node;
}

} // namespace

TDataSpecSelectView::TDataSpecSelectView(QWidget *AOwner)
    : TApiView(AOwner), FQueryInfo(std::make_unique<TOrviFormListViewQueryInfo>()),
      FListFiller(std::make_unique<TOrviFormListFiller>())
{
    setWindowTitle(QStringLiteral("数据规范选择"));
    resize(762, 469);
    // The page size is set once here, because the same FQueryInfo object serves each server query
    // of this view.
    FQueryInfo->PageInfo()->PageSize = TOrviDataSpecListForm::DataSpecListPageSize;
    BuildControls();
}

TDataSpecSelectView::~TDataSpecSelectView()
{
    // The view may have been made without a parent, in which case there is nothing to log.
    if (const QObject *owner = parent())
        LogLine(QStringLiteral("TDataSpecSelectView.Destroy, owner is [%1]%2")
                    .arg(QString::fromLatin1(owner->metaObject()->className()), owner->objectName()));
}

void TDataSpecSelectView::showEvent(QShowEvent *AEvent)
{
    TApiView::showEvent(AEvent);
    // The row is usually chosen before the dialog is shown, when the grid has no final size yet.
    // Scrolling again here brings it into view.
    if (CurrentDataRow() >= 0)
        gridDataSpec->ScrollInView(gridDataSpec->CurColRow(), false, true);
}

void TDataSpecSelectView::Register()
{
    // A new view without a parent is made on each call, and the caller owns it.
    TOrviDataSpecHelper::SetSelectViewMaker([] { return std::make_unique<TDataSpecSelectView>(); });
}

// Returns the runner that was registered before, so a caller can put it back later. An empty
// ARunner unregisters the kind, after which RunDesignView raises an error for it.
TDataSpecSelectView::TDesignRunner TDataSpecSelectView::SetDesignView(TOrviDataSpecType AKind, TDesignRunner ARunner)
{
    auto &runners = DataSpecDesignRunners();
    const auto found = runners.find(AKind);
    // Moving out leaves an empty function in the map. That entry is overwritten or erased just
    // below, so it cannot be called.
    TDesignRunner replaced = found != runners.end() ? std::move(found->second) : TDesignRunner();
    if (ARunner)
        runners[AKind] = std::move(ARunner);
    else
        runners.erase(AKind);
    return replaced;
}

void TDataSpecSelectView::BuildControls()
{
    auto *splitter = new QSplitter;
    splitter->addWidget(BuildCatalogPanel());
    splitter->addWidget(BuildListPanel());
    splitter->setSizes({159, 603});
    btnClear = new QPushButton(QStringLiteral("置空"));
    btnOk = new QPushButton(QStringLiteral("确定"));
    btnCancel = new QPushButton(QStringLiteral("取消"));
    auto *funcBar = new QHBoxLayout;
    funcBar->addStretch();
    for (QPushButton *button : {btnClear, btnOk, btnCancel})
        funcBar->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(funcBar);
    // Both calls use the widgets made above, so they must come after the two panels and the
    // buttons.
    ConnectControls();
    BindGridEvents();
}

// The template tree with its search bar.
QWidget *TDataSpecSelectView::BuildCatalogPanel()
{
    tvTemplate = new QTreeWidget;
    tvTemplate->setColumnCount(1);
    tvTemplate->setHeaderLabels({QStringLiteral("模板")});
    tvTemplate->setHeaderHidden(true);
    tvTemplate->setRootIsDecorated(false);
    edtSearch = new QLineEdit;
    edtSearch->setPlaceholderText(QStringLiteral("输入模板名"));
    btnTemplateLocate = new QPushButton(QStringLiteral("查找"));
    btnTemplateLocate->setToolTip(QStringLiteral("模板查询"));
    btnRefreshTemplateTree = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QString());
    btnRefreshTemplateTree->setToolTip(QStringLiteral("模板查询"));
    auto *catalog = new QWidget;
    auto *catalogLayout = new QVBoxLayout(catalog);
    auto *titleBar = new QHBoxLayout;
    titleBar->addWidget(new QLabel(QStringLiteral("模板")));
    titleBar->addStretch();
    titleBar->addWidget(btnRefreshTemplateTree);
    catalogLayout->addLayout(titleBar);
    auto *searchBar = new QHBoxLayout;
    searchBar->addWidget(edtSearch);
    searchBar->addWidget(btnTemplateLocate);
    catalogLayout->addWidget(tvTemplate);
    catalogLayout->addLayout(searchBar);
    return catalog;
}

// The interfaces of the chosen template, a tab a kind, with their commands.
QWidget *TDataSpecSelectView::BuildListPanel()
{
    tabControlDataSpec = new QTabBar;
    // The kind is stored as tab data, and CurrentKind, SelectKind and FilterSpecTypes read it from
    // there instead of relying on the tab position.
    for (TOrviDataSpecType kind : DataSpecTabKinds)
        tabControlDataSpec->setTabData(tabControlDataSpec->addTab(GetDataSpecTypeCaption(kind)), kind);
    btnAdd = new QPushButton(QStringLiteral("新建"));
    // The menu belongs to btnAdd but is not attached yet. ShowOwnList attaches it and
    // ShowServerList takes it off, since copying works for own interfaces alone.
    pmNew = new QMenu(btnAdd);
    mniAdd = pmNew->addAction(QStringLiteral("新建"));
    mniCopyAndInsert = pmNew->addAction(QStringLiteral("复制选中的接口新建"));
    btnEdit = new QPushButton(QStringLiteral("编辑"));
    btnDebug = new QPushButton(QStringLiteral("调试"));
    btnDel = new QPushButton(QStringLiteral("删除"));
    btnFresh = new QPushButton(QStringLiteral("刷新"));
    auto *toolbar = new QHBoxLayout;
    for (QPushButton *button : {btnAdd, btnEdit, btnDebug, btnDel, btnFresh})
        toolbar->addWidget(button);
    toolbar->addStretch();
    gridDataSpec = new TVornDataGrid;
    gridDataSpec->SetShowDefaultPopupMenu(false);
    gridDataSpec->SetShowHeaderMenu(false);
    gridDataSpec->SetOptions(gridDataSpec->Options() +
                             TGridOptions{goRangeSelect, goColSizing, goFixedColShowNo, goAlwaysShowSelection});
    // One row is the header, so the grid starts without data.
    gridDataSpec->SetRowCount(1);
    auto *list = new QWidget;
    auto *listLayout = new QVBoxLayout(list);
    listLayout->addWidget(tabControlDataSpec);
    listLayout->addLayout(toolbar);
    listLayout->addWidget(gridDataSpec);
    return list;
}

void TDataSpecSelectView::ConnectControls()
{
    // Turns a method without arguments into a slot that shows an exception to the user. Without
    // this an exception would leave a slot and pass through the Qt event loop, which does not
    // support that.
    const auto guarded = [this](void (TDataSpecSelectView::*AAction)()) {
        return [this, AAction] { ShowingException([this, AAction] { (this->*AAction)(); }); };
    };
    connect(tvTemplate, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *ANode) { ChooseNode(ANode); });
    // currentChanged also fires when code moves the tab. FChangingTab keeps such moves from
    // starting a second listing inside ChooseNode or SelectKind.
    connect(tabControlDataSpec, &QTabBar::currentChanged, this, [this] {
        if (!FChangingTab)
            ShowingException([this] { ChooseNode(CurrentNode()); });
    });
    // DoNew takes a definition to copy, so it does not fit the guarded wrapper. A null pointer
    // asks for a fresh one.
    connect(btnAdd, &QPushButton::clicked, this, [this] { ShowingException([this] { DoNew(nullptr); }); });
    connect(mniAdd, &QAction::triggered, this, [this] { ShowingException([this] { DoNew(nullptr); }); });
    connect(mniCopyAndInsert, &QAction::triggered, this, guarded(&TDataSpecSelectView::DoCopy));
    connect(btnEdit, &QPushButton::clicked, this, guarded(&TDataSpecSelectView::DoEdit));
    connect(btnDebug, &QPushButton::clicked, this, guarded(&TDataSpecSelectView::DoDebug));
    connect(btnDel, &QPushButton::clicked, this, guarded(&TDataSpecSelectView::DoDelete));
    connect(btnFresh, &QPushButton::clicked, this, [this] { ShowingException([this] { ChooseNode(CurrentNode()); }); });
    connect(btnTemplateLocate, &QPushButton::clicked, this, &TDataSpecSelectView::DoLocateTemplate);
    connect(btnRefreshTemplateTree, &QPushButton::clicked, this, &TDataSpecSelectView::RefreshTemplateTree);
    connect(btnOk, &QPushButton::clicked, this, guarded(&TDataSpecSelectView::DoSelect));
    connect(btnClear, &QPushButton::clicked, this, &TDataSpecSelectView::DoClear);
    connect(btnCancel, &QPushButton::clicked, this, [this] { CloseDlg(mrCancel); });
}

void TDataSpecSelectView::BindGridEvents()
{
    TVornDataGrid &grid = *gridDataSpec;
    // A double click with the left button edits in design style and selects otherwise.
    grid.OnMouseDown = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        if (AButton != Qt::LeftButton || !AShift.testFlag(plat::ssDouble))
            return;
        // Deferred: the dialogs it opens must not run inside the grid's mouse handler.
        void (TDataSpecSelectView::*action)() =
            FIsDesignStyle ? &TDataSpecSelectView::DoEdit : &TDataSpecSelectView::DoSelect;
        // With this as the context object, Qt drops the queued call if the view is destroyed
        // before it runs.
        QMetaObject::invokeMethod(
            this, [this, action] { ShowingException([this, action] { (this->*action)(); }); }, Qt::QueuedConnection);
    };
    // Only the filter row of a server list takes input.
    grid.OnCellCanEdit = [this](TGxCustomGrid *, const QPoint &ACoord, bool &AAllow) {
        AAllow = FIsServerList && ACoord.y() == TOrviFormListFilerRowHelper::QueryRow;
    };
    grid.OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (FIsServerList && ARow == TOrviFormListFilerRowHelper::QueryRow)
            ShowingException([&] { FilerRow().FilerButtonClick(ACol, ARow); });
    };
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (FIsServerList)
            ShowingException([&] { FilerRow().FilterValueChanged(ACol, ARow); });
    };
    grid.OnDrawCell = [this](TGxCustomGrid *, TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord,
                             TGqCustomDrawStage AStage, bool &ADefaultDraw) {
        // Normal painting stays on in each stage. The mark is added after it, since the cell's own
        // painting would otherwise cover it.
        ADefaultDraw = true;
        if (AStage != cdPostPaint || !FIsServerList || ACoord.y() != TOrviFormListFilerRowHelper::QueryRow)
            return;
        const TOrviFilterItem *item = FilerRow().FindFilterItem(ACoord.x());
        if (item && item->HasFilterInfo())
            TOrviGridDrawHelper::DrawCellHandle(ACanvas.Painter(), ARect, QMargins(1, 1, 1, 1), FilteredMarkColor);
    };
}

// Both managers are kept as plain pointers and must outlive the view. The list form is created
// here, so showing a server list before this call would dereference a null pointer.
void TDataSpecSelectView::InitSpecManagers(const TOrviBizPageService &APageService,
                                           TOrviDataSpecDefineManager &ADefineManager,
                                           TOrviDataSpecCatalogManager &ACatalogManager)
{
    FBizPageService = APageService;
    FCatalogManager = &ACatalogManager;
    FListForm = std::make_unique<TOrviDataSpecListForm>(APageService);
    FDataSpecDefineManager = &ADefineManager;
}

// May be called before the tree is built, when the own node is still null. LoadCatalogTree then
// applies the same visibility and counts later. A null template hides the own branch.
void TDataSpecSelectView::UpdateOwnerTemplate(TOrviUserTemplate *ATemplate)
{
    FOwnerTemplate = ATemplate;
    if (FSelfTempSortNode) {
        FSelfTempSortNode->setHidden(!FOwnerTemplate);
        UpdateSelfCounts();
    }
}

// An empty list means no restriction. ChooseNode later narrows the system variant tab further and
// moves away from a current tab that is hidden.
void TDataSpecSelectView::FilterSpecTypes(const QList<TOrviDataSpecType> &AKinds)
{
    FFilter = AKinds;
    for (int tab = 0; tab < tabControlDataSpec->count(); ++tab)
        tabControlDataSpec->setTabVisible(
            tab, FFilter.isEmpty() || FFilter.contains(TOrviDataSpecType(tabControlDataSpec->tabData(tab).toInt())));
}

void TDataSpecSelectView::FilterSpecType(const std::optional<TOrviDataSpecType> &AKind)
{
    // No kind becomes an empty list, which shows the tabs of all kinds.
    FilterSpecTypes(AKind ? QList<TOrviDataSpecType>{*AKind} : QList<TOrviDataSpecType>{});
}

// Builds the fixed nodes and loads the other templates once. After a failed load FTreeLoaded stays
// false, so the next call starts again from an empty tree. Callers do not open the dialog when
// this returns false.
bool TDataSpecSelectView::LoadCatalogTree()
{
    if (!FTreeLoaded)
        BuildCatalogNodes();
    FSelfTempSortNode->setHidden(!FOwnerTemplate);
    UpdateSelfCounts();
    if (!FTreeLoaded)
        FTreeLoaded = RefreshTemplateTree();
    return FTreeLoaded;
}

void TDataSpecSelectView::BuildCatalogNodes()
{
    // clear() deletes the items, so the list of other nodes is just emptied. Deleting its pointers
    // as well would free them twice.
    tvTemplate->clear();
    FOtherSortNodeList.clear();
    // "0" is the owner id of global interfaces on the server, and "self" marks the owner template,
    // whose interfaces are read from memory.
    FGlobleSortNode = NewCatalogNode(nkGlobal, QStringLiteral("0"));
    FGlobleSortNode->setText(0, QStringLiteral("全局"));
    FSelfTempSortNode = NewCatalogNode(nkOwn, QStringLiteral("self"));
    FSelfTempSortPrivateNode = NewCatalogNode(nkOwn, QStringLiteral("self"), apPrivate);
    FSelfTempSortPublicNode = NewCatalogNode(nkOwn, QStringLiteral("self"), apPublic);
    FSelfTempSortNode->addChildren({FSelfTempSortPrivateNode, FSelfTempSortPublicNode});
    tvTemplate->addTopLevelItems({FGlobleSortNode, FSelfTempSortNode});
    // An item can be expanded only once it sits in a tree widget, so this follows
    // addTopLevelItems.
    FSelfTempSortNode->setExpanded(true);
}

// A failure is shown to the user and turned into false. The old template nodes are gone by then,
// because LoadOtherTemplates removes them before it asks the server.
bool TDataSpecSelectView::RefreshTemplateTree()
{
    UpdateSelfCounts();
    try {
        LoadOtherTemplates();
        return true;
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("更新数据接口目录时出错!"), E, true);
        return false;
    }
}

void TDataSpecSelectView::LoadOtherTemplates()
{
    // Deleting a tree item also takes it out of its tree. The list is emptied right after, so that
    // no pointer to a deleted item remains.
    qDeleteAll(FOtherSortNodeList);
    FOtherSortNodeList.clear();
    TOrviRunSpecManager runner(FCatalogManager, QString(), FBizPageService);
    // The result is a plain pointer obtained from runner, so it is used only while runner is in
    // scope.
    const TOrviTreeListSelectSpecResult *owners =
        runner.GetTreeListSelectSpec(QStringLiteral("0"), FunctionOwnerTree, QString());
    if (!owners || !owners->DataTable() || !owners->TableMap())
        return;
    const TOrviTreeDataTable &table = *owners->DataTable();
    const int keyColumn = table.FindDataColumnIndex(owners->TableMap()->KeyFieldName);
    const int valueColumn = table.FindDataColumnIndex(owners->TableMap()->ValueFieldName);
    // A result without the key or caption column adds no nodes but still counts as a successful
    // load.
    if (keyColumn < 0 || valueColumn < 0)
        return;
    const QString ownId = FOwnerTemplate ? FOwnerTemplate->FormID() : QString();
    for (int row = 0; row < table.GetDataRowCount(); ++row) {
        const QString id = table.DataRows(row)->GetAsString(keyColumn);
        // The global and the owner template already have fixed nodes, so a second node for them
        // would be a duplicate. With no owner template ownId is empty, and a row with an empty id
        // is skipped too.
        if (id == u"0" || id == ownId)
            continue;
        QTreeWidgetItem *node = NewCatalogNode(nkOther, id);
        node->setText(0, table.DataRows(row)->GetAsString(valueColumn));
        tvTemplate->addTopLevelItem(node);
        // Hiding has no effect on an item outside a tree, so the node is added first. In design
        // style these nodes stay hidden until SetDesignStyle shows them again.
        node->setHidden(FIsDesignStyle);
        FOtherSortNodeList << node;
    }
}

// Counts interfaces of all kinds, not just those of the current tab. Two public and one private
// interface give 3 on the top node, 1 on the private node and 2 on the public node.
void TDataSpecSelectView::UpdateSelfCounts()
{
    if (!FOwnerTemplate)
        return;
    int counts[2] = {0, 0};
    // The privilege serves as an index, so apPublic and apPrivate must be the values 0 and 1.
    for (const TOrviDataSpecDefine *define : FOwnerTemplate->Functions())
        ++counts[define->AccessPrivilege == apPublic ? apPublic : apPrivate];
    const auto caption = [](const QString &AName, int ACount) { return QStringLiteral("%1(%2)").arg(AName).arg(ACount); };
    FSelfTempSortNode->setText(0, caption(QStringLiteral("本模板"), counts[apPublic] + counts[apPrivate]));
    FSelfTempSortPrivateNode->setText(0, caption(QStringLiteral("私有"), counts[apPrivate]));
    FSelfTempSortPublicNode->setText(0, caption(QStringLiteral("公开"), counts[apPublic]));
}

TOrviDataSpecType TDataSpecSelectView::CurrentKind() const
{
    // With no current tab there is no tab data, and the conversion yields 0.
    return TOrviDataSpecType(tabControlDataSpec->tabData(tabControlDataSpec->currentIndex()).toInt());
}

QTreeWidgetItem *TDataSpecSelectView::CurrentNode() const
{
    // The global node stands in when nothing is selected, so callers get a usable node once the
    // tree is built. Before that the result is null.
    return tvTemplate->currentItem() ? tvTemplate->currentItem() : FGlobleSortNode;
}

bool TDataSpecSelectView::IsOwnNode(const QTreeWidgetItem *ANode) const
{
    return ANode && ANode->data(0, NodeKindRole).toInt() == nkOwn;
}

QString TDataSpecSelectView::NodeOwnerId(const QTreeWidgetItem *ANode) const
{
    return ANode->data(0, NodeOwnerRole).toString();
}

QString TDataSpecSelectView::NodeTemplateName(const QTreeWidgetItem *ANode) const
{
    // The global node goes by "root" instead of its translated caption. Other nodes give their
    // shown text.
    return ANode == FGlobleSortNode ? QStringLiteral("root") : ANode->text(0);
}

// Moves the tab without listing anything. PositionOn relies on this to set the kind first and let
// ChooseNode load once.
void TDataSpecSelectView::SelectKind(TOrviDataSpecType AKind)
{
    FChangingTab = true;
    for (int tab = 0; tab < tabControlDataSpec->count(); ++tab)
        if (tabControlDataSpec->tabData(tab).toInt() == AKind)
            tabControlDataSpec->setCurrentIndex(tab);
    FChangingTab = false;
}

// Common entry for clicks, tab changes and refreshes. It settles the current node, then the
// filter, then the tab, and fills the grid last, because the list methods read their owner and
// kind from the tree and the tabs.
void TDataSpecSelectView::ChooseNode(QTreeWidgetItem *ANode)
{
    if (!ANode)
        return;
    // ShowOwnList and ShowServerList ask CurrentNode, so the node must be current before either of
    // them runs.
    tvTemplate->setCurrentItem(ANode);
    ClearRowFilter();
    FChangingTab = true;
    const int sysTab = tabControlDataSpec->count() - 1;
    // System variants are offered for the global node alone, and just when the type filter permits
    // them.
    tabControlDataSpec->setTabVisible(sysTab, ANode == FGlobleSortNode &&
                                                  (FFilter.isEmpty() || FFilter.contains(lrtSystemVariant)));
    const int current = tabControlDataSpec->currentIndex();
    // If the tab in use has been hidden, for example after leaving the global node on the system
    // variant tab, the first visible one takes over.
    if (current < 0 || !tabControlDataSpec->isTabVisible(current))
        for (int tab = 0; tab < tabControlDataSpec->count(); ++tab)
            if (tabControlDataSpec->isTabVisible(tab)) {
                tabControlDataSpec->setCurrentIndex(tab);
                break;
            }
    FChangingTab = false;
    if (IsOwnNode(ANode))
        ShowOwnList();
    else
        ShowServerList();
}

// Conditions do not carry over to the next list. When a filter row is showing, its helper does the
// clearing; otherwise emptying the stored conditions is enough.
void TDataSpecSelectView::ClearRowFilter()
{
    if (!FIsServerList || !FFilerRowHelper)
        return FQueryInfo->RowFilterManager().Clear();
    // The filter view shows an item that is about to go.
    if (TFilterView *view = FFilerRowHelper->FilterView())
        view->hide();
    FFilerRowHelper->ClearFilerInfo();
}

// Rebuilds the grid from the owner template's interfaces of the current kind. The former rows go
// first, so no row keeps a pointer to a definition that has since been freed.
void TDataSpecSelectView::ShowOwnList()
{
    FIsServerList = false;
    TVornDataGrid &grid = *gridDataSpec;
    grid.SetRowCount(grid.FixedRowCount());
    // The server list's columns go with the fields they showed.
    grid.SetColCount(grid.FixedColCount());
    // One fixed column for the row number plus the three data columns.
    grid.SetColCount(4);
    const struct
    {
        const char16_t *Title, *Name;
        int Width;
    } columns[] = {{u"名称", u"m_caption", 280}, {u"内部名称", u"m_name", 80}, {u"访问权限", u"m_AccessPrivliege", 80}};
    for (int col = 1; col <= 3; ++col) {
        TGxDataGridColumn &column = grid.Columns(col);
        column.SetTitle(QString::fromUtf16(columns[col - 1].Title));
        column.ColName = QString::fromUtf16(columns[col - 1].Name);
        grid.SetColWidths(col, columns[col - 1].Width);
    }
    grid.SetFixedColFirstNo(1);
    grid.SetViewLockRow(1);
    // The top own node holds -1 and lets both privileges through. Its two children hold apPrivate
    // or apPublic and narrow the list to that one.
    const int privilege = CurrentNode()->data(0, NodePrivilegeRole).toInt();
    if (FOwnerTemplate)
        for (TOrviDataSpecDefine *define : FOwnerTemplate->Functions())
            if (define->DataSpecType() == CurrentKind() && (privilege < 0 || define->AccessPrivilege == privilege))
                AppendOwnRow(*define);
    btnAdd->setMenu(pmNew);
    btnAdd->setEnabled(true);
    btnEdit->setEnabled(true);
    btnDel->setVisible(true);
}

void TDataSpecSelectView::AppendOwnRow(TOrviDataSpecDefine &ADefine)
{
    // Row indexes start at 0, so the old count is the index of the row about to be added.
    const int row = gridDataSpec->RowCount();
    gridDataSpec->SetRowCount(row + 1);
    WriteOwnRow(row, ADefine);
}

// The row stores a plain pointer to the definition, which the owner template owns. Whoever removes
// a definition must rebuild the list before the rows are read again.
void TDataSpecSelectView::WriteOwnRow(int ARow, TOrviDataSpecDefine &ADefine)
{
    gridDataSpec->GetRowObject(ARow).Data = &ADefine;
    gridDataSpec->GetCells(1, ARow).SetText(ADefine.Caption);
    gridDataSpec->GetCells(2, ARow).SetText(ADefine.GetName());
    gridDataSpec->GetCells(3, ARow).SetText(AccessPrivilegeCaption(ADefine.AccessPrivilege));
}

// Returns null for a server list, whose rows hold no definitions, and for indexes outside the data
// rows. Callers can therefore pass the -1 of CurrentDataRow directly.
TOrviDataSpecDefine *TDataSpecSelectView::RowDefine(int ARow) const
{
    if (FIsServerList || ARow < FirstDataRow() || ARow >= gridDataSpec->RowCount())
        return nullptr;
    return static_cast<TOrviDataSpecDefine *>(gridDataSpec->GetRowObject(ARow).Data);
}

// A server list has the filter row between its header and its data, so its data starts one row
// later.
int TDataSpecSelectView::FirstDataRow() const
{
    return FIsServerList ? TOrviFormListFilerRowHelper::QueryRow + 1 : 1;
}

// Gives -1 when the current row is the header, the filter row or outside the grid, so commands
// have one value to test for no selection.
int TDataSpecSelectView::CurrentDataRow() const
{
    const int row = gridDataSpec->CurRow();
    return row >= FirstDataRow() && row < gridDataSpec->RowCount() ? row : -1;
}

void TDataSpecSelectView::SetCurrentDataRow(int ARow)
{
    gridDataSpec->ChangeCurrent(QPoint(1, ARow), true, true);
}

// Own rows take the name from the definition. Server rows look for the column bound to the "name"
// field, since the server's table map decides the columns. If the map, column or cell is missing,
// the name is empty.
QString TDataSpecSelectView::RowName(int ARow) const
{
    if (!FIsServerList)
        return RowDefine(ARow) ? RowDefine(ARow)->GetName() : QString();
    const TOrviTableMap *table = FListForm->TableMap();
    const int col = table ? TOrviFormListFiller::FindColByBindField(
                                *gridDataSpec, table->FindFieldMap(QStringLiteral("name")))
                          : -1;
    TGxCell *cell = nullptr;
    return col >= 0 && gridDataSpec->SeekCell(col, ARow, cell) ? cell->GetText() : QString();
}

// Creates the helper on first use. It points at the grid and at the conditions inside FQueryInfo,
// the object sent with each query, so a changed condition takes effect when its callback lists
// again.
TOrviFormListFilerRowHelper &TDataSpecSelectView::FilerRow()
{
    if (!FFilerRowHelper) {
        FFilerRowHelper = std::make_unique<TOrviFormListFilerRowHelper>();
        FFilerRowHelper->InitParam(gridDataSpec, &FQueryInfo->RowFilterManager(), [this] {
            // The user may have left the server list before the refresh came.
            if (FIsServerList)
                ShowingException([this] { ShowServerList(); });
        });
    }
    return *FFilerRowHelper;
}

// Queries the current node's owner and kind, renders the answer and then lays the filter row over
// it. Editing goes through server forms, so there is no deleting here and no copying menu.
void TDataSpecSelectView::ShowServerList()
{
    FIsServerList = true;
    TVornDataGrid &grid = *gridDataSpec;
    // The old rows go before the query, so a query that throws does not leave another node's data
    // on screen.
    grid.SetRowCount(grid.FixedRowCount());
    const TOrviDataSpecType kind = CurrentKind();
    btnAdd->setMenu(nullptr);
    btnAdd->setEnabled(kind != lrtSystemVariant);
    btnEdit->setEnabled(kind != lrtSystemVariant);
    btnDel->setVisible(false);
    // Debugging is offered for drop lists, list selects and tree selects.
    btnDebug->setVisible(kind == lrtDropList || kind == lrtListSelect || kind == lrtTreeSelect);
    FListForm->Query(NodeOwnerId(CurrentNode()), kind, *FQueryInfo);
    TOrviTableMap &table = *FListForm->TableMap();
    FListFiller->RenderData(*FBizPageService.CreateSessionInfo(), FListForm->TemplateName(), table,
                            FListForm->DataTable(), grid);
    // Conditions are matched to grid columns through their fields, so the columns must have been
    // rendered first.
    FilerRow().UpdateFilerRow(table, [&grid](const TOrviFieldMap &AField) {
        return TOrviFormListFiller::FindColByBindField(grid, &AField);
    });
    // FormSaved stores the last saved name, which brings the user back to that row after the list
    // is reloaded. An empty name selects nothing.
    SelectRowByName(FLastDataSpecName, Qt::CaseSensitive);
}

// Selects the first match and leaves the current row alone when there is none. Callers pass
// case-insensitive matching for own interfaces and case-sensitive matching for server ones.
void TDataSpecSelectView::SelectRowByName(const QString &AName, Qt::CaseSensitivity ACase)
{
    for (int row = FirstDataRow(); row < gridDataSpec->RowCount() && !AName.isEmpty(); ++row)
        if (RowName(row).compare(AName, ACase) == 0)
            return SetCurrentDataRow(row);
}

// Takes the caption from the first data column and the kind from the current tab. The row must
// therefore belong to the list that is now showing.
TspRef<TOrviTemplateFuncInfo> TDataSpecSelectView::ServerRowInfo(int ARow) const
{
    const QTreeWidgetItem *node = CurrentNode();
    return spNew<TOrviTemplateFuncInfo>(NodeOwnerId(node), NodeTemplateName(node), RowName(ARow), QString(),
                                        gridDataSpec->GetCells(1, ARow).GetText(), CurrentKind());
}

void TDataSpecSelectView::DoSelect()
{
    // Nothing on the filter row or an empty list.
    const int row = CurrentDataRow();
    if (row < 0)
        return;
    const QTreeWidgetItem *node = CurrentNode();
    TspRef<TOrviTemplateFuncInfo> info;
    // Own interfaces are reported as "self" for both id and name, so the reference does not depend
    // on the owner template's real id.
    if (IsOwnNode(node)) {
        const TOrviDataSpecDefine &define = *RowDefine(row);
        info = spNew<TOrviTemplateFuncInfo>(QStringLiteral("self"), QStringLiteral("self"), define.GetName(),
                                            QString(), define.Caption, define.DataSpecType());
    } else {
        info = ServerRowInfo(row);
        // The catalogue entry is made before the callback, so a receiver that looks the interface
        // up finds it there.
        EnsureInCatalog(*info);
    }
    if (FOnSelectDataSrc)
        FOnSelectDataSrc(*info, info->GetDataSpecCaption());
    CloseDlg(mrOk);
}

// Clearing is reported as a choice with empty names and closes with mrOk, so the caller can tell
// it from a cancel. The kind lrtListSelect is just a filler here.
void TDataSpecSelectView::DoClear()
{
    if (FOnSelectDataSrc)
        FOnSelectDataSrc(*spNew<TOrviTemplateFuncInfo>(QString(), QString(), QString(), QString(), QString(),
                                                       lrtListSelect),
                         QString());
    CloseDlg(mrOk);
}

// Hands the definition to the runner registered for its kind. False means the design was not
// confirmed, and callers then leave the template as it is.
bool TDataSpecSelectView::RunDesignView(TOrviDataSpecDefine &ADefine) const
{
    const auto runner = DataSpecDesignRunners().find(ADefine.DataSpecType());
    if (runner == DataSpecDesignRunners().end())
        RaiseOrviError(QStringLiteral("还不支持本模板数据接口[%1]的编辑, 请联系开发人员检查")
                           .arg(GetDataSpecTypeCaption(ADefine.DataSpecType())));
    return runner->second(FBizPageService, FOwnerTemplate, ADefine);
}

// Creates an interface where the current node says: in a server form for the global node, in the
// other template itself, or in the owner template's memory. A copy skips the first two and needs
// an own node.
void TDataSpecSelectView::DoNew(std::unique_ptr<TOrviDataSpecDefine> ACopyOf)
{
    const QTreeWidgetItem *node = CurrentNode();
    if (node == FGlobleSortNode && !ACopyOf) {
        // Cleared so that a name found after the dialog can only come from a save made in it,
        // through FormSaved.
        FNewDataSpecName.clear();
        OpenGlobalForm(TOrviBizPageServiceUrl::GetNewFormUri(FBizPageService, GlobalTemplateName()));
        // A new interface saved there is the one chosen.
        if (!FIsDesignStyle && !FNewDataSpecName.isEmpty()) {
            SelectRowByName(FNewDataSpecName, Qt::CaseSensitive);
            DoSelect();
        }
        return;
    }
    // Interfaces of other templates cannot be added from here, so the user is led to that
    // template.
    if (node->data(0, NodeKindRole).toInt() == nkOther && !ACopyOf)
        return OpenOtherTemplate(*node);
    if (!IsOwnNode(node) || !FOwnerTemplate)
        return;
    // A copy keeps the kind of its source. Kinds without a runner are refused before anything is
    // created.
    const TOrviDataSpecType kind = ACopyOf ? ACopyOf->DataSpecType() : CurrentKind();
    if (kind == lrtSystemVariant || !DataSpecDesignRunners().contains(kind))
        RaiseOrviError(QStringLiteral("还不支持在本模板编辑[%1]类型的数据接口, 请联系开发人员检查")
                           .arg(GetDataSpecTypeCaption(kind)));
    std::unique_ptr<TOrviDataSpecDefine> define = std::move(ACopyOf);
    if (!define) {
        // A JSON object with just the type makes the reader create the matching class with its own
        // defaults.
        const plat::JsonPtr json = plat::TJsonNode::Object();
        json->SetInteger(QStringLiteral("type"), kind);
        define = TOrviDataSpecReader::ReadDataSpec(json, nullptr);
        InitNewDefine(*define);
    }
    // The node chosen decides the privilege, also for a copy: private under the private node,
    // public under the public one and the top own node.
    define->AccessPrivilege = node == FSelfTempSortPrivateNode ? apPrivate : apPublic;
    // When the design is cancelled, the definition is freed here and the template has not been
    // touched.
    if (!RunDesignView(*define))
        return;
    // After the dialog: its confirmed copy is read back without the owner keys.
    define->OwnerName = FOwnerTemplate->GetName();
    define->OwnerId = FOwnerTemplate->FormID();
    // Add takes the ownership and returns the index. The definition is fetched back by it because
    // the local pointer is empty after the move.
    TOrviDataSpecDefine &added = *FOwnerTemplate->Functions().Items(FOwnerTemplate->Functions().Add(std::move(define)));
    UpdateSelfCounts();
    // In design style the dialog stays open, so adding one row is enough. When choosing, the new
    // interface is selected at once and the dialog closes.
    if (FIsDesignStyle) {
        MarkModified();
        AppendOwnRow(added);
        SetCurrentDataRow(gridDataSpec->RowCount() - 1);
        return;
    }
    ShowOwnList();
    SelectRowByName(added.GetName(), Qt::CaseInsensitive);
    DoSelect();
}

QString TDataSpecSelectView::GlobalTemplateName() const
{
    // Form addresses use "global" as the owner segment, while list queries use the node's owner id
    // "0".
    return EncodedDataSpecPath({QStringLiteral("t"), QStringLiteral("global"), GetDataSpecTypeCaption(CurrentKind())});
}

void TDataSpecSelectView::OpenGlobalForm(const QString &AUrl)
{
    TOrviFormProcedureExecutor::OpenDlg(this, FBizPageService.PageService, this, nullptr, AUrl, QString(), false);
}

// Tells the user that the change has to be made in the other template, unless an earlier answer
// switched the question off. That wish is stored only together with a yes; a no leaves without
// storing it.
void TDataSpecSelectView::OpenOtherTemplate(const QTreeWidgetItem &ANode)
{
    const TspRef<IOrviSessionInfo> session = FBizPageService.CreateSessionInfo();
    if (!TOrviUserFormListHabit::IsQueryEditDataSpecInTemplate(*session)) {
        bool noQueryNextTime = false;
        if (!TQueryDlg::QueryYesNo(QStringLiteral("提示"),
                                   QStringLiteral("编辑其他模板的数据接口，需要到对应的模板定义中进行添加?"),
                                   noQueryNextTime))
            return;
        if (noQueryNextTime)
            TOrviUserFormListHabit::SetQueryEditDataSpecInTemplate(*session, true);
    }
    // The opener is made once and kept for later calls.
    if (!FTemplateViewOpener)
        FTemplateViewOpener = std::make_unique<TOrviTemplateViewOpener>(FBizPageService);
    FTemplateViewOpener->OpenTemplateView(ANode.text(0));
}

// Adds an interface the catalogue does not know yet. Interfaces of the owner template stay out of
// it, and an existing entry is left unchanged.
void TDataSpecSelectView::EnsureInCatalog(const TOrviTemplateFuncInfo &AInfo) const
{
    TOrviDataSpecItem *item = nullptr;
    if (FCatalogManager && !TOrviTemplateIDHelper::IsSelfTemplate(AInfo.GetTemplateID()) &&
        !FCatalogManager->FindCatalogItem(AInfo.GetTemplateID(), AInfo.GetDataSpecName(), item))
        // The catalogue names global interfaces' owner empty, as the server's heads do.
        FCatalogManager->AddDataSpecItem(
            AInfo.GetTemplateID(),
            TOrviTemplateIDHelper::IsGlobelTemplate(AInfo.GetTemplateID()) ? QString() : AInfo.GetTemplateName(),
            AInfo.GetDataSpecType(), AInfo.GetDataSpecCaption(), AInfo.GetDataSpecSysName(), AInfo.GetDataSpecName());
}

bool TDataSpecSelectView::GetNextForm(QString &AFormId)
{
    // The list offers no neighbouring forms to step through, here or in GetPreForm.
    AFormId.clear();
    return false;
}

bool TDataSpecSelectView::GetPreForm(QString &AFormId)
{
    AFormId.clear();
    return false;
}

// Takes over what a server form saved: AFormId is the interface name and ACatalogId its caption.
// Nothing is done for an own node, since own interfaces are not saved through these forms.
void TDataSpecSelectView::FormSaved(const QString &, const QString &AFormId, const QString &ACatalogId)
{
    QTreeWidgetItem *node = CurrentNode();
    if (IsOwnNode(node))
        return;
    // Set before ChooseNode below, because the reload selects the row with this name.
    FLastDataSpecName = AFormId;
    const TspRef<TOrviTemplateFuncInfo> info = spNew<TOrviTemplateFuncInfo>(
        NodeOwnerId(node), NodeTemplateName(node), AFormId, QString(), ACatalogId, CurrentKind());
    TOrviDataSpecItem *item = nullptr;
    // A known interface gets its new caption, and its buffered definition is dropped so that the
    // next use does not get the old one. Listeners hear of the change. An unknown interface is
    // just added to the catalogue.
    if (FCatalogManager && FCatalogManager->FindCatalogItem(info->GetTemplateID(), AFormId, item)) {
        item->Caption = ACatalogId;
        if (FDataSpecDefineManager)
            FDataSpecDefineManager->RemoveBuffer(AFormId, CurrentKind());
        if (FOnDataSrcModify)
            FOnDataSrcModify(*info, ACatalogId);
    } else {
        EnsureInCatalog(*info);
    }
    ChooseNode(node);
    // A name other than the one opened for editing counts as new. DoNew reads it after its dialog
    // closes to select that interface.
    if (AFormId != FEditDataSpecName)
        FNewDataSpecName = AFormId;
}

// Gives a fresh definition its starting values. FOwnerTemplate must not be null, which DoNew
// checks, and the casts rely on DataSpecType telling the actual class.
void TDataSpecSelectView::InitNewDefine(TOrviDataSpecDefine &ADefine) const
{
    // A form template's own tables are the first place to take values from.
    const bool isForm = FOwnerTemplate->GetTemplateType() == u"form";
    const QString ownTemplate = QStringLiteral("本模板");
    switch (ADefine.DataSpecType()) {
    case lrtDropList: {
        auto &dropList = static_cast<TOrviDropListDataSpecDefine &>(ADefine);
        dropList.IsDataFromTable = true;
        if (isForm)
            dropList.TableValueDefine().TablePath = ownTemplate;
        break;
    }
    case lrtListSelect: {
        auto &listSelect = static_cast<TOrviListSelectDefine &>(ADefine);
        listSelect.ViewSize = {860, 564};
        // For a form the master table becomes the first source, so the designer does not open
        // without one. Other templates start without a source.
        if (isForm)
            listSelect.DataSrcConfigEx().AddTableJoin(FOwnerTemplate, FOwnerTemplate->GetMasterTableMap(), ownTemplate);
        break;
    }
    case lrtTreeSelect: {
        auto &tree = static_cast<TOrviTreeSelectDataSpecDefine &>(ADefine);
        tree.IsDataFromTable = true;
        tree.ViewSize = {360, 495};
        if (isForm)
            tree.GetTreeTableValueDefine().TablePath = ownTemplate;
        break;
    }
    default:
        break;
    }
}

void TDataSpecSelectView::DoCopy()
{
    if (!IsOwnNode(CurrentNode()))
        return void(ShowHintMsg(QStringLiteral("现在只支持本模板的数据接口定义复制新建, 请检查！"), QStringLiteral("提示")));
    const TOrviDataSpecDefine *source = RowDefine(CurrentDataRow());
    if (!source)
        return void(ShowHintMsg(QStringLiteral("请选择一个数据接口定义"), QStringLiteral("提示")));
    // Writing to JSON and reading back gives an independent object, so changes to the copy do not
    // reach the source. The copy becomes part of the template only if DoNew gets a confirmation.
    std::unique_ptr<TOrviDataSpecDefine> copy = TOrviDataSpecReader::ReadDataSpec(source->SaveToJson(), nullptr);
    copy->Caption = QStringLiteral("副本-") + source->Caption;
    DoNew(std::move(copy));
}

// Follows the node: a server form for a chosen global interface, the other template for its
// interfaces, and a design runner for own ones. The global node without a chosen row falls through
// to a null definition and does nothing.
void TDataSpecSelectView::DoEdit()
{
    const int row = CurrentDataRow();
    const QTreeWidgetItem *node = CurrentNode();
    if (node == FGlobleSortNode && row >= 0) {
        // Remembered so that FormSaved can tell a change of this interface from a new one.
        FEditDataSpecName = RowName(row);
        return OpenGlobalForm(TOrviBizPageServiceUrl::GetFormUri(FBizPageService, GlobalTemplateName(),
                                                                 OrviUrlPathSegment(FEditDataSpecName)));
    }
    if (node->data(0, NodeKindRole).toInt() == nkOther)
        return OpenOtherTemplate(*node);
    TOrviDataSpecDefine *define = IsOwnNode(CurrentNode()) ? RowDefine(row) : nullptr;
    if (!define || !RunDesignView(*define))
        return;
    // The runner changes the definition in place, so the row's pointer stays valid and just its
    // texts need writing again.
    WriteOwnRow(row, *define);
    MarkModified();
    if (FOnDataSrcModify)
        FOnDataSrcModify(*spNew<TOrviTemplateFuncInfo>(QStringLiteral("self"), QStringLiteral("self"),
                                                      define->GetName(), define->GetDataSpecSysName(),
                                                      define->Caption, define->DataSpecType()),
                         define->Caption);
}

// Removes the selected own interfaces after a confirmation, or the current one when the selection
// holds no data row.
void TDataSpecSelectView::DoDelete()
{
    if (!IsOwnNode(CurrentNode()) || !FOwnerTemplate || gridDataSpec->RowCount() <= FirstDataRow())
        return;
    // Every definition is taken before any is freed: the rows point at them.
    std::vector<std::int32_t> rows;
    TGridBaseImp::GetSelectRows(*gridDataSpec, rows);
    QList<TOrviDataSpecDefine *> chosen;
    for (std::int32_t row : rows)
        if (TOrviDataSpecDefine *define = RowDefine(row))
            chosen << define;
    if (chosen.isEmpty() && CurrentDataRow() >= 0)
        chosen << RowDefine(CurrentDataRow());
    if (chosen.isEmpty() ||
        !QueryYesNoMsg(QStringLiteral("删除本模板的数据接口, 将会影响其他地方对应的数据接口引用, 确定删除吗?"),
                       QStringLiteral("询问")))
        return;
    // Taken before the list is rebuilt, since emptying the grid loses the current row.
    const int current = gridDataSpec->CurRow();
    for (TOrviDataSpecDefine *define : chosen)
        FOwnerTemplate->Functions().Remove(define);
    MarkModified();
    // The old rows still point at the removed definitions, so they are replaced before anything
    // reads them.
    ShowOwnList();
    // The cursor stays near its old place. With data rows 1 to 3 and row 3 deleted, the row count
    // is 3, and clamping 3 to the range 1 to 2 gives row 2.
    if (gridDataSpec->RowCount() > FirstDataRow())
        SetCurrentDataRow(std::clamp(current, FirstDataRow(), gridDataSpec->RowCount() - 1));
    UpdateSelfCounts();
}

// Server interfaces are tested from their reference. Own ones have to be saved first, which needs
// the design view, so the user gets a hint when the dialog is open for choosing.
void TDataSpecSelectView::DoDebug()
{
    const int row = CurrentDataRow();
    if (row < 0)
        return;
    if (!IsOwnNode(CurrentNode())) {
        TOrviTemplateFuncTest::Execute(this, FBizPageService, FDataSpecDefineManager, *ServerRowInfo(row));
        return;
    }
    if (!FIsDesignStyle)
        return void(ShowHintMsg(QStringLiteral("调试本模板的数据接口涉及到保存模板数据，请在主界面的[数据接口]设计并调试"),
                                QStringLiteral("提示")));
    DebugOwnDefine(row);
}

void TDataSpecSelectView::DebugOwnDefine(int ARow)
{
    // Both are taken before saving, because the save may replace the template's definitions. The
    // pointer is afterwards just compared, not followed, and the name is used to find the
    // definition again.
    const TOrviDataSpecDefine *rowDefine = RowDefine(ARow);
    const QString name = RowName(ARow);
    // Without a design content there is nothing to save and the test goes on. A save that reports
    // false stops it.
    if (!FOwnerTemplate || (FBizViewContent && !FBizViewContent->SaveTemplate(*FOwnerTemplate)))
        return;
    TOrviDataSpecDefine *define = FOwnerTemplate->Functions().Find(name);
    if (!define)
        return;
    // A different object under the same name means that the rows point at replaced definitions, so
    // the list is built again and the row selected again.
    if (define != rowDefine) {
        UpdateSelfCounts();
        ChooseNode(CurrentNode());
        SelectRowByName(name, Qt::CaseInsensitive);
    }
    TOrviTemplateFuncTest::Execute(this, FBizPageService, *define);
}

void TDataSpecSelectView::MarkModified() const
{
    // FBizViewContent is null while the dialog is open for choosing, and then no change is
    // flagged.
    if (FBizViewContent)
        FBizViewContent->SetIsChanged(true);
}

// Finds the next visible node whose text contains the search text, ignoring case and wrapping
// round at the end.
void TDataSpecSelectView::DoLocateTemplate()
{
    const QString text = edtSearch->text().toUpper();
    if (text.isEmpty())
        return;
    QList<QTreeWidgetItem *> rows;
    for (QTreeWidgetItemIterator it(tvTemplate, QTreeWidgetItemIterator::NotHidden); *it; ++it)
        rows << *it;
    // With five nodes and index 3 current, the order is 4, 0, 1, 2, 3, so the current node is
    // tried last. If no node is current, the index is -1 and the search starts at 0.
    const qsizetype start = rows.indexOf(tvTemplate->currentItem());
    for (qsizetype step = 1; step <= rows.size(); ++step) {
        QTreeWidgetItem *row = rows[(start + step) % rows.size()];
        if (row->text(0).toUpper().contains(text))
            return tvTemplate->setCurrentItem(row);
    }
}

// Switches between designing and choosing. Designing has nothing to confirm or clear and shows no
// other templates, so those controls and nodes are hidden.
void TDataSpecSelectView::SetDesignStyle(bool AValue)
{
    FIsDesignStyle = AValue;
    // The content belongs to one design session, so a later choosing session must not flag changes
    // on it or save through it.
    if (!AValue)
        FBizViewContent = nullptr;
    for (QWidget *widget :
         std::initializer_list<QWidget *>{btnClear, btnOk, edtSearch, btnTemplateLocate, btnRefreshTemplateTree})
        widget->setVisible(!AValue);
    for (QTreeWidgetItem *node : FOtherSortNodeList)
        node->setHidden(AValue);
    // A hidden node must not stay current, since the list and the commands follow the current
    // node.
    if (tvTemplate->currentItem() && tvTemplate->currentItem()->isHidden())
        tvTemplate->setCurrentItem(FGlobleSortNode);
    setWindowTitle(AValue ? QStringLiteral("设计数据接口") : QStringLiteral("选择数据接口"));
    btnCancel->setText(AValue ? QStringLiteral("退出") : QStringLiteral("取消"));
}

// Goes to a given interface. A template id that matches no node falls back to the global node, and
// a name that is not listed leaves the selection as the list set it.
void TDataSpecSelectView::PositionOn(const QString &ATemplateID, const QString &ADataSpecName,
                                     TOrviDataSpecType ADataSpecType, bool AIsFirstLoad)
{
    // With nothing to look for, the first opening shows the global node and later ones stay where
    // the user was.
    if (ADataSpecName.isEmpty())
        return ChooseNode(AIsFirstLoad ? FGlobleSortNode : CurrentNode());
    QTreeWidgetItem *node = FGlobleSortNode;
    if (ATemplateID.compare(u"self", Qt::CaseInsensitive) == 0 && FOwnerTemplate)
        node = FSelfTempSortNode;
    for (QTreeWidgetItem *other : FOtherSortNodeList)
        if (NodeOwnerId(other).compare(ATemplateID, Qt::CaseInsensitive) == 0)
            node = other;
    // The kind is set before the node is chosen, so the list is loaded once and with the right
    // kind.
    SelectKind(ADataSpecType);
    ChooseNode(node);
    tvTemplate->scrollToItem(node);
    SelectRowByName(ADataSpecName, IsOwnNode(node) ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

bool TDataSpecSelectView::ShowDataSpecView(const QString &ATemplateID, const QString &ADataSpecName,
                                           TOrviDataSpecType ADataSpecType)
{
    // Read before LoadCatalogTree, which sets the flag.
    const bool isFirstLoad = !FTreeLoaded;
    if (!LoadCatalogTree())
        return false;
    SetDesignStyle(false);
    ClearRowFilter();
    FNewDataSpecName.clear();
    // A failed listing need not keep the dialog shut. With an owner template its public interfaces
    // are shown instead, as they come from memory. Without one the error goes on to
    // ShowingException, and the dialog still opens.
    ShowingException([&] {
        try {
            PositionOn(ATemplateID, ADataSpecName, ADataSpecType, isFirstLoad);
        } catch (const std::exception &) {
            if (!FOwnerTemplate)
                throw;
            ChooseNode(FSelfTempSortPublicNode);
        }
    });
    return ShowDlg();
}

// Opens the dialog for designing. Own interfaces come first if there is an owner template,
// otherwise the global ones. The content must stay alive while the dialog is open, as changes are
// flagged on it.
void TDataSpecSelectView::ShowDesignView(IOrviUserTemplateDeisgnContent &ABizViewContent)
{
    if (!LoadCatalogTree())
        return;
    SetDesignStyle(true);
    FBizViewContent = &ABizViewContent;
    ClearRowFilter();
    FNewDataSpecName.clear();
    ShowingException([this] { ChooseNode(FOwnerTemplate ? FSelfTempSortPublicNode : FGlobleSortNode); });
    ShowDlg();
}

bool TDataSpecSelectView::Execute(const TOrviQueryFuncDataSrc *ADataSrc)
{
    // With an empty name PositionOn returns before it looks at the kind, so lrtListSelect does not
    // move the tab.
    if (!ADataSrc || ADataSrc->DataSpecName.isEmpty())
        return ShowDataSpecView(QString(), QString(), lrtListSelect);
    return ShowDataSpecView(ADataSrc->TemplateID(), ADataSrc->DataSpecName, ADataSrc->GetDataSpecType());
}
