// A form list answer of 10,000 rows x 20 columns (8 CJK texts, 4 integers,
// 3 floats, 2 dates, a boolean, "orviId" and "orviVersion"; about 3.5 MB of
// text) read into a list form (goal ≤ 400 ms, peak memory ≤ 5 x the text;
// the peak is the process's, reported beside the text size); the same list
// queried whole from the local platform server through a page process
// (goal ≤ 1 s), and a turn to the next page of 50 rows (goal ≤ 100 ms).

#include "../sheet/BenchApplication.h"
#include "BenchPlatformServer.h"
#include "OrviDataTable.h"
#include "OrviFormActionExecutor.h"
#include "OrviListForm.h"
#include "OrviPageApp.h"
#include "OrviPageInfo.h"
#include "OrviPageService.h"
#include "OrviProxy.h"
#include "OrviResourceRule.h"

#include <HttpTransfer.h>
#include <JsonNode.h>
#include <Window.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// The names in fields and the values of a row are matched by position alone, so a column added to
// one must be added to the other at the same place.
QString ListAnswerText(int ARows)
{
    QStringList fields;
    for (int i = 0; i < 8; ++i)
        fields << QStringLiteral("\"t%1\"").arg(i);
    fields << "\"i0\"" << "\"i1\"" << "\"i2\"" << "\"i3\"" << "\"n0\"" << "\"n1\"" << "\"n2\"" << "\"d0\"" << "\"d1\""
           << "\"b0\"" << "\"orviId\"" << "\"orviVersion\"";
    QString rows;
    // Room for about 360 characters a row, 3.6 million for 10,000 rows, spares the string repeated
    // growing and copying.
    rows.reserve(ARows * 360);
    for (int row = 0; row < ARows; ++row) {
        rows += row ? QStringLiteral(",[") : QStringLiteral("[");
        // Texts vary by row and column: row 1000 gives 1000 % 997 = 3, so t0 ends in "3号" and t7
        // in "10号".
        for (int i = 0; i < 8; ++i)
            rows += QStringLiteral("\"销售订单客户名称%1号\",").arg(row % 997 + i);
        rows += QStringLiteral("%1,%2,%3,%4,").arg(row).arg(row * 7).arg(row % 13).arg(-row);
        // Row 20 gives 20.25, 20.5 and 0.3; the + 1 keeps the last digit between 1 and 9.
        rows += QStringLiteral("%1.25,%2.5,0.%3,").arg(row).arg(row % 101).arg(row % 9 + 1);
        // Both dates use %1, so one arg fills the two. The day runs from 01 to 28, valid in every
        // month, and is padded to two digits: row 30 gives 30 % 28 + 1 = 3, written "03".
        rows += QStringLiteral("\"2024-03-%1\",\"2024-04-%1 10:20:30\",").arg(row % 28 + 1, 2, 10, QChar(u'0'));
        // "orviId" is quoted, a text, while "orviVersion" is a bare number.
        rows += QStringLiteral("%1,\"%2\",%3]").arg(row % 2 ? "true" : "false").arg(100000 + row).arg(row % 5);
    }
    // The page information is fixed text that describes one page of 10,000 rows, the count
    // BM_ListFormRead asks for; it does not follow ARows.
    return QStringLiteral(R"({"templateUrl":"t","tableMapList":[{"name":"tableDefine0","tableCaption":"销售订单","fieldMapList":[]}],)"
                          R"("dataTableList":[{"tableCaption":"销售订单","fieldList":[)") +
           fields.join(u',') + QStringLiteral(R"(],"valueList":[)") + rows +
           QStringLiteral(R"(]}],"pageInfo":{"pageIndex":0,"pageCount":1,"pageSize":10000,"total":10000}})");
}

