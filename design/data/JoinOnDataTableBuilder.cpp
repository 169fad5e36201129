/*
 * Splits dotted table paths into trees of named items and binds the loader's templates and classes
 * to them. AppendTablePath sets the names; LoadRootTableTemplate then asks for the roots and their
 * descendants by Path. Since Path is computed from the current names and a bound class renames its
 * item, parents are bound before their children.
 */
#include "JoinOnDataTableBuilder.h"

#include "Exception.h"
#include "OrviBizClass.h"
#include "OrviTemplateTableLoader.h"

TOrviJoinOnDataTableList::~TOrviJoinOnDataTableList() = default;

TOrviJoinOnDataTableItem &TOrviJoinOnDataTableList::Add()
{
    return *FItems.emplace_back(std::make_unique<TOrviJoinOnDataTableItem>(FOwnerItem));
}

TOrviJoinOnDataTableItem &TOrviJoinOnDataTableList::Items(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return *FItems[std::size_t(AIndex)];
}

TOrviJoinOnDataTableItem *TOrviJoinOnDataTableList::Find(const QString &ATablePath, bool ASearchChildren) const
{
    for (const auto &item : FItems) {
        if (item->Path() == ATablePath)
            return item.get();
        if (ASearchChildren)
            if (TOrviJoinOnDataTableItem *found = item->Childrens().Find(ATablePath, true))
                return found;
    }
    return nullptr;
}

void TOrviJoinOnDataTableList::ForEach(const std::function<void(TOrviJoinOnDataTableItem &)> &AProc) const
{
    for (const auto &item : FItems) {
        AProc(*item);
        item->Childrens().ForEach(AProc);
    }
}

TOrviJoinOnDataTableItem::TOrviJoinOnDataTableItem(TOrviJoinOnDataTableItem *AParent) : FParent(AParent) {}

TOrviJoinOnDataTableItem::~TOrviJoinOnDataTableItem() = default;

// Computed on each call: for a chain A, B, C the last item gives "A.B.C", and renaming B changes
// that at once.
QString TOrviJoinOnDataTableItem::Path() const
{
    return FParent ? FParent->Path() + u'.' + FName : FName;
}

int TOrviJoinOnDataTableItem::Level() const
{
    return FParent ? FParent->Level() + 1 : 0;
}

// Descendants take the template but keep their classes unless it is null; with null, IsLoaded
// turns false for the whole subtree.
void TOrviJoinOnDataTableItem::SetTemplate(IOrviBizTemplate *AValue)
{
    FTemplate = AValue;
    if (!FTemplate)
        FBizClass = nullptr;
    FChildrens.ForEach([AValue](TOrviJoinOnDataTableItem &AChild) {
        AChild.FTemplate = AValue;
        if (!AValue)
            AChild.FBizClass = nullptr;
    });
}

void TOrviJoinOnDataTableItem::SetBizClass(IOrviBizClass *AValue)
{
    FBizClass = AValue;
    if (FBizClass)
        FName = FBizClass->GetCaption();
}

bool TOrviJoinOnDataTableItem::IsAncestor(const TOrviJoinOnDataTableItem *aAncestor) const
{
    for (const TOrviJoinOnDataTableItem *parent = FParent; parent; parent = parent->FParent)
        if (parent == aAncestor)
            return true;
    return false;
}

void TOrviJoinOnDataTableItem::LoadBizClass(TOrviTemplateTableLoader &ABizClassLoader, bool AForceReload)
{
    if (!AForceReload && IsLoaded())
        return;
    IOrviBizTemplate *bizTemplate = nullptr;
    IOrviBizClass *bizClass = nullptr;
    try {
        ABizClassLoader.LoadBizClass(Path(), bizTemplate, bizClass);
    } catch (...) {
        // A failed request clears template and class here and below before the exception goes on,
        // so the subtree keeps no pointers from an earlier load.
        SetTemplate(nullptr);
        FLoadState = ltlsLoadedFailed;
        throw;
    }
    // Without a template the class is cleared too and the item keeps its name. ltlsLoaded then
    // means that the loader answered, not that a class was found; IsLoaded tells that.
    SetTemplate(bizTemplate);
    SetBizClass(bizTemplate ? bizClass : nullptr);
    FLoadState = ltlsLoaded;
}

void TOrviJoinOnDataTableItem::ReAssign(IOrviBizTemplate *ATemplate, IOrviBizClass *ABizClass)
{
    SetTemplate(ATemplate);
    SetBizClass(ATemplate);
    // Existing children keep their names but lose their classes, so an unforced LoadBizClass asks
    // for them again. ABizClass is not used in this case.
    if (FChildrens.Count() > 0) {
        FChildrens.ForEach([](TOrviJoinOnDataTableItem &AChild) { AChild.FBizClass = nullptr; });
        return;
    }
    if (ATemplate && ABizClass && !ATemplate->IsSame(ABizClass))
        BuildChainTo(*ABizClass);
}

// ABizClass and its parents below the master table, from the highest down,
// each the only child of the one before.
void TOrviJoinOnDataTableItem::BuildChainTo(IOrviBizClass &ABizClass)
{
    // For master M with detail A and its detail B, a call for B collects B, A and stops at M; the
    // reverse walk adds A under this item, then B under A.
    std::vector<IOrviBizClass *> chain;
    for (IOrviBizClass *bizClass = &ABizClass; bizClass && !FTemplate->IsSame(bizClass); bizClass = bizClass->GetParent())
        chain.push_back(bizClass);
    TOrviJoinOnDataTableItem *item = this;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        item = &item->FChildrens.Add();
        item->FTemplate = FTemplate;
        item->SetBizClass(*it);
    }
}

void TOrviJoinOnDataTableBuilder::AppendTablePath(const QString &ATablePath)
{
    // An empty path still splits into one empty piece, so first() is valid and the root gets an
    // empty name. "A. B" gives root "A" with child "B".
    const QStringList pieces = ATablePath.split(u'.');
    TOrviJoinOnDataTableItem *item = &FTableList.Add();
    item->SetName(pieces.first().trimmed());
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        item = &item->Childrens().Add();
        item->SetName(pieces[i].trimmed());
    }
}

void TOrviJoinOnDataTableBuilder::LoadRootTableTemplate(TOrviTemplateTableLoader &ALoader)
{
    for (int i = 0; i < FTableList.Count(); ++i) {
        TOrviJoinOnDataTableItem &root = FTableList.Items(i);
        IOrviBizTemplate *bizTemplate = nullptr;
        IOrviBizClass *bizClass = nullptr;
        // A root that fails is skipped together with its descendants, and the loop goes on with
        // the next root.
        if (!ALoader.SafeLoadBizClass(root.Path(), bizTemplate, bizClass)) {
            root.SetTemplate(nullptr);
            continue;
        }
        root.SetTemplate(bizTemplate);
        root.SetBizClass(bizClass);
        root.Childrens().ForEach(
            [&ALoader](TOrviJoinOnDataTableItem &AChild) { AChild.LoadBizClass(ALoader, false); });
    }
}

int TOrviJoinOnDataTableBuilder::TableCount() const
{
    int count = 0;
    FTableList.ForEach([&count](TOrviJoinOnDataTableItem &) { ++count; });
    return count;
}
