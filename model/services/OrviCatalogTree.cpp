/*
 * Builds the catalogue tree from JSON, fetched from the page service or handed in, and finds its
 * nodes by id, caption, template or path. Each load goes through ApplyAnswer, which empties the
 * parent node and then adds folders by recursion and templates as leaves. Folder nodes hold on to
 * the JSON they were read from, and a reload has to bring that in step with the new answer.
 * UpdateCatalog reloads one folder or the whole tree and then tells the registered observers. The
 * server route needs the page service to be set beforehand.
 */
#include "OrviCatalogTree.h"

#include "FileLog.h"
#include "OrviBizViewUrl.h"
#include "OrviException.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormPermission.h"
#include "OrviFormPersister.h"
#include "OrviQueryInfo.h"
#include "ResourceManager.h"
#include "ScreenCursor.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QStringList>

#include <algorithm>

namespace OrviCatalogTreeImpl {

const QString RootCaption = QStringLiteral("Root");
// The id LoadTree asks for to get the whole tree.
const QString TopCatalogId = QStringLiteral("1");
const QString DefaultFolderView = QStringLiteral("folderView");

void CatalogLog(const QString &AText)
{
    WriteLog(AText, TLogLevel::Info);
}

// The member when it is an array; none otherwise.
plat::JsonPtr ArrayMember(const plat::JsonPtr &AJo, const QString &AKey)
{
    plat::JsonPtr value = AJo ? AJo->Get(AKey) : plat::JsonPtr();
    return value && value->IsKind(plat::TJsonKind::Array) ? value : plat::JsonPtr();
}

// The match is exact: "SYS" and "DEV" have their own types, and anything else, such as "sys" or an
// empty text, counts as lctUser.
TOrviCatalogType CatalogTypeOf(const QString &AType)
{
    if (AType == QStringLiteral("SYS"))
        return lctSys;
    return AType == QStringLiteral("DEV") ? lctDev : lctUser;
}

// The first child folder captioned so, ignoring case.
TOrviCatalogNode *ChildFolderLike(const TGxTreeNode &AParent, const QString &ACaption)
{
    for (int i = 0; i < AParent.ChildCount(); ++i) {
        auto *child = static_cast<TOrviCatalogNode *>(AParent.Items(i));
        if (child->IsFolder() && child->Caption().compare(ACaption, Qt::CaseInsensitive) == 0)
            return child;
    }
    return nullptr;
}

// Opens the tree's update bracket until the guard goes, however the scope ends.
[[nodiscard]] auto CatalogUpdateBracket(TGxTree &ATree)
{
    // Brackets nest: LoadTree opens one and the LoadTreeNode it calls opens another, so
    // BeginUpdate and EndUpdate have to stay paired on exceptions too.
    ATree.BeginUpdate();
    return qScopeGuard([&ATree] { ATree.EndUpdate(); });
}

} // namespace OrviCatalogTreeImpl

// The invisible root is made while its tree is still being constructed, so
// it alone has no catalogue tree.
TOrviCatalogNode::TOrviCatalogNode(TGxTree *AOwner)
    : TGxTreeNode(AOwner), FOwnderTree(dynamic_cast<TOrviCatalogTree *>(AOwner))
{
}

TOrviCatalogNode::~TOrviCatalogNode() = default;

// Copies the base data from any node, the catalogue data only from another catalogue node. The
// JSON is cloned because FixedupNodeData edits the stored object in place, and a shared one would
// change under both nodes.
void TOrviCatalogNode::Assign(const TGxTreeNode &ASrc)
{
    TGxTreeNode::Assign(ASrc);
    const auto *source = dynamic_cast<const TOrviCatalogNode *>(&ASrc);
    if (!source)
        return;
    AssignNodeProp(*source);
    FCatalogJo = source->FCatalogJo ? source->FCatalogJo->Clone() : plat::JsonPtr();
}

void TOrviCatalogNode::AssignNodeProp(const TOrviCatalogNode &ANode)
{
    SetCaption(ANode.Caption());
    SetImageIndex(ANode.ImageIndex());
    // Assigns through the base class, so just the fields of TOrviCatalogNodeProps are copied; the
    // stored JSON is left to Assign.
    static_cast<TOrviCatalogNodeProps &>(*this) = ANode;
}

