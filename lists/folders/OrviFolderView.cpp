/*
 * Shows one folder of a catalog tree as a page of tiles, or shows a template bound to that folder
 * in its place, with a toolbar, menus and a skin around it. InitBizView fills the tree and opens
 * the first folder. Navigation then runs through NavigateToBookmark, which applies the skin, and
 * ShowFolder, which picks the view, fills the tiles and sets up the toolbar. The current folder is
 * kept as an id and looked up again when needed, because a reload frees the tree's nodes. Skins
 * refer to those nodes too, so they are cleared before the tree is read again. Menu jumps, page
 * bookmarks and refreshes run as queued GUI tasks.
 */
#include "OrviFolderView.h"

#include "ErrorView.h"
#include "FileLog.h"
#include "OrviAppNavigateSkin.h"
#include "OrviAttachmentBuffer.h"
#include "OrviBizContentProcess.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviBizViewTask.h"
#include "OrviBizViewUrl.h"
#include "OrviCatalogTree.h"
#include "OrviDrawPanel.h"
#include "OrviException.h"
#include "OrviExceptionMessage.h"
#include "OrviFolderViewForm.h"
#include "OrviFolderHistory.h"
#include "OrviFolderIconInfo.h"
#include "OrviFolderSkin.h"
#include "OrviFolderToolBar.h"
#include "OrviFolderViewTypeBuffer.h"
#include "OrviFormPersister.h"
#include "OrviFormProcedureExecutor.h"
#include "OrviHotControl.h"
#include "OrviImageSpirit.h"
#include "OrviLabel.h"
#include "OrviListBox.h"
#include "OrviMessageLayer.h"
#include "OrviNoPaintBgPanel.h"
#include "OrviPageEvent.h"
#include "OrviPageService.h"
#include "OrviPanel.h"
#include "OrviPropTreeEditor.h"
#include "OrviProtocol.h"
#include "OrviPtyEditors.h"
#include "OrviResUtils.h"
#include "OrviToolCommandHelper.h"
#include "OrviToolbarDycBtnUpdateHelper.h"
#include "OrviToolbarSkin.h"
#include "OrviUIResource.h"
#include "OrviUpdateController.h"
#include "ResourceManager.h"

#include <JsonNode.h>
#include <ProgramResource.h>

#include <QtCore/QBuffer>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtGui/QPixmap>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

#include <array>

namespace OrviFolderViewImpl {

// These names tie the code to the shapes in the page's document: a document that lacks the list
// box is refused by BuildPage, while a missing title or icon just leaves that part of the tile
// unset.
const QString ListBoxName = QStringLiteral("文件夹列表");
const QString TileTitleName = QStringLiteral("文件夹标题");
const QString TileIconName = QStringLiteral("文件夹图标");
// Appended to a tile's own name to find its title: a tile named 文件夹 gives 文件夹标题, the same text as
// TileTitleName.
const QString TitleSuffix = QStringLiteral("标题");
const QString FolderLeftBar = QStringLiteral("leftBar");
const QString FolderClass = QStringLiteral("文件夹");
// The strip holds its icons side by side in 16-pixel cells, so this count must grow with the
// picture or the added icons stay unreachable.
constexpr int ToolIconCount = 20;
// The tile template's picture box.
constexpr int TileIconSize = 32;

// The icon of the toolbar strip at that index; none past its last.
QIcon FolderToolIcon(int AIndex)
{
    // Decoded on the first call and kept. A QPixmap needs the running GUI application, so this
    // function must not be called from static initialisation.
    static const QPixmap strip = [] {
        QPixmap pixmap;
        pixmap.loadFromData(plat::TProgramResource(QStringLiteral("FolderToolBarUI")).Bytes());
        return pixmap;
    }();
    // Indexes 0 to 19 are valid, so -1, used for the drop-down actions, and 20 both give an empty
    // icon.
    if (AIndex < 0 || AIndex >= ToolIconCount || strip.isNull())
        return {};
    // Index 7, for example, copies the 16 by 16 square whose left edge is at x = 112.
    return QIcon(strip.copy(AIndex * 16, 0, 16, 16));
}

bool IsFolderTemplateName(const QString &AName)
{
    // The folder template goes by two names, and both have to be accepted wherever a template name
    // decides between folder and other forms.
    return AName == u"folder" || AName == FolderClass;
}

TOrviLabel *TileTitle(TOrviHotControl &ATile)
{
    // Null when the tile has no control of that name or it is not a label, so callers test the
    // result.
    return dynamic_cast<TOrviLabel *>(ATile.FindControlByName(TileTitleName));
}

// A GUI task of a folder page: a queued task of the same step for the same
// page is replaced by a newer one.
template <void (TFolderView::*AStep)()>
class TOrviFolderViewTask : public TOrviBizViewGuiTask
{
public:
    using TOrviBizViewGuiTask::TOrviBizViewGuiTask;

    // Each step instantiates its own class, so the cast fails for a task of another step: a queued
    // refresh never counts as the same task as a queued jump to a bookmark.
    bool IsSameTask(OrviThreadIntfs::IThreadTask *ATask) override
    {
        const auto *other = dynamic_cast<TOrviFolderViewTask *>(ATask);
        return other && other->FTaskContext && FTaskContext
               && other->FTaskContext->GetBizView() == FTaskContext->GetBizView();
    }

protected:
    void DoExecute() override
    {
        // The view is fetched from the context when the task runs, not when it is queued; without
        // a context or a folder view behind it the task does nothing.
        if (auto *view = dynamic_cast<TFolderView *>(FTaskContext ? FTaskContext->GetBizView() : nullptr))
            (view->*AStep)();
    }
};

} // namespace OrviFolderViewImpl

using namespace OrviFolderViewImpl;

using TOrviAnchorToBookmarkTask = TOrviFolderViewTask<&TFolderView::AnchorToBookmark>;
using TOrviRefreshCurrFolderViewTask = TOrviFolderViewTask<&TFolderView::RefreshCurrentFolder>;

// Creation.

TFolderView::TFolderView(QWidget *AOwner) : TFolderView(AOwner, LoadUIResource(QStringLiteral("FolderListUI"))) {}

// The order of the calls matters. The toolbar object needs pnlToolBar from CreatePanels, BuildPage
// hands that toolbar its draw panel, and AddFixedButtons needs both the prepared toolbar and the
// actions. A document without the folder list makes BuildPage throw, and with it the constructor.
TFolderView::TFolderView(QWidget *AOwner, const QString &AFolderListDocument)
    : TOrviBizView(AOwner), FFolderHistory(std::make_unique<TOrviFolderHistory>()),
      FImageDownloader(std::make_unique<TOrviAttachmentBuffer>()),
      FFolderTree(std::make_unique<TOrviCatalogTree>()),
      FFolderSkinManager(std::make_unique<TOrviFolderSkinManager>(*FFolderTree)),
      FSubFolderIconInfo(std::make_unique<TOrviFolderIconInfo>())
{
    resize(945, 495);
    FDrawPanel = new TOrviDrawPanel(this);
    FDrawPanel->SetIsShowControlBox(true);
    FDrawPanel->SetStatus(ssRun);
    const GxNewShapeIntfs::TShapeRef bg = FDrawPanel->AddShape(&TOrviPanel::ClassRecord(), 0, 0, "Bg", false);
    FBgImage = static_cast<TOrviPanel *>(bg->GetObject());
    FBgImage->SetAlign(alsClient);
    // The background goes to the bottom of the stacking order, so that pnlContent, which covers
    // the same rectangle, is drawn over it.
    FDrawPanel->lower();
    FFolderTree->SetTemplateName(TemplateName());
    CreatePanels();
    CreateActions();
    CreateMenus();
    FToolBar = std::make_unique<TOrviFolderToolBar>(*pnlToolBar);
    BuildPage(AFolderListDocument);
    AddFixedButtons();
}

