#pragma once
// One node of the favourites tree, the tree being its root. A node owns its
// items in their order (a vector of owned nodes, made on first insertion);
// freeing a node frees its items. A node is a folder when it has items, or
// when its icon is 7 and it has no address; every other node is a
// bookmark. Every change ends in Changed, which calls the node's
// notification unless the root is inside an update bracket; the outermost
// EndUpdate calls the root's notification once. A node made through another
// node gets that node's notification.
//
// favorite.conf holds the root as one compact JSON object: "iconIndex",
// "url", "caption" and, only for a node with items, "items" (an array of
// such objects). The root's own keys are written but not read back.

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace plat {
class JsonPtr;
}

class TOrviFavorite
{
public:
    using TNotifyEvent = std::function<void(TOrviFavorite &ASender)>;

    static constexpr int FolderIcon = 7;

    explicit TOrviFavorite(int AIconIndex = FolderIcon, TNotifyEvent AOnChange = {});
    virtual ~TOrviFavorite();
    TOrviFavorite(const TOrviFavorite &) = delete;
    TOrviFavorite &operator=(const TOrviFavorite &) = delete;

    void Initialize(const QString &AUrl, const QString &ACaption, int AIconIndex);

    void BeginUpdate();
    void EndUpdate();

    // Index < 0 or beyond the items appends.
    TOrviFavorite *AddFolder(const QString &ACaption, int AIndex);
    TOrviFavorite *AddItem(const QString &AUrl, const QString &ACaption, int AIndex, int AIconIndex);
    // A deep copy of ASource.
    TOrviFavorite *AddItems(const TOrviFavorite &ASource, int AIndex);
    // The items become deep copies of ASource's.
    void Assign(const TOrviFavorite &ASource);
    void Clear();
    void Del(int AIndex);
    // Takes this node out of its owner and frees it; a root stays, as its
    // holder owns it.
    void Delete();
    // The first match from the last item to the first, depth first.
    void DeleleItem(const QString &AUrl);
    void DeleleItem(TOrviFavorite *ANode);
    TOrviFavorite *FindItem(const QString &AUrl) const;
    // A negative index counts from the end; out of range: nothing.
    void ChangeIndex(int AIndex);
    // A copy of this node appended to AFolder, this node freed; this node
    // when AFolder is its owner already, is none, or lies inside this node.
    TOrviFavorite *ChangeOwner(TOrviFavorite *AFolder);
    // The bookmarks below, depth first, each with its caption.
    void EnumBookmarks(std::vector<std::pair<QString, TOrviFavorite *>> &AList);
    // This node when it is a folder, then the folders of its items.
    void EnumFolders(std::vector<TOrviFavorite *> &AList);

    int IndexOf(const TOrviFavorite *ANode) const;
    // Whether ANode is this node or one below it; ANode is compared, never
    // followed, so a node freed since may be asked about.
    bool HasNode(const TOrviFavorite *ANode) const;
    int GetCount() const { return int(FItems.size()); }
    bool GetIsFolder() const;
    // None out of range.
    TOrviFavorite *Item(int AIndex) const;
    TOrviFavorite *Owner() const { return FOwner; }
    TOrviFavorite &Root();

    int IconIndex() const { return FIconIndex; }
    const QString &Url() const { return FUrl; }
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &AValue);
    void SetIconIndex(int AValue);
    // Trimmed; no notification.
    void SetUrl(const QString &AValue);

    virtual void SaveToJson(const plat::JsonPtr &AJson) const;
    virtual void ReadFromJson(const plat::JsonPtr &AJson);
    // An empty name means favorite.conf in the data folder. A missing or
    // unreadable file gives an empty tree; a failed write keeps the old
    // file and raises EWriteError.
    void LoadFromFile(const QString &AFileName = QString());
    void SaveToFile(const QString &AFileName = QString()) const;

protected:
    virtual void Changed();

private:
    std::unique_ptr<TOrviFavorite> NewNode(int AIconIndex) const;
    std::unique_ptr<TOrviFavorite> Copy(const TOrviFavorite &ASource) const;
    TOrviFavorite *Insert(std::unique_ptr<TOrviFavorite> ANode, int AIndex);
    std::unique_ptr<TOrviFavorite> Take(int AIndex);
    bool Contains(const TOrviFavorite *ANode) const;
    static QString FileName(const QString &AFileName);

    TOrviFavorite *FOwner = nullptr;
    std::vector<std::unique_ptr<TOrviFavorite>> FItems;
    int FIconIndex = FolderIcon;
    QString FUrl;
    QString FCaption;
    int FUpdate = 0;
    TNotifyEvent FOnChange;
};
