#pragma once
// Procedures run as the steps of a real code block: a condition block read
// from the steps' stored JSON, with the template of the procedures, run in a
// fresh context of a view by a procedure handler (the sheet form's, or the
// test handler that performs every kind); and the message forms that the
// steps show, recorded and answered.

#include "OrviClientCodeBlock.h"
#include "OrviFormBizTableManager.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviProcedureRegister.h"
#include "OrviUserFormEventAnalyser.h"
#include "logic/LogicTestBed.h"

#include <functional>
#include <memory>

namespace blocktest {

// ASteps: procedure objects joined by ",", each the procedure of a step
// without condition.
inline std::unique_ptr<TOrviConditionCodeBlock> Block(IOrviBizTemplate *ATemplate, const QString &ASteps)
{
    const plat::JsonPtr procedures = plat::TJsonNode::Parse(u'[' + ASteps + u']');
    const plat::JsonPtr steps = plat::TJsonNode::Array();
    for (const plat::JsonPtr &procedure : procedures->Elements()) {
        const plat::JsonPtr step = plat::TJsonNode::Object();
        step->SetString(QStringLiteral("condition"), QString());
        step->Set(QStringLiteral("procedure"), procedure);
        steps->Append(step);
    }
    const plat::JsonPtr json =
        plat::TJsonNode::Parse(QStringLiteral(R"({"codeTemplateType":"conditionBlock","caption":"测试"})"));
    json->Set(QStringLiteral("executeList"), steps);
    auto block = std::make_unique<TOrviConditionCodeBlock>();
    block->InitBizTemplate(ATemplate);
    block->ReadFromJson(json);
    return block;
}

inline bool RunBlock(TOrviProcedureHandler &AHandler, IOrviBizView &AView, TOrviClientCodeBlock &ABlock,
                     const TOrviEventArgs *AArgs = nullptr)
{
    const TspRef<IOrviCodeBlockContext> context = AView.CreateExceuteContext(AArgs);
    return ABlock.Execute(AHandler, *context);
}

// The steps performed as a sheet form performs them.
inline bool RunFormSteps(TOrviBizView &AView, IOrviBizTemplate *ATemplate, const QString &ASteps,
                         const TOrviEventArgs *AArgs = nullptr)
{
    TOrviUserFormEventAnalyser analyser(AView);
    const std::unique_ptr<TOrviProcedureHandler> handler = analyser.CreateProcedureHandler();
    return RunBlock(*handler, AView, *Block(ATemplate, ASteps), AArgs);
}

// Every step performed, whatever the page kind (the list kinds).
inline bool RunAnySteps(IOrviBizView &AView, IOrviBizTemplate *ATemplate, const QString &ASteps)
{
    logictest::TLogicTestHandler handler;
    return RunBlock(handler, AView, *Block(ATemplate, ASteps));
}

// Message forms, each recorded as "<type>|<title>|<texts>" (the type of a
// message box, "form" for any other form) and closed with Answer; in place
// of showing them, for the object's life.
class TShownForms
{
public:
    TShownForms()
    {
        SetShowModalForm([this](QDialog &AForm) {
            const auto *box = dynamic_cast<const TMessageForm *>(&AForm);
            Shown << (box ? QString::number(box->DialogType()) : QStringLiteral("form")) + u'|' +
                         logictest::ModalTexts(AForm);
            return OnShow ? OnShow(AForm) : Answer;
        });
    }
    ~TShownForms() { SetShowModalForm({}); }
    TShownForms(const TShownForms &) = delete;
    TShownForms &operator=(const TShownForms &) = delete;

    QStringList Shown;
    int Answer = mrOk;
    // Answers in place of Answer when set.
    std::function<int(QDialog &AForm)> OnShow;
};

// The sales order as the sets of a recording view, one order and three
// lines, and the register's procedures of its template.
class TFormSetsFixture : public logictest::TLogicFixture
{
protected:
    TFormSetsFixture()
    {
        FSets.Build(Template, false);
        FSets.Find(QStringLiteral("tableDefine1"))->AddBizObject(3);
        FView.Sets = &FSets;
        FView.MainSet = FSets.GetMainBizObjectSet();
        FView.ClassTemplate = &Template;
    }

    bool Run(TOrviBizView &AView, const QString &ASteps, const TOrviEventArgs *AArgs = nullptr)
    {
        return RunFormSteps(AView, &Template, ASteps, AArgs);
    }
    QString Error(TOrviBizView &AView, const QString &ASteps)
    {
        return logictest::RaisedLines([&] { Run(AView, ASteps); });
    }
    std::unique_ptr<TOrviClientProcedure> Read(const QString &AJson)
    {
        const plat::JsonPtr json = plat::TJsonNode::Parse(AJson);
        auto result = TOrviProcedureRegister::Instance().CreateProcedure(json->GetString(QStringLiteral("name")));
        result->InitBizTemplate(&Template);
        result->ReadFromJson(json);
        return result;
    }

    OrviFormBizTableManager::TOrviFormBizTableManager FSets;
    logictest::TLogicTableFuncView FView{QStringLiteral("销售订单")};
};

} // namespace blocktest
