/*
 * Keeps one list of the chart shapes found on the sheets' grids and passes template changes on to
 * them. Init rebuilds the list and then fixes it up, while UpdateTemplate only fixes up the charts
 * already listed; the HasBindData queries walk the same list. The designer's manager hooks into
 * this path through the virtual AddChartShape and fills sample values after the fixup, so they
 * suit the series that remain.
 */
#include "OrviChartManager.h"

#include "Exception.h"
#include "GxCustomDataGrid.h"
#include "OrviBizClass.h"
#include "OrviChartEditors.h"
#include "OrviSheetInfo.h"

#include <algorithm>

namespace OrviChartManagerGrid {

constexpr int SampleValueCount = 5;

// A chart and its position among the grid's shapes; an empty Shape with index -1 means none was
// found. The index holds only until the grid's shapes change.
struct TSelectedChart
{
    std::shared_ptr<IGxGridChartShape> Shape;
    std::int32_t Index = -1;
};

// The first selected shape of the grid that is a chart.
TSelectedChart FirstSelectedChart(const TGxCustomGrid &AGrid)
{
    for (std::int32_t i = 0; i < AGrid.ShapeCount(); ++i) {
        const std::shared_ptr<IGxGridShape> shape = AGrid.GetShapes(i);
        // The selection flag belongs to TShape and the chart calls to another interface, so both
        // casts must succeed. An unselected chart or a selected shape of another kind is passed
        // over.
        const auto *base = dynamic_cast<const GxShapeBases::TShape *>(shape.get());
        auto chart = std::dynamic_pointer_cast<IGxGridChartShape>(shape);
        if (base && base->GetSelected() && chart)
            return {std::move(chart), i};
    }
    return {};
}

} // namespace OrviChartManagerGrid

using namespace OrviChartManagerGrid;

TOrviChartManager::TOrviChartManager(const IOrviBizTemplate *ATemplate) : FTemplate(ATemplate)
{
}

TOrviChartManager::~TOrviChartManager() = default;

void TOrviChartManager::AddChartShape(std::shared_ptr<IGxGridChartShape> AShape)
{
    FChartShapeList.push_back(std::move(AShape));
}

void TOrviChartManager::Init(const TOrviSheetInfoList *ASheetInfoList)
{
    FSheetInfoList = ASheetInfoList;
    // Emptied first so that a repeated Init does not list the same charts twice.
    FChartShapeList.clear();
    const std::function<void(TGxCustomDataGrid &)> collect = [this](TGxCustomDataGrid &AGrid) { CollectCharts(AGrid); };
    TOrviGridSheetHelper::ForAllGrid(FSheetInfoList, collect);
    FixupAll();
}

void TOrviChartManager::CollectCharts(const TGxCustomGrid &AGrid)
{
    // Charts go in through the virtual AddChartShape, so in the designer's manager each one also
    // enters design mode.
    for (std::int32_t i = 0; i < AGrid.ShapeCount(); ++i)
        if (auto chart = std::dynamic_pointer_cast<IGxGridChartShape>(AGrid.GetShapes(i)))
            AddChartShape(std::move(chart));
}

void TOrviChartManager::UpdateTemplate(const IOrviBizTemplate *ATemplate)
{
    FTemplate = ATemplate;
    FixupAll();
}

// No fixup runs here, so the charts are not told. Afterwards the field queries answer false, while
// those by table definition or name still ask the charts.
void TOrviChartManager::Clear()
{
    FTemplate = nullptr;
}

IGxGridChartShape &TOrviChartManager::GetShape(int AIndex) const
{
    // Checked while still signed, since -1 converted to std::size_t would be a huge index. With
    // three charts, 0 to 2 pass and 3 raises.
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return *FChartShapeList[std::size_t(AIndex)];
}

bool TOrviChartManager::HasBindData(const TOrviField *AField, TOrviObjectField *&ADataSrcClass) const
{
    // The test for charts is needed because a table with lfdNone counts as bound below without any
    // chart being asked.
    if (!HasChart() || !FTemplate)
        return false;
    const IOrviBizClass *table = FTemplate->FindBizClassOfField(AField);
    if (!table)
        return false;
    TOrviObjectField *define = table->GetBizClassPropDefine();
    const bool bound = table->GetFillDirection() == lfdNone ||
                       std::any_of(FChartShapeList.begin(), FChartShapeList.end(),
                                   [&](const auto &AChart) { return AChart->HasBind(define, AField); });
    // Written only on success; after a false answer the caller's pointer still has its old value.
    if (bound)
        ADataSrcClass = define;
    return bound;
}

bool TOrviChartManager::HasBindData(const TOrviField *AField) const
{
    TOrviObjectField *ignored = nullptr;
    return HasBindData(AField, ignored);
}

