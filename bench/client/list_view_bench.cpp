// A list of 10,000 records of 10 fields (texts, numbers, a date, a Boolean)
// in a vertical table alone on its grid: a list view building its table
// manager with the query row and showing the rows through the list loader
// (goal ≤ 500 ms), the header sort by a number column (goal ≤ 200 ms) and
// the same rows built as a tree by parent keys on a tree grid (goal ≤ 800 ms).

#include "GxCell.h"
#include "GxTreeGrid.h"
#include "OrviBizField.h"
#include "OrviBizObjectSetLoader.h"
#include "OrviBizTreeBuilder.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataGrid.h"
#include "OrviDataGridListView.h"
#include "OrviFieldMap.h"
#include "OrviListBizObjectSetLoader.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"

#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace ListViewBench {

constexpr int kRows = 10000;
constexpr int kFields = 10;

// 部门 with 编号 (column 1), 上级部门 (column 2) and eight more fields.
std::unique_ptr<TOrviUserTemplate> ListTemplate()
{
    auto templ = std::make_unique<TOrviUserTemplate>();
    std::unique_ptr<TOrviTableMap> table = templ->TableMaps().CreateTableMap();
    table->SetCaption(QStringLiteral("部门"));
    table->FillDirection = lfdVect;
    table->GridName = QStringLiteral("main");
    table->GridRange = {1, 1, kFields, 1};
    const TOrviFieldType types[kFields] = {lftString, lftString, lftString, lftInteger, lftFloat,
                                           lftFloat,  lftDate,   lftBoolean, lftString,  lftString};
    for (int i = 0; i < kFields; ++i) {
        std::unique_ptr<TOrviFieldMap> field = table->CreateDataField();
        field->SetName(QStringLiteral("f%1").arg(i + 1));
        field->SetCaption(i == 0 ? QStringLiteral("编号") : i == 1 ? QStringLiteral("上级部门") : QStringLiteral("列%1").arg(i));
        field->SetFieldType(types[i]);
        field->SetGridName(QStringLiteral("main"));
        field->Col = i + 1;
        field->Row = 1;
        table->Add(std::move(field));
    }
    table->TreeKeyField = table->Items(0);
    table->TreeParentKeyField = table->Items(1);
    templ->TableMaps().Add(std::move(table));
    return templ;
}

// A form with the list on AGrid; its records made and filled by the test.
struct TListForm
{
    explicit TListForm(TGxCustomDataGrid &AGrid) : Grid(AGrid)
    {
        BenchApplication();
        RegisterSheetClasses();
        RegisterSheetInfoKinds();
        RegisterSingleBizObjectSet();
        RegisterVertExBizTable();
        Grid.setObjectName(QStringLiteral("main"));
        Grid.SetColCount(kFields + 1);
        Grid.SetRowCount(2);
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", "main", "main"))->SetGrid(&Grid);
        Struct.InitTemplate(Template.get());
        Manager->Init(Page, &Struct, nullptr, &Sheets);
    }
    TOrviVertExBizTable &List() const
    {
        for (int i = 0; i < Manager->GetCount(); ++i)
            if (auto *list = dynamic_cast<TOrviVertExBizTable *>(Manager->GetBizObjectSet(i)))
                return *list;
        throw std::logic_error("no list");
    }

    std::unique_ptr<TOrviUserTemplate> Template = ListTemplate();
    TGxCustomDataGrid &Grid;
    TOrviFormCustomTemplateStruct Struct;
    TOrviBizPageService Page;
    TOrviSheetInfoList Sheets;
    QWidget GridParent;
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
};

