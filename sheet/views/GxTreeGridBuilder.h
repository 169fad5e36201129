#pragma once
// Builds a tree grid's tree from records that name their parent by id. The
// records are gathered and linked apart from the grid; Build then clears the
// grid's tree and adds the nodes depth-first, so the grid hears only adds
// in final order.
//
// Layout: the items in AddItem order, each with its parent, first and last
// child and next sibling by position (-1 for none), and a hash from id to the
// first item with that id. Linking costs one hash look-up per item plus, for
// the cycle test, the depth of the intended parent; nothing is allocated
// per item beyond its texts.

#include "GxTreeGrid.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <vector>

class TGxTreeGridTreeBuilder : public IGxTreeBuilder
{
public:
    explicit TGxTreeGridTreeBuilder(TGxCustomTreeGrid &AGrid) : FTreeGrid(AGrid) {}

    std::int32_t AddItem(const QString &AID, const QString &AParentID, const QString &AText, void *AData) override;
    void Build() override;

private:
    struct TItem
    {
        QString ParentID;
        QString Text;
        void *Data = nullptr;
        std::int32_t Parent = -1;
        std::int32_t FirstChild = -1;
        std::int32_t LastChild = -1;
        std::int32_t Next = -1;
    };

    // Each item with a known parent id becomes that item's last child, in
    // AddItem order; a move under the item itself or one of its
    // descendants is skipped, so that item stays top-level. Returns the
    // first top-level item, the others linked behind it in AddItem order.
    std::int32_t FixParents();
    bool IsSelfOrDescendant(std::int32_t AItem, std::int32_t AOf) const;
    void Append(std::int32_t AItem, std::int32_t &AFirst, std::int32_t &ALast);
    void CopyTree(std::int32_t AFirstRoot);

    TGxCustomTreeGrid &FTreeGrid;
    std::vector<TItem> FFixers;
    QHash<QString, std::int32_t> FIDHashList;
};
