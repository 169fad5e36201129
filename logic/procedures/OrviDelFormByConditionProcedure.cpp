/*
 * Finds the forms of one template by a parameter query and deletes them one at a time. The
 * procedure class stores the template name and the bindings as JSON and creates the executor,
 * which does the work with a reference back to that definition.
 */
#include "OrviDelFormByConditionProcedure.h"

#include "FileLog.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizViewIntf.h"
#include "OrviException.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormPersister.h"
#include "OrviListForm.h"
#include "OrviParamValueList.h"
#include "OrviResourceRule.h"

namespace OrviDelFormByCondition {

class TExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TExecutor(const TOrviDelFormByConditionProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *AParamList) override
    {
        const QString templateName = FProcedure.TemplateName;
        // Checked before any request is made, so a step without a template raises and deletes
        // nothing.
        if (templateName.isEmpty())
            RaiseOrviErrorFmt(QStringLiteral("%1删除表单操作未指定表单模板"), QString());
        TOrviQueryFormIdList query(TOrviConsole::No);
        query.InitPageService(FBizForm->CreateBizPageService());
        // Stands in for a null parameter list, since Execute takes a reference.
        const TOrviParamValueList none;
        query.Execute(templateName, AParamList ? *AParamList : none);
        for (int i = 0; i < query.GetCount(); ++i) {
            const QString formId = query.GetFormId(i);
            // Logged before the delete, so the log names the form being tried when a request
            // fails. With three ids and a failure on the second, the first is gone, the second is
            // logged and the third is neither.
            WriteLog(QStringLiteral("按条件删除表单[%1]的表单[%2]").arg(templateName, formId), TLogLevel::Info);
            TOrviFormSaver::DelForm(*FBizForm, templateName, formId);
        }
        // Finding no form is no failure: the loop does not run and the block goes on.
        return true;
    }

private:
    // A reference, not a copy: the procedure must outlive its executor.
    const TOrviDelFormByConditionProcedure &FProcedure;
};

} // namespace OrviDelFormByCondition

plat::JsonPtr TOrviDelFormByConditionProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->SetString(QStringLiteral("templateName"), TemplateName);
    result->Set(QStringLiteral("paramBindList"), FParamBindManager.SaveToJson());
    return result;
}

void TOrviDelFormByConditionProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    // Null or any node other than an object clears the template name and the bindings, so nothing
    // from an earlier read remains.
    const bool isObject = AProcedureJson && AProcedureJson->IsKind(plat::TJsonKind::Object);
    TemplateName = isObject ? AProcedureJson->GetString(QStringLiteral("templateName")) : QString();
    FParamBindManager.ReadFromJson(isObject ? AProcedureJson->Get(QStringLiteral("paramBindList")) : plat::JsonPtr());
}

TspRef<IOrviProcedureExecutor> TOrviDelFormByConditionProcedure::CreateExecuter()
{
    return spNew<OrviDelFormByCondition::TExecutor>(*this);
}