TFolderView::~TFolderView()
{
    // The base destructor unhooks only its own events: the browser keeps the page's events past this view.
    UnhookAppEvents();
    // A view closed in the middle of style design would otherwise leave the left bar in its design
    // state.
    if (IsStyleDesign())
        if (TOrviPageService *service = GetPageService())
            service->SetBarDesign(FolderLeftBar, false);
}

void TFolderView::CreatePanels()
{
    // Gives a panel its own layout without margins or spacing. BuildPage relies on that layout
    // when it adds a draw panel, and the visible frame comes from the margins that the skin sets
    // on pnlContent.
    const auto panel = [](QWidget *AParent) {
        auto *created = new TOrviNoPaintBgPanel(AParent);
        auto *layout = new QVBoxLayout(created);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        return created;
    };
    pnlContent = panel(this);
    pnlToolBar = panel(pnlContent);
    pnlToolBar->setFixedHeight(41);
    pnlFolderListViewBg = panel(pnlContent);
    pnlFolderListView = panel(pnlFolderListViewBg);
    pnlBindTemplateView = panel(pnlContent);
    // The embedded view's panel does paint, in white, unlike the other panels made here.
    pnlBindTemplateView->SetIsNoPaint(false);
    QPalette white = pnlBindTemplateView->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlBindTemplateView->setPalette(white);
    // Hidden from the start, because UpdateToolbarState reads the view type back from this panel's
    // hidden flag.
    pnlBindTemplateView->hide();
    for (QWidget *child : {pnlToolBar, pnlFolderListViewBg, pnlBindTemplateView})
        pnlContent->layout()->addWidget(child);
    CreateStylePanel();
}

// Wraps the handler so that an exception ends in HandleException. An empty handler is allowed and
// leaves the action unconnected; an index outside the icon strip leaves it without an icon.
QAction *TFolderView::NewAction(const QString &ACaption, int AImageIndex, std::function<void()> AHandler)
{
    auto *action = new QAction(ACaption, this);
    action->setProperty("imageIndex", AImageIndex);
    action->setIcon(FolderToolIcon(AImageIndex));
    if (AHandler)
        connect(action, &QAction::triggered, this, [this, handler = std::move(AHandler)] {
            // Qt does not support exceptions that leave a slot, so they have to be caught before
            // control returns to the signal.
            try {
                handler();
            } catch (const std::exception &E) {
                HandleException(E);
            }
        });
    return action;
}

void TFolderView::CreateActions()
{
    // This goes up to the parent folder in the tree. Stepping through the visited folders is a
    // separate path, served by DoGoBack and DoGoForward.
    actBack = NewAction(QStringLiteral("后退"), 2, [this] { OpenParent(); });
    // The menus are created after the actions. That works because the handler reads the menu
    // pointer when it is triggered, not when it is set up.
    actBackDropDown = NewAction(QString(), -1, [this] { popupMenuBack->popup(QCursor::pos()); });
    actOpen = NewAction(QStringLiteral("打开"), 4, [this] { OpenSelected(); });
    actRefresh = NewAction(QStringLiteral("刷新"), 7, [this] { QueueRefresh(); });
    actDele = NewAction(QStringLiteral("删除"), 6, [this] { DeleteSelected(); });
    actDesign = NewAction(QStringLiteral("设计"), 5, [this] {
        if (TOrviCatalogNode *node = SelectedCatalog())
            DesignNode(*node);
    });
    actFolderProp = NewAction(QStringLiteral("文件夹属性"), 8, [this] {
        if (TOrviCatalogNode *folder = PropFolder())
            DesignNode(*folder);
    });
    actDesignStyle = NewAction(QStringLiteral("设计样式"), 5, [this] { DesignStyle(); });
    actImportStyle = NewAction(QStringLiteral("导入样式"), 18, [this] { ImportStyle(); });
    actExportStyle = NewAction(QStringLiteral("导出样式"), 17, [this] { ExportStyle(); });
    actUseDefStyle = NewAction(QStringLiteral("使用上层样式"), 19, [this] { UseDefStyle(); });
    actSaveStyle = NewAction(QStringLiteral("保存样式"), 1, [this] { SaveStyle(); });
    // Switches to the opposite type: 0 becomes 1, and 1 becomes 0.
    actViewType = NewAction(QString(), 10, [this] { ChooseViewType(FViewType == 0 ? 1 : 0); });
    actViewTypeDrowDown = NewAction(QString(), -1, [this] { popupMenuViewType->popup(QCursor::pos()); });
    actHelper = NewAction(QStringLiteral("帮助"), 20, [this] { popupMenuHelper->popup(QCursor::pos()); });
}

void TFolderView::CreateMenus()
{
    popupMenuFolder = new QMenu(this);
    // Filled again each time it is about to show, since the entries depend on the current folder,
    // the selection and the permissions.
    connect(popupMenuFolder, &QMenu::aboutToShow, this, [this] { FillFolderMenu(); });
    popupMenuBack = new QMenu(this);
    connect(popupMenuBack, &QMenu::aboutToShow, this, [this] {
        popupMenuBack->clear();
        FillAncestors(*popupMenuBack);
    });
    popupMenuViewType = new QMenu(this);
    // The middle value is the tag compared with FViewType, 0 for the tiles and 1 for the bound
    // template; the last one is the icon's index in the strip.
    for (const auto &[caption, tag, icon] : {std::tuple(u"文件夹视图", 0, 9), std::tuple(u"导航视图", 1, 10)})
        popupMenuViewType->addAction(FolderToolIcon(icon), QString::fromUtf16(caption), this,
                                     [this, tag = tag] { ShowingException([&] { ChooseViewType(tag); }); });
    popupMenuHelper = new QMenu(this);
    for (const auto &[caption, tag] : {std::pair(u"视频教程", 3), std::pair(u"帮助文档", 1), std::pair(u"我要提问", 2)})
        popupMenuHelper->addAction(QString::fromUtf16(caption), this,
                                   [this, tag = tag] { ShowingException([&] { OpenHelp(tag); }); });
}

void TFolderView::BuildPage(const QString &AFolderListDocument)
{
    // The parent must already have a layout, which the panels from CreatePanels do.
    const auto drawPanel = [](QWidget *AParent, const QString &ADocument) {
        auto *panel = new TOrviDrawPanel(AParent);
        AParent->layout()->addWidget(panel);
        panel->SetIsShowControlBox(false);
        panel->SetStatus(ssRun);
        panel->SetAsJson(ADocument);
        return panel;
    };
    FToolbarDrawPanel = drawPanel(pnlToolBar, LoadUIResource(QStringLiteral("ToolbarUI")));
    FFolderListDrawPanel = drawPanel(pnlFolderListView, AFolderListDocument);
    const GxNewShapeIntfs::TShapeRef list = FFolderListDrawPanel->ShapeManager()->FindByName(ListBoxName);
    FFolderListBox = list ? dynamic_cast<TOrviListBox *>(list->GetObject()) : nullptr;
    // The code that fills, counts and deletes tiles uses FFolderListBox without a test, so a
    // document without the list has to be refused here.
    if (!FFolderListBox)
        RaiseOrviError(QStringLiteral("文件夹样式没有找到列表控件:文件夹列表!"));
    // A popup on the list itself, outside the tiles, leaves the selection alone but clears the
    // flag, so that PropFolder answers with the shown folder rather than the selected tile.
    FFolderListBox->OnPopup = [this](TOrviCustomControl *) {
        FIsPopupAtItem = false;
        popupMenuFolder->popup(QCursor::pos());
    };
    FToolBar->InitPanel(*FToolbarDrawPanel);
}

