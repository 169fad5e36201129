// Speed of the containers the grid stands on: sparse lists and row trees.

#include "GxSparseList.h"
#include "GxTree.h"
#include "GxTreeNode.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

// Times the sparse list under random stores and front insertions, and the row tree under building,
// collapsing with expanding, and sorting. The list runs store integers cast to pointers, counted
// from 1 so that none is null; they address no object. The tree runs share one builder.
void *P(std::intptr_t AValue)
{
    return reinterpret_cast<void *>(AValue);
}

void BM_SparseList_RandomSetItem(benchmark::State &state)
{
    constexpr int kStores = 1000000;
    // The fixed seed gives every run the same indexes. A million draws from 1,048,576 places
    // repeat some, so overwriting is timed as well as adding.
    std::mt19937 random(1);
    std::vector<int> indexes(kStores);
    for (int &index : indexes)
        index = int(random() % 1048576);
    for (auto _ : state) {
        TGxSparseList list(true);
        for (int i = 0; i < kStores; ++i)
            list.SetItem(indexes[size_t(i)], P(i + 1));
        benchmark::DoNotOptimize(list.HighBound());
    }
    state.SetItemsProcessed(state.iterations() * kStores);
}
BENCHMARK(BM_SparseList_RandomSetItem)->Unit(benchmark::kMillisecond);

void BM_SparseList_InsertAtFront(benchmark::State &state)
{
    constexpr int kEntries = 100000;
    constexpr int kInserts = 1000;
    for (auto _ : state) {
        // Refilled untimed: a list kept between iterations would start each one 1,000 entries
        // longer.
        state.PauseTiming();
        TGxSparseList list(true);
        for (int i = 0; i < kEntries; ++i)
            list.SetItem(i, P(i + 1));
        state.ResumeTiming();
        for (int i = 0; i < kInserts; ++i)
            list.Insert(0, P(i + 1));
        benchmark::DoNotOptimize(list.HighBound());
    }
    state.SetItemsProcessed(state.iterations() * kInserts);
}
BENCHMARK(BM_SparseList_InsertAtFront)->Unit(benchmark::kMillisecond);

// 1,000 top-level nodes with 99 children each: 100,000 nodes.
std::unique_ptr<TGxTree> BuildTree()
{
    auto tree = std::make_unique<TGxTree>();
    // 1,000 x (1 + 99) = 100,000 nodes. The build and sort item counts and the number of sort keys
    // repeat this total and must change with it.
    for (int i = 0; i < 1000; ++i)
        tree->AddNode(nullptr)->AddChild(-1, 99);
    return tree;
}

void BM_Tree_Build(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<TGxTree> tree = BuildTree();
        benchmark::DoNotOptimize(tree->Count());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Tree_Build)->Unit(benchmark::kMillisecond);

void BM_Tree_CollapseAndExpandWhole(benchmark::State &state)
{
    std::unique_ptr<TGxTree> tree = BuildTree();
    for (auto _ : state) {
        tree->CollapseAll();
        for (int i = 0; i < tree->RootItemCount(); ++i)
            tree->RootItems(i)->ExpandAll();
    }
    state.SetItemsProcessed(state.iterations() * tree->Count());
}
BENCHMARK(BM_Tree_CollapseAndExpandWhole)->Unit(benchmark::kMillisecond);

void BM_Tree_Sort(benchmark::State &state)
{
    std::mt19937 random(2);
    std::vector<int> keys(100000);
    for (int &key : keys)
        key = int(random() % 1000000);
    // Rows index the keys directly, so they must stay below 100,000. Keys lie in 0..999,999, so
    // their difference cannot overflow an int.
    const TGxTreeSortCompare compare = [&keys](const QList<int> &, int ARow1, int ARow2, bool) {
        return keys[size_t(ARow1)] - keys[size_t(ARow2)];
    };
    bool ascending = true;
    for (auto _ : state) {
        // A fresh tree each time, since one kept from the last iteration would already be in
        // sorted order.
        state.PauseTiming();
        std::unique_ptr<TGxTree> tree = BuildTree();
        state.ResumeTiming();
        tree->Sort({0}, compare, ascending);
        ascending = !ascending;
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_Tree_Sort)->Unit(benchmark::kMillisecond);

} // namespace
