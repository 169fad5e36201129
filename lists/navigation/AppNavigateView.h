#pragma once
// The application navigation page ("application/x-orvi-catalog+json"): an
// application's catalogue as a tree of folders and entries under a search
// box, themed by a left-bar skin. Selecting a node opens its address in its
// target through the page service; a redirect to another application keeps
// the tree shown in the page's data cache (with its expanded rows and
// current row, under the address and the application token) and takes the
// new one from there when it was shown before, else from the server.
//
// The answer: {"classInfo": the catalogue's class template (optional),
// "treeDataList": the top folder, "stateInfo" (cached copies only)}. The
// address parameter "rootpath" ("/"-separated captions) shows only the part
// below that node, with a "首页" row (row note "home") for the node itself.
//
// The view posts itself WM_USER+2013 (reload one catalogue node, the node
// in lParam), WM_USER+2014 (reload the tree) and WM_USER+2022 (open the
// address waiting) through a window of its own, so that the grid's click
// and the broadcast are handled first. Main thread only.

#include "OrviBizView.h"
#include "OrviCatalogTree.h"
#include "OrviCatalogTreeViewController.h"
#include "OrviForm.h"

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QToolButton;
class TAppNavigateFillterView;
class TOrviAttachmentBuffer;
class TOrviDrawPanel;
class TOrviFieldMap;
class TOrviFormNaviTreeView;
class TOrviGridScrollBar;
class TOrviLeftBarSkin;
class TOrviPanel;
class TOrviUserTemplate;

// The catalogue in memory, with the object it was read from.
class TOrviNavigateTree : public TOrviCatalogTree
{
public:
    // Keeps the object; its "treeDataList" (when present) becomes the tree,
    // the top folder's own keys those of the root node.
    void ReadFromJson(const plat::JsonPtr &ANavigateTreeJo) override;
    // The object kept, as it is.
    plat::JsonPtr SaveToJson() const override { return FOrginTreeJo; }

    // The node under which the tree is shown, or none.
    TOrviCatalogNode *RunTimeFitlerParentNode = nullptr;

private:
    plat::JsonPtr FOrginTreeJo;
};

class TNaviTreeViewController : public TOrviCatalogTreeViewController
{
public:
    // Toggles the node's row between expanded and collapsed.
    void AutoExpand(TOrviCatalogNode *ACatalogNode);
    plat::JsonPtr SaveStateInfo() const { return SaveState(); }
    void LoadStateInfo(const plat::JsonPtr &AState) { LoadState(AState); }

protected:
    // With the parent information refreshed.
    void ReloadCatalogNode(TOrviCatalogNode *ANode) override;
};

class TAppNavigateView : public TOrviBizView
{
    Q_OBJECT
public:
    static constexpr plat::UINT WM_NAVI_RELOAD_NODE = plat::WM_USER + 2013;
    static constexpr plat::UINT WM_NAVI_RELOAD_TREE = plat::WM_USER + 2014;
    static constexpr plat::UINT WM_NAVI_OPEN_URL = plat::WM_USER + 2022;

