/*
 * Wraps template changes in captioned steps on the command manager. The public operations build
 * their commands inside a body that RunStep calls between opening and closing a step made by
 * CreateStep, and Execute passes each command to the manager. Init has to supply the manager and
 * the template before the save operations are used, since their commands are built on the stored
 * template.
 */
#include "OrviUserTemplateCommandHelper.h"

#include "OrviTemplateCmd.h"

#include "GxCommandManager.h"

void TOrviUserTemplateCommandHelper::Init(TGxCommandManager *ACmdManager, TOrviUserTemplate *ATemplate,
                                          TOrviFormLayout *AFormLayout)
{
    FCmdManager = ACmdManager;
    FTemplate = ATemplate;
    FFormLayout = AFormLayout;
}

void TOrviUserTemplateCommandHelper::InitChartManager(TOrviChartShapeDefineManager *AChartDefineManager)
{
    FChartDefineManager = AChartDefineManager;
}

std::unique_ptr<TOrviUpdateTemplateViewCmd> TOrviUserTemplateCommandHelper::CreateStep(const QString &ACaption,
                                                                                      TUpdateView AUpdateView) const
{
    auto step = std::make_unique<TOrviUpdateTemplateViewCmd>(ACaption);
    // Without a callback the earlier state counts as changed.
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

// Opens the step, runs ABody once before returning and closes the step on both ways out.
void TOrviUserTemplateCommandHelper::RunStep(const QString &ACaption, TUpdateView AUpdateView,
                                             const std::function<void(TOrviUpdateTemplateViewCmd &)> &ABody)
{
    std::unique_ptr<TOrviUpdateTemplateViewCmd> step = CreateStep(ACaption, AUpdateView);
    // With no manager the body still runs, on a step that is never entered in a history and is
    // destroyed on return.
    if (!FCmdManager)
        return ABody(*step);
    // Taken before the move, because step is null once the manager owns the command.
    TOrviUpdateTemplateViewCmd &opened = *step;
    FCmdManager->BeginCompoundCommand(std::move(step));
    try {
        ABody(opened);
    } catch (...) {
        // Closes the step before the error goes on; otherwise later commands would land in a
        // compound that was left open.
        FCmdManager->EndCompoundCommand();
        throw;
    }
    FCmdManager->EndCompoundCommand();
}

void TOrviUserTemplateCommandHelper::Execute(std::unique_ptr<TGxGridCommand> ACmd) const
{
    TGxCommandManager::Execute(FCmdManager, std::move(ACmd));
}

void TOrviUserTemplateCommandHelper::ExecuteCommand(std::unique_ptr<TGxGridCommand> ACmd, const QString &ACaption)
{
    // Captures by reference because std::function needs a copyable body and a captured unique_ptr
    // is not. That is sound here since the body runs before RunStep returns.
    RunStep(ACaption, TUpdateView::No, [&](TOrviUpdateTemplateViewCmd &) { Execute(std::move(ACmd)); });
}

void TOrviUserTemplateCommandHelper::ExecuteCompoundCommand(std::unique_ptr<TGxGridCommand> ACmd1,
                                                            std::unique_ptr<TGxGridCommand> ACmd2,
                                                            const QString &ACaption)
{
    RunStep(ACaption, TUpdateView::No, [&](TOrviUpdateTemplateViewCmd &) {
        // The order counts: if the first command throws, the second is not run, and RunStep still
        // closes the step.
        Execute(std::move(ACmd1));
        Execute(std::move(ACmd2));
    });
}

void TOrviUserTemplateCommandHelper::SaveBizformula(const TOrviTemplateBizFormula &ANewFormula)
{
    RunStep(QStringLiteral("保存业务公式"), TUpdateView::Yes, [&](TOrviUpdateTemplateViewCmd &) {
        Execute(std::make_unique<TOrviSaveBizFormulaCmd>(FTemplate, ANewFormula));
    });
    // Reached only after the step has closed normally; an error in the command skips it.
    if (OnSetIsChanged)
        OnSetIsChanged(true);
}

void TOrviUserTemplateCommandHelper::SaveClientformula(const plat::JsonPtr &ANewFormulaJo,
                                                       const plat::JsonPtr &ANewScriptJo)
{
    RunStep(QStringLiteral("保存填表公式"), TUpdateView::No, [&](TOrviUpdateTemplateViewCmd &) {
        // Formula and script go into one command, so they are saved together.
        Execute(std::make_unique<TOrviSaveClientFormulaCmd>(FTemplate, ANewFormulaJo, ANewScriptJo));
    });
}

void TOrviUserTemplateCommandHelper::SavePrivilege(const TOrviTemplatePrivilegeList &AChangedPrivilegeList)
{
    RunStep(QStringLiteral("保存权限设置"), TUpdateView::No, [&](TOrviUpdateTemplateViewCmd &) {
        Execute(std::make_unique<TOrviPrivilegeListSaveCmd>(FTemplate, AChangedPrivilegeList));
    });
}