// Looks at direct children only and compares case exactly. Templates can match as well as folders,
// unlike in ChildFolderLike.
TOrviCatalogNode *TOrviCatalogNode::FindChildNode(const QString &ACaption) const
{
    for (int i = 0; i < ChildCount(); ++i)
        if (CatalogChild(i)->Caption() == ACaption)
            return CatalogChild(i);
    return nullptr;
}

// Brings the stored JSON in step with a fresh answer but keeps the same object, so whoever else
// holds it, such as the parent folder's JSON, sees the new lists. An array answer stands for the
// subfolders alone and leaves no templates. A node without stored JSON is left as it is.
void TOrviCatalogNode::FixedupNodeData(const plat::JsonPtr &ACatalogJo)
{
    if (!FCatalogJo || !ACatalogJo)
        return;
    const QString templates = QStringLiteral("templateList");
    const QString folders = QStringLiteral("subCatalogList");
    if (ACatalogJo->IsKind(plat::TJsonKind::Array)) {
        FCatalogJo->Set(folders, ACatalogJo);
        if (const plat::JsonPtr entries = OrviCatalogTreeImpl::ArrayMember(FCatalogJo, templates))
            while (entries->Count() > 0)
                entries->RemoveAt(entries->Count() - 1);
        return;
    }
    if (!ACatalogJo->IsKind(plat::TJsonKind::Object))
        return;
    // ReadFolder makes the answer the stored JSON, so the old object is held here and put back
    // before its two lists are replaced.
    const plat::JsonPtr stored = FCatalogJo;
    ReadFolder(ACatalogJo);
    FCatalogJo = stored;
    stored->Set(templates, ACatalogJo->Get(templates));
    stored->Set(folders, ACatalogJo->Get(folders));
}

// Queries the server again by this node's own FormID and rebuilds its children. A node without a
// catalogue tree does nothing and still answers true; a failed load shows as an exception, not as
// false.
bool TOrviCatalogNode::ReLoad(bool IsFixedNodeData)
{
    if (FOwnderTree)
        FOwnderTree->LoadTreeNode(this, FormID, true, IsFixedNodeData);
    return true;
}

void TOrviCatalogNode::ReadCommon(const plat::JsonPtr &AJo, int ADefImageIndex)
{
    SetCaption(AJo->GetString(QStringLiteral("caption")));
    int imageIndex = ADefImageIndex;
    AJo->ReadInteger(QStringLiteral("imageIndex"), imageIndex);
    SetImageIndex(imageIndex);
    // Reset before reading, so a node that is read a second time does not carry over its former
    // sequence. ShortcutMenuIndex below is treated the same way.
    Sequence = -1.0;
    AJo->ReadDouble(QStringLiteral("seq"), Sequence);
    ToolBarName = AJo->GetString(QStringLiteral("toolBar"));
    ShortCutKey = AJo->GetString(QStringLiteral("shortcutKey"));
    FormID = AJo->GetString(QStringLiteral("orviId"));
    ParentNodeFormID = AJo->GetString(QStringLiteral("parentId"));
    ClassTemplateName = AJo->GetString(QStringLiteral("classTemplateName"));
    // Permissions() creates the list on first use, so a node read from JSON has one even when the
    // JSON names no permissions.
    TOrviFormPermissionReader::ReadFromJson(Permissions(), AJo->Get(QStringLiteral("permissionList")));
    QString type;
    // Without a "type" key the node keeps the type it had.
    if (AJo->ReadString(QStringLiteral("type"), type))
        CatalogType = OrviCatalogTreeImpl::CatalogTypeOf(type);
    Href = AJo->GetString(QStringLiteral("href"));
    Target = AJo->GetString(QStringLiteral("target"));
    IconInfoData = AJo->GetString(QStringLiteral("iconInfo"));
    StyleData = AJo->GetString(QStringLiteral("styleFileData"));
    ShortcutMenuIndex = -1;
    AJo->ReadInteger(QStringLiteral("barBtnIndex"), ShortcutMenuIndex);
}

