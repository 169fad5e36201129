// An assign-value fill on the sales order's 订单明细, widened to five fields
// on an offscreen grid (no painting):
// - BM_AssignValueAppend5k: 5,000 source rows through five fill items
//   appended to the table; goal ≤ 1.5 s, with exactly 9 yields to the event
//   loop (counter "yields").

#include "LogicRegistration.h"
#include "OrviAssignValueExecutor.h"
#include "OrviAssignValueProcedure.h"
#include "OrviBizObjectSetList.h"
#include "OrviBizTableFuncs.h"
#include "OrviBizView.h"
#include "OrviCodeBlockContext.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFieldMap.h"
#include "OrviUserFormBizObject.h"

#include "DetailFormBench.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace AssignValueBench {

constexpr int kRows = 5000;
constexpr int kFields = 5;

// The form's sets and the record controls of their own records.
class TBenchView : public TOrviBizView, public IOrviBizObjectCtrlFunc
{
public:
    explicit TBenchView(TOrviBizObjectSetList &ASets) : FSets(ASets) {}

    TOrviBizObjectSet *FindBizObjectSet(const QString &ABizClassName) override { return FSets.Find(ABizClassName); }
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs) override
    {
        return spNew<TOrviCodeBlockContext>(this, AEventArgs, TOrviEventArgsInEngine::Yes);
    }
    void AutoSize(TOrviBizObject *ABizObject) override { dynamic_cast<TOrviGridBizObject &>(*ABizObject).AutoSize(); }
    void InitCtrl(TOrviBizObject *ABizObject, bool IsInitDataSpecMap, bool IsAutoCalcFormula) override
    {
        dynamic_cast<TOrviUserFormBizObject &>(*ABizObject).InitCtrl(IsInitDataSpecMap, IsAutoCalcFormula);
    }
    bool HasInitedCtrl(TOrviBizObject *ABizObject) override
    {
        return dynamic_cast<TOrviUserFormBizObject &>(*ABizObject).HasInitedCtrl();
    }

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &) override {}

private:
    TOrviBizObjectSetList &FSets;
};

// One integer column per field of the widened table, named after its caption.
std::unique_ptr<TOrviDataTable> SourceRows(const TOrviTableMap &ADetail)
{
    auto table = std::make_unique<TOrviDataTable>();
    for (int field = 0; field < kFields; ++field)
        table->AddColumn(QStringLiteral("c%1").arg(field), ADetail.Items(field)->Caption(), lftInteger);
    for (int row = 0; row < kRows; ++row) {
        TOrviDataRow *data = table->AddDataRow();
        for (int field = 0; field < kFields; ++field)
            data->SetAsInt64(field, row * kFields + field);
    }
    return table;
}

// The form, the source rows, a view and context of the form, and the
// executor of a procedure appending every row to 订单明细.
struct TAppendRun
{
    TAppendRun()
    {
        TOrviCustomFillManager &fill = Procedure.CustomFillManager();
        fill.SetFillTable(&Detail.BizClassPropDefine());
        for (int field = 0; field < kFields; ++field)
            fill.AddCustomFillItem(QStringLiteral("数据源.") + Detail.Items(field)->Caption(), Detail.Items(field),
                                   latValue, false, false);
        Executor->Init(*Context);
    }

    DetailFormBench::TDetailForm Form{kFields};
    const TOrviTableMap &Detail = *Form.Template->TableMaps().Items(1);
    std::unique_ptr<TOrviDataTable> Rows = SourceRows(Detail);
    TBenchView View{*Form.Manager};
    TspRef<IOrviCodeBlockContext> Context = View.CreateExceuteContext(nullptr);
    TOrviAssignValueProcedure Procedure;
    TspRef<IOrviProcedureExecutor> Executor = Procedure.CreateExecuter();
};

void BM_AssignValueAppend5k(benchmark::State &AState)
{
    RegisterLogic();
    int yields = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto run = std::make_unique<TAppendRun>();
        const int before = TOrviAssignValueExecutor::YieldCount();
        AState.ResumeTiming();
        dynamic_cast<IOrviDoAssignValue &>(*run->Executor).DoAssignValue(run->Rows.get());
        AState.PauseTiming();
        yields = TOrviAssignValueExecutor::YieldCount() - before;
        AState.counters["records"] = run->Form.Detail().GetObjectCount();
        run.reset();
        AState.ResumeTiming();
    }
    AState.counters["yields"] = yields;
}
BENCHMARK(BM_AssignValueAppend5k)->Unit(benchmark::kMillisecond);

} // namespace AssignValueBench
