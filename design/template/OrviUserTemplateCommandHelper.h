#pragma once
// The facade through which the template design view and the designer dialogs
// run their changes: each operation is one captioned undo step of the design
// view's history, closed also when a command inside it raises.

#include "OrviCmd.h"

#include "JsonNode.h"

class TGxCommandManager;
class TOrviChartShapeDefineManager;
class TOrviFormLayout;
class TOrviTemplateBizFormula;
class TOrviTemplatePrivilegeList;
class TOrviUserTemplate;

class TOrviUserTemplateCommandHelper : public TOrviCommandManager
{
public:
    using TGetChangedState = std::function<bool()>;

    // Binds the history, the template and the form layout, all borrowed;
    // called again whenever the design view rebuilds.
    void Init(TGxCommandManager *ACmdManager, TOrviUserTemplate *ATemplate, TOrviFormLayout *AFormLayout);
    // Without a chart definition manager the chart steps are skipped.
    void InitChartManager(TOrviChartShapeDefineManager *AChartDefineManager);

    void ExecuteCommand(std::unique_ptr<TGxGridCommand> ACmd, const QString &ACaption) override;
    void ExecuteCompoundCommand(std::unique_ptr<TGxGridCommand> ACmd1, std::unique_ptr<TGxGridCommand> ACmd2,
                                const QString &ACaption) override;
    void SaveBizformula(const TOrviTemplateBizFormula &ANewFormula);
    void SaveClientformula(const plat::JsonPtr &ANewFormulaJo, const plat::JsonPtr &ANewScriptJo);
    void SavePrivilege(const TOrviTemplatePrivilegeList &AChangedPrivilegeList);

    TOrviUpdateTemplateViewCmd::TNotifyEvent OnUpdateView;
    TOrviUpdateTemplateViewCmd::TSetIsChanged OnSetIsChanged;
    TGetChangedState OnGetIsChanged;

private:
    enum class TUpdateView { No, Yes };

    // Runs ABody inside one step under ACaption; ABody gets the open step so
    // that it can still decide whether the view is refreshed.
    void RunStep(const QString &ACaption, TUpdateView AUpdateView,
                 const std::function<void(TOrviUpdateTemplateViewCmd &)> &ABody);
    std::unique_ptr<TOrviUpdateTemplateViewCmd> CreateStep(const QString &ACaption, TUpdateView AUpdateView) const;
    void Execute(std::unique_ptr<TGxGridCommand> ACmd) const;

    TGxCommandManager *FCmdManager = nullptr;
    TOrviUserTemplate *FTemplate = nullptr;
    TOrviFormLayout *FFormLayout = nullptr;
    TOrviChartShapeDefineManager *FChartDefineManager = nullptr;
};
