/*
 * Turns table rows into a tree of grouped texts and finds a row's group again. Execute walks down
 * one level per field for each row, reusing or adding nodes, and can note the node reached.
 * FindNode goes the same way down but adds nothing, so its columns must be in the order of the
 * fields the tree was built with.
 */
#include "OrviDataTreeBuilder.h"

#include "GxTree.h"
#include "OrviPivotDataTable.h"
#include "OrviPivotTreeNode.h"

#include <algorithm>

void TOrviDataTreeBuilder::Execute(const IOrviDataTable &ADataTable, TGxTree &ATree, const QStringList &AFields,
                                   std::vector<TOrviPivotTreeNode *> *ARowNodes)
{
    ATree.BeginUpdate();
    // Ends the update on every way out, an exception included.
    struct TEndUpdate
    {
        TGxTree &Tree;
        ~TEndUpdate() { Tree.EndUpdate(); }
    } endUpdate{ATree};
    ATree.Clear();
    std::vector<int> columns;
    for (const QString &field : AFields)
        columns.push_back(ADataTable.IndexOfColumn(field));
    std::vector<TOrviPivotTreeNode *> cache(columns.size(), nullptr);
    auto *root = static_cast<TOrviPivotTreeNode *>(ATree.VirtualRoot());
    if (ARowNodes)
        ARowNodes->assign(std::size_t(ADataTable.GetRowCount()), nullptr);
    for (int i = 0; i < ADataTable.GetRowCount(); ++i) {
        if (ADataTable.IsEmptyRow(i))
            continue;
        const IOrviDataRow &row = ADataTable.GetRow(i);
        TOrviPivotTreeNode *node = root;
        for (std::size_t level = 0; level < columns.size(); ++level) {
            const QString text = row.GetDisplayText(columns[level]);
            // A cached node is always a child of the node reached at the level above.
            if (cache[level] && cache[level]->Caption() == text) {
                node = cache[level];
                continue;
            }
            TOrviPivotTreeNode *child = node->FindChild(text);
            node = child ? child : node->AddNamedChild(text);
            cache[level] = node;
            // Deeper entries belong to the old branch. With rows (A, X) and (B, X), the change to
            // B clears the X kept under A, so the second X is looked up or added under B.
            std::fill(cache.begin() + std::ptrdiff_t(level) + 1, cache.end(), nullptr);
        }
        if (ARowNodes && node != root)
            (*ARowNodes)[std::size_t(i)] = node;
    }
}

TOrviPivotTreeNode *TOrviDataTreeBuilder::FindNode(const TGxTree &ATree, const IOrviDataRow &ADataRow,
                                                   const std::vector<int> &AFieldIndexs)
{
    // Without this test the root itself would be returned.
    if (AFieldIndexs.empty())
        return nullptr;
    auto *node = static_cast<TOrviPivotTreeNode *>(ATree.VirtualRoot());
    for (const int column : AFieldIndexs) {
        node = node->FindChild(ADataRow.GetDisplayText(column));
        if (!node)
            return nullptr;
    }
    return node;
}
