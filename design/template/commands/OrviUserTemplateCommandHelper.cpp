#include "OrviUserTemplateCommandHelper.h"

#include "OrviAddTableCmd.h"
#include "OrviChangeTableCmd.h"
#include "OrviDelFieldHelper.h"
#include "OrviLayoutSheetsIntf.h"
#include "OrviTemplateCmd.h"

#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviTableMapSetHelper.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"

void TOrviUserTemplateCommandHelper::Init(TGxCommandManager *ACmdManager, TOrviUserTemplate *ATemplate,
                                          IOrviLayoutSheets *ALayoutSheets)
{
    FCmdManager = ACmdManager;
    FTemplate = ATemplate;
    FLayoutSheets = ALayoutSheets;
}

void TOrviUserTemplateCommandHelper::InitChartManager(TOrviChartShapeDefineManager *AChartDefineManager)
{
    FChartDefineManager = AChartDefineManager;
}

std::unique_ptr<TOrviUpdateTemplateViewCmd> TOrviUserTemplateCommandHelper::CreateStep(const QString &ACaption,
                                                                                      TUpdateView AUpdateView) const
{
    auto step = std::make_unique<TOrviUpdateTemplateViewCmd>(ACaption);
    step->SetOldIsChanged(OnGetIsChanged ? OnGetIsChanged() : true);
    step->SetIsNeedUpdateView(AUpdateView == TUpdateView::Yes);
    // The step outlives neither the view nor this facade, whose events it fires.
    step->OnUpdateView = [this](void *) {
        if (OnUpdateView)
            OnUpdateView(nullptr);
    };
    step->OnSetIsChanged = [this](bool AValue) {
        if (OnSetIsChanged)
            OnSetIsChanged(AValue);
    };
    return step;
}

void TOrviUserTemplateCommandHelper::RunStep(const QString &ACaption, TUpdateView AUpdateView,
                                             const std::function<void(TOrviUpdateTemplateViewCmd &)> &ABody)
{
    std::unique_ptr<TOrviUpdateTemplateViewCmd> step = CreateStep(ACaption, AUpdateView);
    if (!FCmdManager)
        return ABody(*step);
    TOrviUpdateTemplateViewCmd &opened = *step;
    FCmdManager->BeginCompoundCommand(std::move(step));
    try {
        ABody(opened);
    } catch (...) {
        FCmdManager->EndCompoundCommand();
        throw;
    }
    FCmdManager->EndCompoundCommand();
}

void TOrviUserTemplateCommandHelper::Execute(std::unique_ptr<TGxGridCommand> ACmd) const
{
    TGxCommandManager::Execute(FCmdManager, std::move(ACmd));
}

void TOrviUserTemplateCommandHelper::RunFollowUps(TFollowUps AFollowUps) const
{
    for (std::unique_ptr<TGxGridCommand> &command : AFollowUps)
        Execute(std::move(command));
}

void TOrviUserTemplateCommandHelper::ExecuteCommand(std::unique_ptr<TGxGridCommand> ACmd, const QString &ACaption)
{
    RunStep(ACaption, TUpdateView::No, [&](TOrviUpdateTemplateViewCmd &) { Execute(std::move(ACmd)); });
}

void TOrviUserTemplateCommandHelper::ExecuteCompoundCommand(std::unique_ptr<TGxGridCommand> ACmd1,
                                                            std::unique_ptr<TGxGridCommand> ACmd2,
                                                            const QString &ACaption)
{
    RunStep(ACaption, TUpdateView::No, [&](TOrviUpdateTemplateViewCmd &) {
        Execute(std::move(ACmd1));
        Execute(std::move(ACmd2));
    });
}

void TOrviUserTemplateCommandHelper::SaveBizformula(const TOrviTemplateBizFormula &ANewFormula)
{
    RunStep(QStringLiteral("保存业务公式"), TUpdateView::Yes, [&](TOrviUpdateTemplateViewCmd &) {
        Execute(std::make_unique<TOrviSaveBizFormulaCmd>(FTemplate, ANewFormula));
    });
    if (OnSetIsChanged)
        OnSetIsChanged(true);
}

void TOrviUserTemplateCommandHelper::SaveClientformula(const plat::JsonPtr &ANewFormulaJo,
                                                       const plat::JsonPtr &ANewScriptJo)
{
    RunStep(QStringLiteral("保存填表公式"), TUpdateView::No, [&](TOrviUpdateTemplateViewCmd &) {
        Execute(std::make_unique<TOrviSaveClientFormulaCmd>(FTemplate, ANewFormulaJo, ANewScriptJo));
    });
}

