// The master table of a sheet form on grids laid out as the sales order,
// widened to 200 fields over two grids: opening it (the set list, the
// master set's Init, grid map, record and InitData(true); goal ≤ 5 ms),
// one paint of a 60 × 40-cell page with the set list observing the grid
// against the same paint without observers (goal ≤ 1.25 ×), and 1,000
// value changes of master cells typed through the grid (goal ≤ 20 ms).

#include "GxCell.h"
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
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace FormSetsBench {

constexpr int kFields = 200;
constexpr int kCols = 60;
constexpr int kRows = 40;
constexpr int kEdits = 1000;

// The sales order's master alone, widened to kFields fields: half on
// "main", half on "second", ten columns to a row from column 10.
std::unique_ptr<TOrviUserTemplate> WideMasterTemplate()
{
    QFile file(QStringLiteral(QUILL_SOURCE_DIR "/testing/fixtures/templates/sales_order.template.json"));
    file.open(QIODevice::ReadOnly);
    auto templ = std::make_unique<TOrviUserTemplate>();
    templ->ReadFromJsonStr(QString::fromUtf8(file.readAll()));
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

// The application and the registrations, before any widget exists.
struct TFormRegistrations
{
    TFormRegistrations()
    {
        BenchApplication();
        RegisterSheetClasses();
        RegisterSheetInfoKinds();
        RegisterSingleBizObjectSet();
    }
};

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

} // namespace FormSetsBench
