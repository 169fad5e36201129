/*
 * Shows the application's catalogue as a tree with a search box above it, and opens the address of
 * the entry the user picks. Page content flows through InitBizView into FillTree, which reads the
 * catalogue in memory, picks the node to show as root and has the controller build the rows; the
 * skin is applied after that, since it may come from the nodes themselves. Catalogue nodes and
 * view rows point at each other, so a reload that clears the catalogue must refresh the view as
 * well. Work started by a click, a broadcast or a redirect is mostly deferred through a posted
 * message, a timer or a GUI task. On a redirect the old tree is cached under its address before
 * the new one is loaded.
 */
#include "AppNavigateView.h"

#include "AppNavigateFillterView.h"
#include "ErrorView.h"
#include "FileLog.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviAppNavigateSkin.h"
#include "OrviAttachmentBuffer.h"
#include "OrviBizContentProcess.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviBizViewTask.h"
#include "OrviBizViewUrl.h"
#include "OrviDrawPanel.h"
#include "OrviException.h"
#include "OrviExceptionMessage.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormNaviTreeView.h"
#include "OrviFormPersister.h"
#include "OrviGridScrollBar.h"
#include "OrviMessageLayer.h"
#include "OrviMsgReceiver.h"
#include "OrviNetResponse.h"
#include "OrviPageEvent.h"
#include "OrviPageService.h"
#include "OrviPanel.h"
#include "OrviProtocol.h"
#include "OrviProxy.h"
#include "OrviResUtils.h"
#include "OrviSession.h"
#include "OrviTableMap.h"
#include "OrviTreeGridPopupMenuHelper.h"
#include "OrviUserTemplate.h"
#include "ResourceManager.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString NaviHomeNote = QStringLiteral("home");
const QString NaviFilterCaption = QStringLiteral("过滤");
constexpr int NaviSearchCapWidth = 18;
constexpr int NaviSearchBoxHeight = 24;
constexpr int NaviSearchMargin = 8;
constexpr int NaviSearchButtonSize = 22;
// Kept in FRefreshTag by the menu and read only when the refresh timer fires.
constexpr int NaviRefreshAll = 1;
constexpr int NaviRefreshNode = 2;

// A null node gives null, so the result of a lookup can be passed in unchecked; a node without a
// row gives null too.
TGxTreeNode *NaviViewRowOf(const TOrviCatalogNode *ANode)
{
    return ANode ? static_cast<TGxTreeNode *>(ANode->Data()) : nullptr;
}

// The white rounded box behind the search edit, as one picture that the
// search bar's three images cut into a left cap, a middle and a right cap.
QPixmap NaviSearchBox()
{
    // The picture is 36 by 24 with a corner radius of 12, so the ends are half circles. Each 18
    // pixel cap holds its 12 pixel curve plus 6 plain columns, which leaves the columns around the
    // centre flat and fit for stretching.
    QPixmap box(2 * NaviSearchCapWidth, NaviSearchBoxHeight);
    box.fill(Qt::transparent);
    QPainter painter(&box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(box.rect()), NaviSearchBoxHeight / 2.0, NaviSearchBoxHeight / 2.0);
    return box;
}

// Only the middle piece is stretched; the caps keep their pixel size, otherwise their curves would
// distort.
QLabel *NaviSearchImage(QWidget &AParent, const QPixmap &APicture, bool AStretched)
{
    auto *image = new QLabel(&AParent);
    image->setPixmap(APicture);
    image->setScaledContents(AStretched);
    return image;
}

// The catalogue's skin texts are JSON objects; a text that is none raises.
plat::JsonPtr NaviParseSkin(const QString &AText)
{
    // The exception travels through SkinObjectOf to ApplySkin, which shows it as a hint before any
    // part of the current skin has been replaced.
    const plat::JsonPtr skin = plat::TJsonNode::Parse(AText);
    if (!skin)
        throw EOrviException(QStringLiteral("样式数据不是正确的JSON格式"));
    return skin;
}

} // namespace

// Navigation tree.

void TOrviNavigateTree::ReadFromJson(const plat::JsonPtr &ANavigateTreeJo)
{
    // Content without "treeDataList" still replaces the kept JSON, but it returns before the base
    // class reads, so this method leaves the nodes as they are.
    FOrginTreeJo = ANavigateTreeJo;
    const plat::JsonPtr top = ANavigateTreeJo ? ANavigateTreeJo->Get(QStringLiteral("treeDataList")) : nullptr;
    if (!top)
        return;
    TOrviCatalogTree::ReadFromJson(top);
    // The top folder is the catalogue's root node, shown with its own keys.
    if (top->IsKind(plat::TJsonKind::Object))
        RootCatalogNode()->ReadFolder(top);
}

// Tree view controller.

void TNaviTreeViewController::AutoExpand(TOrviCatalogNode *ACatalogNode)
{
    // Toggles in both directions: picking an expanded folder collapses it, picking it again
    // expands it. A node that has no row is skipped.
    TGxTreeNode *row = NaviViewRowOf(ACatalogNode);
    if (!row)
        return;
    if (row->GetExpanded())
        row->Collapse();
    else
        row->Expand();
}

void TNaviTreeViewController::ReloadCatalogNode(TOrviCatalogNode *ANode)
{
    ANode->ReLoad(true);
}