void TOrviCatalogNode::ReadFolder(const plat::JsonPtr &AFolderJo)
{
    IsTemplate = false;
    IsShowInCatalog = true;
    // Holds the given object itself, with no clone as in Assign, which is what lets
    // FixedupNodeData reach the parent's JSON too.
    FCatalogJo = AFolderJo;
    ReadCommon(AFolderJo, 0);
    ViewClassID = AFolderJo->GetString(QStringLiteral("formViewClassId"));
    // An empty class and the value "floderView" both become "folderView", so the default view has
    // one name from here on.
    if (ViewClassID.isEmpty() || ViewClassID == QStringLiteral("floderView"))
        ViewClassID = OrviCatalogTreeImpl::DefaultFolderView;
    AFolderJo->ReadString(QStringLiteral("defaultTemplateName"), FolderDefTemplateName);
    FPreFolderHasChildren = AFolderJo->GetBoolean(QStringLiteral("supposeHasChildren"));
}

// Fills a leaf. Caption and template name stand in for each other: with only the caption "A" the
// template name becomes "A", and with an empty caption and the template name "T" the caption
// becomes "T". The entry's JSON is not kept, as it is for folders.
void TOrviCatalogNode::ReadEntry(const plat::JsonPtr &AEntryJo)
{
    ReadCommon(AEntryJo, 1);
    if (!AEntryJo->ReadString(QStringLiteral("templateName"), TemplateName))
        TemplateName = Caption();
    if (Caption().isEmpty())
        SetCaption(TemplateName);
    IsTemplate = true;
    IsShowInCatalog = AEntryJo->GetBoolean(QStringLiteral("isShowInCatalog"));
}

TOrviCatalogNode *TOrviCatalogNode::CatalogParent() const
{
    return static_cast<TOrviCatalogNode *>(Parent());
}

TOrviCatalogNode *TOrviCatalogNode::CatalogChild(int AIndex) const
{
    return static_cast<TOrviCatalogNode *>(FindItem(AIndex));
}

TOrviFormPermissions &TOrviCatalogNode::Permissions()
{
    if (!FPermissions)
        FPermissions = std::make_unique<TOrviFormPermissions>();
    return *FPermissions;
}

// The factory makes the nodes of this tree TOrviCatalogNode objects, which is what the static
// casts from TGxTreeNode in this code rest on.
TOrviCatalogTree::TOrviCatalogTree()
    : TGxTree([](TGxTree *AOwner) { return std::make_unique<TOrviCatalogNode>(AOwner); })
{
}

TOrviCatalogTree::~TOrviCatalogTree() = default;

std::unique_ptr<TOrviCatalogTree> TOrviCatalogTree::CreateCatalogTree()
{
    return std::make_unique<TOrviCatalogTree>();
}

TOrviCatalogNode *TOrviCatalogTree::AddCatalogNode(TOrviCatalogNode *AParentNode)
{
    return static_cast<TOrviCatalogNode *>(AddNode(AParentNode));
}

TOrviCatalogNode *TOrviCatalogTree::AddRootNode()
{
    TOrviCatalogNode *root = AddCatalogNode(nullptr);
    root->SetCaption(OrviCatalogTreeImpl::RootCaption);
    return root;
}

void TOrviCatalogTree::LoadTree()
{
    // The guards go in reverse order: the tree's update ends first, then the cursor is restored,
    // so the wait cursor also covers the work done in EndUpdate.
    plat::SetScreenCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { plat::SetScreenCursor(std::nullopt); });
    const auto update = OrviCatalogTreeImpl::CatalogUpdateBracket(*this);
    // Node pointers taken before this are invalid afterwards. If the query then throws, the tree
    // is left with just the new node captioned "Root".
    Clear();
    LoadTreeNode(AddRootNode(), OrviCatalogTreeImpl::TopCatalogId, true, true);
}