bool TOrviChartManager::HasBindData(const TOrviObjectField *ADataSrcClass) const
{
    return ADataSrcClass && std::any_of(FChartShapeList.begin(), FChartShapeList.end(),
                                        [&](const auto &AChart) { return AChart->HasBind(ADataSrcClass); });
}

bool TOrviChartManager::HasBindData(const QString &ADataSrcClassName) const
{
    return !ADataSrcClassName.isEmpty() &&
           std::any_of(FChartShapeList.begin(), FChartShapeList.end(),
                       [&](const auto &AChart) { return AChart->HasBind(ADataSrcClassName); });
}

void TOrviChartManager::RemoveChartShape(const IGxGridChartShape *AShape)
{
    // Matches by address and erases each match; an unknown pointer changes nothing. The shape
    // lives on while the grid or another holder refers to it.
    std::erase_if(FChartShapeList, [AShape](const auto &AChart) { return AChart.get() == AShape; });
}

bool TOrviChartManager::FixupAll()
{
    bool lost = false;
    // The loop does not stop at the first loss, because every chart must be fixed up. Results of
    // frOK, frLostData and frOK answer true.
    for (const auto &chart : FChartShapeList) {
        TOrviFixedResult result = frOK;
        chart->Fixup(FTemplate, result);
        lost = lost || result == frLostData;
    }
    return lost;
}

// ---------------------------------------------------------------- the designer's manager

void TOrviChartShapeDefineManager::AddChartShape(std::shared_ptr<IGxGridChartShape> AShape)
{
    // Has to come before the move, which leaves AShape empty.
    AShape->SetIsDesignTime(true);
    TOrviChartManager::AddChartShape(std::move(AShape));
}

void TOrviChartShapeDefineManager::FillSampleValues()
{
    for (const auto &chart : FChartShapeList)
        chart->FillSampleValues(SampleValueCount);
}

void TOrviChartShapeDefineManager::Init(const TOrviSheetInfoList *ASheetInfoList)
{
    TOrviChartManager::Init(ASheetInfoList);
    FillSampleValues();
}

void TOrviChartShapeDefineManager::UpdateTemplate(const IOrviBizTemplate *ATemplate)
{
    FTemplate = ATemplate;
    // The base version is not called because it discards the answer of FixupAll, which decides
    // here whether samples are filled again.
    if (FixupAll())
        FillSampleValues();
}

void TOrviChartShapeDefineManager::Update(const IOrviBizTemplate *ATemplate)
{
    // Set before Init, whose fixup already uses the new template. An earlier Init must have
    // supplied the sheet list.
    FTemplate = ATemplate;
    Init(FSheetInfoList);
}

bool TOrviChartShapeDefineManager::NewChart(TGxCustomGrid &AGrid, TOrviObjectField *ADataSrdClass)
{
    const TOrviChartEditors &editors = OrviChartEditors();
    std::shared_ptr<IGxGridChartShape> chart =
        editors.NewChart ? editors.NewChart(FTemplate, AGrid, ADataSrdClass) : nullptr;
    // Casting a null pointer gives null, so a missing wizard, one that returns no chart and a
    // chart that is no TShape all end here, before the grid is touched.
    auto *shape = dynamic_cast<GxShapeBases::TShape *>(chart.get());
    if (!shape)
        return false;
    // The grid and the manager each get their own reference to the chart.
    AGrid.AddShape(chart);
    AddChartShape(chart);
    shape->SetBounds(50, 50, 300, 300);
    chart->FillSampleValues(SampleValueCount);
    return true;
}

bool TOrviChartShapeDefineManager::EditSelectChart(TGxCustomGrid &AGrid)
{
    const TSelectedChart selected = FirstSelectedChart(AGrid);
    // Design runs only when a chart was found; if it answers false, the sample values stay as they
    // are.
    if (!selected.Shape || !selected.Shape->Design(FTemplate))
        return false;
    selected.Shape->FillSampleValues(SampleValueCount);
    return true;
}

bool TOrviChartShapeDefineManager::DelSelectChart(TGxCustomGrid &AGrid)
{
    const TSelectedChart selected = FirstSelectedChart(AGrid);
    if (!selected.Shape)
        return false;
    // The local result still holds a reference, so the chart survives both removals. The index
    // stays right because this call does not touch the grid.
    RemoveChartShape(selected.Shape.get());
    AGrid.RemoveShapeAt(selected.Index);
    AGrid.InvalidateView();
    return true;
}

void TOrviChartShapeDefineManager::SaveToFixup()
{
    for (const auto &chart : FChartShapeList)
        chart->UpdateToFixup();
}

void TOrviChartShapeDefineManager::ChartViewDbClick(IGxGridChartShape &AShape)
{
    AShape.Design(FTemplate);
}
