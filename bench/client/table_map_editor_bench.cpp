// The table map editor showing a vertical table of 300 fields whose fields
// bind 50 distinct data interfaces of 25 templates on the local platform
// server: UpdateTableMap copies the table, binds it to its grid and fills
// the field grid, the data-spec captions coming from the catalogue, which
// is loaded once (goal ≤ 300 ms offscreen, at most one catalogue request).

#include "../sheet/BenchApplication.h"
#include "BenchPageApp.h"
#include "GxCell.h"
#include "GxDataGridColumn.h"
#include "OrviDataGrid.h"
#include "OrviDataSpecHelper.h"
#include "OrviFieldMap.h"
#include "OrviFormGridManager.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviResourceRule.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "TableMapView.h"

#include <QtCore/QUrl>

#include <benchmark/benchmark.h>

namespace {

constexpr int FieldCount = 300;
constexpr int TemplateCount = 25;

// A page of the local platform server with its data-spec catalogue holding
// two interfaces of each of 25 templates, and the editor over a template
// whose detail table binds them.
class TTableMapEditorBed
{
public:
    TTableMapEditorBed()
    {
        QStringList hooks;
        for (int i = 0; i < TemplateCount; ++i)
            hooks << QStringLiteral("addTemplate=") + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("规格%1").arg(i)));
        Get(QStringLiteral("/_test/datainterfaces?") + hooks.join(u'&'));
        const QString page = FPage.Url(QStringLiteral("/app/销售订单/5001"));
        FRules.ReadFromJson(Get(QStringLiteral("/app/testview/page"))->Get(QStringLiteral("resourceRule")));
        FBizPageService.Init(page, &FRules, FPage.PageService(page));
        BuildSheet();
        BuildTemplate(OwnedSpecs());
        FHelper.InitPageService(FBizPageService);
        FView.InitBizPageService(FBizPageService);
        FView.InitSrcUserTemplate(&FTemplate);
        FView.InitView(&FHelper, &FSheets, &FGrids);
        Get(QStringLiteral("/_test/reset"));
    }
    void Show() { FView.UpdateTableMap(FDetail); }
    // Rows whose data-spec caption could not be found.
    int MissingSpecs() const
    {
        TVornDataGrid &grid = *FView.findChild<TVornDataGrid *>(QStringLiteral("gridTableDesign"));
        const int col = grid.ColumnByName(QStringLiteral("Regulate")).ColIndex();
        int count = 0;
        for (int row = 1; row < grid.RowCount(); ++row)
            count += grid.GetCells(col, row).GetAsString().startsWith(QStringLiteral("[Error]"));
        return count;
    }
    int CatalogueRequests() const
    {
        int count = 0;
        const plat::JsonPtr log = Get(QStringLiteral("/_test/log?all=1"))->Get(QStringLiteral("requests"));
        for (const plat::JsonPtr &request : log->Elements())
            count += QUrl::fromPercentEncoding(request->GetString(QStringLiteral("path")).toUtf8()).contains(QStringLiteral("数据规范"));
        return count;
    }

private:
    plat::JsonPtr Get(const QString &APath) const { return FPage.Get(APath); }
    // (owner id, interface name) of the added templates' interfaces.
    std::vector<std::pair<QString, QString>> OwnedSpecs() const
    {
        std::vector<std::pair<QString, QString>> specs;
        const QString catalogue = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("数据规范")));
        const plat::JsonPtr heads = Get(QStringLiteral("/app/%1/list").arg(catalogue));
        for (const plat::JsonPtr &head : heads->Elements())
            if (head->GetString(QStringLiteral("ownerName")).startsWith(QStringLiteral("规格")))
                specs.emplace_back(head->GetString(QStringLiteral("ownerId")), head->GetString(QStringLiteral("name")));
        return specs;
    }
    void BuildSheet()
    {
        RegisterSheetInfoKinds();
        TOrviDataGrid *grid = FGrids.AddDataSheet();
        grid->setObjectName(QStringLiteral("sheet1"));
        grid->SetColCount(FieldCount + 2);
        grid->SetRowCount(40);
        auto *info = static_cast<TOrviGridExInfo *>(
            FSheets.AddSheetExInfo(TOrviDataGridSheetInfo::GetSheetType(), QStringLiteral("sheet1"), QStringLiteral("表格1")));
        info->SetGrid(grid);
    }
    void BuildTemplate(const std::vector<std::pair<QString, QString>> &ASpecs)
    {
        FTemplate.SetName(QStringLiteral("基准"));
        auto detail = std::make_unique<TOrviTableMap>();
        detail->SetCaption(QStringLiteral("明细"));
        detail->FillDirection = lfdVect;
        detail->GridName = QStringLiteral("sheet1");
        detail->GridRange = {1, 5, FieldCount, 9};
        for (int i = 0; i < FieldCount; ++i) {
            std::unique_ptr<TOrviFieldMap> field = detail->CreateDataField();
            field->SetCaption(QStringLiteral("数据项%1").arg(i));
            field->Col = i + 1;
            field->Row = 5;
            auto source = std::make_unique<TOrviAutoCodeQueryDataSrc>();
            const auto &[ownerId, name] = ASpecs[std::size_t(i) % ASpecs.size()];
            source->SetTemplateID(ownerId);
            source->DataSpecName = name;
            field->InitSpecMap().SetDataSrc(std::move(source));
            detail->Add(std::move(field));
        }
        FDetail = detail.get();
        FTemplate.TableMaps().Add(std::move(detail));
    }

    // First: the view below is a widget.
    QApplication &FApplication = BenchApplication();
    TBenchPageApp FPage;
    TOrviResourceRule FRules;
    TOrviBizPageService FBizPageService;
    QWidget FParent;
    TOrviFormGridManager FGrids{&FParent};
    TOrviSheetInfoList FSheets;
    TOrviUserTemplate FTemplate;
    TOrviTableMap *FDetail = nullptr;
    TOrviDataSpecHelper FHelper;
    QWidget FHost;
    TTableMapView FView{&FHost};
};

void BM_TableMapEditorUpdate(benchmark::State &AState)
{
    static TTableMapEditorBed bed;
    for (auto _ : AState)
        bed.Show();
    AState.counters["catalogue_requests"] = bed.CatalogueRequests();
    AState.counters["fields"] = FieldCount;
    AState.counters["missing_specs"] = bed.MissingSpecs();
}

} // namespace

BENCHMARK(BM_TableMapEditorUpdate)->Unit(benchmark::kMillisecond);
