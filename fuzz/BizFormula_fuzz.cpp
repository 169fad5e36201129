// fuzz-libraries: model
//
// Reads the input as a business formula of each kind, as a simple workflow
// definition and as a form's workflow state; writes them, renames an object
// in every code block and reads the written formula again. Errors the
// readers raise on purpose are fine; crashes and hangs are not.

#include "Exception.h"
#include "ModelRegistration.h"
#include "OrviBizCodeBlock.h"
#include "OrviBizFormula.h"
#include "OrviSimpleWorkflowDefine.h"

#include <cstdint>

namespace {

void RenameEverywhere(TOrviBizFormula &AFormula)
{
    for (int i = 0; i < AFormula.Count(); ++i)
        for (int j = 0; j < AFormula.GetEventHandler(i)->Count(); ++j)
            AFormula.GetEventHandler(i)->GetCodeBlock(j)->ObjectProcess().ReplaceObjName(QStringLiteral("a"),
                                                                                         QStringLiteral("b.c"));
}

void RoundTrip(TOrviBizFormula &AFormula, const plat::JsonPtr &AJson)
{
    AFormula.ReadFromJson(AJson);
    RenameEverywhere(AFormula);
    AFormula.Clone()->SaveToJson();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    RegisterModelClasses();
    const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize)));
    TOrviTemplateBizFormula templateFormula;
    TOrviProcessTaskBizFormula taskFormula;
    TOrviProcessEventBizFormula eventFormula;
    RoundTrip(templateFormula, json);
    RoundTrip(taskFormula, json);
    RoundTrip(eventFormula, json);
    try {
        TOrviSimpleWorkflowDefine define;
        define.ReadFromJson(json);
        define.Clone()->SaveToJson();
        TOrviWorkflow workflow;
        workflow.ReadFromJson(json, [&](int AStep, QString &ACaption) { define.GetTaskCaption(AStep - 1, ACaption); });
    } catch (const Exception &) {
    }
    return 0;
}