// The order of the calls is the order of the buttons, and the save-style button also serves as a
// marker: LoadFolderClassTemplate inserts the class's command buttons at its index. The guard
// closes the update even if adding a button throws.
void TFolderView::AddFixedButtons()
{
    FToolBar->BeginUpdate();
    const auto end = qScopeGuard([this] { FToolBar->EndUpdate(); });
    FToolBtnBack = FToolBar->AddCommBtn(*actBack);
    FToolBtnBackDropDown = FToolBar->AddDropDownBtn(*actBackDropDown);
    FToolBtnOpen = FToolBar->AddCommBtn(*actOpen);
    FToolBtnRefresh = FToolBar->AddCommBtn(*actRefresh);
    FToolBtnDele = FToolBar->AddCommBtn(*actDele);
    FToolBtnDesign = FToolBar->AddCommBtn(*actDesign);
    FToolBtnDesignStyle = FToolBar->AddCommBtn(*actDesignStyle);
    FToolBtnImportStyle = FToolBar->AddCommBtn(*actImportStyle);
    FToolBtnExportStyle = FToolBar->AddCommBtn(*actExportStyle);
    FToolBtnUseDefStyle = FToolBar->AddCommBtn(*actUseDefStyle);
    FToolBtnSaveStyle = FToolBar->AddCommBtn(*actSaveStyle);
    FToolBtnViewTypeDropDown = FToolBar->AddDropDownBtn(*actViewTypeDrowDown, alsRight);
    FToolBtnViewType = FToolBar->AddImageBtn(*actViewType, alsRight);
}

// The background and the content are siblings that no layout manages, so both have to be given the
// new rectangle by hand.
void TFolderView::resizeEvent(QResizeEvent *AEvent)
{
    TOrviBizView::resizeEvent(AEvent);
    FDrawPanel->setGeometry(rect());
    pnlContent->setGeometry(rect());
}

// Loading and page events.

void TFolderView::InitBizView(TOrviStringResponse &, const plat::JsonPtr &AContent, const QString &ABookmark)
{
    // The record's skin refers to the nodes the reload frees.
    if (IsStyleDesign())
        LeaveStyleDesign();
    // Forgetting the name makes LoadFolderClassTemplate read the permissions and commands again,
    // even if the first folder has the same class as before.
    FLastClassTemplateName.clear();
    // Has to come before the tree is filled, because the cached skins point at its present nodes.
    FFolderSkinManager->Clear();
    FFolderTree->Init(CreateBizPageService());
    FFolderTree->SetTemplateName(TemplateName());
    FFolderTree->ReadFromJson(AContent->Get(QStringLiteral("treeDataList")));
    // A bookmark that is empty or not in the tree opens the root, and a tree without a root opens
    // nothing.
    if (TOrviCatalogNode *folder = FolderOrRoot(ABookmark))
        OpenCatalogNode(*folder, true);
}

void TFolderView::InitPageEvents(TOrviPageEvents &APageEvents)
{
    TOrviBizView::InitPageEvents(APageEvents);
    // A view in a dialog leaves the page's events to the page below it; FPageEvents then stays
    // unset, so there is nothing to take back later.
    if (GetIsDlg())
        return;
    // Kept so that UnhookAppEvents can clear these handlers, which capture this view.
    FPageEvents = &APageEvents;
    APageEvents.FOnBookmark = [this](QObject *, const QString &ABookmark) { DoBookmark(ABookmark); };
    // The result tells the page whether a step was taken; false at the start of the history leaves
    // the request unhandled.
    APageEvents.FOnGoBack = [this](QObject *, int, bool &AHandled) { AHandled = DoGoBack(); };
    APageEvents.FOnGoForward = [this](QObject *, int, bool &AHandled) { AHandled = DoGoForward(); };
    // Back and forward follow the folder history. Refresh is always offered and stop never is.
    APageEvents.FOnQuestButtonState = [this](QObject *, bool &AForward, bool &ABack, bool &AStop, bool &ARefresh) {
        AForward = FFolderHistory->CanForward();
        ABack = FFolderHistory->CanBack();
        AStop = false;
        ARefresh = true;
    };
    APageEvents.FOnQueryBackHistory = [this](QObject *, QStringList &AList) { FFolderHistory->GetHistory(false, AList); };
    APageEvents.FOnQueryForwardHistory = [this](QObject *, QStringList &AList) {
        FFolderHistory->GetHistory(true, AList);
    };
}

// Clearing the pointer at the end makes a repeated call harmless to these handlers, which matters
// because the destructor calls this as well.
void TFolderView::UnhookAppEvents()
{
    TOrviBizView::UnhookAppEvents();
    if (!FPageEvents)
        return;
    FPageEvents->FOnBookmark = nullptr;
    FPageEvents->FOnGoBack = nullptr;
    FPageEvents->FOnGoForward = nullptr;
    FPageEvents->FOnQuestButtonState = nullptr;
    FPageEvents->FOnQueryBackHistory = nullptr;
    FPageEvents->FOnQueryForwardHistory = nullptr;
    FPageEvents = nullptr;
}

// Only marks the page as outdated; the reload waits for ActivateView, so several messages in a row
// cost one refresh. Views that are not loaded ignore the messages.
void TFolderView::DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg)
{
    if (!IsLoad())
        return;
    switch (AMsg.GetMsgType()) {
    case bctUpdateTempate:
    case bctDelTemplate: FNeedFresh = true; return;
    // The message type decides which class the message is cast to, so the two must agree. A
    // deleted form matters only if the tree has a node for it.
    case bctDelForm: {
        const auto &message = static_cast<const TOrviDelFormBroadcastMsg &>(AMsg);
        if (FFolderTree->FindNode(message.FTemplateName, message.FFormID))
            FNeedFresh = true;
        return;
    }
    case bctUpdateCatalog:
        // Updates of catalogs that belong to other templates do not touch this tree.
        if (IsFolderTemplateName(static_cast<const TOrviUpdateCatalogBroadcastMsg &>(AMsg).TemplateName))
            FNeedFresh = true;
        return;
    default: return;
    }
}

void TFolderView::ActivateView()
{
    // The flag is reset after the refresh, so a refresh that throws leaves it set and the next
    // activation tries again.
    if (FNeedFresh) {
        FFolderSkinManager->Clear();
        RefreshView();
        FNeedFresh = false;
        return;
    }
    TOrviBizView::ActivateView();
    // Only the left bar's part of the skin is applied again, since it lives in the page service;
    // the tiles and the toolbar belong to this view and still have their colours.
    if (TOrviCatalogNode *folder = CurrentCatalog())
        ApplyPageSkin(false, FFolderSkinManager->GetSkin(*folder));
    if (TOrviPageService *service = GetPageService())
        service->SetBarDesign(FolderLeftBar, IsStyleDesign());
    if (FTemplateView)
        FTemplateView->ActivateView();
}

void TFolderView::DeActivateView()
{
    TOrviBizView::DeActivateView();
    if (FTemplateView)
        FTemplateView->DeActivateView();
}

// A folder page has no next or previous form: both queries clear the id and return false.
bool TFolderView::GetNextForm(QString &AFormId)
{
    AFormId.clear();
    return false;
}

bool TFolderView::GetPreForm(QString &AFormId)
{
    AFormId.clear();
    return false;
}

// Navigation and history.