// The view's own window: the deferred reload and opening.
class TAppNavigateView::TNaviMsger : public TOrviMsgReceiver
{
public:
    // Asynchronous delivery lets the click or broadcast handler that posted a message finish
    // before the tree under it is reloaded or a page is opened.
    explicit TNaviMsger(TAppNavigateView &AOwner) : TOrviMsgReceiver(TOrviMsgDelivery::ASync), FOwner(AOwner) {}

    void Dispatch(plat::TMessage &AMessage) override
    {
        // For a node reload LParam carries a raw node pointer that may be stale on arrival;
        // ReloadPostedNode looks it up before using it. A tree reload uses the address current at
        // delivery, not at posting.
        switch (AMessage.Msg) {
        case WM_NAVI_RELOAD_NODE:
            FOwner.ReloadPostedNode(reinterpret_cast<TOrviCatalogNode *>(AMessage.LParam));
            return;
        case WM_NAVI_RELOAD_TREE: FOwner.ReloadTreeFromServer(FOwner.Url(), QString()); return;
        case WM_NAVI_OPEN_URL: FOwner.OpenSyncHref(); return;
        default: TOrviMsgReceiver::Dispatch(AMessage);
        }
    }

private:
    TAppNavigateView &FOwner;
};

// The redirect, run as a GUI task of the view.
class TOrviRedirectTask : public TOrviGuiRefreshPageTask
{
public:
    // The task holds its own strings, so a later redirect that overwrites the view's FDirectUrl
    // does not change a task already created.
    TOrviRedirectTask(const TspRef<IOrviBizViewTaskContext> &AContext, const QString &AUrl, const QString &ABookmark)
        : TOrviGuiRefreshPageTask(AContext, true), FUrl(AUrl), FBookmark(ABookmark)
    {
    }

protected:
    void DoExecute() override
    {
        // A context that is empty, or whose view is of another class, makes the task do nothing.
        if (auto *view = dynamic_cast<TAppNavigateView *>(FTaskContext ? FTaskContext->GetBizView() : nullptr))
            view->DoRedirect(FUrl, FBookmark);
    }

private:
    QString FUrl;
    QString FBookmark;
};

// Creation.

TAppNavigateView::TAppNavigateView(QWidget *AOwner)
    : TOrviBizView(AOwner), tmrRefreshNode(new QTimer(this)), FStyleSkin(std::make_unique<TOrviLeftBarSkin>()),
      FMemoeryNaviTree(std::make_unique<TOrviNavigateTree>()),
      FNaviTreeViewController(std::make_unique<TNaviTreeViewController>()),
      FImageDownloader(std::make_unique<TOrviAttachmentBuffer>()), FMsger(TOrviProxy::Create<TNaviMsger>(*this))
{
    SetCaption(QStringLiteral("导航树"));
    // Qt holds back the resize event of a widget that is not yet visible, so resizeEvent does not
    // reach LayoutChildren before the children exist.
    resize(265, 484);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setAutoFillBackground(true);
    FDrawPanel = new TOrviDrawPanel(this);
    FDrawPanel->SetStatus(ssRun);
    FDrawPanel->SetIsShowControlBox(true);
    FDrawPanel->lower();
    const GxNewShapeIntfs::TShapeRef bg = FDrawPanel->AddShape(&TOrviPanel::ClassRecord(), 0, 0, "Bg", false);
    FBgImage = static_cast<TOrviPanel *>(bg->GetObject());
    FBgImage->SetAlign(alsClient);
    SetIsForbidSideBar(true);
    CreateSearchBar();
    // The menu comes before the tree because CreateTree hands the expand and collapse items to the
    // popup menu helper. LayoutChildren runs last, as it uses the children made by all these
    // steps.
    CreatePopupMenu();
    CreateTree();
    // Starting a running timer restarts it, so several refresh choices within 300 ms end in one
    // refresh, the one chosen last.
    tmrRefreshNode->setInterval(300);
    tmrRefreshNode->setSingleShot(true);
    connect(tmrRefreshNode, &QTimer::timeout, this, [this] { RefreshTimer(); });
    LayoutChildren();
}

TAppNavigateView::~TAppNavigateView()
{
    // The base destructor unhooks only its own events: the browser keeps the page's events past this view.
    UnhookAppEvents();
}

void TAppNavigateView::CreateSearchBar()
{
    pnlNaviSearchBar = new QWidget(this);
    pnlNaviSearchBar->setAutoFillBackground(true);
    pnlNaviSearchBar->resize(width(), 38);
    const QPixmap box = NaviSearchBox();
    imgSearchBg_L = NaviSearchImage(*pnlNaviSearchBar, box.copy(0, 0, NaviSearchCapWidth, NaviSearchBoxHeight), false);
    // Takes columns 17 and 18, the two plain ones at the centre, and stretches them to whatever
    // width the bar leaves. The caps take columns 0 to 17 and 18 to 35.
    imgSearchBg_Center =
        NaviSearchImage(*pnlNaviSearchBar, box.copy(NaviSearchCapWidth - 1, 0, 2, NaviSearchBoxHeight), true);
    imgSearchBg_R = NaviSearchImage(
        *pnlNaviSearchBar, box.copy(NaviSearchCapWidth, 0, NaviSearchCapWidth, NaviSearchBoxHeight), false);
    edtQuery = new QLineEdit(pnlNaviSearchBar);
    edtQuery->setPlaceholderText(QStringLiteral("输入表单或者文件夹名"));
    edtQuery->setFrame(false);
    btnCatalogQuery = new QToolButton(pnlNaviSearchBar);
    btnCatalogQuery->setAutoRaise(true);
    btnCatalogQuery->setIcon(TResourceManager::BizViewIcon(23));
    // The signal comes with every change of the text, clearing and setting it by code included;
    // the button repeats the search for an unchanged text.
    connect(edtQuery, &QLineEdit::textChanged, this, [this] { Search(); });
    connect(btnCatalogQuery, &QToolButton::clicked, this, [this] { Search(); });
}

