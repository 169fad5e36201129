#include "OrviExecute.h"

#include "OrviClientProcedure.h"
#include "OrviCodeBlockContext.h"
#include "OrviFormulaJson_p.h"
#include "OrviProcedureHandler.h"
#include "OrviProcedureRegister.h"

TOrviExecute::TOrviExecute() = default;

TOrviExecute::TOrviExecute(IOrviBizTemplate *ABizTemplate, TOrviClientProcedure &AProcedure)
    : FProcedure(&AProcedure), FBizTemplate(ABizTemplate)
{
    AProcedure.InitBizTemplate(ABizTemplate);
}

TOrviExecute::~TOrviExecute() = default;

void TOrviExecute::SetExcuteProcedure(std::unique_ptr<TOrviClientProcedure> AProcedure)
{
    FOwnedProcedure = std::move(AProcedure);
    FProcedure = FOwnedProcedure.get();
    if (FProcedure)
        FProcedure->InitBizTemplate(FBizTemplate);
}

QString TOrviExecute::GetExcuteProcedureName() const
{
    return FProcedure ? FProcedure->GetName() : QString();
}

void TOrviExecute::InitBizTemplate(IOrviBizTemplate *ABizTemplate)
{
    FBizTemplate = ABizTemplate;
    if (FProcedure)
        FProcedure->InitBizTemplate(ABizTemplate);
}

bool TOrviExecute::Execute(TOrviProcedureHandler &AProcedureHandler, IOrviCodeBlockContext &AContext,
                           const TOrviNextExecuteEvent &ANextExecuteProc)
{
    if (!FProcedure)
        return !ANextExecuteProc || ANextExecuteProc(AContext);
    if (!Condition.isEmpty() && !AContext.CalcBool(Condition))
        return true;
    return AProcedureHandler.ExecuteProcedure(*FProcedure, AContext, ANextExecuteProc);
}

plat::JsonPtr TOrviExecute::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("condition"), Condition);
    result->SetString(QStringLiteral("name"), Name);
    if (FProcedure)
        result->Set(QStringLiteral("procedure"), FProcedure->SaveToJson());
    return result;
}

void TOrviExecute::ReadFromJson(const plat::JsonPtr &AExecuteJson)
{
    if (!IsFormulaJsonKind(AExecuteJson, plat::TJsonKind::Object)) {
        ReadAsProcedure({});
        return;
    }
    ReadAsProcedure(AExecuteJson->Get(QStringLiteral("procedure")));
    Condition = AExecuteJson->GetString(QStringLiteral("condition"));
    Name = AExecuteJson->GetString(QStringLiteral("name"));
}

void TOrviExecute::ReadAsProcedure(const plat::JsonPtr &AProcedureJson)
{
    Condition.clear();
    std::unique_ptr<TOrviClientProcedure> procedure;
    if (IsFormulaJsonKind(AProcedureJson, plat::TJsonKind::Object))
        procedure = TOrviProcedureRegister::Instance().CreateProcedure(AProcedureJson->GetString(QStringLiteral("name")));
    SetExcuteProcedure(std::move(procedure));
    if (FProcedure)
        FProcedure->ReadFromJson(AProcedureJson);
}

void TOrviExecuteManager::InitBizTemplate(IOrviBizTemplate *ABizTemplate)
{
    FBizTemplate = ABizTemplate;
    for (TOrviExecute *execute : *this)
        execute->InitBizTemplate(ABizTemplate);
}

TOrviExecute *TOrviExecuteManager::Add(std::unique_ptr<TOrviExecute> AValue)
{
    AValue->InitBizTemplate(FBizTemplate);
    return TOrviList<TOrviExecute>::Add(std::move(AValue));
}

TOrviExecute *TOrviExecuteManager::AddByProcedure(std::unique_ptr<TOrviClientProcedure> AProcedure)
{
    return AddByProcedure(QString(), std::move(AProcedure));
}

TOrviExecute *TOrviExecuteManager::AddByProcedure(const QString &ACondition,
                                                  std::unique_ptr<TOrviClientProcedure> AProcedure)
{
    TOrviExecute *result = CreateAndAdd();
    result->Condition = ACondition;
    result->SetExcuteProcedure(std::move(AProcedure));
    return result;
}

TOrviExecute *TOrviExecuteManager::CreateAndAdd()
{
    return Add(std::make_unique<TOrviExecute>());
}

TOrviExecute *TOrviExecuteManager::Find(const QString &AExecuteName) const
{
    if (AExecuteName.isEmpty())
        return nullptr;
    for (TOrviExecute *execute : *this)
        if (execute->Name == AExecuteName)
            return execute;
    return nullptr;
}

plat::JsonPtr TOrviExecuteManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviExecute *execute : *this)
        result->Append(execute->SaveToJson());
    return result;
}

void TOrviExecuteManager::ReadFromJson(const plat::JsonPtr &AExecutListJson)
{
    Clear();
    if (!IsFormulaJsonKind(AExecutListJson, plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &element : AExecutListJson->Elements()) {
        TOrviExecute *execute = CreateAndAdd();
        if (IsFormulaJsonKind(element, plat::TJsonKind::Object) && element->Contains(QStringLiteral("condition")))
            execute->ReadFromJson(element);
        else
            execute->ReadAsProcedure(element);
    }
}
