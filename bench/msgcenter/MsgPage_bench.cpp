// The message page with one busy conversation: 10,000 messages delivered to
// the selected conversation in 100 deliveries, and a resize of the content
// that lays the 10,000 cards out again.

#include "../sheet/BenchApplication.h"
#include "FrmContent.h"
#include "frmMsgPage.h"
#include "spJsonObject.h"

#include <benchmark/benchmark.h>

#include <QtWidgets/QListWidgetItem>

#include <memory>

namespace {

// 100 deliveries of 100 rows give the page its 10,000 messages. Delivery d holds the ids from d *
// 100 to d * 100 + 99.
constexpr int kPageDeliveries = 100;
constexpr int kPerDelivery = 100;

// One delivery, newest first, of stored rows numbered from AFirst.
TspRef<IDataArray> Delivery(int AFirst)
{
    const TspRef<IDataArray> rows = TspJsonSupport::CreateArray();
    // Counting down puts the highest id first: Delivery(100) holds 199, 198 and so on to 100.
    for (int i = kPerDelivery - 1; i >= 0; --i) {
        const int id = AFirst + i;
        const TspRef<IDataObject> row = TspJsonSupport::CreateObject();
        row->SetS("ID", QString::number(id));
        row->SetS("title", QStringLiteral("审批通知 %1").arg(id));
        row->SetS("content", QStringLiteral("销售订单 SO-%1 已提交，请尽快审批。金额 12,345.00 元，客户：华东区第%2分公司。")
                                 .arg(id)
                                 .arg(id % 17));
        // The minute rises by one every 200 ids, padded to two digits: id 199 gives 10:00, id 200
        // gives 10:01 and id 9999 gives 10:49. Times therefore never run backwards as ids grow,
        // and % 60 does not wrap within 10,000 messages.
        row->SetS("created_at", QStringLiteral("2024-05-15 10:%1:00.000").arg(id / 200 % 60, 2, 10, QLatin1Char('0')));
        rows->Add(row);
    }
    return rows;
}

// A shown page with conversation "1" selected and ADeliveries deliveries made to it.
std::unique_ptr<TfrmMsgPage> BusyPage(const TspRef<IDataObject> &ASession, int ADeliveries)
{
    auto page = std::make_unique<TfrmMsgPage>();
    page->show();
    // The first delivery comes before the selection, so that conversation "1" has been named to
    // the page when FindItem looks for it. The later deliveries then reach a conversation that is
    // already selected.
    page->AddMsgs(ASession.get(), Delivery(0).get());
    page->SelectItem(page->FindItem("1"));
    for (int i = 1; i < ADeliveries; ++i)
        page->AddMsgs(ASession.get(), Delivery(i * kPerDelivery).get());
    return page;
}

void BM_MsgPage_AddMsgs(benchmark::State &AState)
{
    BenchApplication();
    const TspRef<IDataObject> session = TspJsonObject::ParseJsonStr(R"({"ID":"1","session_caption":"c"})")->AsObject();
    // The arrays are built once, before the loop, so making the rows is not timed. Entry 0 stays
    // unused, since BusyPage makes its own first delivery.
    std::vector<TspRef<IDataArray>> deliveries;
    for (int i = 0; i < kPageDeliveries; ++i)
        deliveries.push_back(Delivery(i * kPerDelivery));
    for (auto _ : AState) {
        AState.PauseTiming();
        // Each iteration starts from a page with one delivery and times the other 99, which is
        // 9,900 messages. The counter gives the full number on the page, 10,000.
        auto page = BusyPage(session, 1);
        AState.ResumeTiming();
        for (int i = 1; i < kPageDeliveries; ++i)
            page->AddMsgs(session.get(), deliveries[std::size_t(i)].get());
        AState.PauseTiming();
        // Destroying the page and its cards happens here, while the clock is stopped.
        page.reset();
        AState.ResumeTiming();
    }
    AState.counters["messages"] = kPageDeliveries * kPerDelivery;
}
// CPU time is taken for the whole process, so work on other threads is included, and wall time
// decides how many iterations run.
BENCHMARK(BM_MsgPage_AddMsgs)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_MsgPage_Resize(benchmark::State &AState)
{
    BenchApplication();
    const TspRef<IDataObject> session = TspJsonObject::ParseJsonStr(R"({"ID":"1","session_caption":"c"})")->AsObject();
    const auto page = BusyPage(session, kPageDeliveries);
    TFrmContent *content = page->Content();
    int width = 700;
    for (auto _ : AState) {
        // The width alternates, 900 first and then 700, because a resize to the present size would
        // change nothing and lay nothing out.
        width = width == 700 ? 900 : 700;
        content->resize(width, 500);
    }
    AState.counters["cards"] = content->Frames().Count();
}
BENCHMARK(BM_MsgPage_Resize)->Unit(benchmark::kMillisecond);

} // namespace
