// The cross table 销售矩阵 of the 区域销售 fixture on one offscreen grid
// "main", its template one crossing, loaded with 200 regions by 24 months:
// - BM_CrossTableLoad: 4,800 flat rows into the matrix (headings found,
//   crossings built, loaded and ordered); goal ≤ 300 ms.
// - BM_CrossTableSave: with 100 crossings edited, the delta of the form
//   and its commit JSON; goal ≤ 50 ms.

#include "GxCell.h"
#include "OrviCrossBizTable.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviRangeForm.h"
#include "OrviSheetFormIO.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserTemplate.h"
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"

#include <JsonNode.h>

#include <QtCore/QFile>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace CrossTableBench {

constexpr int kRegions = 200;
constexpr int kMonths = 24;

// The matrix's tables: the master's and 4,800 crossings with ids.
plat::JsonPtr MatrixTables()
{
    plat::JsonPtr matrix = plat::TJsonNode::Parse(QStringLiteral(
        R"({"tableCaption": "销售矩阵", "fieldList": ["f1", "f2", "f3", "orviId", "recOrder"], "valueList": []})"));
    int order = 0;
    for (int r = 0; r < kRegions; ++r)
        for (int m = 0; m < kMonths; ++m) {
            plat::JsonPtr row = plat::TJsonNode::Array();
            row->Append(plat::TJsonNode::Integer(r * m));
            row->Append(plat::TJsonNode::String(QStringLiteral("地区%1").arg(r)));
            row->Append(plat::TJsonNode::String(QStringLiteral("%1月").arg(m + 1)));
            row->Append(plat::TJsonNode::String(QString::number(100000 + order)));
            row->Append(plat::TJsonNode::Integer(++order));
            matrix->Get("valueList")->Append(row);
        }
    plat::JsonPtr tables = plat::TJsonNode::Array();
    tables->Append(matrix);
    return tables;
}

void RegisterOnce()
{
    static const bool registered = [] {
        BenchApplication();
        RegisterSheetClasses();
        RegisterSheetInfoKinds();
        RegisterSingleBizObjectSet();
        RegisterVertExBizTable();
        RegisterHorzExBizTable();
        RegisterCrossBizTable();
        return true;
    }();
    (void)registered;
}

std::unique_ptr<TOrviUserTemplate> RegionSales()
{
    QFile file(QStringLiteral(QUILL_SOURCE_DIR "/testing/fixtures/templates/region_sales.template.json"));
    file.open(QIODevice::ReadOnly);
    auto templ = std::make_unique<TOrviUserTemplate>();
    templ->ReadFromJsonStr(QString::fromUtf8(file.readAll()));
    for (TOrviTableMap *table : templ->TableMaps()) {
        table->GridName = QStringLiteral("main");
        for (int i = 0; i < table->Count(); ++i)
            table->Items(i)->SetGridName(QStringLiteral("main"));
    }
    templ->TableMaps().Items(1)->GridRange = {2, 3, 2, 3};
    return templ;
}

struct TRegionSalesForm
{
    TRegionSalesForm()
    {
        Main.setObjectName(QStringLiteral("main"));
        Main.SetColCount(8);
        Main.SetRowCount(10);
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", "main", "main"))->SetGrid(&Main);
        Struct.InitTemplate(Template.get());
        Manager->Init(Page, &Struct, nullptr, &Sheets);
        FormData.InitDataTableList(MatrixTables());
    }
    void Load() { TOrviSheetFormIO::LoadFormData(*Manager, FormData); }
    TOrviCrossBizTable &Cross() const { return dynamic_cast<TOrviCrossBizTable &>(*Manager->GetBizObjectSet(1)); }

    std::unique_ptr<TOrviUserTemplate> Template = RegionSales();
    TOrviFormCustomTemplateStruct Struct;
    TOrviBizPageService Page;
    TOrviDataGrid Main;
    TOrviSheetInfoList Sheets;
    TOrviFormDataTableList FormData;
    QWidget GridParent;
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
};

void BM_CrossTableLoad(benchmark::State &AState)
{
    RegisterOnce();
    int crossings = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto form = std::make_unique<TRegionSalesForm>();
        AState.ResumeTiming();
        form->Load();
        AState.PauseTiming();
        crossings = form->Cross().GetObjectCount();
        form.reset();
        AState.ResumeTiming();
    }
    AState.counters["crossings"] = crossings;
}
BENCHMARK(BM_CrossTableLoad)->Unit(benchmark::kMillisecond);

void BM_CrossTableSave(benchmark::State &AState)
{
    RegisterOnce();
    std::size_t sent = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto form = std::make_unique<TRegionSalesForm>();
        form->Load();
        TOrviDataPartBizTable &data = form->Cross().GetDataPart();
        TOrviBizField *sales = data.FindFieldByCaption(QStringLiteral("销量"));
        for (int i = 0; i < 100; ++i)
            data.GetBizObject(i * 47)->GetCellByField(sales)->SetAsString(QString::number(i));
        AState.ResumeTiming();

        TOrviFormDataTableList deltas;
        TOrviSheetFormIO::SaveChangedData(*form->Manager, deltas);
        const plat::JsonPtr commit = deltas.ToCummitJSON();

        AState.PauseTiming();
        sent = commit->At(1)->Get("updatedRecList")->Elements().size();
        form.reset();
        AState.ResumeTiming();
    }
    AState.counters["updated"] = double(sent);
}
BENCHMARK(BM_CrossTableSave)->Unit(benchmark::kMillisecond);

} // namespace CrossTableBench
