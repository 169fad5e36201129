/*
 * Carries a procedure kind through reading and saving by keeping a copy of its JSON, and puts off
 * the failure until the procedure is run. CreateExecuter therefore succeeds, and the executor it
 * makes raises from DoExecute.
 */
#include "OrviPlaceholderProcedure.h"

#include "OrviBizFormProcedureExecutor.h"
#include "OrviException.h"
#include "OrviFormulaJson_p.h"

namespace {

class TOrviNotImplementedExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviNotImplementedExecutor(const QString &AClassName) : FClassName(AClassName) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        throw EOrviDevMethodNoImpException(FClassName, QStringLiteral("DoExecute"));
    }

private:
    QString FClassName;
};

} // namespace

TOrviPlaceholderProcedure::TOrviPlaceholderProcedure(const QString &AName, const QString &AClassName,
                                                     TOrviScopes AScopes)
    : FName(AName), FClassName(AClassName), FScopes(AScopes)
{
}

plat::JsonPtr TOrviPlaceholderProcedure::SaveToJson() const
{
    if (!FProcedureJson)
        return TOrviClientProcedure::SaveToJson();
    // The changes go into a clone, so saving leaves the kept JSON untouched. Caption and name are
    // written over it, because the caption may have changed since reading.
    plat::JsonPtr result = FProcedureJson->Clone();
    result->SetString(QStringLiteral("caption"), Caption);
    result->SetString(QStringLiteral("name"), FName);
    return result;
}

void TOrviPlaceholderProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    const bool isObject = IsFormulaJsonKind(AProcedureJson, plat::TJsonKind::Object);
    // Cloned so that later changes to the caller's node do not show here. Anything but an object
    // drops what an earlier read kept, and SaveToJson falls back to the base keys.
    FProcedureJson = isObject ? AProcedureJson->Clone() : plat::JsonPtr();
}

TspRef<IOrviProcedureExecutor> TOrviPlaceholderProcedure::CreateExecuter()
{
    return spNew<TOrviNotImplementedExecutor>(FClassName);
}

std::unique_ptr<TOrviClientProcedure> TOrviPlaceholderProcedure::NewInstance() const
{
    // The new instance gets the three constructor values but no kept JSON.
    return std::make_unique<TOrviPlaceholderProcedure>(FName, FClassName, FScopes);
}

TOrviClientProcedureClass PlaceholderProcedureClass(const QString &AName, const QString &AClassName,
                                                    TOrviScopes AScopes)
{
    // The lambda copies its values, because it is called after the references passed in here may
    // be gone.
    return {AClassName, AScopes,
            [AName, AClassName, AScopes] { return std::make_unique<TOrviPlaceholderProcedure>(AName, AClassName, AScopes); }};
}
