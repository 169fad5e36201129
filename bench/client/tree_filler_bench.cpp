// A tree of 10,000 nodes on three levels (100 roots, 9 children each, 10
// grandchildren each) with 10 text fields, filled into a tree grid (goal
// ≤ 500 ms) and saved back into a tree data table (goal ≤ 300 ms).

#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviDataRow.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTreeDataTable.h"
#include "OrviTreeFormFiller.h"
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFields = 10;
constexpr int kRoots = 100, kChildren = 9, kGrandChildren = 10;

struct TBenchTree
{
    TBenchTree()
    {
        RegisterSheetClasses();
        for (int col = 1; col <= kFields; ++col) {
            auto field = Map.CreateDataField();
            field->SetName(QStringLiteral("f%1").arg(col));
            field->BareSetCaption(field->Name());
            field->Col = col;
            Map.Add(std::move(field));
            Data.AddColumn(QStringLiteral("f%1").arg(col), lftString);
        }
        Map.GridRange = {1, 1, kFields, 1};
        for (int root = 0; root < kRoots; ++root) {
            TGxTreeNode *rootNode = Add(nullptr, root);
            for (int child = 0; child < kChildren; ++child) {
                TGxTreeNode *childNode = Add(rootNode, child);
                for (int grandChild = 0; grandChild < kGrandChildren; ++grandChild)
                    Add(childNode, grandChild);
            }
        }
    }

    TGxTreeNode *Add(TGxTreeNode *AParent, int AIndex)
    {
        TGxTreeNode *node = Data.Tree().AddNode(AParent);
        TOrviDataRow *row = Data.AddDataRow();
        for (int col = 0; col < kFields; ++col)
            row->SetAsString(col, QStringLiteral("值%1-%2").arg(AIndex).arg(col));
        node->SetData(row);
        return node;
    }

    TOrviTableMap Map;
    TOrviTreeDataTable Data;
};

TBenchTree &BenchTree()
{
    BenchApplication();
    static TBenchTree tree;
    return tree;
}

void BM_TreeFill(benchmark::State &AState)
{
    TBenchTree &tree = BenchTree();
    for (auto _ : AState) {
        TVornTreeGrid grid;
        grid.SetExpandRowCount(0);
        TOrviTreeFormFiller filler(false);
        filler.InitFiller(nullptr, grid, tree.Map);
        filler.UpdateFillData(tree.Data);
        benchmark::DoNotOptimize(grid.RowCount());
    }
}
BENCHMARK(BM_TreeFill)->Unit(benchmark::kMillisecond);

void BM_TreeSave(benchmark::State &AState)
{
    TBenchTree &tree = BenchTree();
    TVornTreeGrid grid;
    grid.SetExpandRowCount(0);
    TOrviTreeFormFiller filler(false);
    filler.InitFiller(nullptr, grid, tree.Map);
    filler.UpdateFillData(tree.Data);
    for (auto _ : AState) {
        TOrviTreeDataTable saved;
        filler.SaveAllFillData(saved);
        benchmark::DoNotOptimize(saved.Count());
    }
}
BENCHMARK(BM_TreeSave)->Unit(benchmark::kMillisecond);

} // namespace
