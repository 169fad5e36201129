/*
 * Gives procedure kinds their common storage and copying. A copy travels through the virtual
 * SaveToJson and ReadFromJson, so a setting that a kind leaves out of either one is lost in Clone
 * and Assign.
 */
#include "OrviClientProcedure.h"

#include "OrviProcedureRegister.h"

TOrviClientProcedure::~TOrviClientProcedure() = default;

bool TOrviClientProcedure::GetDescription(QString &, QString &) const
{
    return false;
}

plat::JsonPtr TOrviClientProcedure::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("caption"), Caption);
    result->SetString(QStringLiteral("name"), GetName());
    return result;
}

void TOrviClientProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    Caption = AProcedureJson ? AProcedureJson->GetString(QStringLiteral("caption")) : QString();
}

std::unique_ptr<TOrviClientProcedure> TOrviClientProcedure::Clone() const
{
    std::unique_ptr<TOrviClientProcedure> result = TOrviProcedureRegister::Instance().CreateProcedure(GetName());
    if (!result)
        result = NewInstance();
    // The template is set before Assign, so that a kind's ReadFromJson can already use it.
    result->InitBizTemplate(FBizTemplate);
    result->Assign(*this);
    return result;
}

void TOrviClientProcedure::Assign(const TOrviClientProcedure &ASrc)
{
    ReadFromJson(ASrc.SaveToJson());
}