TOrviCatalogNode *TFolderView::FindFolder(const QString &ACatalogId) const
{
    return FFolderTree->FindFolderNode(ACatalogId);
}

// Falls back to the root for an empty or unknown id. The result is null only when the tree has no
// root either, so callers still test it.
TOrviCatalogNode *TFolderView::FolderOrRoot(const QString &ACatalogId) const
{
    TOrviCatalogNode *folder = ACatalogId.isEmpty() ? nullptr : FindFolder(ACatalogId);
    return folder ? folder : FFolderTree->RootCatalogNode();
}

// Looked up by id at each call, so that a reload of the tree cannot leave a dangling pointer here.
// Null when the id is not in the tree.
TOrviCatalogNode *TFolderView::CurrentCatalog() const
{
    return FindFolder(FCurCatalogID);
}

// A template leaves this view through the page service, while a folder is shown in place. Steps
// through the history call NavigateToBookmark directly instead, because adding an entry there
// would alter the list they are moving in.
void TFolderView::OpenCatalogNode(TOrviCatalogNode &ANode, bool AAddHistory)
{
    TOrviPageService *service = GetPageService();
    if (ANode.IsTemplate) {
        // Without an address the page would open itself again.
        if (service && !ANode.Href.isEmpty())
            service->OpenLinkUrl(ANode.Href, QString(), QString(), true);
        return;
    }
    if (AAddHistory)
        FFolderHistory->AddItem(ANode.Caption(), ANode.Href);
    if (service)
        service->UpdateState(0);
    // The closing state is sent from a guard, so the page gets it even when showing the folder
    // throws.
    const auto ready = qScopeGuard([service] {
        if (service)
            service->UpdateState(2);
    });
    // The bookmark part of a folder's address is the id by which the tree finds it.
    NavigateToBookmark(TOrviProtocol::GetBookmark(ANode.Href));
}

void TFolderView::NavigateToBookmark(const QString &ABookmark)
{
    TOrviCatalogNode *folder = FolderOrRoot(ABookmark);
    if (!folder)
        return;
    // The skin comes before the tiles: it stores the item colours that ApplyItemColors gives to
    // the tiles ShowFolder creates.
    ApplyPageSkin(true, FFolderSkinManager->GetSkin(*folder));
    if (!FTemplateView) {
        ShowFolder(ABookmark, false);
        return;
    }
    FTemplateView->ClosePopupDlg();
    // With the bookmark already set, ShowFolder would take the folder as shown and return, so the
    // call below has to force it.
    SetBookmark(ABookmark);
    ShowFolder(ABookmark, true);
}

// The target is kept in a single field that the task reads when it runs. Two requests in quick
// succession, first A and then B, therefore open B only.
void TFolderView::DoBookmark(const QString &ABookmark)
{
    const TOrviCatalogNode *folder = FolderOrRoot(ABookmark);
    FBookmarkByTask = ABookmark;
    const auto context = spNew<TOrviBizViewTaskContext>(
        *this, QStringLiteral("定位到") + (folder ? folder->Caption() : QString()));
    AddGUITask(spNew<TOrviAnchorToBookmarkTask>(context), TOrviGuiTaskList::gtReplaceLast);
}

void TFolderView::AnchorToBookmark()
{
    if (TOrviCatalogNode *folder = FolderOrRoot(FBookmarkByTask))
        OpenCatalogNode(*folder, true);
}

// From position 3 this moves the history to 2 and navigates to the address stored there. False
// means there was no earlier entry or it could not be located, and the shown folder stays.
bool TFolderView::DoGoBack()
{
    QString href;
    if (!FFolderHistory->CanBack() || !FFolderHistory->LocateTo(FFolderHistory->CurIndex() - 1, href))
        return false;
    NavigateToBookmark(TOrviProtocol::GetBookmark(href));
    return true;
}

bool TFolderView::DoGoForward()
{
    QString href;
    if (!FFolderHistory->CanForward() || !FFolderHistory->LocateTo(FFolderHistory->CurIndex() + 1, href))
        return false;
    NavigateToBookmark(TOrviProtocol::GetBookmark(href));
    return true;
}

// Opening is blocked during style design, when a double click on a tile must not leave the folder
// being styled.
void TFolderView::OpenSelected()
{
    if (IsStyleDesign())
        return;
    if (TOrviCatalogNode *node = SelectedCatalog())
        OpenCatalogNode(*node, true);
}

// At the root, or without a current folder, there is no parent and nothing happens.
void TFolderView::OpenParent()
{
    const TOrviCatalogNode *folder = CurrentCatalog();
    if (TOrviCatalogNode *parent = folder ? folder->CatalogParent() : nullptr)
        OpenCatalogNode(*parent, true);
}

// Showing a folder.

void TFolderView::ShowFolder(const QString &ABookmark, bool AForce)
{
    // A repeated request for the shown folder is skipped unless forced; an empty bookmark, meaning
    // the root, is never skipped this way. The update test stops a nested call from rebuilding the
    // tiles while an outer one is still at work.
    if ((!AForce && !ABookmark.isEmpty() && ABookmark == Bookmark()) || GetUpdateCtrl().IsUpdating())
        return;
    GetUpdateCtrl().BeginUpdate();
    const auto end = qScopeGuard([this] { GetUpdateCtrl().EndUpdate(); });
    // Unlike FolderOrRoot, an unknown id gives null here, so the root's bound template is not
    // opened in its place.
    TOrviCatalogNode *folder = ABookmark.isEmpty() ? FFolderTree->RootCatalogNode() : FindFolder(ABookmark);
    if (folder && ShowsBoundTemplate(*folder)) {
        ShowBoundTemplateView(*folder);
        FViewType = 1;
    } else {
        CloseTemplateView(FTemplateView);
    }
    // The tiles are filled even when the bound template covers them. ChooseViewType counts on
    // that: switching to the folder view only changes the panels.
    LoadFolderItems(ABookmark);
    UpdateToolbarState();
}

// A folder with a bound template shows it unless the folder view was recorded for its id by
// ChooseViewType; with no record, the template wins. The test has a side effect as well: on a
// negative answer it hides the template's panel, from which UpdateToolbarState then derives the
// view type.
bool TFolderView::ShowsBoundTemplate(const TOrviCatalogNode &AFolder)
{
    FLastFolderDefTemplateName = AFolder.FolderDefTemplateName;
    const TOrviFolderViewTypeBuffer &buffer = TOrviFolderViewTypeBuffer::FolderViewTypeBuffer();
    const bool shows = !AFolder.FolderDefTemplateName.isEmpty()
                       && buffer.value(AFolder.FormID, fvtBindTemplate) == fvtBindTemplate;
    if (!shows)
        pnlBindTemplateView->hide();
    return shows;
}

void TFolderView::LoadFolderItems(const QString &ABookmark)
{
    FCurCatalogID.clear();
    SetBookmark(ABookmark);
    TOrviCatalogNode *folder = FolderOrRoot(ABookmark);
    if (!folder) {
        // With no folder and no root, the requested id is still kept, so that a later refresh asks
        // for the same folder.
        FCurCatalogID = ABookmark;
        return;
    }
    // The id of the folder really shown, which is the root's when the bookmark was unknown.
    FCurCatalogID = folder->FormID;
    FillTiles(*folder);
    UpdateCaption(folder->Caption());
}

// Tiles.