void TAppNavigateView::CreatePopupMenu()
{
    popupMenu1 = new QMenu(this);
    menuItemOpenInNewPage = popupMenu1->addAction(QStringLiteral("在新标签页中打开"));
    popupMenu1->addSeparator();
    menuItemRefreshNode = popupMenu1->addAction(QStringLiteral("刷新当前节点"));
    menuItemRefresh = popupMenu1->addAction(QStringLiteral("刷新全部"));
    popupMenu1->addSeparator();
    menuItemExpland = popupMenu1->addMenu(QStringLiteral("展开节点至"))->menuAction();
    menuItemCollpase = popupMenu1->addAction(QStringLiteral("收拢节点"));
    // The node is looked up again by template name and form ID, because the tree may have been
    // reloaded while the menu was open. A node that is gone gives null, which SelectNode ignores.
    connect(menuItemOpenInNewPage, &QAction::triggered, this, [this] {
        SelectNode(FMemoeryNaviTree->FindNode(FPopupTemplateName, FPopupFormID), QStringLiteral("_blank"));
    });
    // The connections below copy this lambda, since the local one ends with the method. Running
    // the refresh from the timer keeps it out of the menu's own signal.
    const auto startRefresh = [this](int ATag) {
        FRefreshTag = ATag;
        tmrRefreshNode->start();
    };
    connect(menuItemRefresh, &QAction::triggered, this, [startRefresh] { startRefresh(NaviRefreshAll); });
    connect(menuItemRefreshNode, &QAction::triggered, this, [startRefresh] { startRefresh(NaviRefreshNode); });
}

void TAppNavigateView::CreateTree()
{
    pnlNaviTree = new QWidget(this);
    auto *layout = new QVBoxLayout(pnlNaviTree);
    layout->setContentsMargins(0, 0, 0, 0);
    FNaviTreeView = new TOrviFormNaviTreeView(pnlNaviTree);
    layout->addWidget(FNaviTreeView);
    if (TResourceManager *resources = TResourceManager::Instance())
        FNaviTreeView->SetNodeImages(resources->imgListSmall);
    FNaviTreeView->SetOptionsEx(FNaviTreeView->OptionsEx() + TGridOptionsEx{goxHideHorzScrollBar, goxHideVertScrollBar,
                                                                             goxHorzFullSize, goxCanSelectLocked,
                                                                             goxCanSelectUnLocked});
    FGridScrollBar = std::make_unique<TOrviGridScrollBar>(*FNaviTreeView);
    FGridScrollBar->SetThumbNormalColor(0xFFFFFF);
    TOrviTreeGridPopupMenuHelper::UpdateExplandMenu(FNaviTreeView, menuItemExpland, menuItemCollpase);
    FNaviTreeViewController->InitTreeView(FNaviTreeView);
    FNaviTreeViewController->InitSrc(FMemoeryNaviTree.get());
    // The target is read before SelectNode makes its null check, so the null node has to be
    // handled here as well.
    FNaviTreeViewController->OnSelectNode = [this](TOrviCatalogNode *ANode) {
        SelectNode(ANode, ANode ? ANode->Target : QString());
    };
    FNaviTreeViewController->OnPopupEvent = [this](TOrviCatalogNode *ANode, int X, bool &, int Y) {
        DoPopup(ANode, X, Y);
    };
}

QString TAppNavigateView::TemplateName()
{
    // The template is loaded by ReloadClassTemplate during a search, so the name is empty until a
    // search has loaded one.
    return FClassTemplate ? FClassTemplate->GetName() : QString();
}

// Layout.

void TAppNavigateView::resizeEvent(QResizeEvent *AEvent)
{
    TOrviBizView::resizeEvent(AEvent);
    LayoutChildren();
}

