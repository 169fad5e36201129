// The client formula editor opened offscreen on the 销售订单 fixture whose
// formula holds 300 tool bar button handlers of 5 code blocks each (1,500
// blocks): the formula read and cloned, both event trees and the script
// tree built and the first node's page shown; goal ≤ 200 ms.

#include "../sheet/BenchApplication.h"
#include "ClientFormulaManageView.h"
#include "GxTree.h"
#include "LogicDesignerRegistration.h"
#include "LogicRegistration.h"
#include "OrviFieldMap.h"
#include "OrviUserTemplate.h"
#include "OrviVornGridNaviTreeView.h"
#include "SalesOrderBench.h"

#include <JsonNode.h>

#include <benchmark/benchmark.h>

namespace ClientFormulaEditorBench {

constexpr int kHandlers = 300;
constexpr int kBlocksPerHandler = 5;

// The blocks go into one flat top-level list and each handler refers to its own five by caption,
// so a caption must be unique over the whole formula. The text is assembled first and parsed once.
plat::JsonPtr LargeFormula()
{
    QStringList blocks;
    QStringList handlers;
    for (int h = 0; h < kHandlers; ++h) {
        QStringList names;
        for (int b = 0; b < kBlocksPerHandler; ++b) {
            // The handler number is part of the name to keep it unique: handler 12, block 3 gives
            // 块12_3, used both as the block's caption and as the reference to it.
            const QString name = QStringLiteral("块%1_%2").arg(h).arg(b);
            blocks << QStringLiteral(R"({"codeTemplateType":"conditionBlock","caption":"%1"})").arg(name);
            names << QStringLiteral("\"%1\"").arg(name);
        }
        // The first arg replaces both places of %1, the second fills %2. Handler 7 becomes btn7
        // with the caption 按钮7 and the list 块7_0 to 块7_4.
        handlers << QStringLiteral(R"({"triggerEvent":"onToolBarBtnClick",)"
                                   R"("triggerObjList":{"name":"btn%1","caption":"按钮%1"},"codeBlockList":[%2]})")
                        .arg(h)
                        .arg(names.join(u','));
    }
    return plat::TJsonNode::Parse(QStringLiteral(R"({"version":1,"codeBlockList":[%1],"eventList":[%2]})")
                                      .arg(blocks.join(u','), handlers.join(u',')));
}

void BM_ClientFormulaEditorOpen(benchmark::State &AState)
{
    BenchApplication();
    RegisterLogic();
    RegisterLogicDesigner();
    const std::unique_ptr<TOrviUserTemplate> templ = SalesOrderBench::ReadSalesOrder();
    const plat::JsonPtr formula = LargeFormula();
    int nodes = 0;
    for (auto _ : AState) {
        // A new editor for each iteration, so its construction and destruction are timed too; the
        // formula and the template are made once, outside the loop, and outlive it.
        TClientFormulaManageView editor;
        TOrviClientFormulaViewParam param;
        param.ClientFormula = formula;
        param.BizTemplate = templ.get();
        param.PrivilegeManager = &templ->PrivilegeManager();
        editor.InitParam(param);
        // The checks run in order and stop at the first failure, which ends the benchmark before
        // any counter is set.
        if (!editor.InitView(formula, templ.get(), nullptr) || !editor.UpdateView() || !editor.CurView()) {
            AState.SkipWithError("the editor did not open");
            return;
        }
        nodes = editor.FormEventTree().Tree().Count() + editor.FormListEventTree().Tree().Count();
    }
    AState.counters["handlers"] = kHandlers;
    AState.counters["blocks"] = kHandlers * kBlocksPerHandler;
    AState.counters["nodes"] = nodes;
}

} // namespace ClientFormulaEditorBench

BENCHMARK(ClientFormulaEditorBench::BM_ClientFormulaEditorOpen)->Unit(benchmark::kMillisecond);