void TFolderView::FillTiles(TOrviCatalogNode &AFolder)
{
    // The selection and the map both refer to the tiles about to be removed, so they are emptied
    // first.
    FSelectFolderItem = nullptr;
    FTileNodes.clear();
    // One layout for all the items: none while they come and go.
    GxNewShapeIntfs::IGraphicContext *context = FFolderListBox->GetGraphicContext();
    FFolderListBox->BeginUpdate();
    if (context) {
        context->BeginUpdate();
        context->BeginRealign();
    }
    FFolderListBox->ClearItem();
    for (int i = 0; i < AFolder.ChildCount(); ++i)
        AddTile(*AFolder.CatalogChild(i));
    // Layout is released before Realign, so that the tiles are placed in one pass, and drawing is
    // released after it, so that the half-built list is not painted. A list without a graphic
    // context skips both.
    if (context)
        context->EndRealign();
    FFolderListBox->Realign();
    if (context)
        context->EndUpdate();
    FFolderListBox->EndUpdate();
}

// The map entry is what later leads from a clicked tile to its node, by way of NodeOf.
void TFolderView::AddTile(TOrviCatalogNode &ANode)
{
    auto *tile = dynamic_cast<TOrviHotControl *>(FFolderListBox->AddItem());
    if (!tile)
        return;
    FTileNodes.insert(tile, &ANode);
    tile->OnClick = [this](TOrviCustomControl *ATile) { TileClick(ATile); };
    // Going through the action keeps its rules: a disabled action ignores trigger(), and
    // exceptions are handled by the wrapper from NewAction.
    tile->OnDoubleClick = [this](TOrviCustomControl *) { actOpen->trigger(); };
    tile->OnPopup = [this](TOrviCustomControl *ATile) { TilePopup(ATile); };
    if (TOrviLabel *title = TileTitle(*tile))
        title->SetText(ANode.Caption());
    auto *icon = dynamic_cast<TOrviImageSpirit *>(tile->FindControlByName(TileIconName));
    // An index of -1 means that the node has no picture of its own, and the tile keeps the one
    // from the template.
    if (icon && ANode.ImageIndex() != -1) {
        icon->SetSkinStream(TileIcon(ANode.ImageIndex()));
        // One frame is the whole picture, which the sprite stretches into
        // its 32-pixel box: sharp where the screen has more pixels.
        icon->SetFrameWidth(float(TileIconPixels()));
        icon->SetFrameHeight(float(TileIconPixels()));
    }
    // Needed here because ApplyFolderListSkin recolours only the tiles that exist when it runs.
    ApplyItemColors(tile, &ANode);
}

int TFolderView::TileIconPixels() const
{
    // At a pixel ratio of 1.5 the 32-pixel box needs a picture of 48 pixels.
    return qRound(TileIconSize * FFolderListDrawPanel->devicePixelRatioF());
}

// The picture of the 32-pixel image list at the index, drawn from the icon
// theme at the screen's pixels, as a resource of the tiles' document, made
// once per index.
TspRef<OrviResIntfs::IStreamSupport> TFolderView::TileIcon(int AImageIndex)
{
    if (const auto found = FTileIcons.constFind(AImageIndex); found != FTileIcons.cend())
        return found.value();
    TResourceManager *resources = TResourceManager::Instance();
    auto *documentResources = dynamic_cast<OrviResIntfs::IResourceSupport *>(FFolderListDrawPanel->GraphicContext());
    // An index outside the list gives an empty reference, which is not stored in the cache.
    if (!resources || !documentResources || AImageIndex < 0 || AImageIndex >= resources->imgList32.Count())
        return {};
    const QIcon theme = TResourceManager::AppIcon(AImageIndex);
    const QSize pixels(TileIconPixels(), TileIconPixels());
    // The theme icon is preferred, and requested at the screen's ratio: for 48 pixels that is size
    // 32 at ratio 1.5. Without a theme icon the 32-pixel picture of the list is scaled up instead.
    const QImage picture = theme.isNull() ? resources->imgList32.Image(AImageIndex).scaled(pixels)
                                          : theme.pixmap(QSize(TileIconSize, TileIconSize), qreal(pixels.width()) / TileIconSize).toImage();
    // The document's resources are loaded from a stream, so the picture is encoded as a PNG in
    // memory first.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const TspRef<OrviResIntfs::IStreamSupport> icon = documentResources->LoadFormStream(OrviResUtils::MemoryStream(png));
    FTileIcons.insert(AImageIndex, icon);
    return icon;
}

void TFolderView::ApplyItemColors(TOrviHotControl *ATile, TOrviCatalogNode *ANode)
{
    // Null is expected: NodeOf gives no node for a tile whose folder is no longer shown, and such
    // a tile keeps its colours.
    if (!ATile || !ANode)
        return;
    TOrviColor normal = FFolderItemColor;
    // A node's own icon settings replace only the normal colour; hover, checked and pushed still
    // come from the skin. FSubFolderIconInfo is one object shared by the tiles and read anew for
    // each node, so its contents hold only within this call.
    if (!ANode->IconInfoData.isEmpty()) {
        FSubFolderIconInfo->ReadFromJson(ANode->IconInfoData);
        if (!FSubFolderIconInfo->NotActive().UseParentBgColor())
            normal = ColorToAlphaColor(FSubFolderIconInfo->NotActive().BgColor());
    }
    ATile->SetDefaultColor(normal);
    ATile->SetOverColor(FFolderItemHoverColor);
    ATile->SetCheckedColor(FFolderItemActiveColor);
    ATile->SetHintColor(FFolderItemPushedColor);
    if (auto *title = dynamic_cast<TOrviLabel *>(ATile->FindControlByName(ATile->GetName() + TitleSuffix))) {
        // The font is copied, changed and set again, so only its colour differs from the
        // template's.
        TOrviFontRecord font = *title->GetFont();
        font.Color = FFolderFontColor;
        title->SetFont(font);
        title->Invalidate();
    }
}

std::vector<TOrviHotControl *> TFolderView::Tiles() const
{
    // Child 0 is the item template.
    std::vector<TOrviHotControl *> tiles;
    // With a count of 4 this yields up to three tiles. An index in the result is thus one less
    // than the child's index, provided that each child is a hot control.
    for (int i = 1; i < FFolderListBox->GetCount(); ++i)
        if (auto *tile = dynamic_cast<TOrviHotControl *>(FFolderListBox->GetChild(i).get()))
            tiles.push_back(tile);
    return tiles;
}

// Finds the node behind a tile, but only if it is still a child of the current folder. A null
// tile, an unknown tile and a node that has gone all give null.
TOrviCatalogNode *TFolderView::NodeOf(const TOrviCustomControl *ATile) const
{
    TOrviCatalogNode *node = ATile ? FTileNodes.value(ATile) : nullptr;
    const TOrviCatalogNode *folder = CurrentCatalog();
    if (!node || !folder)
        return nullptr;
    // Compared, never followed: a reload frees the nodes the tiles showed.
    for (int i = 0; i < folder->ChildCount(); ++i)
        if (folder->CatalogChild(i) == node)
            return node;
    return nullptr;
}

TOrviCatalogNode *TFolderView::SelectedCatalog() const
{
    return NodeOf(FSelectFolderItem);
}

// Only the selected tile wraps its title, so a long name can be read in full there; the former one
// goes back to a single line. Passing null just clears the selection.
void TFolderView::SelectFolderItem(TOrviHotControl *ATile)
{
    if (FSelectFolderItem) {
        if (TOrviLabel *title = TileTitle(*FSelectFolderItem))
            title->SetWordWrap(false);
        FSelectFolderItem->SetChecked(false);
    }
    FSelectFolderItem = ATile;
    if (!ATile)
        return;
    if (TOrviLabel *title = TileTitle(*ATile))
        title->SetWordWrap(true);
    ATile->SetChecked(true);
}

