// The navigation page's search over a catalogue of 10,000 nodes (100
// folders of 99 entries) with Chinese captions: one keystroke of the client
// filter, from the text to the filled popup grid (goal ≤ 30 ms), for the
// initials of a reading ("xs", matching every 销售 caption) and for a
// Chinese substring ("采购订", matching fewer). The counter rows is the
// number of matches listed.

#include "AppNavigateFillterView.h"
#include "GxTree.h"
#include "OrviBizView.h"
#include "OrviCatalogTree.h"
#include "OrviVornGridNaviTreeView.h"
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"

#include <QtCore/QStringList>

#include <benchmark/benchmark.h>

#include <memory>

namespace NavigateFilterBench {

constexpr int kFolders = 100;
constexpr int kEntries = 99;

const QStringList kWords = {QStringLiteral("销售"), QStringLiteral("采购"), QStringLiteral("库存"),
                            QStringLiteral("财务"), QStringLiteral("客户"), QStringLiteral("合同"),
                            QStringLiteral("生产"), QStringLiteral("人事"), QStringLiteral("质检"),
                            QStringLiteral("物流")};
const QStringList kKinds = {QStringLiteral("订单"), QStringLiteral("档案"), QStringLiteral("报表"),
                            QStringLiteral("发票"), QStringLiteral("明细"), QStringLiteral("审批"),
                            QStringLiteral("计划")};

QString CatalogueJson()
{
    QStringList folders;
    for (int folder = 0; folder < kFolders; ++folder) {
        QStringList entries;
        for (int entry = 0; entry < kEntries; ++entry) {
            const int id = folder * kEntries + entry;
            entries << QStringLiteral(R"({"caption":"%1%2%3","orviId":"%4","href":"/app/e%4/list"})")
                           .arg(kWords[id % kWords.size()], kKinds[id % kKinds.size()])
                           .arg(entry)
                           .arg(100000 + id);
        }
        folders << QStringLiteral(R"({"caption":"%1中心%2","orviId":"%3","templateList":[%4]})")
                       .arg(kWords[folder % kWords.size()])
                       .arg(folder)
                       .arg(folder + 1)
                       .arg(entries.join(u','));
    }
    return QStringLiteral(R"({"subCatalogList":[%1]})").arg(folders.join(u','));
}

// The page the popup belongs to; the client filter asks nothing of it.
class TNavigateBenchPage : public TOrviBizView
{
protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}
};

// The application and the grid's cell classes, before any widget exists.
struct TNavigateRegistrations
{
    TNavigateRegistrations()
    {
        BenchApplication();
        RegisterSheetClasses();
    }
};

// The catalogue and the popup, made once for both benchmarks.
struct TNavigateSearch : TNavigateRegistrations
{
    TNavigateSearch()
    {
        Tree.ReadFromJson(CatalogueJson());
        View = std::make_unique<TAppNavigateFillterView>(Tree, Page);
    }

    TOrviCatalogTree Tree;
    TNavigateBenchPage Page;
    std::unique_ptr<TAppNavigateFillterView> View;
};

TNavigateSearch &Search()
{
    static TNavigateSearch *search = new TNavigateSearch;
    return *search;
}

void BM_ClientFilterKeystroke(benchmark::State &AState, const QString &AText)
{
    TNavigateSearch &search = Search();
    const QRect box(20, 40, 240, 22);
    for (auto _ : AState) {
        search.View->Filter(nullptr, box, AText);
        QCoreApplication::processEvents();
    }
    AState.counters["rows"] = double(search.View->DataGrid().Tree().Count());
    AState.counters["nodes"] = double(search.Tree.Count());
}
BENCHMARK_CAPTURE(BM_ClientFilterKeystroke, initials, QStringLiteral("xs"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClientFilterKeystroke, chinese, QStringLiteral("采购订"))->Unit(benchmark::kMillisecond);

} // namespace NavigateFilterBench
