// Column filters over the detail table 订单明细 of the sales order, loaded
// with 100,000 rows whose 商品 holds 50,000 distinct texts:
// BM_ValueTreeBuild takes the main thread's snapshot of 商品 (counter
// snapshot_ms, goal ≤ 50 ms) and waits for the worker's values to arrive on
// the main thread (goal ≤ 300 ms in all); BM_ValueViewReady opens the value
// view on 商品 and waits until its check tree holds the values;
// BM_ExecuteFilter runs two items, a value list on 商品 and a condition on
// 数量 (goal ≤ 200 ms).

#include "OrviBizObjectSetLoader.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviExcelFilter.h"
#include "OrviExcelFilterView.h"
#include "OrviFieldMap.h"
#include "OrviFitlerItemValueTreeBuilder.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTableMap.h"
#include "OrviThread.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"
#include "SalesOrderBench.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace ColumnFilterBench {

constexpr int kRows = 100000;
// Half of kRows, so each text occurs twice: rows 0 and 50,000 both hold 商品0.
constexpr int kDistinct = 50000;

std::unique_ptr<TOrviUserTemplate> SalesOrder()
{
    auto templ = SalesOrderBench::MasterAndDetailOnMain();
    // Table map 1 is the detail table; Detail() and FieldMap() rely on the same index.
    templ->TableMaps().Items(1)->GridRange = {1, 5, 4, 7};
    // The checked cast leaves the template as it is when the first field's data source is of
    // another kind.
    if (auto *code = dynamic_cast<TOrviAutoCodeQueryDataSrc *>(templ->TableMaps().Items(0)->Items(0)->SpecMap()->DataSrc()))
        code->IsCreateOnSave = true;
    return templ;
}

// Four text columns, of which only f1 and f2 are filled. f2 holds the digits 0 to 6 as text, so
// the condition on it compares values that were stored as strings.
std::unique_ptr<TOrviDataTable> Rows()
{
    auto table = std::make_unique<TOrviDataTable>();
    for (const char *name : {"f1", "f2", "f3", "f4"})
        table->AddColumn(QString::fromLatin1(name), lftString);
    for (int i = 0; i < kRows; ++i) {
        TOrviDataRow &row = *table->AddDataRow();
        row.SetAsString(0, QStringLiteral("商品%1").arg(i % kDistinct));
        row.SetAsString(1, QString::number(i % 7));
    }
    return table;
}

// The application and the registrations, before any widget exists.
struct TFilterRegistrations
{
    // As a base class this is constructed before the members of TFilterForm, among them the grid
    // and the parent widget, which need the application to exist.
    TFilterRegistrations()
    {
        BenchApplication();
        RegisterSheetClasses();
        RegisterSheetInfoKinds();
        RegisterSingleBizObjectSet();
        RegisterVertExBizTable();
    }
};

// One form, loaded once for every benchmark of the program.
struct TFilterForm : TFilterRegistrations
{
    // The order matters: the grid is sized and attached to its sheet, and the template handed to
    // Struct, before the manager is initialised with them; Detail() can be asked only after that,
    // as it takes its object set from the manager.
    TFilterForm()
    {
        Main.setObjectName(QStringLiteral("main"));
        Main.SetColCount(6);
        Main.SetRowCount(14);
        // The cast is unchecked, so the kind "dataGrid" has to produce a TOrviGridExInfo.
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", "main", "main"))->SetGrid(&Main);
        Struct.InitTemplate(Template.get());
        Manager->Init(Page, &Struct, nullptr, &Sheets);
        TOrviBizObjectSetLoader::ExecuteInit(Detail(), *Rows(), false);
    }
    // The cast to a reference throws std::bad_cast if object set 1 is of another class.
    TOrviVertExBizTable &Detail() const { return dynamic_cast<TOrviVertExBizTable &>(*Manager->GetBizObjectSet(1)); }
    TOrviFieldMap &FieldMap(int AIndex) const { return *Template->TableMaps().Items(1)->Items(AIndex); }

    std::unique_ptr<TOrviUserTemplate> Template = SalesOrder();
    TOrviFormCustomTemplateStruct Struct;
    TOrviBizPageService Page;
    TOrviDataGrid Main;
    TOrviSheetInfoList Sheets;
    QWidget GridParent;
    // Declared last because it is built with the address of GridParent and initialised with
    // pointers to the members above; it would also be destroyed before them.
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
};