void TFolderView::TileClick(TOrviCustomControl *ATile)
{
    // A sender that is not a hot control casts to null, which clears the selection.
    SelectFolderItem(dynamic_cast<TOrviHotControl *>(ATile));
    UpdateSelectionButtons();
}

// The tile is selected as a click selects it, so that the menu's commands
// act on it.
void TFolderView::TilePopup(TOrviCustomControl *ATile)
{
    TileClick(ATile);
    // Set before the menu opens, because FillFolderMenu asks PropFolder, which reads it.
    FIsPopupAtItem = true;
    popupMenuFolder->popup(QCursor::pos());
}

// Both the class and the form id have to match. If no tile does, the selection stays as it was.
void TFolderView::SelectItemByForm(const QString &AClassTemplateName, const QString &AFormId)
{
    for (TOrviHotControl *tile : Tiles())
        if (const TOrviCatalogNode *node = NodeOf(tile);
            node && node->ClassTemplateName == AClassTemplateName && node->FormID == AFormId) {
            SelectFolderItem(tile);
            return;
        }
}

// Open needs only a selected tile, while delete and design also need the node and its permission.
// The action and the button are both set, since the menu and the double click use the action.
void TFolderView::UpdateSelectionButtons()
{
    TOrviCatalogNode *node = SelectedCatalog();
    const std::array<std::pair<QAction *, TOrviFolderToolBtn *>, 3> buttons{
        {{actOpen, FToolBtnOpen}, {actDele, FToolBtnDele}, {actDesign, FToolBtnDesign}}};
    // The entries are in the same order as the pairs above; a new button needs its place in both
    // arrays.
    const std::array<bool, 3> enabled{FSelectFolderItem != nullptr, node && node->Permissions().CanDel(),
                                      node && node->Permissions().CanEdit()};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].first->setEnabled(enabled[i]);
        buttons[i].second->SetEnabled(enabled[i]);
    }
}

// The navigation view.

void TFolderView::ShowBoundTemplateView(TOrviCatalogNode &AFolder)
{
    // The former view is set aside, not closed, so that it stays until the new one has been
    // opened. The guarded pointer becomes null if that view is deleted in the meantime.
    const QPointer<TOrviBizView> former = std::exchange(FTemplateView, nullptr);
    pnlBindTemplateView->show();
    try {
        for (int i = 0; i < AFolder.ChildCount(); ++i) {
            const TOrviCatalogNode &child = *AFolder.CatalogChild(i);
            // The first child that is a template with the folder's default name decides. The loop
            // ends there even if its address cannot be opened, and then no view is embedded.
            if (!child.IsTemplate || child.TemplateName != AFolder.FolderDefTemplateName)
                continue;
            if (OrviIsOpenableUrl(GetFullUrl(child.Href)))
                FTemplateView = TOrviFormProcedureExecutor::ShowInView(*GetPageService(), child.Href, QString(),
                                                                      *pnlBindTemplateView);
            break;
        }
    } catch (const std::exception &E) {
        // A failure is reported and not passed on. FTemplateView stays null, the former view is
        // still closed below, and ShowFolder goes on to fill the tiles.
        ShowExceptionWithTextFmt(QStringLiteral("加载默认模板%1时出错"), false, E, AFolder.FolderDefTemplateName);
    }
    // If opening hands back the view that was already there, it must not be closed.
    if (former != FTemplateView)
        CloseTemplateView(former);
}

void TFolderView::CloseTemplateView(TOrviBizView *AView)
{
    if (!AView)
        return;
    // The member is cleared before the view is torn down, so nothing reached from here finds a
    // view that is about to go. AView is a copy of the pointer and keeps its value.
    if (AView == FTemplateView)
        FTemplateView = nullptr;
    AView->ClosePopupDlg();
    delete AView;
}

// The toolbar.

void TFolderView::UpdateToolbarState()
{
    FToolBar->BeginUpdate();
    const auto end = qScopeGuard([this] { FToolBar->EndUpdate(); });
    const TOrviCatalogNode *folder = CurrentCatalog();
    const bool canBack = folder && folder->CatalogParent();
    actBack->setEnabled(canBack);
    FToolBtnBack->SetEnabled(canBack);
    // Comes before the helper button and the visibility test, because it loads the permission list
    // that both of them read.
    if (folder)
        LoadFolderClassTemplate(*folder);
    RecreateHelperButton();
    // isHidden gives the panel's own flag, so the answer is right even while the page itself is
    // not on screen; isVisible would be false then.
    FViewType = pnlBindTemplateView->isHidden() ? 0 : 1;
    ShowViewType();
    const bool hasDefTemplate = folder && !folder->FolderDefTemplateName.isEmpty();
    FToolBtnViewType->SetVisible(hasDefTemplate);
    FToolBtnViewTypeDropDown->SetVisible(hasDefTemplate);
    for (TOrviFolderToolBtn *style : {FToolBtnSaveStyle, FToolBtnImportStyle, FToolBtnExportStyle, FToolBtnUseDefStyle})
        style->SetVisible(false);
    // The toolbar goes only when the bound template is shown to a user who may neither create nor
    // edit.
    const bool visible =
        FPermissionList.CanCreate() || FPermissionList.CanEdit() || pnlBindTemplateView->isHidden();
    FToolBar->SetVisible(visible);
    if (!visible)
        return;
    UpdateToolButtonsByMode();
    FToolBtnBack->SetEnabled(canBack);
    UpdateSelectionButtons();
}

void TFolderView::RecreateHelperButton()
{
    // The field is emptied along with the removal, so without edit permission no pointer to a
    // removed button remains.
    if (FToolBtnHelper)
        FToolBar->Remove(std::exchange(FToolBtnHelper, nullptr));
    if (FPermissionList.CanEdit())
        FToolBtnHelper = FToolBar->AddCommBtn(*actHelper);
}

// The view type on its button and in the panels.
void TFolderView::ShowViewType()
{
    const bool bound = FViewType == 1;
    FToolBtnViewType->SetCaption(bound ? QStringLiteral("导航视图") : QStringLiteral("文件夹视图"));
    FToolBtnViewType->SetImageIndex(bound ? 10 : 9);
    pnlFolderListViewBg->setVisible(!bound);
    pnlBindTemplateView->setVisible(bound);
    // The tiles count nothing: the record counter of the list shown before
    // goes with it.
    if (!bound)
        DoShowStatusInfo(QString(), 2);
}

// Sets the visibility of the buttons in three steps: style design shows the five style buttons
// alone, the bound template shows only those for navigation, and the folder view starts with
// everything visible and then hides some.
void TFolderView::UpdateToolButtonsByMode()
{
    FToolBar->BeginUpdate();
    const auto end = qScopeGuard([this] { FToolBar->EndUpdate(); });
    if (IsStyleDesign()) {
        const std::array<TOrviFolderToolBtn *, 5> style{FToolBtnDesignStyle, FToolBtnSaveStyle, FToolBtnImportStyle,
                                                        FToolBtnExportStyle, FToolBtnUseDefStyle};
        for (int i = 0; i < FToolBar->Count(); ++i) {
            TOrviToolBarBtn *btn = FToolBar->Btns(i);
            btn->SetVisible(std::find(style.begin(), style.end(), btn) != style.end());
        }
        return;
    }
    const bool bound = FViewType == 1;
    FToolBtnViewType->SetCaption(bound ? QStringLiteral("文件夹视图") : QStringLiteral("导航视图"));
    pnlBindTemplateView->setVisible(bound);
    const std::array<TOrviFolderToolBtn *, 5> navigation{FToolBtnBack, FToolBtnBackDropDown, FToolBtnRefresh,
                                                         FToolBtnViewType, FToolBtnViewTypeDropDown};
    for (int i = 0; i < FToolBar->Count(); ++i) {
        TOrviToolBarBtn *btn = FToolBar->Btns(i);
        btn->SetVisible(!bound || std::find(navigation.begin(), navigation.end(), btn) != navigation.end());
    }
    // These have to follow the loop, which in the folder view has just made them visible along
    // with the others.
    for (TOrviFolderToolBtn *style : {FToolBtnSaveStyle, FToolBtnImportStyle, FToolBtnExportStyle, FToolBtnUseDefStyle})
        style->SetVisible(false);
    TOrviCatalogNode *folder = CurrentCatalog();
    const bool hasDefTemplate = folder && !folder->FolderDefTemplateName.isEmpty();
    FToolBtnViewType->SetVisible(hasDefTemplate);
    FToolBtnViewTypeDropDown->SetVisible(hasDefTemplate);
    // This tests the permission of the folder's own node, not the class's permission list, and
    // styling is offered only while the tiles are shown.
    FToolBtnDesignStyle->SetVisible(folder && folder->Permissions().CanEdit() && pnlBindTemplateView->isHidden());
}

