#pragma once
// The platform's catalogue: folders holding sub-folders, templates, lists
// and files, loaded from the server one folder at a time (or from a given
// answer) into the sheet engine's row tree. A folder node keeps the folder's
// JSON object as received, shared with the answer it came from; entries keep
// none. Nodes stand in the answer's order and are never sorted ("seq" is
// only stored). Main thread only.
//
// A folder answer is {"treeDataList": V}: V is an array of folder objects
// (the children of the folder asked for) or one folder object (that folder
// with its contents). A folder object carries the node keys plus
// "subCatalogList" (folders) and "templateList" (entries); inside nested
// folders "fileList" takes the place of "templateList" when present.

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviResourceRule.h"
#include "spInterface.h"

#include <JsonNode.h>

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class TOrviCatalogNode;
class TOrviCatalogTree;
class TOrviFormPermissions;
class TOrviImageList;

enum TOrviCatalogType { lctSys, lctDev, lctUser };

struct TOrviNodeParam
{
    QString FormID;
};

// Told by the tree when it has reloaded a node's content. The tree borrows
// its observers: an observer unregisters before it goes away.
class IOrviCatalogTreeObserver
{
public:
    virtual ~IOrviCatalogTreeObserver() = default;
    virtual void CatalogNodeUpdated(TOrviCatalogNode *ANode) = 0;
};

// What AssignNodeProp copies from one node to another.
struct TOrviCatalogNodeProps
{
    QString ViewClassID;
    QString CreatorViewClassID;
    QString FolderDefTemplateName;
    QString TemplateName;
    // True for template and file entries; a folder is not a template.
    bool IsTemplate = false;
    bool IsPureTemplate = false;
    QString ToolBarName;
    TOrviCatalogType CatalogType = lctSys;
    // As stored; -1.0 when the server gave none.
    double Sequence = 0.0;
    int ShortcutMenuIndex = 0;
    QString ShortCutKey;
    // The folder's catalogue id, or the entry's id.
    QString FormID;
    QString ClassTemplateName;
    QString ParentNodeFormID;
    bool IsShowInCatalog = false;
    QString Href;
    QString Target;
    QString IconInfoData;
    QString StyleData;
};

class TOrviCatalogNode : public TGxTreeNode, public TOrviCatalogNodeProps
{
public:
    explicit TOrviCatalogNode(TGxTree *AOwner);
    ~TOrviCatalogNode() override;

    // The base node's assignment; from a catalogue node also its properties
    // and a clone of its JSON object.
    void Assign(const TGxTreeNode &ASrc) override;
    // Caption, image index and the properties; not the permissions, not the JSON.
    void AssignNodeProp(const TOrviCatalogNode &ANode);
    // The first direct child captioned exactly so, or nothing.
    TOrviCatalogNode *FindChildNode(const QString &ACaption) const;
    // Brings the stored JSON object in line with a reloaded answer (an array
    // of child folders or the folder object); nothing without a stored
    // object or an answer.
    void FixedupNodeData(const plat::JsonPtr &ACatalogJo);
    bool Load() { return true; }
    // Reloads this folder from the server with its own information.
    bool ReLoad(bool IsFixedNodeData);

    // Fill the node from a folder object (storing it as the node's JSON) or
    // an entry object.
    void ReadFolder(const plat::JsonPtr &AFolderJo);
    void ReadEntry(const plat::JsonPtr &AEntryJo);

    bool IsFolder() const { return !IsTemplate; }
    TOrviCatalogNode *CatalogParent() const;
    TOrviCatalogNode *CatalogChild(int AIndex) const;
    TOrviCatalogTree *OwnerTree() const { return FOwnderTree; }
    // Made on first use.
    TOrviFormPermissions &Permissions();
    const plat::JsonPtr &CatalogJo() const { return FCatalogJo; }
    void SetCatalogJo(const plat::JsonPtr &AValue) { FCatalogJo = AValue; }
    bool PreFolderHasChildren() const { return FPreFolderHasChildren; }

    TOrviNodeParam Param;
    TspRef<IInterface> IntfTag;

private:
    void ReadCommon(const plat::JsonPtr &AJo, int ADefImageIndex);

    std::unique_ptr<TOrviFormPermissions> FPermissions;
    plat::JsonPtr FCatalogJo;
    TOrviCatalogTree *FOwnderTree;
    bool FPreFolderHasChildren = false;
};

class TOrviCatalogTree : public TGxTree
{
public:
    TOrviCatalogTree();
    ~TOrviCatalogTree() override;

    static std::unique_ptr<TOrviCatalogTree> CreateCatalogTree();
    void Init(const TOrviBizPageService &ABizPageService) { FBizPageService = ABizPageService; }

