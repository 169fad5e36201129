// The sales order's form on the local platform server, seeded through the
// save route with 1,000 订单明细 rows, on offscreen grids laid out as the
// fixture (master and 订单明细 on "main"):
// - BM_SheetFormOpen1k: GET the form, parse it, build the sets, load,
//   merge and fix up its tables (no painting); goal ≤ 250 ms.
// - BM_SheetFormSave1k: with 100 records edited, 10 deleted and 10 new,
//   build the delta and the commit, POST it and apply the answer; goal
//   ≤ 250 ms, and the delta plus applying the answer ≤ 20 ms (the counters
//   "delta_ms" and "answer_ms").

#include "BenchPlatformServer.h"
#include "GxCell.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviRangeForm.h"
#include "OrviResourceRule.h"
#include "OrviSheetFormIO.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"
#include "SheetRegistration.h"

#include "../sheet/BenchApplication.h"
#include "SalesOrderBench.h"

#include <HttpTransfer.h>
#include <JsonNode.h>
#include <Multipart.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QUrl>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace SheetFormIOBench {

// Opens and saves one order form against a real local server, timing the client's work together
// with the HTTP round trip. The first call of Shared() starts and seeds the server that both
// benchmarks use. Each iteration then builds a fresh TSheetForm, whose Open() turns the fetched
// JSON into loaded tables. The save benchmark goes on to edit those tables, posts the differences
// through PostCommit() and feeds the answer back into the same form.
constexpr int kRows = 1000;

// GetForm() and PostCommit() share this address, so a commit goes to the form that was read.
// Percent-encoding leaves only ASCII, which makes the Latin-1 conversion lossless.
QString FormUrl(const TBenchPlatformServer &AServer)
{
    return QStringLiteral("http://127.0.0.1:%1/app/%2/5001")
        .arg(AServer.Port())
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("销售订单"))));
}

plat::JsonPtr GetForm(const TBenchPlatformServer &AServer)
{
    plat::THttpRequestData request;
    request.URL = FormUrl(AServer);
    return plat::TJsonNode::ParseUtf8(plat::THttpTransfer::Perform(request, {}).Answer.Body);
}

plat::JsonPtr PostCommit(const TBenchPlatformServer &AServer, const plat::JsonPtr &ACommit)
{
    plat::TMultipartWriter body;
    body.AddText("formJson", ACommit->AsJson(plat::TJsonForm::Escaped));
    plat::THttpRequestData request;
    request.Method = "POST";
    request.URL = FormUrl(AServer);
    // The header must name the boundary that separates the parts of the body, so both are taken
    // from the same writer.
    request.Headers.append({"Content-Type", body.ContentType()});
    request.Body = body.Body();
    return plat::TJsonNode::ParseUtf8(plat::THttpTransfer::Perform(request, {}).Answer.Body);
}

// The fixture's three rows replaced by kRows rows, through the save route.
void SeedThousandRows(const TBenchPlatformServer &AServer)
{
    // The values stand in the order of fieldList below, so the two must change together. Index 57
    // gives 商品7, 1, 5, 57, a null orviId because the row is new, and recOrder 58, which counts
    // from 1.
    auto row = [](int AIndex) {
        plat::JsonPtr values = plat::TJsonNode::Array();
        values->Append(plat::TJsonNode::String(QStringLiteral("商品%1").arg(AIndex % 50)));
        values->Append(plat::TJsonNode::Integer(AIndex % 7));
        values->Append(plat::TJsonNode::Integer(AIndex % 13));
        values->Append(plat::TJsonNode::Integer(AIndex));
        values->Append(plat::TJsonNode::Null());
        values->Append(plat::TJsonNode::Double(AIndex + 1));
        return values;
    };
    plat::JsonPtr table = plat::TJsonNode::Parse(
        QStringLiteral(R"({"tableCaption": "订单明细", "fieldList": ["f1", "f2", "f3", "f4", "orviId", "recOrder"],
                           "deletedRecList": ["9001", "9002", "9003"], "insertRecList": [], "updatedRecList": []})"));
    for (int i = 0; i < kRows; ++i)
        table->Get("insertRecList")->Append(row(i));
    plat::JsonPtr commit = plat::TJsonNode::Object();
    plat::JsonPtr tables = plat::TJsonNode::Array();
    tables->Append(table);
    commit->Set("dataTableList", tables);
    PostCommit(AServer, commit);
}

// The Server member is constructed before the constructor body runs, so it can be seeded there as
// the last step, after the application and the class registrations.
struct TServer
{
    TServer()
    {
        BenchApplication();
        RegisterSheetClasses();
        RegisterSheetInfoKinds();
        RegisterSingleBizObjectSet();
        RegisterVertExBizTable();
        SeedThousandRows(Server);
    }
    TBenchPlatformServer Server;
};

// The benchmark library may call a benchmark function several times while it settles the iteration
// count; the static keeps one server and one seeding for all those calls. Call it before building
// a TSheetForm, which needs the registrations made here.
TServer &Shared()
{
    static TServer server;
    return server;
}