void TAppNavigateView::LayoutChildren()
{
    FDrawPanel->setGeometry(rect());
    // isVisibleTo asks whether the bar would show once the view does; isVisible would be false for
    // every child of a view not yet shown, and the layout would drop the bar. A hidden bar counts
    // as height 0 and the tree moves up into its place.
    const int barHeight = pnlNaviSearchBar->isVisibleTo(this) ? pnlNaviSearchBar->height() : 0;
    pnlNaviSearchBar->setGeometry(0, 0, width(), barHeight);
    const plat::TRect &padding = FStyleSkin->Tree().Body().Padding;
    pnlNaviTree->setGeometry(padding.Left, barHeight + padding.Top, width() - padding.Left - padding.Right,
                             height() - barHeight - padding.Top - padding.Bottom);
    // For a view 265 wide with a bar 38 high the box starts at y 7 and spans x 8 to 257. The caps
    // stand at 8 and 239, the middle runs 213 wide from 26, the edit takes 191 of it and the
    // button stands at 226.
    const int boxTop = (barHeight - NaviSearchBoxHeight) / 2;
    const int boxRight = width() - NaviSearchMargin;
    imgSearchBg_L->setGeometry(NaviSearchMargin, boxTop, NaviSearchCapWidth, NaviSearchBoxHeight);
    imgSearchBg_R->setGeometry(boxRight - NaviSearchCapWidth, boxTop, NaviSearchCapWidth, NaviSearchBoxHeight);
    const int middleLeft = NaviSearchMargin + NaviSearchCapWidth;
    // Below a width of 52 the two margins and caps leave nothing for the middle, so the width is
    // held at 0 instead of going negative.
    const int middleWidth = std::max(boxRight - NaviSearchCapWidth - middleLeft, 0);
    imgSearchBg_Center->setGeometry(middleLeft, boxTop, middleWidth, NaviSearchBoxHeight);
    const int editHeight = edtQuery->sizeHint().height();
    edtQuery->setGeometry(middleLeft, (barHeight - editHeight) / 2,
                          std::max(middleWidth - NaviSearchButtonSize, 0), editHeight);
    btnCatalogQuery->setGeometry(boxRight - NaviSearchCapWidth / 2 - NaviSearchButtonSize,
                                 (barHeight - NaviSearchButtonSize) / 2, NaviSearchButtonSize, NaviSearchButtonSize);
}

// Loading.

void TAppNavigateView::InitBizView(TOrviStringResponse &, const plat::JsonPtr &AContent, const QString &)
{
    // The page is captioned as the form.
    UpdateCaption(windowTitle());
    // Remembered so that DoRedirect can tell a redirect to the same address under another token
    // from one that changes nothing.
    FCurToken = TOrviSession::GetAppToken(GetFullUrl());
    FMemoeryNaviTree->Init(CreateBizPageService());
    // The "rootpath" parameter of the address limits the view to one branch of the catalogue;
    // FillTree treats an empty one as no limit.
    FillTree(AContent, TOrviProtocol::GetParam(Url(), QStringLiteral("rootpath")));
    TOrviPageService *service = GetPageService();
    // Must follow FillTree: with an empty skin text, or one that links to a folder, the skin is
    // taken from the style data of the nodes just read.
    ApplySkin(service ? service->GetBarSkinData() : QString());
}

void TAppNavigateView::ReadClassInfo(const plat::JsonPtr &AContent)
{
    const plat::JsonPtr infoJo = AContent->Get(QStringLiteral("classInfo"));
    if (!infoJo || infoJo->IsNull()) {
        FClassInfoChanged = FClassInfo.FName.isEmpty();
        // RefreshPopupNode refuses to refresh a single node while this is false.
        FHasClassTemplate = false;
        FMemoeryNaviTree->SetTemplateName(QString());
        return;
    }
    TOrviFormClassInfoEx info;
    info.ReadFromJson(infoJo);
    FClassInfoChanged = !FClassInfo.FName.isEmpty() || !FClassInfo.IsSame(info);
    if (FClassInfoChanged)
        FClassInfo = info;
    FHasClassTemplate = true;
    FMemoeryNaviTree->SetTemplateName(FClassInfo.FName);
}

void TAppNavigateView::FillTree(const plat::JsonPtr &AContent, const QString &ARootPath)
{
    TGxTree &rows = FNaviTreeView->Tree();
    rows.BeginUpdate();
    // EndUpdate has to run even when reading throws: FillTreeFromCache catches such an error and
    // goes on with the same grid, which would otherwise stay in its update state.
    const auto update = qScopeGuard([&rows] { rows.EndUpdate(); });
    // Sets the template name that the root choice below tests, so it has to come first.
    ReadClassInfo(AContent);
    FMemoeryNaviTree->ReadFromJson(AContent);
    QString rootPath = ARootPath;
    // Both separators are accepted: "A\B" and "A/B" name the same path.
    rootPath.replace(u'\\', u'/');
    const QString catalog = FMemoeryNaviTree->TemplateName();
    // Without a given path, a catalogue under one of these two names that has a single root item
    // is shown from its root node. The node's caption serves as the path: with the caption
    // "Sales", FindRootNode compares "Sales" with the root's caption and returns the root itself.
    if (rootPath.isEmpty() && (catalog == u"catalog" || catalog == u"目录树") && FMemoeryNaviTree->RootItemCount() == 1)
        rootPath = FMemoeryNaviTree->RootCatalogNode()->Caption();
    TOrviCatalogNode *root = FindRootNode(rootPath);
    // Search passes this node to the popup, so a search covers the same branch as the view; null
    // means the whole catalogue.
    FMemoeryNaviTree->RunTimeFitlerParentNode = root;
    FNaviTreeViewController->InitSrc(FMemoeryNaviTree.get());
    FNaviTreeViewController->UpdateView(root);
    if (root)
        AddHomeRow(root);
    // SaveTreeToCache stores this key beside the tree. It is loaded last, once the view has been
    // updated for the new catalogue.
    if (const plat::JsonPtr state = AContent->Get(QStringLiteral("stateInfo")))
        FNaviTreeViewController->LoadStateInfo(state);
}

