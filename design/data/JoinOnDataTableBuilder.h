#pragma once
// The tables of an old-format join-on data source as a forest: a root per
// listed path, named by the path's template part, and under it a chain of
// items named by the path's further pieces (detail table captions). Roots
// are never shared: two paths of one template give two roots. An item owns
// its children; templates and classes are borrowed from the loader. Main
// thread only.

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IOrviBizClass;
class IOrviBizTemplate;
class TOrviJoinOnDataTableItem;
class TOrviTemplateTableLoader;

enum TOrviTemplateLoadState : std::uint8_t { ltlsUnknown, ltlsLoaded, ltlsLoadedFailed };

// The children of an item, or the roots.
class TOrviJoinOnDataTableList
{
public:
    // AOwnerItem is the item whose children these are; null for the roots.
    explicit TOrviJoinOnDataTableList(TOrviJoinOnDataTableItem *AOwnerItem) : FOwnerItem(AOwnerItem) {}
    ~TOrviJoinOnDataTableList();

    // A new item whose parent is the owner item.
    TOrviJoinOnDataTableItem &Add();
    int Count() const { return int(FItems.size()); }
    // Raises EListError for an index out of range.
    TOrviJoinOnDataTableItem &Items(int AIndex) const;
    void Clear() { FItems.clear(); }
    // The first item whose Path equals ATablePath (case-sensitive), each
    // item's children searched right after it when ASearchChildren.
    TOrviJoinOnDataTableItem *Find(const QString &ATablePath, bool ASearchChildren) const;
    // Every item, depth first: an item, then its descendants.
    void ForEach(const std::function<void(TOrviJoinOnDataTableItem &)> &AProc) const;

private:
    TOrviJoinOnDataTableItem *FOwnerItem;
    std::vector<std::unique_ptr<TOrviJoinOnDataTableItem>> FItems;
};

class TOrviJoinOnDataTableItem
{
public:
    explicit TOrviJoinOnDataTableItem(TOrviJoinOnDataTableItem *AParent);
    ~TOrviJoinOnDataTableItem();
    TOrviJoinOnDataTableItem(const TOrviJoinOnDataTableItem &) = delete;
    TOrviJoinOnDataTableItem &operator=(const TOrviJoinOnDataTableItem &) = delete;

    // The template's name at a root, a table caption below it.
    const QString &Name() const { return FName; }
    void SetName(const QString &AValue) { FName = AValue; }
    TOrviJoinOnDataTableItem *Parent() const { return FParent; }
    // The names from the root down joined by ".".
    QString Path() const;
    int Level() const;
    TOrviJoinOnDataTableList &Childrens() { return FChildrens; }
    const TOrviJoinOnDataTableList &Childrens() const { return FChildrens; }
    TOrviTemplateLoadState LoadState() const { return FLoadState; }

    IOrviBizTemplate *Template() const { return FTemplate; }
    // Passed on to every descendant; none also clears the class.
    void SetTemplate(IOrviBizTemplate *AValue);
    IOrviBizClass *BizClass() const { return FBizClass; }
    // A class renames the item to its caption.
    void SetBizClass(IOrviBizClass *AValue);
    bool IsLoaded() const { return FTemplate && FBizClass; }
    bool IsAncestor(const TOrviJoinOnDataTableItem *aAncestor) const;

    // Unless forced, only an item not loaded asks the loader for its path.
    // A template the server lacks leaves the item without class; one that
    // got no answer marks it ltlsLoadedFailed and raises.
    void LoadBizClass(TOrviTemplateTableLoader &ABizClassLoader, bool AForceReload);
    // Points the item at another table: the template as its class, then,
    // with children, their classes cleared; without, ABizClass below it as
    // a chain of the tables between the master and ABizClass.
    void ReAssign(IOrviBizTemplate *ATemplate, IOrviBizClass *ABizClass);

private:
    void BuildChainTo(IOrviBizClass &ABizClass);

    QString FName;
    TOrviJoinOnDataTableItem *FParent;
    IOrviBizTemplate *FTemplate = nullptr;
    IOrviBizClass *FBizClass = nullptr;
    TOrviJoinOnDataTableList FChildrens{this};
    TOrviTemplateLoadState FLoadState = ltlsUnknown;
};

class TOrviJoinOnDataTableBuilder
{
public:
    TOrviJoinOnDataTableList &TableList() { return FTableList; }
    const TOrviJoinOnDataTableList &TableList() const { return FTableList; }

    // A new root and its chain, the pieces split at "." and trimmed.
    void AppendTablePath(const QString &ATablePath);
    // Each root by its path, then its descendants that are not loaded yet;
    // a root that does not load loses template and class.
    void LoadRootTableTemplate(TOrviTemplateTableLoader &ALoader);
    // The items of the whole tree.
    int TableCount() const;
    void Clear() { FTableList.Clear(); }

private:
    TOrviJoinOnDataTableList FTableList{nullptr};
};