// The rows as a data table of the list's fields.
std::unique_ptr<TOrviDataTable> ListRows()
{
    auto table = std::make_unique<TOrviDataTable>();
    for (int i = 0; i < kFields; ++i)
        table->AddColumn(QStringLiteral("f%1").arg(i + 1), lftString);
    for (int i = 0; i < kRows; ++i) {
        TOrviDataRow &row = *table->AddDataRow();
        row.SetAsString(0, QString::number(i + 1));
        row.SetAsString(1, i < 10 ? QString() : QString::number((i + 1) / 10));
        row.SetAsString(2, QStringLiteral("部门%1").arg(i));
        row.SetAsString(3, QString::number((i * 7919) % 997));
        row.SetAsString(4, QString::number(i * 0.5));
        row.SetAsString(6, QStringLiteral("2026-01-%1").arg(1 + i % 28));
        row.SetAsString(7, i % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return table;
}

// A list view on its own grid whose loads go through the list loader.
class TBenchListView : public TOrviDataGridListView
{
public:
    TGxCustomDataGrid *GetListGrid() override { return &Grid; }
    void DoBareLoadDataList(TOrviDataTable &ADataTable) override
    {
        OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteLoad(*GetDataListSet(), ADataTable);
    }

    TOrviDataGrid Grid;

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}
};

void BM_ListViewLoad10k(benchmark::State &AState)
{
    BenchApplication();
    RegisterSheetClasses();
    RegisterSheetInfoKinds();
    const std::unique_ptr<TOrviDataTable> rows = ListRows();
    for (auto _ : AState) {
        AState.PauseTiming();
        const std::unique_ptr<TOrviUserTemplate> templ = ListTemplate();
        auto view = std::make_unique<TBenchListView>();
        view->Grid.SetColCount(kFields + 1);
        view->Grid.SetRowCount(1);
        AState.ResumeTiming();
        view->InitBizTableManager(view->Grid, QStringLiteral("部门"), *templ->TableMaps().Items(1), true,
                                  QStringLiteral("查询"));
        view->UpdateListView(*rows);
        AState.PauseTiming();
        AState.counters["records"] = view->GetDataListSet()->GetObjectCount();
        view.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_ListViewLoad10k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListHeaderSort10k(benchmark::State &AState)
{
    BenchApplication();
    const std::unique_ptr<TOrviDataTable> rows = ListRows();
    for (auto _ : AState) {
        AState.PauseTiming();
        auto grid = std::make_unique<TOrviDataGrid>();
        auto form = std::make_unique<TListForm>(*grid);
        TOrviVertExBizTable &list = form->List();
        TOrviBizObjectSetLoader::ExecuteInit(list, *rows, false);
        AState.ResumeTiming();
        bool handled = false;
        list.DoHeaderMenuSort(grid.get(), 4, handled);
        benchmark::DoNotOptimize(handled);
        AState.PauseTiming();
        AState.counters["records"] = list.GetObjectCount();
        form.reset();
        grid.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_ListHeaderSort10k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListTree10k(benchmark::State &AState)
{
    BenchApplication();
    const std::unique_ptr<TOrviDataTable> rows = ListRows();
    for (auto _ : AState) {
        AState.PauseTiming();
        auto grid = std::make_unique<TVornTreeGrid>();
        auto form = std::make_unique<TListForm>(*grid);
        TOrviVertExBizTable &list = form->List();
        AState.ResumeTiming();
        {
            const TOrviBizObjectSetLoadScope loading(list);
            list.Clear();
            auto builder = list.CreateTreeByParentBuilder(
                [&list](TGxTreeNode *, TOrviBizObjectSet *, TOrviBizObject *ARecord, void *AParam) {
                    const TOrviDataRow &row = *static_cast<const TOrviDataRow *>(AParam);
                    TGxCustomDataGrid &grid = *list.FormDataGrid();
                    const std::int32_t at = static_cast<TOrviVertExBizObject *>(ARecord)->SrcPos();
                    for (int i = 0; i < kFields; ++i)
                        grid.GetCells(i + 1, at).SetText(row.GetAsString(i));
                });
            for (int i = 0; i < rows->GetDataRowCount(); ++i)
                builder->Add(rows->DataRows(i)->GetAsString(0), rows->DataRows(i)->GetAsString(1), rows->DataRows(i));
            builder->BuildTree();
        }
        AState.PauseTiming();
        AState.counters["records"] = list.GetObjectCount();
        form.reset();
        grid.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_ListTree10k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace ListViewBench