TOrviCatalogNode *TAppNavigateView::FindRootNode(const QString &ARootPath) const
{
    // The first part may name the root itself or one of its children: with the root "Apps" and its
    // child "HR", both "Apps/HR" and "HR" lead to the child. A part that is not found ends the
    // walk with null, which shows the whole catalogue just as an empty path does. The split keeps
    // empty parts, so a trailing slash adds one more lookup.
    TOrviCatalogNode *first = FMemoeryNaviTree->RootCatalogNode();
    if (ARootPath.isEmpty() || !first)
        return nullptr;
    const QStringList parts = ARootPath.split(u'/');
    TOrviCatalogNode *node = first->Caption() == parts.first() ? first : first->FindChildNode(parts.first());
    for (qsizetype i = 1; node && i < parts.size(); ++i)
        node = node->FindChildNode(parts[i]);
    return node;
}

void TAppNavigateView::AddHomeRow(TOrviCatalogNode *ANode)
{
    TGxTreeNode *row = FNaviTreeView->GridTree()->AddChild();
    row->SetCaption(QStringLiteral("首页"));
    row->SetNote(NaviHomeNote);
    // Row and node are linked both ways. From here on the root's Data leads to this row, and its
    // "home" note is how RefreshPopupNode and DoObserveViewMsg recognise that a node stands for
    // the whole shown tree.
    row->SetData(ANode);
    ANode->SetData(row);
}

void TAppNavigateView::ReloadTreeFromServer(const QString &AUrl, const QString &ABookmark)
{
    try {
        // The view is updated right after the catalogue is cleared, as rows hold pointers to its
        // nodes. If the request then fails, the tree stays empty and the error is shown here;
        // callers get no exception and carry on.
        FMemoeryNaviTree->Clear();
        FNaviTreeViewController->UpdateView();
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*GetPageService(), AUrl, QString(), response);
        // The address is taken from the response, before InitView reads its parameters, since it
        // can differ from the one asked for.
        UpdateUrl(response.Url());
        InitView(response, ABookmark);
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("更新目录视图出错"), E, false);
    }
}

// Selecting and the popup menu.

void TAppNavigateView::SelectNode(TOrviCatalogNode *ANode, const QString &ATarget)
{
    if (!ANode)
        return;
    // Toggling comes before the checks below, so folders open and close in design mode too, and so
    // do nodes without an address.
    FNaviTreeViewController->AutoExpand(ANode);
    if (FIsDesignMode || ANode->Href.isEmpty())
        return;
    // Address and target wait in fields until the posted message arrives, by which time the grid
    // has finished handling its click. Two picks before delivery would both open the later one.
    FSyncHref = ANode->Href;
    FSyncTarget = ATarget;
    plat::PostMessage(FMsger->Handle(), WM_NAVI_OPEN_URL);
}