// Asks the page service for one folder and puts the answer under AParentNode. The node is touched
// only in ApplyAnswer, so a missing service or an answer that is not a JSON object raises while
// the old children are still in place.
void TOrviCatalogTree::LoadTreeNode(TOrviCatalogNode *AParentNode, const QString &ACatalogId,
                                    bool IsNeedLoadParentInfo, bool IsFixedNodeData)
{
    OrviCatalogTreeImpl::CatalogLog(QStringLiteral("Load CatalogInfo from server"));
    const auto update = OrviCatalogTreeImpl::CatalogUpdateBracket(*this);
    const QString method = QStringLiteral("TOrviCatalogTree.LoadTreeNode");
    if (!AParentNode)
        throw EOrviNullParamException(method, QStringLiteral("ParentNode"));
    if (!FBizPageService.PageService)
        throw EOrviNullParamException(method, QStringLiteral("PageService"));
    const QString url = TOrviFormUrl::GetUri(TOrviBizPageServiceUrl::GetQueryRuleUri(FBizPageService),
                                             QStringLiteral("templateName"), FCatalogTemplateName);
    QString answer;
    TOrviQueryer::QueryData(*FBizPageService.PageService, url,
                            TOrviFolderQueryInfo::GetQueryInfo(FCatalogTemplateName, ACatalogId), answer,
                            TOrviConsole::No);
    const plat::JsonPtr answerJo = plat::TJsonNode::Parse(answer);
    if (!answerJo || !answerJo->IsKind(plat::TJsonKind::Object))
        RaiseOrviErrorDetail(QStringLiteral("加载目录[%1]出错: 返回的数据不是JSON对象").arg(ACatalogId), answer);
    ApplyAnswer(AParentNode, answerJo->Get(QStringLiteral("treeDataList")), IsNeedLoadParentInfo, IsFixedNodeData);
    OrviCatalogTreeImpl::CatalogLog(QStringLiteral("Loaded CatalogInfo"));
}

void TOrviCatalogTree::LoadTreeNode(TOrviCatalogNode *AParentNode, bool IsNeedLoadParentInfo, bool IsFixedNodeData)
{
    // Checked here as well, because FormID is read from the node before the other overload could
    // check it.
    if (!AParentNode)
        throw EOrviNullParamException(QStringLiteral("TOrviCatalogTree.LoadTreeNode"), QStringLiteral("ParentNode"));
    LoadTreeNode(AParentNode, AParentNode->FormID, IsNeedLoadParentInfo, IsFixedNodeData);
}

// Replaces the children of AParentNode by what AValue describes. An array is a plain list of
// folders; an object is the folder itself, with its subfolders and templates as members. Null or
// any other kind leaves the node without children.
void TOrviCatalogTree::ApplyAnswer(TOrviCatalogNode *AParentNode, const plat::JsonPtr &AValue,
                                   bool IsNeedLoadParentInfo, bool IsFixedNodeData)
{
    OrviCatalogTreeImpl::CatalogLog(QStringLiteral("ParentNode.DeleteChildren"));
    // Pointers to the former children are invalid from here on, so callers have to look nodes up
    // again after a load.
    AParentNode->DeleteChildren(true);
    // Has to come before ReadFolder below, which makes AValue the stored JSON; by then the earlier
    // object could no longer be reached to receive the new lists.
    if (IsFixedNodeData)
        AParentNode->FixedupNodeData(AValue);
    if (!AValue)
        return;
    if (AValue->IsKind(plat::TJsonKind::Array)) {
        AddFolders(AParentNode, AValue);
        return;
    }
    if (!AValue->IsKind(plat::TJsonKind::Object))
        return;
    if (IsNeedLoadParentInfo)
        AParentNode->ReadFolder(AValue);
    const plat::JsonPtr folders = OrviCatalogTreeImpl::ArrayMember(AValue, QStringLiteral("subCatalogList"));
    const plat::JsonPtr entries = OrviCatalogTreeImpl::ArrayMember(AValue, QStringLiteral("templateList"));
    // A node without a parent lists its templates before its folders unless FFocusCatalogNodeFirst
    // is set. The order of adding is the order of the children, and so also decides which of two
    // equal nodes a search meets first.
    if (AParentNode->Parent() || FFocusCatalogNodeFirst) {
        AddFolders(AParentNode, folders);
        AddEntries(AParentNode, entries);
    } else {
        AddEntries(AParentNode, entries);
        AddFolders(AParentNode, folders);
    }
}

void TOrviCatalogTree::AddFolderSubtree(TOrviCatalogNode *AParentNode, const plat::JsonPtr &AFolderJo)
{
    TOrviCatalogNode *folder = AddCatalogNode(AParentNode);
    folder->ReadFolder(AFolderJo);
    AddFolders(folder, OrviCatalogTreeImpl::ArrayMember(AFolderJo, QStringLiteral("subCatalogList")));
    // "fileList" wins over "templateList" whenever it is an array, even an empty one: with no
    // files and three templates the folder gets no entries.
    const plat::JsonPtr files = OrviCatalogTreeImpl::ArrayMember(AFolderJo, QStringLiteral("fileList"));
    AddEntries(folder, files ? files : OrviCatalogTreeImpl::ArrayMember(AFolderJo, QStringLiteral("templateList")));
}