void TOrviUserTemplateCommandHelper::SavePrivilege(const TOrviTemplatePrivilegeList &AChangedPrivilegeList)
{
    RunStep(QStringLiteral("保存权限设置"), TUpdateView::No, [&](TOrviUpdateTemplateViewCmd &) {
        Execute(std::make_unique<TOrviPrivilegeListSaveCmd>(FTemplate, AChangedPrivilegeList));
    });
}

const TOrviSheetInfoList *TOrviUserTemplateCommandHelper::SheetInfoList() const
{
    return FLayoutSheets ? &FLayoutSheets->ContentSheetInfoList() : nullptr;
}

const TOrviFormGridManager *TOrviUserTemplateCommandHelper::GridList() const
{
    return FLayoutSheets ? &FLayoutSheets->GridManager() : nullptr;
}

void TOrviUserTemplateCommandHelper::AddTableMap(TOrviTableMap *ATableMap, TFollowUps AFollowUps)
{
    RunStep(QStringLiteral("添加数据表[%1]").arg(ATableMap->Caption()), TUpdateView::Yes,
            [&](TOrviUpdateTemplateViewCmd &) {
                Execute(std::make_unique<TOrviAddTableCmd>(FTemplate, ATableMap, SheetInfoList(), GridList()));
                RunFollowUps(std::move(AFollowUps));
            });
}

void TOrviUserTemplateCommandHelper::AppendTableMap(TOrviTableMap *ASrcTableMap, TOrviTableMap *AChangedTableMap,
                                                    TFollowUps AFollowUps)
{
    const QString caption = AChangedTableMap->IsSingleData() ? QStringLiteral("保存基本信息[%1]设置")
                                                             : QStringLiteral("保存数据项表[%1]设置");
    RunStep(caption.arg(ASrcTableMap->Caption()), TUpdateView::Yes, [&](TOrviUpdateTemplateViewCmd &) {
        Execute(std::make_unique<TOrviAppendTableCmd>(FTemplate, ASrcTableMap, AChangedTableMap, SheetInfoList(),
                                                      GridList()));
        RunFollowUps(std::move(AFollowUps));
    });
}

void TOrviUserTemplateCommandHelper::SaveStateTableMap(TOrviTableMap *AChangedTableMap)
{
    RunStep(QStringLiteral("保存状态设置"), TUpdateView::Yes, [&](TOrviUpdateTemplateViewCmd &) {
        Execute(std::make_unique<TOrviAppendTableCmd>(FTemplate, FTemplate->GetMasterTableMap(), AChangedTableMap,
                                                      SheetInfoList(), GridList()));
    });
}

void TOrviUserTemplateCommandHelper::SaveTemplate(const QString &ACmdName, const TOrviUserTemplate &AChangedTemplate,
                                                  TOrviAdjustGrid IsAdjustGrid, TFollowUps AFollowUps)
{
    RunStep(ACmdName, TUpdateView::Yes, [&](TOrviUpdateTemplateViewCmd &) {
        Execute(std::make_unique<TOrviTemplateSaveCmd>(FTemplate, AChangedTemplate, FChartDefineManager,
                                                       SheetInfoList(), GridList(), IsAdjustGrid));
        RunFollowUps(std::move(AFollowUps));
    });
}

void TOrviUserTemplateCommandHelper::ImportFile(TGxCustomDataGrid *AGrid, const QString &AFileName)
{
    auto command = std::make_unique<TOrviImportFileCmd2>(AGrid, AFileName);
    if (command->IsCancelled())
        return;
    RunStep(QStringLiteral("导入文件"), TUpdateView::Yes,
            [&](TOrviUpdateTemplateViewCmd &) { AGrid->ExecuteCommand(std::move(command)); });
}

void TOrviUserTemplateCommandHelper::DelField(TGxCustomDataGrid *AGrid)
{
    std::unique_ptr<TOrviUserTemplate> clone = FTemplate->Clone();
    if (FLayoutSheets)
        FLayoutSheets->InitFixedupTableMapGrid(clone.get());
    TOrviDelFieldHelper helper;
    if (!helper.DelField(*AGrid, *clone))
        return;
    const auto &tables = clone->TableMaps();
    for (int i = tables.Count() - 1; i >= 0; --i) {
        TOrviTableMap *table = tables.Items(i);
        const bool filled = table->FillDirection == lfdVect || table->FillDirection == lfdHorz;
        if (filled && !TOrviUserTemplateDesignHelper::IsSysTable(*clone, table))
            TOrviTableMapSetHelper::AjustFieldBindGridArea(
                *table, TOrviGridSheetHelper::FindGrid(SheetInfoList(), table->GridName));
    }
    SaveTemplate(QStringLiteral("删除字段"), *clone, TOrviAdjustGrid::Yes);
}
