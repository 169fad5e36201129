// The master table of a sheet form on grids laid out as the sales order,
// widened to 200 fields over two grids: opening it (the set list, the
// master set's Init, grid map, record and InitData(true); goal ≤ 5 ms),
// one paint of a 60 × 40-cell page with the set list observing the grid
// against the same paint without observers (goal ≤ 1.25 ×), and 1,000
// value changes of master cells typed through the grid (goal ≤ 20 ms).
//
// The detail table 订单明细 in its vertical band on the same kind of form:
// loading 1,000 rows with ids and orders through the set loader (bands made
// from the one-row template line with uboCopyStyle, values written into the
// cells; goal ≤ 50 ms); collecting what a save sends after 100 edited
// cells, 10 deleted and 10 inserted records (goal ≤ 5 ms); inserting 20,000
// records of 8 columns in one call (goal ≤ 1 s); and 1,000 appends by typing
// into the last record (goal ≤ 0.5 s). None of them leaves an undo step: the
// table edits its grid directly.

#include "GxCell.h"
#include "GxGridStyle.h"
#include "OrviBizObjectSetLoader.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviResourceRule.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTableMap.h"
#include "OrviTemplate.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"
#include "DetailFormBench.h"
#include "SalesOrderBench.h"

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace FormSetsBench {

using DetailFormBench::DetailTemplate;
using DetailFormBench::TDetailForm;
using DetailFormBench::TFormRegistrations;

constexpr int kFields = 200;
constexpr int kCols = 60;
constexpr int kRows = 40;
constexpr int kEdits = 1000;

// The sales order's master alone, widened to kFields fields: half on
// "main", half on "second", ten columns to a row from column 10.
std::unique_ptr<TOrviUserTemplate> WideMasterTemplate()
{
    auto templ = SalesOrderBench::ReadSalesOrder();
    templ->TableMaps().Delete(2);
    templ->TableMaps().Delete(1);
    TOrviTableMap &master = *templ->TableMaps().Items(0);
    for (int i = 0; i < master.Count(); ++i)
        if (master.Items(i)->Col >= 0)
            master.Items(i)->SetGridName(QStringLiteral("main"));
    for (int i = master.Count(); i < kFields; ++i) {
        std::unique_ptr<TOrviFieldMap> field = master.CreateDataField();
        field->SetCaption(QStringLiteral("字段%1").arg(i));
        field->SetName(QStringLiteral("w%1").arg(i));
        field->SetGridName(i % 2 ? QStringLiteral("second") : QStringLiteral("main"));
        field->Col = 10 + (i / 2) % 10;
        field->Row = 1 + (i / 2) / 10;
        master.Add(std::move(field));
    }
    // The order number is made on saving, so opening asks no server.
    if (auto *code = dynamic_cast<TOrviAutoCodeQueryDataSrc *>(master.Items(0)->SpecMap()->DataSrc()))
        code->IsCreateOnSave = true;
    return templ;
}

// The form: its two grids, the template and the table manager.
struct TForm : TFormRegistrations
{
    TForm()
    {
        AddGrid(QStringLiteral("main"), Main);
        AddGrid(QStringLiteral("second"), Second);
        Struct.InitTemplate(Template.get());
    }
    void AddGrid(const QString &AName, TOrviDataGrid &AGrid)
    {
        AGrid.setObjectName(AName);
        AGrid.SetColCount(kCols + 1);
        AGrid.SetRowCount(kRows + 1);
        AGrid.resize(kCols * 64, kRows * 20);
        for (int row = 1; row <= kRows; ++row)
            for (int col = 1; col <= kCols; col += 3)
                AGrid.GetCells(col, row).SetText(QStringLiteral("文%1").arg(row));
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", AName, AName))->SetGrid(&AGrid);
    }
    TOrviSingleBizObjectSet &Open()
    {
        Manager->Init(Page, &Struct, nullptr, &Sheets);
        auto &set = dynamic_cast<TOrviSingleBizObjectSet &>(*Manager->GetBizObjectSet(0));
        set.InitData(true);
        return set;
    }

    std::unique_ptr<TOrviUserTemplate> Template = WideMasterTemplate();
    TOrviFormCustomTemplateStruct Struct;
    TOrviBizPageService Page;
    TOrviDataGrid Main;
    TOrviDataGrid Second;
    TOrviSheetInfoList Sheets;
    QWidget GridParent;
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
};

void BM_MasterSetOpen(benchmark::State &AState)
{
    TForm form;
    for (auto _ : AState)
        benchmark::DoNotOptimize(form.Open());
    AState.counters["fields"] = kFields;
}
BENCHMARK(BM_MasterSetOpen)->Unit(benchmark::kMillisecond);

// Argument 1: the set list observes the grid; 0: a grid without observers.
void BM_RoutedPaint(benchmark::State &AState)
{
    TForm form;
    if (AState.range(0))
        form.Open();
    QImage image(form.Main.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AState) {
        form.Main.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    AState.counters["cells"] = kCols * kRows;
}
BENCHMARK(BM_RoutedPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MasterEdits(benchmark::State &AState)
{
    TForm form;
    TOrviSingleBizObjectSet &set = form.Open();
    int round = 0;
    for (auto _ : AState) {
        for (int i = 0; i < kEdits; ++i) {
            const int field = (i % (kFields / 2)) * 2;
            form.Main.GetCells(10 + (field / 2) % 10, 1 + (field / 2) / 10).SetText(QString::number(round + i));
        }
        ++round;
    }
    benchmark::DoNotOptimize(set.Changed());
    AState.counters["edits"] = kEdits;
}
BENCHMARK(BM_MasterEdits)->Unit(benchmark::kMillisecond);

// ARows rows of 订单明细 with their ids and orders.
std::unique_ptr<TOrviDataTable> DetailRows(int ARows)
{
    auto table = std::make_unique<TOrviDataTable>();
    for (const char *name : {"f1", "f2", "f3", "f4"})
        table->AddColumn(QString::fromLatin1(name), lftString);
    table->AddColumn(QStringLiteral("orviId"), lftString);
    table->AddColumn(QStringLiteral("recOrder"), lftDouble);
    for (int i = 0; i < ARows; ++i) {
        TOrviDataRow &row = *table->AddDataRow();
        row.SetAsString(0, QStringLiteral("商品%1").arg(i));
        row.SetAsString(1, QString::number(i % 7));
        row.SetAsString(2, QString::number(i % 13));
        row.SetAsString(3, QString::number(i));
        row.SetAsString(4, QStringLiteral("id%1").arg(i));
        row.SetAsFloat(5, i + 1);
    }
    return table;
}

void BM_DetailBandLoad(benchmark::State &AState)
{
    const std::unique_ptr<TOrviDataTable> rows = DetailRows(1000);
    for (auto _ : AState) {
        AState.PauseTiming();
        auto form = std::make_unique<TDetailForm>();
        AState.ResumeTiming();
        TOrviBizObjectSetLoader::ExecuteInit(form->Detail(), *rows, false);
        AState.PauseTiming();
        form.reset();
        AState.ResumeTiming();
    }
    AState.counters["rows"] = 1000;
}
BENCHMARK(BM_DetailBandLoad)->Unit(benchmark::kMillisecond);

void BM_DetailBandSaveChanges(benchmark::State &AState)
{
    TDetailForm form;
    TOrviVertExBizTable &detail = form.Detail();
    TOrviBizObjectSetLoader::ExecuteInit(detail, *DetailRows(1000), false);
    for (int i = 0; i < 100; ++i)
        detail.GetBizObject(i * 9)->GetCell(1)->SetAsString(QStringLiteral("改%1").arg(i));
    for (int i = 0; i < 10; ++i)
        detail.DelObject(500 + i);
    detail.InsertObjects(200, false, 10);
    for (auto _ : AState) {
        std::unique_ptr<TOrviDataTable> changed = TOrviBizObjectDataBuilder::BuildDataTable(
            detail, [](TOrviBizObject &ARecord) { return ARecord.State() != ldsNone; });
        QStringList removed;
        detail.GetRemovedObject(removed);
        benchmark::DoNotOptimize(changed.get());
        benchmark::DoNotOptimize(removed.size());
    }
    AState.counters["records"] = detail.GetObjectCount();
}
BENCHMARK(BM_DetailBandSaveChanges)->Unit(benchmark::kMillisecond);

void BM_InsertObjects20k(benchmark::State &AState)
{
    for (auto _ : AState) {
        AState.PauseTiming();
        auto form = std::make_unique<TDetailForm>(8);
        AState.ResumeTiming();
        form->Detail().InsertObjects(2, false, 20000);
        AState.PauseTiming();
        form.reset();
        AState.ResumeTiming();
    }
    AState.counters["records"] = 20000;
}
BENCHMARK(BM_InsertObjects20k)->Unit(benchmark::kMillisecond);

void BM_AutoAppend1k(benchmark::State &AState)
{
    for (auto _ : AState) {
        AState.PauseTiming();
        auto form = std::make_unique<TDetailForm>();
        TOrviVertExBizTable &detail = form->Detail();
        AState.ResumeTiming();
        for (int i = 0; i < 1000; ++i)
            form->Main.GetCells(2, detail.GetDetailBizObject(detail.GetObjectCount() - 1)->SrcPos())
                .SetText(QString::number(i));
        AState.PauseTiming();
        AState.counters["records"] = detail.GetObjectCount();
        form.reset();
        AState.ResumeTiming();
    }
    AState.counters["appends"] = 1000;
}
BENCHMARK(BM_AutoAppend1k)->Unit(benchmark::kMillisecond);

} // namespace FormSetsBench
