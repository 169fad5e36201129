// The sheet form's filler over 订单明细 widened to 8 fields on one grid:
// - BM_FillerRender20k: RenderFormData of a 20,000-row × 8-column 订单明细
//   table; goal ≤ 1.0 s above the multi-object loader's ExecuteInit of the
//   same table into a fresh form in the same run (the counters "loader_ms"
//   and "above_loader_ms"), with no GUI task queued ("gui_tasks").
// - BM_FillerSaveChanged1k: SaveChangedData after 1,000 edited rows; goal
//   ≤ 100 ms.

#include "DetailFormBench.h"
#include "OrviBizCell.h"
#include "OrviBizField.h"
#include "OrviBizView.h"
#include "OrviDataTable.h"
#include "OrviRangeForm.h"
#include "OrviSheetFormIOLoad.h"
#include "OrviUserFormFiller.h"
#include "OrviUserFormLayout.h"

#include <JsonNode.h>

#include <QtCore/QElapsedTimer>

#include <benchmark/benchmark.h>

namespace UserFormFillerBench {

constexpr int kFields = 8;

// A view that counts the GUI tasks it is given.
class TCountingView : public TOrviBizView
{
public:
    int Queued = 0;

    void AddGUITask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::uint32_t ATaskType) override
    {
        ++Queued;
        TOrviBizView::AddGUITask(ATask, ATaskType);
    }

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}
};

// The form with its filler hooked.
struct TFillerForm : DetailFormBench::TDetailForm
{
    TFillerForm() : TDetailForm(kFields)
    {
        Filler.InitBizFormParam(&View, &Struct, nullptr, nullptr);
        Filler.InitBizTable(Manager.get());
        Filler.Init();
    }

    TCountingView View;
    QWidget LayoutParent;
    TOrviUserFormLayout Layout{&LayoutParent};
    OrviUserFormFiller::TOrviUserFormFiller Filler{&Layout};
};

// 订单明细 with ARows rows over its 8 fields.
std::unique_ptr<TOrviFormDataTableList> DetailRows(int ARows)
{
    plat::JsonPtr table = plat::TJsonNode::Parse(QStringLiteral(
        R"({"tableCaption":"订单明细","fieldList":["f1","f2","f3","f4","c4","c5","c6","c7"],"valueList":[]})"));
    plat::JsonPtr values = table->Get("valueList");
    for (int i = 0; i < ARows; ++i) {
        plat::JsonPtr row = plat::TJsonNode::Array();
        row->Append(plat::TJsonNode::String(QStringLiteral("商品%1").arg(i)));
        for (int f = 1; f < kFields; ++f)
            row->Append(plat::TJsonNode::Integer(i % 97 + f));
        values->Append(row);
    }
    plat::JsonPtr list = plat::TJsonNode::Array();
    list->Append(table);
    auto data = std::make_unique<TOrviFormDataTableList>();
    data->InitDataTableList(list);
    return data;
}

void BM_FillerRender20k(benchmark::State &AState)
{
    const DetailFormBench::TFormRegistrations registrations;
    double renderMs = 0;
    double loaderMs = 0;
    int queued = 0;
    int records = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        // Loaded rows stay bound to their records: each form gets its own table.
        auto data = DetailRows(20000);
        auto loaderData = DetailRows(20000);
        auto form = std::make_unique<TFillerForm>();
        auto loaderForm = std::make_unique<TFillerForm>();
        AState.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        form->Filler.RenderFormData(*data, true, false);
        renderMs += timer.nsecsElapsed() / 1e6;

        AState.PauseTiming();
        timer.restart();
        TOrviBizObjectSetLoader::ExecuteInit<OrviSheetFormIOLoad::TOrviMultiBizObjectSetLoader>(
            loaderForm->Detail(), *loaderData->GetItem(0), true);
        loaderMs += timer.nsecsElapsed() / 1e6;
        queued = form->View.Queued;
        records = form->Detail().GetObjectCount();
        form.reset();
        loaderForm.reset();
        AState.ResumeTiming();
    }
    const double n = double(AState.iterations());
    AState.counters["loader_ms"] = loaderMs / n;
    AState.counters["above_loader_ms"] = (renderMs - loaderMs) / n;
    AState.counters["gui_tasks"] = queued;
    AState.counters["records"] = records;
}
BENCHMARK(BM_FillerRender20k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FillerSaveChanged1k(benchmark::State &AState)
{
    const DetailFormBench::TFormRegistrations registrations;
    int rows = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto data = DetailRows(1000);
        auto form = std::make_unique<TFillerForm>();
        form->Filler.RenderFormData(*data, true, false);
        TOrviVertExBizTable &detail = form->Detail();
        TOrviBizField *field = detail.FindFieldByCaption(QStringLiteral("数量"));
        for (int i = 0; i < 1000; ++i)
            detail.GetBizObject(i)->GetCellByField(field)->SetAsString(QString::number(i + 1000));
        AState.ResumeTiming();

        TOrviFormDataTableList deltas;
        form->Filler.SaveChangedData(deltas);

        AState.PauseTiming();
        rows = deltas.GetItem(1)->GetDataRowCount();
        form.reset();
        AState.ResumeTiming();
    }
    AState.counters["rows"] = rows;
}
BENCHMARK(BM_FillerSaveChanged1k)->Unit(benchmark::kMillisecond);

} // namespace UserFormFillerBench
