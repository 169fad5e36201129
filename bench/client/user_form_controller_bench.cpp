// The user-form controller over the sales order widened to 200 master
// fields (100 on "main", 100 on "second") and a 1,000-row 订单明细 on
// "detail", with one value-changed handler on 数量, in a form JSON built here:
// - BM_ControllerOpen1k: Init from memory with the opening events, no
//   painting; goal ≤ 300 ms.
// - BM_ControllerEdits1k: 1,000 edits of 数量 through its cells, each running
//   the handler; goal ≤ 250 ms.
// - BM_ControllerSaveCollect: CanSave, CheckFill and GetDeltaFormJsonStr
//   after those edits; goal ≤ 40 ms.

#include "DetailFormBench.h"
#include "OrviBizCell.h"
#include "OrviBizField.h"
#include "OrviBizView.h"
#include "OrviCodeBlockContext.h"
#include "OrviHorzExBizTable.h"
#include "OrviNetResponse.h"
#include "OrviUserFormController.h"
#include "OrviUserFormLayout.h"

#include <GxFormulaValue.h>
#include <JsonNode.h>

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>

namespace UserFormControllerBench {

constexpr int kMasterFields = 200;
constexpr int kRows = 1000;

// A view that answers the form state the analyser's toolbar asks and
// counts the errors it would show, printing the first.
class TStateView : public TOrviBizView
{
public:
    int Errors = 0;
    TOrviUserFormController *Controller = nullptr;

    // As the user-form view does: the controller's context.
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs) override
    {
        return Controller->CreateExceuteContext(AEventArgs);
    }

    void HandleException(const std::exception &E) override
    {
        if (Errors++ == 0)
            qWarning("%s", E.what());
    }
    bool FindData(const QString &AName, TGxFormulaValue &AData) override
    {
        SetFormulaBoolean(AData, AName.startsWith(u"prop_"));
        return true;
    }

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}
};

// The template: the master's fields spread over "main" and "second", 订单明细
// alone on "detail", one value-changed handler on 数量.
plat::JsonPtr TemplateJson()
{
    auto templ = SalesOrderBench::ReadSalesOrder();
    templ->TableMaps().Delete(2);
    TOrviTableMap &master = *templ->TableMaps().Items(0);
    for (int i = 0; i < master.Count(); ++i)
        master.Items(i)->SetGridName(master.Items(i)->Col >= 0 ? QStringLiteral("main") : QString());
    for (int i = master.Count(); i < kMasterFields; ++i) {
        std::unique_ptr<TOrviFieldMap> field = master.CreateDataField();
        field->SetCaption(QStringLiteral("字段%1").arg(i));
        field->SetName(QStringLiteral("m%1").arg(i));
        field->SetGridName(i % 2 ? QStringLiteral("second") : QStringLiteral("main"));
        field->Col = 1 + (i / 2) % 10;
        field->Row = 6 + i / 20;
        master.Add(std::move(field));
    }
    TOrviTableMap &detail = *templ->TableMaps().Items(1);
    detail.GridName = QStringLiteral("detail");
    for (int i = 0; i < detail.Count(); ++i)
        detail.Items(i)->SetGridName(QStringLiteral("detail"));
    const plat::JsonPtr json = templ->SaveToJson();
    json->SetString(QStringLiteral("styleFileId"), QString());
    json->Set(QStringLiteral("clientFormula"),
              plat::TJsonNode::Parse(QStringLiteral(
                  R"({"version":1,"codeBlockList":[{"codeTemplateType":"conditionBlock","caption":"块1",)"
                  R"("preCondition":"","executeList":[]}],"eventList":[{"triggerEvent":"onValuedChanged",)"
                  R"("triggerObjList":"本表单.订单明细.数量","codeBlockList":["块1"]}]})")));
    return json;
}

plat::JsonPtr TableJson(const QString &ACaption, const QStringList &AFields)
{
    const plat::JsonPtr table = plat::TJsonNode::Object();
    table->SetString(QStringLiteral("tableCaption"), ACaption);
    const plat::JsonPtr fields = plat::TJsonNode::Array();
    for (const QString &field : AFields)
        fields->Append(plat::TJsonNode::String(field));
    table->Set(QStringLiteral("fieldList"), fields);
    table->Set(QStringLiteral("valueList"), plat::TJsonNode::Array());
    return table;
}

// Form 5001 with its master row and kRows rows of 订单明细.
plat::JsonPtr FormJson()
{
    const plat::JsonPtr form = plat::TJsonNode::Parse(QStringLiteral(
        R"({"formId":"5001","orviVersion":1,"classTemplateName":"销售订单","url":"销售订单/5001",)"
        R"("permissionList":["query","update","create"],"dataTableList":[]})"));
    form->Set(QStringLiteral("classInfo"), TemplateJson());
    QStringList masterFields{"f1", "f2", "f3", "f5", "orviId"};
    for (int i = 6; i < kMasterFields; ++i)
        masterFields << QStringLiteral("m%1").arg(i);
    const plat::JsonPtr master = TableJson(QStringLiteral("销售订单"), masterFields);
    const plat::JsonPtr masterRow = plat::TJsonNode::Array();
    for (const QString &field : masterFields)
        masterRow->Append(plat::TJsonNode::String(field == u"f1"        ? QStringLiteral("SO0001")
                                                  : field == u"orviId" ? QStringLiteral("5001")
                                                  : field == u"f5"     ? QStringLiteral("1200.5")
                                                                       : QStringLiteral("值") + field));
    master->Get(QStringLiteral("valueList"))->Append(masterRow);
    const plat::JsonPtr detail = TableJson(QStringLiteral("订单明细"), {"f1", "f2", "f3", "f4", "orviId", "recOrder"});
    for (int i = 0; i < kRows; ++i) {
        const plat::JsonPtr row = plat::TJsonNode::Array();
        row->Append(plat::TJsonNode::String(QStringLiteral("商品%1").arg(i)));
        row->Append(plat::TJsonNode::Integer(i % 7 + 1));
        row->Append(plat::TJsonNode::Integer(10));
        row->Append(plat::TJsonNode::Integer((i % 7 + 1) * 10));
        row->Append(plat::TJsonNode::String(QString::number(9000 + i)));
        row->Append(plat::TJsonNode::Integer(i + 1));
        detail->Get(QStringLiteral("valueList"))->Append(row);
    }
    form->Get(QStringLiteral("dataTableList"))->Append(master);
    form->Get(QStringLiteral("dataTableList"))->Append(detail);
    return form;
}