// Linux reports ru_maxrss in KiB. It is a high-water mark that never falls, so it also covers
// building the text and whatever ran earlier in the process.
long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ListFormRead(benchmark::State &AState)
{
    // The text is made before the loop, but parsing it is inside, so the time covers both the JSON
    // parse and the form's reading of the tree.
    const QByteArray text = ListAnswerText(10000).toUtf8();
    for (auto _ : AState) {
        TOrviListForm form(TOrviConsole::No);
        form.ReadFromJson(plat::TJsonNode::ParseUtf8(text));
        benchmark::DoNotOptimize(form.DataTable()->GetDataRowCount());
    }
    AState.counters["text_MB"] = double(text.size()) / 1e6;
    // This counter is in units of 1024 x 1024 bytes, text_MB in units of 1,000,000; allow for that
    // when setting one against the other.
    AState.counters["peak_MB"] = double(PeakKiB()) / 1024;
}
BENCHMARK(BM_ListFormRead)->Unit(benchmark::kMillisecond);

// A page process on a list page of the local platform server, whose list
// pages answer 10,000 made rows.
class TListQueryBed
{
public:
    TListQueryBed()
    {
        BenchApplication();
        // The server is told to answer 10,000 rows before any form queries it. FServer has started
        // by now, so Url already has its port.
        plat::THttpRequestData hook;
        hook.URL = Url(QStringLiteral("/_test/bizforms?listRows=10000"));
        plat::THttpTransfer::Perform(hook, {});
        // The window must exist first because the application is created on it. The handler looks
        // FApp up when a message arrives, not when the lambda is made.
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FPeer = plat::AllocateHWnd([](plat::TMessage &) {});
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(FPeer, FPeer, QString());
        FManager.InitPageApp(FApp.get());
        FRule.ReadFromJson(plat::TJsonNode::Parse(R"([{"name":"query","url":"/app/query/{templateName}"}])"));
        // The page service is given the rule by address, so FRule is filled first and is declared
        // ahead of FBizPageService, which makes it outlive the service.
        FBizPageService.Init(Url(QStringLiteral("/app/销售订单/list")), &FRule,
                             FManager.GetPageService(Url(QStringLiteral("/app/销售订单/list")), nullptr));
    }
    ~TListQueryBed()
    {
        // The application goes before the window it was created on.
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
        plat::DeallocateHWnd(FPeer);
    }

    const TOrviBizPageService &BizPageService() const { return FBizPageService; }

private:
    QString Url(const QString &APath) const { return QStringLiteral("http://127.0.0.1:%1").arg(FServer.Port()) + APath; }

    // Declared first, so it is destroyed last and the server keeps running while the other members
    // go.
    TBenchPlatformServer FServer;
    plat::HWND FWindow = 0;
    plat::HWND FPeer = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    TOrviPageServiceManager FManager;
    TOrviResourceRule FRule;
    TOrviBizPageService FBizPageService;
};

// Built on first use and shared by both query benchmarks: a run of BM_ListFormRead alone starts no
// server.
TListQueryBed &ListQueryBed()
{
    static TListQueryBed bed;
    return bed;
}

void BM_ListQuery(benchmark::State &AState)
{
    TOrviListForm form(QStringLiteral("销售订单"), 0);
    form.InitPageService(ListQueryBed().BizPageService());
    for (auto _ : AState) {
        form.QueryForm(QStringLiteral(R"({"filter":null,"pageInfo":{"pageIndex":0,"pageSize":0}})"));
        benchmark::DoNotOptimize(form.DataTable()->GetDataRowCount());
    }
    AState.counters["rows"] = double(form.DataTable()->GetDataRowCount());
}
BENCHMARK(BM_ListQuery)->Unit(benchmark::kMillisecond);

void BM_ListPageTurn(benchmark::State &AState)
{
    TOrviListForm form(QStringLiteral("销售订单"), 50);
    form.InitPageService(ListQueryBed().BizPageService());
    int page = 0;
    for (auto _ : AState) {
        // 10,000 rows in pages of 50 make 200 pages, so the index stays within 0 to 199. It begins
        // at 1 and wraps to 0 on the 200th turn; each turn asks for a different page from the one
        // before.
        form.PageInfo().PageIndex = ++page % 200;
        form.UpdateForm();
        benchmark::DoNotOptimize(form.DataTable()->GetDataRowCount());
    }
    AState.counters["rows"] = double(form.DataTable()->GetDataRowCount());
}
BENCHMARK(BM_ListPageTurn)->Unit(benchmark::kMillisecond);

} // namespace