TFilterForm &Form()
{
    // Built on the first call and never deleted, so no widget is destroyed during the exit of the
    // program. The benchmarks call Form() ahead of their loops, which keeps the loading out of the
    // measured time.
    static TFilterForm *form = new TFilterForm;
    return *form;
}

void BM_ValueTreeBuild(benchmark::State &AState)
{
    TFilterForm &form = Form();
    TOrviExcelFilterManager filters;
    TOrviExcelFilterItem &goods = *filters.ConstuctFiterItem(form.FieldMap(0));
    TOrviBizField &field = *form.Detail().FindField(QStringLiteral("f1"));
    // Summed over all iterations and divided by their number at the end, unlike the count of
    // values, which is that of the last iteration.
    double snapshotMs = 0;
    std::size_t values = 0;
    for (auto _ : AState) {
        QElapsedTimer timer;
        timer.start();
        auto snapshot = TOrviFitlerItemValueTreeBuilder::Snapshot(form.Detail(), field, goods, {});
        snapshotMs += timer.nsecsElapsed() / 1e6;
        bool ready = false;
        QObject receiver;
        // The callback writes to locals of this iteration by reference; the loop below does not
        // leave the iteration until it has run.
        TOrviFitlerItemValueTreeBuilder::Start(TspRef<TOrviCaller>(new TOrviCaller), std::move(snapshot), &receiver,
                                               [&](const TOrviFitlerItemValueTreeBuilder::TValues &AValues) {
                                                   values = AValues.Values.size();
                                                   ready = true;
                                               });
        // The callback arrives through the event loop, so the main thread has to keep processing
        // events; blocking here would never see ready set.
        while (!ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    AState.counters["snapshot_ms"] = snapshotMs / double(AState.iterations());
    AState.counters["values"] = double(values);
}
BENCHMARK(BM_ValueTreeBuild)->Unit(benchmark::kMillisecond);

void BM_ValueViewReady(benchmark::State &AState)
{
    TFilterForm &form = Form();
    TOrviExcelFilterManager filters;
    TOrviExcelFilterItem &goods = *filters.ConstuctFiterItem(form.FieldMap(0));
    // One view serves all iterations, so its construction is not timed, only the update for the
    // item and the wait for its tree.
    TExcelFilterView view;
    view.InitParam(&form.Detail(), &filters);
    view.OnGetBeforeFilterItemList = [](TOrviExcelFilterItem *, std::vector<TOrviExcelFilterItem *> &) {};
    for (auto _ : AState) {
        view.UpdateFilterItem(&goods);
        while (view.TreeState() != TExcelFilterView::tsReady)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}
BENCHMARK(BM_ValueViewReady)->Unit(benchmark::kMillisecond);

void BM_ExecuteFilter(benchmark::State &AState)
{
    TFilterForm &form = Form();
    TOrviExcelFilterManager filters;
    TOrviExcelFilterItem &goods = *filters.ConstuctFiterItem(form.FieldMap(0));
    // The values are 商品0, 商品7 and so on to 商品693, each found in two rows. In the first, row 7i, f2
    // is 0; in the second, row 50,000 + 7i, it is 6. With the condition "greater than 2" also
    // required, 100 of the 200 rows remain.
    for (int i = 0; i < 100; ++i)
        goods.AddFilterValue(QStringLiteral("商品%1").arg(i * 7));
    TOrviExcelFilterItem &count = *filters.ConstuctFiterItem(form.FieldMap(1));
    count.UseCustomFilter = true;
    count.AddFilterExpression(lfoGreater, QStringLiteral("2"), false);
    int visible = 0;
    // The filter is not lifted between iterations, so from the second one on it runs over a table
    // that is already filtered.
    for (auto _ : AState)
        visible = filters.ExecuteFilter(form.Detail());
    AState.counters["visible"] = visible;
    // The form is shared with the other benchmarks, so the filter is run once more without items
    // to leave its rows unfiltered.
    filters.Clear();
    filters.ExecuteFilter(form.Detail());
}
BENCHMARK(BM_ExecuteFilter)->Unit(benchmark::kMillisecond);

} // namespace ColumnFilterBench
