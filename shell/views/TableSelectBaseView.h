#pragma once
// The drop-down that asks for a template or a data table of a template: the
// application catalogue as a tree (folders, templates and, loaded when a
// template opens, its tables), with a search box that drops the auto
// prompter over the tree. A template node carries the template name as its
// caption and note and, once loaded, its master table as data; a table node
// carries its table map. The template being designed can be shown first
// under an alias instead of being read from the buffer. Main thread only.

#include "OrviDropDownBaseView.h"
#include "OrviResourceRule.h"

#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class TGxTreeNode;
class TOrviCatalogNode;
class TOrviPrompterController;
class TOrviTableMap;
class TOrviTreeNodeActionHelper;
class TOrviUserTemplate;
class TOrviUserTemplateBuffer;
class TVornTreeView;

class TTableSelectBaseView : public TOrviDropDownBaseView
{
    Q_OBJECT
public:
    explicit TTableSelectBaseView(QWidget *AOwner = nullptr);
    ~TTableSelectBaseView() override;

    void InitBizPageService(const TOrviBizPageService &ABizPageService) { FBizPageService = ABizPageService; }
    // AOwned: the view frees the buffer.
    void InitTemplateBuffer(TOrviUserTemplateBuffer *ABuffer, bool AOwned);
    void InitTemplateBuffer(std::unique_ptr<TOrviUserTemplateBuffer> ABuffer);
    // Reads the catalogue ("folder", full load) and builds the tree anew.
    void InitCatalogTree();
    void EnsureInitCatalogTree();
    // The local template first in the tree under AAlias, its tables below.
    void AppendLocalTemplateView(TOrviUserTemplate &ATemplate, const QString &AAlias);
    // Only the local template, without the search box, 100 pixels high.
    void InitLocalTemplateView(TOrviUserTemplate &ATemplate, const QString &AAlias);
    // A one-pixel grey frame round the tree; only once.
    void SetShowBorder(bool AValue);
    bool ShowBorder() const { return FShowBorder; }

    TOrviUserTemplateBuffer *TemplateBuffer() const { return FTempBuffer; }
    bool OnlyShowTemplateName() const { return FOnlyShowTemplateName; }
    void SetOnlyShowTemplateName(bool AValue) { FOnlyShowTemplateName = AValue; }
    bool HasLoadCatalog() const { return FHasLoadCatalog; }
    TOrviUserTemplate *LocalTemplate() const { return FLocalTemplate; }
    TGxTreeNode *LocalTemplateNode() const { return FLocalTemplateNode; }
    TOrviPrompterController *PrompterController() const { return FPrompterController.get(); }

    // A double click: a template whose tables are not loaded yet opens
    // first, and the loaded template is then accepted.
    void tvTableDblClick();
    // Loads the tables of a template node.
    void tvTableTreeNodeDelayLoad(TGxTreeNode *ANode);

    static bool IsTemplateNode(const TGxTreeNode &ANode);
    static bool IsLoadingNode(const TGxTreeNode &ANode);
    bool IsLocalNode(const TGxTreeNode *ANode) const;
    // The local template for a local node, else the template named by the
    // nearest node upwards with a note; none when the buffer fails.
    TOrviUserTemplate *GetNodeTemplate(const TGxTreeNode *ANode) const;
    static TOrviTableMap *GetNodeTableMap(const TGxTreeNode *ANode);
    // The node's template and table, both needed, and the table's path under
    // the template name ("本模板" for the local template).
    bool GetNodeSelection(const TGxTreeNode *ANode, TOrviUserTemplate *&ATemplate, TOrviTableMap *&ATableMap,
                          QString &ATablePath) const;
    enum TNodeKey { nkCaption, nkNote };
    // The first node from the top whose caption (note) is AText, or none.
    TGxTreeNode *FindNode(const QString &AText, TNodeKey AKey) const;

    QWidget *pnlTool;
    QLineEdit *edtQuery;
    QPushButton *btnSelect;
    QWidget *pnlCatalog;
    TVornTreeView *tvTable;

protected:
    virtual void AcceptCurrentNode() {}
    virtual void RefreshOnShow();
    virtual void GotoPrompterNode(TGxTreeNode *ASrcNode);
    // Searches go on below every node.
    virtual void PrompterFilter(TGxTreeNode *AParentNode, bool &IsFilter, bool &IsContinueSubWhenFilter);
    virtual bool CanListTemplate(const TOrviCatalogNode &ANode);

    void showEvent(QShowEvent *AEvent) override;
    // Opens the node's parent and makes the node current.
    void MakeCurrentNode(TGxTreeNode &ANode);

    // A selection waits for a template's tables to be loaded.
    bool FNeedTriggeDbClick = false;
    TOrviBizPageService FBizPageService;

private:
    void BuildLayout();
    void InitTreeEvents();
    void AddCatalogChildren(TOrviCatalogNode &ACatalogNode, TGxTreeNode *AParent);
    TGxTreeNode *AddTemplateNode(TGxTreeNode *AParent, const QString &AName, int AImageIndex, int AIndex = -1);
    void AddTemplateTables(TGxTreeNode &ANode, const TOrviUserTemplate &ATemplate);
    void InitPrompterController();
    TGxTreeNode *AddLocalTemplateNode(TOrviUserTemplate &ATemplate, const QString &AAlias);

    std::unique_ptr<TOrviPrompterController> FPrompterController;
    std::unique_ptr<TOrviTreeNodeActionHelper> FTreeNodeActionHelper;
    std::vector<TGxTreeNode *> FLocalNodeList;
    TOrviUserTemplateBuffer *FTempBuffer = nullptr;
    std::unique_ptr<TOrviUserTemplateBuffer> FOwnTemplatBuffer;
    TOrviUserTemplate *FLocalTemplate = nullptr;
    TGxTreeNode *FLocalTemplateNode = nullptr;
    bool FOnlyShowTemplateName = false;
    bool FHasLoadCatalog = false;
    bool FShowBorder = false;
};