    explicit TAppNavigateView(QWidget *AOwner = nullptr);
    ~TAppNavigateView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-catalog+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("catalogView"); }
    // The catalogue's class template, once loaded: "self" in the filter's
    // data interface.
    QString TemplateName() override;

    // Close query (always allowed), redirect, skin and design mode on top
    // of the business view's own.
    void InitPageEvents(TOrviPageEvents &APageEvents) override;
    void UnhookAppEvents() override;
    void DeActivateView() override;
    void DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg) override;

    // Selecting a node: its row toggles; its address (when it has one and
    // the view is not in design mode) opens in ATarget once the click is done.
    void SelectNode(TOrviCatalogNode *ANode, const QString &ATarget);
    // A skin text: a left-bar skin object, or {"linkID": a folder id} for
    // the skin of that folder or its nearest ancestor; empty for the first
    // node's. A text that is no JSON shows "加载样式出错:<message>".
    void ApplySkin(const QString &ASkinText);
    // The redirect step of the queued redirect task.
    void DoRedirect(const QString &AUrl, const QString &ABookmark);
    // The page's address again from the server.
    void ReloadTreeFromServer(const QString &AUrl, const QString &ABookmark);
    // The search box's text changed (or its button was clicked).
    void Search();

    TOrviNavigateTree &MemoeryNaviTree() const { return *FMemoeryNaviTree; }
    TNaviTreeViewController &NaviTreeViewController() const { return *FNaviTreeViewController; }
    TOrviFormNaviTreeView &NaviTreeView() const { return *FNaviTreeView; }
    const TOrviLeftBarSkin &StyleSkin() const { return *FStyleSkin; }
    TOrviDrawPanel &DrawPanel() const { return *FDrawPanel; }
    TOrviPanel &BgImage() const { return *FBgImage; }
    // None before the first search.
    TAppNavigateFillterView *FillterView() const { return FFillterView.get(); }
    QMenu &PopupMenu() const { return *popupMenu1; }
    bool IsDesignMode() const { return FIsDesignMode; }
    void SetIsDesignMode(bool AValue) { FIsDesignMode = AValue; }

    QWidget *pnlNaviTree;
    QWidget *pnlNaviSearchBar;
    QLabel *imgSearchBg_L;
    QLabel *imgSearchBg_Center;
    QLabel *imgSearchBg_R;
    QLineEdit *edtQuery;
    QToolButton *btnCatalogQuery;
    QMenu *popupMenu1;
    QAction *menuItemOpenInNewPage;
    QAction *menuItemRefreshNode;
    QAction *menuItemRefresh;
    QAction *menuItemExpland;
    QAction *menuItemCollpase;
    QTimer *tmrRefreshNode;

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    class TNaviMsger;
    friend class TNaviMsger;

    void CreateSearchBar();
    void CreatePopupMenu();
    void CreateTree();
    void FillTree(const plat::JsonPtr &AContent, const QString &ARootPath);
    void ReadClassInfo(const plat::JsonPtr &AContent);
    TOrviCatalogNode *FindRootNode(const QString &ARootPath) const;
    void AddHomeRow(TOrviCatalogNode *ANode);
    void DoPopup(TOrviCatalogNode *ANode, int X, int Y);
    void RefreshTimer();
    void RefreshPopupNode();
    void OpenSyncHref();
    void ReloadPostedNode(TOrviCatalogNode *ANode);
    void SaveTreeToCache();
    bool FillTreeFromCache(const QString &AUrl, const QString &ARootPath);
    plat::JsonPtr CatalogSkin(const TOrviCatalogNode *ANode) const;
    plat::JsonPtr SkinObjectOf(const QString &ASkinText, bool &IsCatalogSkin) const;
    void ApplySkinObject(const plat::JsonPtr &ASkinJo, bool IsCatalogSkin);
    void ApplyBackground();
    void LayoutChildren();
    void ReloadClassTemplate();
    TAppNavigateFillterView &GetFillterView();

    QString FCurToken;
    std::unique_ptr<TOrviLeftBarSkin> FStyleSkin;
    std::unique_ptr<TAppNavigateFillterView> FFillterView;
    QString FDirectUrl;
    QString FDirectUrlBookMark;
    QString FDirectHeaders;
    TOrviFormNaviTreeView *FNaviTreeView = nullptr;
    std::unique_ptr<TOrviNavigateTree> FMemoeryNaviTree;
    std::unique_ptr<TNaviTreeViewController> FNaviTreeViewController;
    std::unique_ptr<TOrviGridScrollBar> FGridScrollBar;
    bool FIsDesignMode = false;
    std::unique_ptr<TOrviUserTemplate> FClassTemplate;
    bool FHasClassTemplate = false;
    bool FClassInfoChanged = false;
    TOrviFormClassInfoEx FClassInfo;
    TOrviDrawPanel *FDrawPanel = nullptr;
    TOrviPanel *FBgImage = nullptr;
    std::unique_ptr<TOrviAttachmentBuffer> FImageDownloader;
    QString FSyncHref;
    QString FSyncTarget;
    // The node the popup menu was opened on, found again by these when the
    // refresh runs (the tree may have been reloaded meanwhile).
    QString FPopupTemplateName;
    QString FPopupFormID;
    int FRefreshTag = 0;
    std::unique_ptr<TNaviMsger> FMsger;
    TOrviPageEvents *FPageEvents = nullptr;
};

void RegisterAppNavigateView();