void TOrviCatalogTree::AddFolders(TOrviCatalogNode *AParentNode, const plat::JsonPtr &AFolders)
{
    // No list is treated as an empty one, since ArrayMember gives null for a missing key or a
    // value of another kind.
    if (AFolders)
        for (const plat::JsonPtr &folderJo : AFolders->Elements())
            AddFolderSubtree(AParentNode, folderJo);
}

void TOrviCatalogTree::AddEntries(TOrviCatalogNode *AParentNode, const plat::JsonPtr &AEntries)
{
    if (AEntries)
        for (const plat::JsonPtr &entryJo : AEntries->Elements())
            AddCatalogNode(AParentNode)->ReadEntry(entryJo);
}

// Builds the tree anew without an update bracket of its own; LoadTreeByJson puts one around it.
void TOrviCatalogTree::ReadFromJson(const plat::JsonPtr &ATreeJson)
{
    Clear();
    // An object answer is the root folder itself: its keys fill the root as
    // the server's top folder does; an answer without a caption keeps "Root".
    TOrviCatalogNode *root = AddRootNode();
    ApplyAnswer(root, ATreeJson, true, true);
    if (root->Caption().isEmpty())
        root->SetCaption(OrviCatalogTreeImpl::RootCaption);
}

void TOrviCatalogTree::ReadFromJson(const QString &ATreeJson)
{
    const plat::JsonPtr treeJo = plat::TJsonNode::Parse(ATreeJson);
    // Raised before the tree is cleared, so a text that cannot be parsed leaves the present nodes
    // alone.
    if (!treeJo)
        RaiseOrviErrorDetail(QStringLiteral("目录数据不是正确的JSON格式"), ATreeJson);
    ReadFromJson(treeJo);
}

plat::JsonPtr TOrviCatalogTree::SaveToJson() const
{
    return {};
}

QString TOrviCatalogTree::SaveToJsonStr() const
{
    return {};
}

void TOrviCatalogTree::LoadTreeByJson(const plat::JsonPtr &ARootCatalogJo)
{
    OrviCatalogTreeImpl::CatalogLog(QStringLiteral("TOrviCatalogTree.LoadTreeByJson"));
    {
        // The inner scope closes the bracket before the second log line, which is thus written
        // once the update has ended.
        const auto update = OrviCatalogTreeImpl::CatalogUpdateBracket(*this);
        ReadFromJson(ARootCatalogJo);
    }
    OrviCatalogTreeImpl::CatalogLog(QStringLiteral("TOrviCatalogTree.LoadedTreeByJson"));
}

TOrviCatalogNode *TOrviCatalogTree::CatalogItems(int AIndex) const
{
    return static_cast<TOrviCatalogNode *>(FindItem(AIndex));
}

// Walks the flat list from the front, so among several matches the first in tree order wins. Null
// when none matches. The other Find methods build on this, so each costs a pass over the tree.
TOrviCatalogNode *TOrviCatalogTree::FindFirst(const std::function<bool(const TOrviCatalogNode &)> &AMatch) const
{
    for (int i = 0; i < Count(); ++i)
        if (AMatch(*CatalogItems(i)))
            return CatalogItems(i);
    return nullptr;
}

// An empty id would match the first folder that has none; UpdateCatalog keeps an empty id from
// getting here.
TOrviCatalogNode *TOrviCatalogTree::FindFolderNode(const QString &ACatalogId) const
{
    return FindFirst([&](const TOrviCatalogNode &ANode) { return ANode.IsFolder() && ANode.FormID == ACatalogId; });
}

TOrviCatalogNode *TOrviCatalogTree::FindFolderNodeByCaption(const QString &ACatalog) const
{
    return FindFirst([&](const TOrviCatalogNode &ANode) { return ANode.IsFolder() && ANode.Caption() == ACatalog; });
}

// Both parts must match, and folders are considered as well as templates.
TOrviCatalogNode *TOrviCatalogTree::FindNode(const QString &ANodeClassTemplateName, const QString &AFormId) const
{
    return FindFirst([&](const TOrviCatalogNode &ANode) {
        return ANode.ClassTemplateName == ANodeClassTemplateName && ANode.FormID == AFormId;
    });
}

TOrviCatalogNode *TOrviCatalogTree::FindTemplateNode(const QString &ATemplateName) const
{
    // The flat list is in pre-order, which is the depth-first order.
    return FindFirst(
        [&](const TOrviCatalogNode &ANode) { return ANode.IsTemplate && ANode.TemplateName == ATemplateName; });
}