// Changes the type and records it for the folder, so that ShowsBoundTemplate repeats the choice on
// the next visit. Without a current folder only the panels change and nothing is recorded.
void TFolderView::ChooseViewType(int ATag)
{
    if (ATag == FViewType)
        return;
    // Runs at the end of the function, after ShowViewType, and also when an exception leaves it.
    const auto end = qScopeGuard([this] { UpdateToolButtonsByMode(); });
    TOrviCatalogNode *folder = CurrentCatalog();
    FViewType = ATag;
    if (ATag == 1) {
        if (folder) {
            ShowBoundTemplateView(*folder);
            TOrviFolderViewTypeBuffer::SetFolderView(folder->FormID, fvtBindTemplate);
        }
    } else {
        if (folder)
            TOrviFolderViewTypeBuffer::SetFolderView(folder->FormID, fvtFolder);
        CloseTemplateView(FTemplateView);
    }
    ShowViewType();
}

// Reads the class's permissions and command buttons, but only when the class differs from the last
// one, so moving between folders of one class loads nothing.
void TFolderView::LoadFolderClassTemplate(const TOrviCatalogNode &AFolder)
{
    if (AFolder.ClassTemplateName == FLastClassTemplateName)
        return;
    if (FToolCommandHelper)
        FToolCommandHelper->Clear();
    QString json;
    TOrviFormReader::LoadTemplate(*this, AFolder.ClassTemplateName, json);
    // Remembered only once the load has succeeded: if it throws, the next folder of that class
    // tries again.
    FLastClassTemplateName = AFolder.ClassTemplateName;
    const plat::JsonPtr classTemplate = plat::TJsonNode::Parse(json);
    const bool isObject = classTemplate && classTemplate->IsKind(plat::TJsonKind::Object);
    // When the text does not parse to an object, the reader is given null in place of the list.
    TOrviFormPermissionReader::ReadFromJson(FPermissionList,
                                            isObject ? classTemplate->Get(QStringLiteral("permissionList")) : nullptr);
    const plat::JsonPtr commands = isObject ? classTemplate->Get(QStringLiteral("commandConfig")) : nullptr;
    if (commands && commands->IsKind(plat::TJsonKind::Object))
        ToolCommandHelper().UpdateToolBtn(commands, FToolBar->IndexOf(FToolBtnSaveStyle));
}

TOrviToolCommandHelper &TFolderView::ToolCommandHelper()
{
    // Created on the first class that has commands; until then LoadFolderClassTemplate has nothing
    // to clear.
    if (!FToolCommandHelper) {
        FToolCommandHelper = std::make_unique<TOrviToolCommandHelper>(this);
        FToolCommandHelper->InitBizPageService(CreateBizPageService());
        FToolCommandHelper->Init(*FToolBar, this);
        FToolCommandHelper->OnGetCommandParamValue = [this](const QString &AName, QString &AValue) {
            return GetCommandParamValue(AName, AValue);
        };
    }
    return *FToolCommandHelper;
}

// Both id names give the current id, even when that folder is not in the tree, whereas the caption
// needs its node. False tells the helper that the name has no value here.
bool TFolderView::GetCommandParamValue(const QString &AName, QString &AValue) const
{
    if (AName == u"orviId" || AName == u"catalogId") {
        AValue = FCurCatalogID;
        return true;
    }
    const TOrviCatalogNode *folder = CurrentCatalog();
    if (AName != u"caption" || !folder)
        return false;
    AValue = folder->Caption();
    return true;
}

// Skins.

void TFolderView::ApplyPageSkin(bool AApplyAll, const TOrviFolderPageSkin &APageSkin)
{
    try {
        if (TOrviPageService *service = GetPageService()) {
            const TOrviLeftBarSkin &leftBar = APageSkin.LeftBar();
            service->SetSideBarSkin(FolderLeftBar, leftBar.SaveToJson()->AsJson());
            service->SetBarSplitter(int(leftBar.Splitter().Color));
            service->SetBarSplitterWidth(leftBar.Splitter().Width);
        }
        if (!AApplyAll)
            return;
        ApplyFolderListSkin(APageSkin.FolderListView());
        FToolBar->ApplySkin(APageSkin.ToolBar());
    } catch (const std::exception &E) {
        // A broken skin is reported here and goes no further, so the folder itself still opens.
        ShowExceptionWithText(QStringLiteral("刷新皮肤样式出错"), E, false);
    }
}

void TFolderView::ApplyFolderListSkin(const TOrviFolderListViewSkin &ASkin)
{
    const plat::TRect &padding = ASkin.Padding();
    // The padding becomes the margins of the content, leaving the background visible around it.
    pnlContent->layout()->setContentsMargins(padding.Left, padding.Top, padding.Right, padding.Bottom);
    ApplyBackground(ASkin);
    auto &scene = *FFolderListDrawPanel->ShapeControl();
    scene.BeginUpdate();
    const auto end = qScopeGuard([&scene] { scene.EndUpdate(); });
    FFolderListDrawPanel->SetColor(ASkin.BgColor());
    FFolderFontColor = ASkin.FontColor();
    const TOrviFolderListViewItemSkin &item = ASkin.Item();
    // The colours are stored as well as applied, because tiles created later take them from these
    // fields.
    FFolderItemColor = ColorToAlphaColor(item.NotActive().Color());
    FFolderItemActiveColor = ColorToAlphaColor(item.Active().Color());
    FFolderItemHoverColor = ColorToAlphaColor(item.Hover().Color());
    FFolderItemPushedColor = ColorToAlphaColor(item.Pushed().Color());
    for (TOrviHotControl *tile : Tiles())
        ApplyItemColors(tile, NodeOf(tile));
}

// The skin's picture on the "Bg" panel, framed by the padding; without one
// the background shows the skin's colour.
void TFolderView::ApplyBackground(const TOrviFolderListViewSkin &ASkin)
{
    QByteArray picture;
    if (!ASkin.BgImgUrl().isEmpty()) {
        try {
            // A failed download shows a hint and leaves the picture empty, so the plain colour
            // below takes over.
            picture = FImageDownloader->GetPicFile(CreateBizPageService(), ASkin.BgImgUrl());
        } catch (const std::exception &E) {
            ShowHintMsg(ExceptionMessage(E), QStringLiteral("提示"));
        }
    }
    if (picture.isEmpty()) {
        FDrawPanel->SetColor(ASkin.BgColor());
        FBgImage->SetIsHide(true);
        return;
    }
    const plat::TRect &padding = ASkin.Padding();
    FBgImage->BeginUpdate();
    FBgImage->SetFrameFormStream(OrviResUtils::MemoryStream(picture));
    FBgImage->SetFrameRect(
        TOrviRect{float(padding.Left), float(padding.Top), float(padding.Right), float(padding.Bottom)});
    FBgImage->SetIsHide(false);
    FBgImage->EndUpdate();
    FDrawPanel->ShapeControl()->SetBackgroundColor(0xFFFFFFFF);
}

