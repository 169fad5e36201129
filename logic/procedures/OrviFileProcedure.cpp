/*
 * Adds files, or the form itself, to the form's attachments. Both procedure kinds share the stored
 * FileName and Filter and create the same executor, which tells them apart by its Command: empty
 * for a file, "addForm" for the form.
 */
#include "OrviFileProcedure.h"

#include "OrviBizViewIntf.h"
#include "OrviException.h"
#include "OrviExceptionMessage.h"
#include "OrviParamValueList.h"

plat::JsonPtr TOrviFileProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->SetString(QStringLiteral("fileName"), FileName);
    if (!Filter.isEmpty())
        result->SetString(QStringLiteral("filter"), Filter);
    return result;
}

void TOrviFileProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    FileName.clear();
    Filter.clear();
    if (!AProcedureJson)
        return;
    Filter = AProcedureJson->GetString(QStringLiteral("filter"));
    FileName = AProcedureJson->GetString(QStringLiteral("fileName"));
}

TspRef<IOrviProcedureExecutor> TOrviAddAttachmentProcedure::CreateExecuter()
{
    // Here the executor's second argument is the dialog filter; for "addForm" it is the expression
    // for the save name. FileName is not passed on, as the default file arrives as the first
    // parameter.
    return spNew<TOrviAddAttachmentExecutor>(QString(), Filter);
}

TspRef<IOrviProcedureExecutor> TOrviAddFormToAttachmentProcedure::CreateExecuter()
{
    return spNew<TOrviAddAttachmentExecutor>(QStringLiteral("addForm"), FileName);
}

QString TOrviFileExecutor::GetFirstParamValue(const TOrviParamValueList *AParamList)
{
    return AParamList && AParamList->GetCount() > 0 ? AParamList->GetAsString(0) : QString();
}

bool TOrviAddAttachmentExecutor::DoExecute(TOrviParamValueList *AParamList)
{
    if (Command.isEmpty()) {
        Command = GetFirstParamValue(AParamList);
    } else if (Command == u"addForm" && !Filer.isEmpty()) {
        try {
            Filer = CalcStrExpression(Filer);
        } catch (const std::exception &E) {
            // Filer still holds the expression here, because the assignment does not happen when
            // the evaluation throws.
            throw EOrviException(QStringLiteral("计算保存名称时出错, 运算表达式:%1，错误信息:%2").arg(Filer, ExceptionMessage(E)));
        }
    }
    return FBizForm->AddAttachment(Command, Filer);
}
