#pragma once
// The sheet form's analyser in a test: the analyser fixture's view of the
// sales-order template, whose data table answers the form's state
// ("sysLocked", "sysReadOnly", "prop_*"), and the template's sets built by
// the business-table manager.

#include "AnalyserTestBed.h"
#include "OrviBizField.h"
#include "OrviClientFormula.h"
#include "OrviFormBizTableManager.h"
#include "OrviFormObjectSet.h"
#include "OrviFieldMap.h"
#include "OrviFormPermission.h"
#include "OrviTableMap.h"
#include "OrviFormProcedurePerformer.h"
#include "OrviUserFormEventAnalyser.h"
#include "logic/VoipPage.h"

namespace analysertest {

// A procedure of any kind name that offers every settings interface of the
// form performers. Its executor records its caption, its parameters after
// ":" and "+worker" when it was given a parameter worker; it answers what
// OnExecute answers (it may raise), or Answer without it. With
// MakesExecutor false the kind makes no executor.
class TFormKindProcedure : public logictest::TTestKind<TFormKindProcedure>,
                           public IProcedureParamConfig,
                           public IOrviNewFormSettings,
                           public IOrviCallNumberSetting,
                           public IOrviFileNameSetting
{
public:
    QString Kind = QStringLiteral("refresh");
    bool Answer = true;
    bool MakesExecutor = true;
    std::function<bool()> OnExecute;
    TOrviParamBindManager Params;
    QString TemplateName;
    QString SysParamBindId;
    QString Number;
    QString FileName;

    QString ClassName() const override { return QStringLiteral("TFormKindProcedure"); }
    QString GetName() const override { return Kind; }
    TOrviParamBindManager &GetParamBindList() override { return Params; }
    QString GetTemplateName() const override { return TemplateName; }
    QString GetSysParamBindId() const override { return SysParamBindId; }
    const TOrviParamBindManager &GetNewFormParamBindList() const override { return Params; }
    QString GetNumber() const override { return Number; }
    QString GetFileName() const override { return FileName; }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override
    {
        if (!MakesExecutor)
            return {};
        ++ExecutorsMade;
        return spNew<TExecutor>(*this);
    }

private:
    class TExecutor : public TOrviBizProcessBaseExecutor
    {
    public:
        explicit TExecutor(TFormKindProcedure &AProcedure) : FProcedure(AProcedure) {}

    protected:
        bool DoExecute(TOrviParamValueList *AParamList) override
        {
            logictest::TLogicTestView::Of(*FContext).Records
                << logictest::RecordOf(FProcedure.Caption, AParamList) + (FParamValueInvoker ? "+worker" : "");
            return FProcedure.OnExecute ? FProcedure.OnExecute() : FProcedure.Answer;
        }

    private:
        TFormKindProcedure &FProcedure;
    };
};

// A procedure of a kind name that offers no settings interface.
class TBareKindProcedure : public logictest::TTestKind<TBareKindProcedure>
{
public:
    QString Kind;

    QString ClassName() const override { return QStringLiteral("TBareKindProcedure"); }
    QString GetName() const override { return Kind; }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override
    {
        ++ExecutorsMade;
        return {};
    }
};

class TUserFormAnalyserFixture : public TAnalyserFixture
{
protected:
    TUserFormAnalyserFixture()
    {
        const QString fileName =
            quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/sales_order.template.json");
        Template.ReadFromJson(plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(fileName)));
        Manager.Build(Template, true);
        Form = std::make_unique<TOrviUserFormEventAnalyser>(*FView);
        Form->InitPraseParam(Template, Formula);
        Form->UpdatePermissionList(&Permissions);
        SetState({});
    }
    ~TUserFormAnalyserFixture() override { Form.reset(); }

    // The form's state: every flag false, prop_canSave true, then AFlags.
    void SetState(const std::map<QString, bool> &AFlags)
    {
        std::map<QString, bool> flags{{"sysLocked", false},          {"sysReadOnly", false},
                                      {"prop_canSave", true},        {"prop_canNextForm", true},
                                      {"prop_hasVertTable", true},   {"prop_hasHorzTable", true},
                                      {"prop_canNew", true},         {"prop_canAddAccessory", true},
                                      {"prop_hasPreForm", true},     {"prop_hasNextForm", true}};
        for (const auto &[name, value] : AFlags)
            flags[name] = value;
        for (const auto &[name, value] : flags) {
            TGxFormulaValue data;
            SetFormulaBoolean(data, value);
            FView->Data[name] = data;
        }
    }
    // A condition block of that caption whose steps, of the kind "refresh",
    // record their captions; a step "false" answers false, a step "raise"
    // raises "x".
    TOrviConditionCodeBlock &Block(const QString &ACaption, const QStringList &ASteps)
    {
        auto block = std::make_unique<TOrviConditionCodeBlock>();
        block->Caption = ACaption;
        for (const QString &step : ASteps) {
            auto procedure = std::make_unique<TFormKindProcedure>();
            procedure->Caption = step;
            procedure->Answer = step != u"false";
            if (step == u"raise")
                procedure->OnExecute = []() -> bool { throw std::runtime_error("x"); };
            block->AddProcedure(std::move(procedure));
        }
        FFormBlocks.push_back(std::move(block));
        return *FFormBlocks.back();
    }
    // A handler of class T, sorted by the analyser.
    template <class T>
    T &Sorted(std::initializer_list<TOrviClientCodeBlock *> ABlocks)
    {
        T &handler = Handler<T>(ABlocks);
        Form->AddEventHandler(handler);
        return handler;
    }
    // A procedure of that kind, caption "p", owned by the fixture.
    TFormKindProcedure &Kind(const QString &AKind)
    {
        auto procedure = std::make_unique<TFormKindProcedure>();
        procedure->Kind = AKind;
        procedure->Caption = QStringLiteral("p");
        procedure->InitBizTemplate(&Template);
        FProcedures.push_back(std::move(procedure));
        return *FProcedures.back();
    }
    TOrviFormObjectSet &Detail() const { return *Manager.GetFormObjectSet(1); }
    TOrviBizField &DetailField(const QString &ACaption) const { return *Detail().FindFieldByCaption(ACaption); }
    TOrviField *TemplateField(int ATable, const QString &ACaption) const
    {
        return Template.TableMaps().Items(ATable)->FindBasePropDefineByCaption(ACaption);
    }

    TOrviUserTemplate Template;
    OrviFormBizTableManager::TOrviUserFormBizTableManager Manager;
    TOrviClientFormula Formula;
    TOrviFormPermissions Permissions;
    std::unique_ptr<TOrviUserFormEventAnalyser> Form;

private:
    std::deque<std::unique_ptr<TOrviConditionCodeBlock>> FFormBlocks;
    std::deque<std::unique_ptr<TFormKindProcedure>> FProcedures;
};

// The form's view in a page whose service centre is a proxy window.
class TVoipPageFixture : public TUserFormAnalyserFixture
{
protected:
    TVoipPageFixture() { FView->InitPageService(FPage.ServiceOf(FView.get())); }
    ~TVoipPageFixture() override { FView->InitPageService(nullptr); }
    void FindServiceCentre(plat::HWND AService = 0) { FPage.FindServiceCentre(AService); }

    TVoipPage FPage;
    TProxyWindow &FService = FPage.Service;
};

} // namespace analysertest