// The page: three grids in the layout's sheets and the view's sets.
struct TControllerPage : DetailFormBench::TFormRegistrations
{
    TControllerPage()
    {
        for (auto [grid, name, rows] : {std::tuple{&Main, "main", 20}, std::tuple{&Second, "second", 20},
                                        std::tuple{&Detail, "detail", kRows + 10}}) {
            grid->setObjectName(QString::fromLatin1(name));
            grid->SetColCount(12);
            grid->SetRowCount(rows);
            static_cast<TOrviGridExInfo *>(
                Controller.Layout().ContentSheetInfoList().AddSheetExInfo("dataGrid", name, name))
                ->SetGrid(grid);
        }
        Controller.InitBizTableMananger(Manager.get());
        View.Controller = &Controller;
        // The rules a form page carries, which opening a form asks for.
        TOrviStringResponse page;
        page.Update(QStringLiteral("quillgrid://127.0.0.1/app/销售订单/5001"), QString(),
                    QStringLiteral(R"({"resourceRule":[)"
                                   R"({"name":"form","url":"/app/{templateName}/{formId}","caption":"表单"},)"
                                   R"({"name":"formList","url":"/app/{templateName}/list","caption":"总表"},)"
                                   R"({"name":"blankForm","url":"/app/{templateName}/new","caption":"新建表单"},)"
                                   R"({"name":"template","url":"/app/{templateName}/template","caption":"模板"},)"
                                   R"({"name":"query","url":"/app/query/{templateName}","caption":"查询"}]})"));
        View.InitView(page, QString());
    }

    TOrviVertExBizTable &Details() const
    {
        return dynamic_cast<TOrviVertExBizTable &>(*Manager->GetFormObjectSet(QStringLiteral("tableDefine1")));
    }
    // Every record's 数量 takes a new value, its handler run.
    void EditQuantities()
    {
        TOrviVertExBizTable &details = Details();
        TOrviBizField *quantity = details.FindFieldByCaption(QStringLiteral("数量"));
        for (int i = 0; i < details.GetObjectCount() && i < kRows; ++i) {
            details.GetBizObject(i)->GetCellByField(quantity)->SetAsInteger(i + 100);
            QCoreApplication::processEvents();
        }
    }

    QWidget Parent;
    TOrviDataGrid Main;
    TOrviDataGrid Second;
    TOrviDataGrid Detail;
    TStateView View;
    std::unique_ptr<TOrviUserFormBizTableManager> Manager = std::make_unique<TOrviUserFormBizTableManager>(&Parent);
    TOrviUserFormController Controller{View, &Parent};
};

void BM_ControllerOpen1k(benchmark::State &AState)
{
    const DetailFormBench::TFormRegistrations registrations;
    const plat::JsonPtr form = FormJson();
    int records = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto page = std::make_unique<TControllerPage>();
        AState.ResumeTiming();

        page->Controller.Init(form, {}, datComm);

        AState.PauseTiming();
        records = page->Details().GetObjectCount();
        page.reset();
        AState.ResumeTiming();
    }
    AState.counters["records"] = records;
}
BENCHMARK(BM_ControllerOpen1k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ControllerEdits1k(benchmark::State &AState)
{
    const DetailFormBench::TFormRegistrations registrations;
    const plat::JsonPtr form = FormJson();
    for (auto _ : AState) {
        AState.PauseTiming();
        auto page = std::make_unique<TControllerPage>();
        page->Controller.Init(form, {}, datComm);
        AState.ResumeTiming();

        page->EditQuantities();

        AState.PauseTiming();
        page.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_ControllerEdits1k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ControllerSaveCollect(benchmark::State &AState)
{
    const DetailFormBench::TFormRegistrations registrations;
    const plat::JsonPtr form = FormJson();
    qsizetype length = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto page = std::make_unique<TControllerPage>();
        page->Controller.Init(form, {}, datComm);
        page->EditQuantities();
        AState.ResumeTiming();

        const bool canSave = page->Controller.CanSave() && page->Controller.CheckFill();
        const QString delta = canSave ? page->Controller.GetDeltaFormJsonStr() : QString();

        AState.PauseTiming();
        length = delta.size();
        page.reset();
        AState.ResumeTiming();
    }
    AState.counters["delta_chars"] = double(length);
}
BENCHMARK(BM_ControllerSaveCollect)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace UserFormControllerBench