    // The whole tree from the server: a root "Root" filled with folder "1".
    void LoadTree();
    // Replaces AParentNode's children with the server's answer for the
    // folder. Errors of the query and of its answer raise; the node is then
    // left without children or partly filled.
    void LoadTreeNode(TOrviCatalogNode *AParentNode, const QString &ACatalogId, bool IsNeedLoadParentInfo,
                      bool IsFixedNodeData);
    void LoadTreeNode(TOrviCatalogNode *AParentNode, bool IsNeedLoadParentInfo, bool IsFixedNodeData);

    // Clears the tree and applies the value of an answer's "treeDataList"
    // to a new root "Root". The text form raises EOrviException for text
    // that is not JSON.
    virtual void ReadFromJson(const plat::JsonPtr &ATreeJson);
    void ReadFromJson(const QString &ATreeJson);
    // The tree is never written back: no object, and "".
    virtual plat::JsonPtr SaveToJson() const;
    QString SaveToJsonStr() const;
    // ReadFromJson inside an update bracket, logged.
    virtual void LoadTreeByJson(const plat::JsonPtr &ARootCatalogJo);

    // Searches in flat traversal order, comparing exactly.
    TOrviCatalogNode *FindFolderNode(const QString &ACatalogId) const;
    TOrviCatalogNode *FindFolderNodeByCaption(const QString &ACatalog) const;
    TOrviCatalogNode *FindNode(const QString &ANodeClassTemplateName, const QString &AFormId) const;
    // Depth first below the invisible root.
    TOrviCatalogNode *FindTemplateNode(const QString &ATemplateName) const;
    // "" gives the root catalogue node; otherwise the trimmed parts of the
    // path at "/" walk folder captions ignoring case, and a walk that cannot
    // go on falls back to the first folder captioned exactly as the last part.
    TOrviCatalogNode *FindFolderNodeByPath(const QString &APath) const;
    plat::JsonPtr GetFolderNodeAsJson(const QString &ACatalogId) const;
    bool GetFolderNodeCaption(const QString &ACatalogId, QString &ACaption) const;

    // Reloads that folder, or the whole tree for an unknown id, and tells
    // every observer once.
    void UpdateCatalog(const QString &ACatalogID);
    void RegisteObserver(IOrviCatalogTreeObserver *AObserver);
    void UnRegisteObserver(IOrviCatalogTreeObserver *AObserver);

    // The application's small image list; none before the resource manager exists.
    TOrviImageList *ImgList() const;
    // The first node of the flat list, and the first child of the invisible root.
    TOrviCatalogNode *RootCatalogNode() const;
    TOrviCatalogNode *SysRootNode() const;
    TOrviCatalogNode *CatalogItems(int AIndex) const;

    const TOrviBizPageService &BizPageService() const { return FBizPageService; }
    QString TemplateName() const { return FCatalogTemplateName; }
    void SetTemplateName(const QString &AValue) { FCatalogTemplateName = AValue; }
    bool IsFullLoad() const { return FIsFullLoad; }
    void SetIsFullLoad(bool AValue) { FIsFullLoad = AValue; }
    bool FocusCatalogNodeFirst() const { return FFocusCatalogNodeFirst; }
    void SetFocusCatalogNodeFirst(bool AValue) { FFocusCatalogNodeFirst = AValue; }

    // Not fired by the tree itself.
    std::function<void(TOrviCatalogTree &ASender, TOrviCatalogNode *ANode)> OnAddNodeEvent;

private:
    TOrviCatalogNode *AddRootNode();
    void ApplyAnswer(TOrviCatalogNode *AParentNode, const plat::JsonPtr &AValue, bool IsNeedLoadParentInfo,
                     bool IsFixedNodeData);
    void AddFolderSubtree(TOrviCatalogNode *AParentNode, const plat::JsonPtr &AFolderJo);
    void AddFolders(TOrviCatalogNode *AParentNode, const plat::JsonPtr &AFolders);
    void AddEntries(TOrviCatalogNode *AParentNode, const plat::JsonPtr &AEntries);
    TOrviCatalogNode *AddCatalogNode(TOrviCatalogNode *AParentNode);
    TOrviCatalogNode *FindFirst(const std::function<bool(const TOrviCatalogNode &)> &AMatch) const;
    void TellObservers(TOrviCatalogNode *ANode) const;

    QString FCatalogTemplateName;
    bool FIsFullLoad = false;
    TOrviBizPageService FBizPageService;
    std::vector<IOrviCatalogTreeObserver *> FCatalogTreeObserverList;
    bool FFocusCatalogNodeFirst = false;
};
