#pragma once
// The folder page ("application/x-orvi-list-folder+json"): the folders and
// templates inside one folder of the catalogue as tiles under a drawn
// toolbar, over the folder's skin colour or picture. A folder tile opens
// the folder in the page, a template tile opens its address in a page of its
// own; a folder with a default template can show that template's page in
// place of its tiles (the navigation view), as chosen per folder for the
// rest of the process. The page keeps its own history of folders and serves
// the browser's back, forward and bookmark commands from it; it deletes and
// designs folders and templates, adds the tool commands of the folders'
// class template to its toolbar, and reloads on its next activation when
// another page reports a changed folder.
//
// The answer: {"treeDataList": the top folder, whole}. A folder's address
// carries the folder's id as its bookmark. An address from the server opens
// only when it is a quillgrid, http or https address.
//
// Layout: the background draw panel (with the panel "Bg" for the skin's
// picture) fills the view; over it pnlContent, inset by the skin's padding,
// holds the toolbar (pnlToolBar) above the tiles (pnlFolderListViewBg) or
// the navigation view (pnlBindTemplateView). The tiles are the items of the
// list box "文件夹列表" of the program's document "FolderListUI". Bookmark
// changes and refreshes run as GUI tasks of the view: a newer one replaces
// a queued one of its kind. Main thread only.
//
// Style design mode edits the current folder's skin: the folder's record is
// loaded, the property tree (pnlStyleConfig, right of the tiles) edits its
// skin, every change shows at once, and only the five style buttons stay;
// the skin is saved into the record, exported to or imported from a style
// file, or reset to inherit every part. Leaving without saving shows the
// saved skin again.

#include "OrviBizView.h"
#include "OrviBizViewIntf.h"
#include "OrviCanvasTypes.h"
#include "OrviFormPermission.h"
#include "OrviResIntfs.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QSplitter;
class TVornTreeGrid;
class TOrviAttachmentBuffer;
class TOrviBizViewMsgBroadcaster;
class TOrviCatalogNode;
class TOrviCatalogTree;
class TOrviCustomControl;
class TOrviDrawPanel;
class TOrviFolderHistory;
class TOrviFolderIconInfo;
class TOrviFolderListViewSkin;
class TOrviFolderPageSkin;
class TOrviFolderSkinManager;
class TOrviFolderToolBar;
class TOrviFolderToolBtn;
class TOrviHotControl;
class TOrviLabel;
class TOrviListBox;
class TOrviNoPaintBgPanel;
class TOrviPanel;
class TOrviPropTreeEditor;
class TOrviToolCommandHelper;

namespace OrviFolderView {
class TOrviFolderForm;
class TOrviFolderStylePropSupport;
} // namespace OrviFolderView