// Designing, deleting and refreshing.

void TFolderView::DesignNode(TOrviCatalogNode &ANode)
{
    // A pure template is opened by its own address; other nodes get the address of the form that
    // describes them.
    if (ANode.IsTemplate && ANode.IsPureTemplate) {
        OpenCatalogNode(ANode, true);
        return;
    }
    const QString url = TOrviFormUrl::GetFormUri(nullptr, *this, ANode.ClassTemplateName, ANode.FormID);
    // Folder settings open in a dialog over this page, while other forms get a page of their own.
    if (IsFolderTemplateName(ANode.ClassTemplateName))
        TOrviFormProcedureExecutor::OpenDlg(this, GetPageService(), this, nullptr, url, QString(), false);
    else
        TOrviFormProcedureExecutor::OpenForm(*GetPageService(), url, QString(), QString());
}

void TFolderView::DeleteSelected()
{
    TOrviCatalogNode *node = SelectedCatalog();
    if (!node)
        return;
    // A folder with children is refused before any question is asked.
    if (node->IsFolder() && node->ChildCount() > 0) {
        ShowHintMsg(QStringLiteral("文件夹下面有文件,不允许直接删除!请先删除文件夹中的文件,再尝试删除文件夹!"),
                    QStringLiteral("提示"));
        return;
    }
    const QString question = node->IsFolder() ? QStringLiteral("是否删除文件夹?")
                                              : QStringLiteral("删除模板影响极大(表单数据,表单关联),请三思,是否删除模板?");
    if (!QueryYesNoMsg(question, QStringLiteral("询问")))
        return;
    try {
        DeleteNode(*node);
    } catch (const std::exception &E) {
        ShowExceptionWithTextFmt(QStringLiteral("删除%1失败!"), false, E, node->Caption());
    }
}

void TFolderView::DeleteNode(TOrviCatalogNode &ANode)
{
    // Deleting the stored form comes first: if it throws, no message has been sent, and the tree
    // and the tiles are unchanged.
    TOrviFormSaver::DelForm(*this, ANode.ClassTemplateName, ANode.FormID);
    // The messages read the node's names, so they have to be sent before the node is deleted.
    if (ANode.IsTemplate)
        Broadcaster().BroadcastDelTemplate(QString(), ANode.ClassTemplateName, ANode.TemplateName, ANode.FormID);
    Broadcaster().BroadcastDelForm(ANode.ClassTemplateName, ANode.FormID);
    ANode.Delete(true);
    // The selected tile is the one for this node, since DeleteSelected takes the node from the
    // selection. It leaves the selection and the map before the list removes it.
    TOrviHotControl *tile = std::exchange(FSelectFolderItem, nullptr);
    FTileNodes.remove(tile);
    const std::vector<TOrviHotControl *> tiles = Tiles();
    // The position is counted without the item template: the third tile is child 3 of the list but
    // has index 2 here.
    const auto index = std::find(tiles.begin(), tiles.end(), tile) - tiles.begin();
    FFolderListBox->DeleteItem(int(index));
    UpdateSelectionButtons();
}

TOrviBizViewMsgBroadcaster &TFolderView::Broadcaster()
{
    if (!FMsgBroadcaster) {
        FMsgBroadcaster = std::make_unique<TOrviBizViewMsgBroadcaster>();
        FMsgBroadcaster->Init(GetPageService(), GetFullUrl());
    }
    return *FMsgBroadcaster;
}

// Saves of forms that are not folders are ignored. A folder saved under another catalog has that
// branch reloaded at once, while the current one is reloaded by the queued refresh.
void TFolderView::FormSaved(const QString &ATemplateName, const QString &AFormId, const QString &ACatalogId)
{
    if (!IsFolderTemplateName(ATemplateName))
        return;
    if (!ACatalogId.isEmpty() && ACatalogId != FCurCatalogID) {
        FFolderSkinManager->Clear();
        FFolderTree->UpdateCatalog(ACatalogId);
    }
    QueueRefresh();
    SelectItemByForm(FolderClass, AFormId);
}

// The refresh is queued, not run on the spot, so repeated requests merge into one and the tiles
// are not replaced inside the handler that asked for it.
void TFolderView::QueueRefresh()
{
    const auto context = spNew<TOrviBizViewTaskContext>(*this, QStringLiteral("刷新文件夹"));
    AddGUITask(spNew<TOrviRefreshCurrFolderViewTask>(context), TOrviGuiTaskList::gtReplaceLast);
}

void TFolderView::RefreshCurrentFolder()
{
    try {
        // The skins refer to the nodes that the reload frees.
        FFolderSkinManager->Clear();
        FFolderTree->UpdateCatalog(FCurCatalogID);
        // Forced, because the bookmark is the same as before and ShowFolder would otherwise skip
        // it.
        ShowFolder(FCurCatalogID, true);
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

// Menus.

void TFolderView::FillFolderMenu()
{
    // Clearing does not delete the toolbar's actions, since they belong to the view and not to the
    // menu.
    popupMenuFolder->clear();
    if (IsStyleDesign())
        return;
    popupMenuFolder->addAction(actOpen);
    popupMenuFolder->addAction(actDesign);
    popupMenuFolder->addAction(actDele);
    popupMenuFolder->addSeparator();
    popupMenuFolder->addAction(actRefresh);
    popupMenuFolder->addSeparator();
    QMenu *back = popupMenuFolder->addMenu(QStringLiteral("后退"));
    // Follows the action's state, which UpdateToolbarState sets from whether the folder has a
    // parent.
    back->setEnabled(actBack->isEnabled());
    FillAncestors(*back);
    TOrviCatalogNode *folder = PropFolder();
    if (folder && folder->Permissions().CanEdit())
        popupMenuFolder->addAction(actFolderProp);
}

// The folder whose settings "文件夹属性" opens: the folder tile the menu was
// opened on, else the shown folder. A template's tile has none: its
// settings are "设计".
TOrviCatalogNode *TFolderView::PropFolder() const
{
    if (!FIsPopupAtItem)
        return CurrentCatalog();
    TOrviCatalogNode *node = SelectedCatalog();
    return node && !node->IsTemplate ? node : nullptr;
}

void TFolderView::FillAncestors(QMenu &AMenu)
{
    const TOrviCatalogNode *folder = CurrentCatalog();
    // Lists the nearest parent first and ends at the root. The entries keep the id, not the node,
    // because the tree may be reloaded before one is chosen.
    for (const TOrviCatalogNode *node = folder ? folder->CatalogParent() : nullptr; node; node = node->CatalogParent())
        AMenu.addAction(node->Caption(), this, [this, id = node->FormID] { DoBookmark(id); });
}

void TFolderView::OpenHelp(int ATag)
{
    // The tag is the one given to the entry in CreateMenus; without a page service nothing opens.
    if (TOrviPageService *service = GetPageService())
        TOrviBizFormToolDycBtnUpdateHelper::OpenHelpPage(*service, ATag);
}

void RegisterFolderView()
{
    RegisterContentTypeView<TFolderView>();
    RegisterFolderStyleProperties();
}