// The form on one offscreen grid "main"; 订单明细's band is one template line.
struct TSheetForm
{
    TSheetForm()
    {
        TOrviTableMap &detail = *Template->TableMaps().Items(1);
        // Set before InitTemplate() below reads the template; the equal second and fourth numbers
        // make the band a single line, row 5.
        detail.GridRange = {1, 5, 4, 5};
        if (auto *code = dynamic_cast<TOrviAutoCodeQueryDataSrc *>(
                Template->TableMaps().Items(0)->Items(0)->SpecMap()->DataSrc()))
            code->IsCreateOnSave = true;
        Main.setObjectName(QStringLiteral("main"));
        Main.SetColCount(8);
        Main.SetRowCount(14);
        // The cast is unchecked and relies on the "dataGrid" kind creating a TOrviGridExInfo.
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo("dataGrid", "main", "main"))->SetGrid(&Main);
        Struct.InitTemplate(Template.get());
    }
    // GET, parse, build the sets, load, calculate and fix up.
    void Open(const TBenchPlatformServer &AServer)
    {
        // The order matters: Init() builds the sets that LoadFormData() fills, and Calculate()
        // needs the loaded values. The fix-up comes last and takes FormData a second time, after
        // the calculation.
        const plat::JsonPtr form = GetForm(AServer);
        FormData.InitDataTableList(form->Get("dataTableList"));
        Manager->Init(Page, &Struct, nullptr, &Sheets);
        TOrviSheetFormIO::LoadFormData(*Manager, FormData);
        Manager->Calculate();
        TOrviSheetFormIO::FixedupFormulaValue(*Manager, FormData);
    }
    // Index 1 is 订单明细, as in the template's table maps. The reference cast throws std::bad_cast if
    // the set has another type.
    TOrviVertExBizTable &Detail() const { return dynamic_cast<TOrviVertExBizTable &>(*Manager->GetBizObjectSet(1)); }

    // Members are destroyed in reverse order, so Manager, declared last, goes before the template
    // structure, page, sheets and parent widget it was given.
    std::unique_ptr<TOrviUserTemplate> Template = SalesOrderBench::MasterAndDetailOnMain();
    TOrviFormCustomTemplateStruct Struct;
    TOrviBizPageService Page;
    TOrviDataGrid Main;
    TOrviSheetInfoList Sheets;
    TOrviFormDataTableList FormData;
    QWidget GridParent;
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&GridParent);
};

void BM_SheetFormOpen1k(benchmark::State &AState)
{
    TServer &shared = Shared();
    int records = 0;
    for (auto _ : AState) {
        auto form = std::make_unique<TSheetForm>();
        form->Open(shared.Server);
        // Counting the records and destroying the form stay outside the measured time;
        // constructing the form and its template is inside.
        AState.PauseTiming();
        records = form->Detail().GetObjectCount();
        form.reset();
        AState.ResumeTiming();
    }
    AState.counters["records"] = records;
}
BENCHMARK(BM_SheetFormOpen1k)->Unit(benchmark::kMillisecond);

void BM_SheetFormSave1k(benchmark::State &AState)
{
    TServer &shared = Shared();
    double deltaMs = 0;
    double answerMs = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto form = std::make_unique<TSheetForm>();
        form->Open(shared.Server);
        TOrviVertExBizTable &detail = form->Detail();
        // Spreads the edits over records 0, 9, 18 and so on up to 891.
        for (int i = 0; i < 100; ++i)
            detail.GetBizObject(i * 9)->GetCellByField(detail.FindFieldByCaption(QStringLiteral("数量")))
                ->SetAsString(QString::number(i));
        // The index stays at 500 because the following records move up after each deletion.
        // Deleting before the insertion at 200 keeps 500 in the numbering of the loaded form.
        for (int i = 0; i < 10; ++i)
            detail.DelObject(500);
        detail.InsertObjects(200, false, 10);
        // The new records follow record 200, so they are 201 to 210. Ten in and ten out leave the
        // record count level for the next iteration, which opens the form from the same server.
        for (int i = 0; i < 10; ++i)
            detail.GetBizObject(201 + i)->GetCellByField(detail.FindFieldByCaption(QStringLiteral("商品")))
                ->SetAsString(QStringLiteral("新商品%1").arg(i));
        AState.ResumeTiming();

        // The benchmark's own time covers everything from here to the next pause, the POST
        // included; this timer splits off the two client-side parts.
        QElapsedTimer timer;
        timer.start();
        TOrviFormDataTableList deltas;
        TOrviSheetFormIO::SaveChangedData(*form->Manager, deltas);
        plat::JsonPtr commit = plat::TJsonNode::Object();
        commit->Set("dataTableList", deltas.ToCummitJSON());
        deltaMs += timer.nsecsElapsed() / 1e6;
        const plat::JsonPtr answer = PostCommit(shared.Server, commit);
        // Restarting here drops the round trip from answer_ms.
        timer.restart();
        TOrviFormDataTableList answerTables;
        answerTables.UpdateDataTableList(answer->Get("dataTableList"));
        TOrviSheetFormIO::UpdateByDeltaData(*form->Manager, answerTables);
        answerMs += timer.nsecsElapsed() / 1e6;

        AState.PauseTiming();
        form.reset();
        AState.ResumeTiming();
    }
    // The sums are divided by the iteration count when reported: 60 ms over 5 iterations shows as
    // 12.
    AState.counters["delta_ms"] = benchmark::Counter(deltaMs, benchmark::Counter::kAvgIterations);
    AState.counters["answer_ms"] = benchmark::Counter(answerMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SheetFormSave1k)->Unit(benchmark::kMillisecond);

} // namespace SheetFormIOBench