class TFolderView : public TOrviBizView, public IOrviBizViewManager
{
    Q_OBJECT
public:
    // Builds the page from the program's documents.
    explicit TFolderView(QWidget *AOwner = nullptr);
    // The tiles from AFolderListDocument; without the list box "文件夹列表"
    // it raises "文件夹样式没有找到列表控件:文件夹列表!".
    TFolderView(QWidget *AOwner, const QString &AFolderListDocument);
    ~TFolderView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-list-folder+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("folderView"); }
    QString TemplateName() override { return QStringLiteral("folder"); }
    // The page sets the left bar's splitter from its skin.
    bool IsCustomSplitter() override { return true; }

    // Bookmark, back, forward, button state and history lists on top of the
    // business view's own; none in a dialog.
    void InitPageEvents(TOrviPageEvents &APageEvents) override;
    void UnhookAppEvents() override;
    // Changed templates and catalogues, and deleted forms of the tree, make
    // the next activation reload the page.
    void DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg) override;
    void ActivateView() override;
    void DeActivateView() override;

    // IOrviBizViewManager: the dialogs the page opens have no neighbours.
    bool HasNextForm(const QString &) override { return false; }
    bool HasPreForm(const QString &) override { return false; }
    bool GetNextForm(QString &AFormId) override;
    bool GetPreForm(QString &AFormId) override;
    // A saved folder record ("folder" or "文件夹"): the folder of ACatalogId
    // reloads, the page refreshes, and the tile of the record of class
    // template "文件夹" is selected.
    void FormSaved(const QString &ATemplateName, const QString &AFormId, const QString &ACatalogId) override;

    // A template opens its address in a page of its own; a folder is shown,
    // recorded in the history with AAddHistory.
    void OpenCatalogNode(TOrviCatalogNode &ANode, bool AAddHistory);
    // Shows the folder of the bookmark (the top folder for another) with its skin.
    void NavigateToBookmark(const QString &ABookmark);
    // The bookmark's folder (or the top one) opens with history from a
    // queued task; a later bookmark replaces a waiting one.
    void DoBookmark(const QString &ABookmark);
    // One entry back or forward; false at the end of the history.
    bool DoGoBack();
    bool DoGoForward();
    void SelectFolderItem(TOrviHotControl *ATile);

    TOrviCatalogTree &FolderTree() const { return *FFolderTree; }
    TOrviFolderHistory &FolderHistory() const { return *FFolderHistory; }
    TOrviFolderToolBar &ToolBar() const { return *FToolBar; }
    TOrviListBox &FolderListBox() const { return *FFolderListBox; }
    TOrviDrawPanel &DrawPanel() const { return *FDrawPanel; }
    TOrviDrawPanel &FolderListDrawPanel() const { return *FFolderListDrawPanel; }
    TOrviPanel &BgImage() const { return *FBgImage; }
    const QString &CurCatalogID() const { return FCurCatalogID; }
    const TOrviFormPermissions &PermissionList() const { return FPermissionList; }
    TOrviCatalogNode *CurrentCatalog() const;
    // The tiles in the list box's order, and the node a tile shows (none
    // for a tile of a folder that has been reloaded since).
    std::vector<TOrviHotControl *> Tiles() const;
    TOrviCatalogNode *NodeOf(const TOrviCustomControl *ATile) const;
    TOrviHotControl *SelectedItem() const { return FSelectFolderItem; }
    // The embedded page of the navigation view, or none.
    TOrviBizView *TemplateView() const { return FTemplateView; }
    // 0 the tiles, 1 the navigation view.
    int ViewType() const { return FViewType; }

    // Style design mode: on, the folder's record, the edited skin's
    // properties (none before the mode was first entered).
    bool IsStyleDesign() const;
    OrviFolderView::TOrviFolderForm *FolderForm() const { return FFolderForm.get(); }
    OrviFolderView::TOrviFolderStylePropSupport *StylePropSupport() const { return FFolderStylePropSupport.get(); }

    // The bodies of the page's GUI tasks.
    void AnchorToBookmark();
    void RefreshCurrentFolder();

    TOrviNoPaintBgPanel *pnlContent;
    TOrviNoPaintBgPanel *pnlToolBar;
    TOrviNoPaintBgPanel *pnlFolderListViewBg;
    TOrviNoPaintBgPanel *pnlFolderListView;
    TOrviNoPaintBgPanel *pnlBindTemplateView;
    QSplitter *splitterStyleConfig;
    TOrviNoPaintBgPanel *pnlStyleConfig;
    TVornTreeGrid *treeGridStyleConfig;
    QAction *actBack;
    QAction *actBackDropDown;
    QAction *actOpen;
    QAction *actRefresh;
    QAction *actDele;
    QAction *actDesign;
    QAction *actFolderProp;
    QAction *actDesignStyle;
    QAction *actImportStyle;
    QAction *actExportStyle;
    QAction *actUseDefStyle;
    QAction *actSaveStyle;
    QAction *actViewType;
    QAction *actViewTypeDrowDown;
    QAction *actHelper;
    QMenu *popupMenuFolder;
    QMenu *popupMenuBack;
    QMenu *popupMenuViewType;
    QMenu *popupMenuHelper;

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void CreatePanels();
    void CreateActions();
    QAction *NewAction(const QString &ACaption, int AImageIndex, std::function<void()> AHandler);
    void CreateMenus();
    void BuildPage(const QString &AFolderListDocument);
    void AddFixedButtons();

    TOrviCatalogNode *FindFolder(const QString &ACatalogId) const;
    // The folder of the id, else the top folder.
    TOrviCatalogNode *FolderOrRoot(const QString &ACatalogId) const;
    TOrviCatalogNode *SelectedCatalog() const;
    TOrviCatalogNode *PropFolder() const;

    void ShowFolder(const QString &ABookmark, bool AForce);
    bool ShowsBoundTemplate(const TOrviCatalogNode &AFolder);
    void LoadFolderItems(const QString &ABookmark);
    void FillTiles(TOrviCatalogNode &AFolder);
    void AddTile(TOrviCatalogNode &ANode);
    TspRef<OrviResIntfs::IStreamSupport> TileIcon(int AImageIndex);
    int TileIconPixels() const;
    void ApplyItemColors(TOrviHotControl *ATile, TOrviCatalogNode *ANode);
    void TileClick(TOrviCustomControl *ATile);
    void TilePopup(TOrviCustomControl *ATile);
    void SelectItemByForm(const QString &AClassTemplateName, const QString &AFormId);
    void UpdateSelectionButtons();

    void ShowBoundTemplateView(TOrviCatalogNode &AFolder);
    void CloseTemplateView(TOrviBizView *AView);

    void UpdateToolbarState();
    void RecreateHelperButton();
    void ShowViewType();
    void UpdateToolButtonsByMode();
    void ChooseViewType(int ATag);
    void LoadFolderClassTemplate(const TOrviCatalogNode &AFolder);
    TOrviToolCommandHelper &ToolCommandHelper();
    bool GetCommandParamValue(const QString &AName, QString &AValue) const;

    void ApplyPageSkin(bool AApplyAll, const TOrviFolderPageSkin &APageSkin);
    void ApplyFolderListSkin(const TOrviFolderListViewSkin &ASkin);
    void ApplyBackground(const TOrviFolderListViewSkin &ASkin);

    void OpenSelected();
    void OpenParent();
    void DesignNode(TOrviCatalogNode &ANode);
    void DeleteSelected();
    void DeleteNode(TOrviCatalogNode &ANode);
    TOrviBizViewMsgBroadcaster &Broadcaster();
    void QueueRefresh();
    void FillFolderMenu();
    void FillAncestors(QMenu &AMenu);
    void OpenHelp(int ATag);

    void CreateStylePanel();
    void DesignStyle();
    void EnterStyleDesign(TOrviCatalogNode &AFolder);
    void LeaveStyleDesign();
    void SetStyleDesignMode(bool AOn);
    void ShowStyleEditor();
    void StyleChanged(const QString &APropName);
    void SaveStyle();
    void ExportStyle();
    void ImportStyle();
    void UseDefStyle();

    std::unique_ptr<TOrviFolderHistory> FFolderHistory;
    std::unique_ptr<TOrviAttachmentBuffer> FImageDownloader;
    // The skins refer to the tree's nodes: the manager goes first.
    std::unique_ptr<TOrviCatalogTree> FFolderTree;
    std::unique_ptr<TOrviFolderSkinManager> FFolderSkinManager;
    std::unique_ptr<TOrviFolderIconInfo> FSubFolderIconInfo;
    std::unique_ptr<TOrviBizViewMsgBroadcaster> FMsgBroadcaster;
    TOrviDrawPanel *FDrawPanel = nullptr;
    TOrviPanel *FBgImage = nullptr;
    TOrviDrawPanel *FToolbarDrawPanel = nullptr;
    TOrviDrawPanel *FFolderListDrawPanel = nullptr;
    TOrviListBox *FFolderListBox = nullptr;
    // The buttons delete their controls from the toolbar document: the
    // toolbar goes before the draw panels, the command helper before it.
    std::unique_ptr<TOrviFolderToolBar> FToolBar;
    std::unique_ptr<TOrviToolCommandHelper> FToolCommandHelper;
    TOrviFolderToolBtn *FToolBtnBack = nullptr;
    TOrviFolderToolBtn *FToolBtnBackDropDown = nullptr;
    TOrviFolderToolBtn *FToolBtnOpen = nullptr;
    TOrviFolderToolBtn *FToolBtnRefresh = nullptr;
    TOrviFolderToolBtn *FToolBtnDele = nullptr;
    TOrviFolderToolBtn *FToolBtnDesign = nullptr;
    TOrviFolderToolBtn *FToolBtnDesignStyle = nullptr;
    TOrviFolderToolBtn *FToolBtnImportStyle = nullptr;
    TOrviFolderToolBtn *FToolBtnExportStyle = nullptr;
    TOrviFolderToolBtn *FToolBtnUseDefStyle = nullptr;
    TOrviFolderToolBtn *FToolBtnSaveStyle = nullptr;
    TOrviFolderToolBtn *FToolBtnViewTypeDropDown = nullptr;
    TOrviFolderToolBtn *FToolBtnViewType = nullptr;
    TOrviFolderToolBtn *FToolBtnHelper = nullptr;
    // Which node each tile shows; see NodeOf.
    QHash<const TOrviCustomControl *, TOrviCatalogNode *> FTileNodes;
    QHash<int, TspRef<OrviResIntfs::IStreamSupport>> FTileIcons;
    TOrviHotControl *FSelectFolderItem = nullptr;
    TOrviColor FFolderItemColor = 0;
    TOrviColor FFolderItemActiveColor = 0;
    TOrviColor FFolderItemHoverColor = 0;
    TOrviColor FFolderItemPushedColor = 0;
    plat::TColor FFolderFontColor = 0;
    TOrviFormPermissions FPermissionList;
    QString FLastClassTemplateName;
    QString FCurCatalogID;
    QString FBookmarkByTask;
    QString FLastFolderDefTemplateName;
    QPointer<TOrviBizView> FTemplateView;
    int FViewType = 0;
    bool FNeedFresh = false;
    bool FIsPopupAtItem = false;
    TOrviPageEvents *FPageEvents = nullptr;
    // Style design state; the form's skin refers to the tree's nodes.
    std::unique_ptr<OrviFolderView::TOrviFolderForm> FFolderForm;
    QString FCurrFolderFormUrl;
    std::unique_ptr<OrviFolderView::TOrviFolderStylePropSupport> FFolderStylePropSupport;
    std::unique_ptr<TOrviPropTreeEditor> FFolderStyleEditor;
};

void RegisterFolderView();