void TAppNavigateView::OpenSyncHref()
{
    try {
        // Reached from the posted message and directly from the search popup; both fill FSyncHref
        // and FSyncTarget first.
        if (TOrviPageService *service = GetPageService())
            service->OpenLinkUrl(FSyncHref, QString(), FSyncTarget, true);
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

void TAppNavigateView::DoPopup(TOrviCatalogNode *ANode, int X, int Y)
{
    // A click beside the nodes comes with null: the single refresh is hidden and the names are
    // cleared. The node's names are kept instead of its pointer, which a reload would leave
    // dangling. X and Y must be screen coordinates, as QMenu::popup expects.
    menuItemRefreshNode->setVisible(ANode != nullptr);
    FPopupTemplateName = ANode ? ANode->ClassTemplateName : QString();
    FPopupFormID = ANode ? ANode->FormID : QString();
    popupMenu1->popup(QPoint(X, Y));
}

void TAppNavigateView::RefreshTimer()
{
    tmrRefreshNode->stop();
    // Runs as a timer slot, and Qt does not support exceptions leaving a slot, so errors are
    // handled here.
    try {
        if (FRefreshTag == NaviRefreshAll)
            ReloadTreeFromServer(Url(), Bookmark());
        else if (FRefreshTag == NaviRefreshNode)
            RefreshPopupNode();
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

void TAppNavigateView::RefreshPopupNode()
{
    if (!FHasClassTemplate) {
        ShowHintMsg(QStringLiteral("不支持刷新指定节点:未找到目录模板属性"), QStringLiteral("提示"));
        return;
    }
    TOrviCatalogNode *node = FMemoeryNaviTree->FindNode(FPopupTemplateName, FPopupFormID);
    const TGxTreeNode *row = NaviViewRowOf(node);
    // The home row stands for the root of the shown tree, so refreshing it means reloading
    // everything. A node that is no longer found is left alone.
    if (row && row->Note() == NaviHomeNote)
        ReloadTreeFromServer(Url(), Bookmark());
    else if (node)
        FNaviTreeViewController->ReloadNodeAndRefresh(node);
}

// Page events and broadcasts.

void TAppNavigateView::InitPageEvents(TOrviPageEvents &APageEvents)
{
    // The base class hooks its events first, so the handlers set below replace any it put in the
    // same places.
    TOrviBizView::InitPageEvents(APageEvents);
    FPageEvents = &APageEvents;
    // Always lets the page close. This handler captures nothing, so unlike the ones below it can
    // outlive the view, and UnhookAppEvents leaves it in place.
    APageEvents.FOnCloseQuery = [](QObject *, bool, bool &ACanClose) { ACanClose = true; };
    APageEvents.FOnRedirect = [this](QObject *, const QString &AUrl, const QString &ABookmark,
                                     const QString &AHeaders) {
        FDirectUrl = AUrl;
        FDirectUrlBookMark = ABookmark;
        FDirectHeaders = AHeaders;
        const auto context = spNew<TOrviBizViewTaskContext>(*this, QStringLiteral("刷新页面"));
        AddGUITask(spNew<TOrviRedirectTask>(context, FDirectUrl, FDirectUrlBookMark), TOrviGuiTaskList::gtReplaceLast);
    };
    APageEvents.FOnSkin = [this](QObject *, const QString &ASkin) { ApplySkin(ASkin); };
    // In design mode neither the tree nor the search popup opens an address.
    APageEvents.FOnDesignMode = [this](QObject *, bool AIsDesign) { FIsDesignMode = AIsDesign; };
}

void TAppNavigateView::UnhookAppEvents()
{
    if (FPageEvents) {
        // These handlers capture the view and would call into a destroyed object if the page
        // raised them later. Clearing FPageEvents afterwards lets the method run again without
        // touching the page's events.
        FPageEvents->FOnRedirect = nullptr;
        FPageEvents->FOnSkin = nullptr;
        FPageEvents->FOnDesignMode = nullptr;
        FPageEvents = nullptr;
    }
    TOrviBizView::UnhookAppEvents();
}

void TAppNavigateView::DeActivateView()
{
    TOrviBizView::DeActivateView();
    // Tests the pointer instead of calling GetFillterView, which would create a popup just to hide
    // it.
    if (FFillterView)
        FFillterView->HideView();
}

void TAppNavigateView::DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg)
{
    if (!IsLoad())
        return;
    // The message type decides which class the message is cast to without a check, so a sender
    // must pair each type with the class used here.
    switch (AMsg.GetMsgType()) {
    case bctUpdateTempate: {
        const auto &message = static_cast<const TOrviUpdateTemplateBroadcastMsg &>(AMsg);
        // Reloads only when the message names a folder and the template name has changed: from "A"
        // to "B" reloads the node, saving "A" as "A" does not.
        if (!message.CatalogID.isEmpty() && message.OldTemplateName != message.FTemplateName)
            FNaviTreeViewController->ReloadNodeAndRefresh(message.FTemplateName, message.CatalogID);
        return;
    }
    case bctDelForm: {
        const auto &message = static_cast<const TOrviDelFormBroadcastMsg &>(AMsg);
        FNaviTreeViewController->RemoveNode(message.FTemplateName, message.FFormID);
        return;
    }
    case bctUpdateCatalog: {
        const auto &message = static_cast<const TOrviUpdateCatalogBroadcastMsg &>(AMsg);
        // Only a folder that is found and has an ordinary row is reloaded alone. An empty or
        // unknown ID, a folder without a row and the home row's folder all lead to a reload of the
        // whole tree. Both reloads are posted, so the broadcast finishes first.
        TOrviCatalogNode *folder =
            message.CatalogID.isEmpty() ? nullptr : FMemoeryNaviTree->FindFolderNode(message.CatalogID);
        const TGxTreeNode *row = NaviViewRowOf(folder);
        if (row && row->Note() != NaviHomeNote)
            plat::PostMessage(FMsger->Handle(), WM_NAVI_RELOAD_NODE, 0, reinterpret_cast<plat::LPARAM>(folder));
        else
            plat::PostMessage(FMsger->Handle(), WM_NAVI_RELOAD_TREE);
        return;
    }
    default: return;
    }
}

// A node posted before the tree was reloaded is gone: only a node still in
// the tree is reloaded.
void TAppNavigateView::ReloadPostedNode(TOrviCatalogNode *ANode)
{
    // Only addresses are compared; ANode itself is not read before a match, since it may already
    // have been freed.
    const TOrviNavigateTree &tree = *FMemoeryNaviTree;
    for (int i = 0; i < tree.Count(); ++i)
        if (tree.Items(i) == ANode) {
            FNaviTreeViewController->ReloadNodeAndRefresh(ANode);
            return;
        }
}

// Redirects between applications.

void TAppNavigateView::DoRedirect(const QString &AUrl, const QString &ABookmark)
{
    try {
        const QString token = TOrviSession::GetAppToken(GetFullUrl(AUrl));
        const bool sameUrl = AUrl.compare(Url(), Qt::CaseInsensitive) == 0;
        // The same address, compared without case, under the same token leaves the tree as it is.
        // Under a new token the tree is always fetched from the server, never filled from the
        // cache.
        if (sameUrl && token == FCurToken)
            return;
        if (sameUrl)
            GetPageService()->UpdateCacheData(Url(), nullptr);
        else
            SaveTreeToCache();
        // By now the old tree has been saved, which had to happen while both the catalogue and
        // Url() still belonged to the old address. Another address tries its cached tree first.
        const QString rootPath = TOrviProtocol::GetParam(AUrl, QStringLiteral("rootpath"));
        if (sameUrl || !FillTreeFromCache(AUrl, rootPath))
            ReloadTreeFromServer(AUrl, ABookmark);
        // Filling from the cache does not pass through InitBizView, so the token and the address
        // have to be recorded here.
        FCurToken = token;
        SetUrl(AUrl);
    } catch (const std::exception &E) {
        WriteLog(QStringLiteral("加载树信息出错:") + ExceptionMessage(E), TLogLevel::Error);
        HandleException(E);
        // Brings the rows back in line with whatever the catalogue now holds. A failure here is
        // reported on its own, so it does not escape into the task that runs the redirect.
        try {
            FNaviTreeViewController->UpdateView();
        } catch (const std::exception &AError) {
            HandleException(QStringLiteral("更新界面"), AError);
        }
    }
}

void TAppNavigateView::SaveTreeToCache()
{
    // A tree that cannot be saved is only logged: the redirect goes on, and a later return to this
    // address may need the server.
    try {
        const plat::JsonPtr tree = FMemoeryNaviTree->SaveToJson();
        if (!tree)
            return;
        // The view state travels inside the tree's JSON under the key that FillTree reads back.
        tree->Set(QStringLiteral("stateInfo"), FNaviTreeViewController->SaveStateInfo());
        const QByteArray text = tree->AsJson().toUtf8();
        GetPageService()->UpdateCacheData(TOrviBizViewUrl::GetCacheUrl(Url()), &text);
    } catch (const std::exception &E) {
        WriteLog(QStringLiteral("保存树信息出错:") + ExceptionMessage(E), TLogLevel::Error);
    }
}

// The tree kept for the address, else for it without its query; false
// when neither is kept. A kept tree that cannot be shown is reloaded.
bool TAppNavigateView::FillTreeFromCache(const QString &AUrl, const QString &ARootPath)
{
    TOrviPageService &service = *GetPageService();
    QByteArray text;
    const QString plainUrl = TOrviProtocol::GetParams(AUrl, nullptr);
    // The second lookup is skipped when the address has no query, as it would ask for the same key
    // again.
    const bool found = service.GetCacheData(TOrviBizViewUrl::GetCacheUrl(AUrl), text, false) ||
                       (plainUrl != AUrl && service.GetCacheData(TOrviBizViewUrl::GetCacheUrl(plainUrl), text, false));
    if (!found)
        return false;
    // Any failure, the throw below included, becomes false and sends DoRedirect to the server.
    // FillTree may have replaced part of the catalogue by then, but the server reload starts by
    // clearing it.
    try {
        const plat::JsonPtr tree = plat::TJsonNode::ParseUtf8(text);
        if (!tree || !tree->IsKind(plat::TJsonKind::Object))
            throw EOrviException(QStringLiteral("缓存的目录树不是JSON对象"));
        FillTree(tree, ARootPath);
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

// Skins.

// The "leftBar" of the node's style data, or of its nearest ancestor's.
plat::JsonPtr TAppNavigateView::CatalogSkin(const TOrviCatalogNode *ANode) const
{
    // The nearest style wins: if both the parent and the grandparent have a "leftBar", the
    // parent's is used. Style data that does not parse is passed over, and a null start node gives
    // null.
    for (const TOrviCatalogNode *node = ANode; node; node = node->CatalogParent()) {
        const plat::JsonPtr style = plat::TJsonNode::Parse(node->StyleData);
        if (const plat::JsonPtr leftBar = style ? style->Get(QStringLiteral("leftBar")) : nullptr)
            return leftBar;
    }
    return nullptr;
}

plat::JsonPtr TAppNavigateView::SkinObjectOf(const QString &ASkinText, bool &IsCatalogSkin) const
{
    const TOrviCatalogNode *first = FMemoeryNaviTree->RootCatalogNode();
    // An empty text takes the root's own skin and leaves IsCatalogSkin false; a text without
    // "linkID" is itself the skin.
    if (ASkinText.isEmpty())
        return CatalogSkin(first);
    const plat::JsonPtr skin = NaviParseSkin(ASkinText);
    const QString linkId = skin->GetString(QStringLiteral("linkID"));
    if (linkId.isEmpty())
        return skin;
    // Set for any linked skin, even when the linked folder has none and the root's is used
    // instead. ApplySkinObject then passes the splitter's looks on to the page.
    IsCatalogSkin = true;
    const plat::JsonPtr linked = CatalogSkin(FMemoeryNaviTree->FindFolderNode(linkId));
    return linked ? linked : CatalogSkin(first);
}

void TAppNavigateView::ApplySkin(const QString &ASkinText)
{
    try {
        bool isCatalogSkin = false;
        plat::JsonPtr skin = SkinObjectOf(ASkinText, isCatalogSkin);
        // Covers a catalogue without any "leftBar" and a skin value that is not an object.
        if (!skin || !skin->IsKind(plat::TJsonKind::Object))
            skin = TOrviAppNavigateSkin::GetDefSkinJo();
        ApplySkinObject(skin, isCatalogSkin);
    } catch (const std::exception &E) {
        ShowHintMsg(QStringLiteral("加载样式出错:%1").arg(ExceptionMessage(E)), QStringLiteral("提示"));
    }
}

void TAppNavigateView::ApplySkinObject(const plat::JsonPtr &ASkinJo, bool IsCatalogSkin)
{
    // Comes first because the steps below, ApplyBackground and LayoutChildren included, read their
    // values from FStyleSkin.
    FStyleSkin->LoadFromJson(ASkinJo);
    const TOrviNavigateTreeBodySkin &body = FStyleSkin->Tree().Body();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, plat::ToQColor(body.BgColor));
    setPalette(colours);
    ApplyBackground();
    FNaviTreeView->LoadStyleFromJson(FStyleSkin->Tree().SaveToJson());
    QPalette barColours = pnlNaviSearchBar->palette();
    // The bar takes its colour from the tree view, so this has to follow LoadStyleFromJson, which
    // gives the view its new style.
    barColours.setColor(QPalette::Window, plat::ToQColor(FNaviTreeView->BgColor()));
    pnlNaviSearchBar->setPalette(barColours);
    const TOrviSearchBarSkin &searchBar = FStyleSkin->SearchBar();
    // Visibility and height must be set before LayoutChildren, which reads both. A hidden bar was
    // laid out with height 0, so showing it again needs the skin's height restored first.
    pnlNaviSearchBar->setVisible(searchBar.Visible);
    if (searchBar.Visible)
        pnlNaviSearchBar->resize(width(), searchBar.Height);
    LayoutChildren();
    TOrviPageService *service = GetPageService();
    // The splitter belongs to the page around this view; only a skin chosen through a "linkID"
    // changes it.
    if (IsCatalogSkin && service) {
        service->SetBarSplitter(int(FStyleSkin->Splitter().Color));
        service->SetBarSplitterWidth(FStyleSkin->Splitter().Width);
    }
}

// The body's picture on the "Bg" panel, framed by the padding; without
// one the scene shows the body colour.
void TAppNavigateView::ApplyBackground()
{
    const TOrviNavigateTreeBodySkin &body = FStyleSkin->Tree().Body();
    QByteArray picture;
    if (!body.BgImgUrl.isEmpty()) {
        // A picture that cannot be fetched counts as none, so the rest of the skin still applies.
        try {
            picture = FImageDownloader->GetPicFile(CreateBizPageService(), body.BgImgUrl);
        } catch (const std::exception &) {
            picture.clear();
        }
    }
    // The data is decoded once as a test, so that bytes which are no image fall back to the body
    // colour instead of reaching the panel.
    if (picture.isEmpty() || QImage::fromData(picture).isNull()) {
        FDrawPanel->SetColor(body.BgColor);
        FBgImage->SetIsHide(true);
        return;
    }
    FBgImage->SetFrameFormStream(OrviResUtils::MemoryStream(picture));
    const plat::TRect &padding = body.Padding;
    FBgImage->SetFrameRect(TOrviRect{float(padding.Left), float(padding.Top), float(padding.Right),
                                     float(padding.Bottom)});
    FBgImage->SetIsHide(false);
    FDrawPanel->ShapeControl()->SetBackgroundColor(0xFFFFFFFF);
}

// Searching.

TAppNavigateFillterView &TAppNavigateView::GetFillterView()
{
    if (!FFillterView) {
        // Built at the first search. The popup keeps references to the catalogue and to this view,
        // so it must not outlive either.
        FFillterView = std::make_unique<TAppNavigateFillterView>(*FMemoeryNaviTree, *this);
        FFillterView->DataGrid().SetImageList(FNaviTreeView->ImageList());
        FFillterView->RegisterLinkCtrl(edtQuery);
        FFillterView->OnAppNavigateEvent = [this](const QString &AUrl, const QString &ATarget) {
            // The popup has already hidden itself when it raises this event, so the address is
            // opened at once instead of through a posted message.
            if (FIsDesignMode)
                return;
            FSyncHref = AUrl;
            FSyncTarget = ATarget;
            OpenSyncHref();
        };
    }
    return *FFillterView;
}

void TAppNavigateView::Search()
{
    try {
        TAppNavigateFillterView &view = GetFillterView();
        // The class template is loaded only when a search needs it. If loading fails the flag
        // stays set, and the next search, which may be the next key typed, tries again.
        if (FClassInfoChanged)
            ReloadClassTemplate();
        // The popup is placed in screen coordinates, so the edit's corner is mapped to the screen.
        const QRect owner(edtQuery->mapToGlobal(QPoint(0, 0)), edtQuery->size());
        view.Filter(FMemoeryNaviTree->RunTimeFitlerParentNode, owner, edtQuery->text());
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

void TAppNavigateView::ReloadClassTemplate()
{
    TAppNavigateFillterView &view = GetFillterView();
    // The field goes with the template it belongs to.
    view.UpdateFillerInfo(nullptr);
    if (!FHasClassTemplate) {
        FClassInfoChanged = false;
        return;
    }
    try {
        QString json;
        // Leaving here, or through the exception below, keeps FClassInfoChanged set. The filter
        // field was cleared above, so searches meanwhile run on the catalogue in memory.
        if (!TOrviTemplateLoader::Load(*this, FClassInfo.FUUID, FClassInfo.FName, FClassInfo.FVersion, json))
            return;
        if (!FClassTemplate)
            FClassTemplate = std::make_unique<TOrviUserTemplate>();
        FClassTemplate->ReadFromJsonStr(json);
        const TOrviTableMap *master = FClassTemplate->GetMasterTableMap();
        // A master table without a field of this caption passes null, which leaves the popup with
        // its client filter.
        view.UpdateFillerInfo(master ? master->FindFieldMapByCaption(NaviFilterCaption) : nullptr);
        FClassInfoChanged = false;
    } catch (const std::exception &E) {
        ShowHintMsg(ExceptionMessage(E), QStringLiteral("提示"));
    }
}

void RegisterAppNavigateView()
{
    RegisterContentTypeView<TAppNavigateView>();
}
