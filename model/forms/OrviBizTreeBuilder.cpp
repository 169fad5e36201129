#include "OrviBizTreeBuilder.h"

#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviException.h"
#include "OrviTreeDataTable.h"

#include <utility>
#include <vector>

TOrviBizTreeBuilder::TOrviBizTreeBuilder(TOrviVertExBizTable &AOwnerSet, TOrviTreeNodeBizObjectLoadEvent AOnLoadTreeNode)
    : FOwnerSet(AOwnerSet), FHasStyle(AOwnerSet.HasOption(uboCopyStyle)), FOnLoadTreeNode(std::move(AOnLoadTreeNode))
{
}

void TOrviBizTreeBuilder::LoadNode(TGxTreeNode &ANode, void *AParam)
{
    TOrviVertExBizObject &record = FOwnerSet.AddNodeBizObject(ANode, FHasStyle);
    if (FOnLoadTreeNode)
        FOnLoadTreeNode(&ANode, &FOwnerSet, &record, AParam);
}

TOrviBizTreeByParentBuilder::TOrviBizTreeByParentBuilder(TOrviVertExBizTable &AOwnerSet,
                                                         TOrviTreeNodeBizObjectLoadEvent AOnLoadTreeNode)
    : TOrviBizTreeBuilder(AOwnerSet, std::move(AOnLoadTreeNode)), FTreeBuilder(AOwnerSet.TreeGrid()->CreateTreeBuilder())
{
    FOwnerSet.TreeGrid()->OnTreeLoadRow = [this](TGxCustomTreeGrid *, TGxTreeNode *ANode, void *AData, const QString &) {
        LoadNode(*ANode, AData);
    };
}

TOrviBizTreeByParentBuilder::~TOrviBizTreeByParentBuilder()
{
    if (TGxCustomTreeGrid *grid = FOwnerSet.TreeGrid())
        grid->OnTreeLoadRow = nullptr;
}

void TOrviBizTreeByParentBuilder::Add(const QString &AKey, const QString &AParentKey, void *AParam)
{
    if (AKey == AParentKey)
        throw EOrviException(
            QStringLiteral("构建树中,出现关键节点与父节点值[%1]相同记录，请联系设计人员检查!").arg(AKey));
    FTreeBuilder->AddItem(AKey, AParentKey, QString(), AParam);
}

void TOrviBizTreeByParentBuilder::BuildTree()
{
    FTreeBuilder->Build();
}

TOrviBizTreeByTreeBuilder::TOrviBizTreeByTreeBuilder(TOrviVertExBizTable &AOwnerSet,
                                                     TOrviTreeNodeBizObjectLoadEvent AOnLoadTreeNode)
    : TOrviBizTreeBuilder(AOwnerSet, std::move(AOnLoadTreeNode)), FTreeGrid(*AOwnerSet.TreeGrid())
{
}

void TOrviBizTreeByTreeBuilder::BuildTree(TOrviTreeDataTable &ATreeDataTable)
{
    TGxTree &tree = FTreeGrid.Tree();
    tree.BeginUpdate();
    try {
        FOwnerSet.Clear();
        FOwnerSet.ClearRemovedObject();
        CopyChildren(*ATreeDataTable.Tree().VirtualRoot(), nullptr);
    } catch (...) {
        tree.EndUpdate();
        throw;
    }
    tree.EndUpdate();
}

void TOrviBizTreeByTreeBuilder::BuildSubNodes(TGxTreeNode *AParentNode, TOrviTreeDataTable &ATreeDataTable)
{
    if (!AParentNode)
        return BuildTree(ATreeDataTable);
    if (AParentNode->Owner() != &FTreeGrid.Tree() || AParentNode == FTreeGrid.TreeVirtualRoot())
        throw EOrviException(QStringLiteral("ParentNode类型出错，请联系开发人员检查!"));
    FOwnerSet.ClearChildNodes(*AParentNode);
    CopyChildren(*ATreeDataTable.Tree().VirtualRoot(), AParentNode);
}

// Depth first in row order, with a stack of its own so that a deep tree
// cannot exhaust the call stack.
void TOrviBizTreeByTreeBuilder::CopyChildren(const TGxTreeNode &ASource, TGxTreeNode *ATarget)
{
    std::vector<std::pair<const TGxTreeNode *, TGxTreeNode *>> stack;
    const auto pushChildren = [&stack](const TGxTreeNode &AFrom, TGxTreeNode *ATo) {
        for (int i = AFrom.ChildCount() - 1; i >= 0; --i)
            stack.emplace_back(AFrom.Items(i), ATo);
    };
    pushChildren(ASource, ATarget);
    while (!stack.empty()) {
        const auto [source, parent] = stack.back();
        stack.pop_back();
        TOrviDataRow *row = TOrviTreeDataTable::RowOf(*source);
        if (!row)
            continue;
        TGxTreeNode &node = *FTreeGrid.Tree().AddNode(parent, -1);
        LoadNode(node, row);
        if (source->HasChildren())
            node.SetSupposeHasChildren(false);
        pushChildren(*source, &node);
    }
}