// Walks down from the invisible root, so the path starts with the top folder's caption:
// "Root/Sales / East" looks for Root, then Sales, then East, ignoring case. If a step fails, the
// last part alone is searched in the whole tree, now with exact case, so the folder found may lie
// under other parents than the path says.
TOrviCatalogNode *TOrviCatalogTree::FindFolderNodeByPath(const QString &APath) const
{
    if (APath.isEmpty())
        return RootCatalogNode();
    // Empty parts are kept, so a leading slash asks for a top folder with an empty caption and
    // normally ends in the search by the last part.
    QStringList parts = APath.split(u'/');
    for (QString &part : parts)
        part = part.trimmed();
    TGxTreeNode *node = VirtualRoot();
    for (const QString &part : parts) {
        node = OrviCatalogTreeImpl::ChildFolderLike(*node, part);
        if (!node)
            return FindFolderNodeByCaption(parts.last());
    }
    return static_cast<TOrviCatalogNode *>(node);
}

plat::JsonPtr TOrviCatalogTree::GetFolderNodeAsJson(const QString &ACatalogId) const
{
    const TOrviCatalogNode *folder = FindFolderNode(ACatalogId);
    return folder ? folder->CatalogJo() : plat::JsonPtr();
}

// ACaption is overwritten in either case, with an empty text when the folder is unknown; the
// result tells that apart from a folder without a caption.
bool TOrviCatalogTree::GetFolderNodeCaption(const QString &ACatalogId, QString &ACaption) const
{
    const TOrviCatalogNode *folder = FindFolderNode(ACatalogId);
    ACaption = folder ? folder->Caption() : QString();
    return folder != nullptr;
}

void TOrviCatalogTree::UpdateCatalog(const QString &ACatalogID)
{
    // Still open while the observers are told, so they run before this bracket's EndUpdate.
    const auto update = OrviCatalogTreeImpl::CatalogUpdateBracket(*this);
    if (TOrviCatalogNode *folder = ACatalogID.isEmpty() ? nullptr : FindFolderNode(ACatalogID)) {
        // The reload replaces the folder's children but not the folder, so the pointer still holds
        // for the observers.
        folder->ReLoad(false);
        TellObservers(folder);
        return;
    }
    // Reached for an empty or unknown id. The reload makes a new root, which is why it is looked
    // up only afterwards.
    LoadTree();
    TellObservers(RootCatalogNode());
}

void TOrviCatalogTree::TellObservers(TOrviCatalogNode *ANode) const
{
    // Over a copy, skipping those gone meanwhile: an observer may unregister
    // itself or another while it is told.
    const std::vector<IOrviCatalogTreeObserver *> observers = FCatalogTreeObserverList;
    for (IOrviCatalogTreeObserver *observer : observers)
        if (std::ranges::find(FCatalogTreeObserverList, observer) != FCatalogTreeObserverList.end())
            observer->CatalogNodeUpdated(ANode);
}

// Null and repeated registrations are ignored, so an observer is told once per update. The list
// holds bare pointers, so an observer must unregister before it is destroyed.
void TOrviCatalogTree::RegisteObserver(IOrviCatalogTreeObserver *AObserver)
{
    if (AObserver && std::ranges::find(FCatalogTreeObserverList, AObserver) == FCatalogTreeObserverList.end())
        FCatalogTreeObserverList.push_back(AObserver);
}

void TOrviCatalogTree::UnRegisteObserver(IOrviCatalogTreeObserver *AObserver)
{
    std::erase(FCatalogTreeObserverList, AObserver);
}

// The list belongs to the resource manager and must not be deleted by the caller; null when there
// is no manager.
TOrviImageList *TOrviCatalogTree::ImgList() const
{
    TResourceManager *resources = TResourceManager::Instance();
    return resources ? &resources->imgListSmall : nullptr;
}

TOrviCatalogNode *TOrviCatalogTree::RootCatalogNode() const
{
    return CatalogItems(0);
}

// Takes the first child of the invisible root. As the flat list is in pre-order, this is the same
// node as RootCatalogNode once the tree has a root.
TOrviCatalogNode *TOrviCatalogTree::SysRootNode() const
{
    return static_cast<TOrviCatalogNode *>(VirtualRoot()->FindItem(0));
}
