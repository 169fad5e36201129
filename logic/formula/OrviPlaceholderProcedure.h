#pragma once
// Stands in for a registered kind whose own class the client does not have
// yet: it answers the kind's id, class name and scopes, keeps the JSON it
// read as it was (so a formula saved again loses none of the kind's
// settings), and running it raises "<class>的方法DoExecute未实现，请联系开发人员检查!".

#include "OrviClientProcedure.h"

class TOrviPlaceholderProcedure : public TOrviClientProcedure
{
public:
    TOrviPlaceholderProcedure(const QString &AName, const QString &AClassName, TOrviScopes AScopes);

    QString ClassName() const override { return FClassName; }
    QString GetName() const override { return FName; }
    TOrviScopes Scopes() const override { return FScopes; }
    // The JSON read, with this caption and kind id; the base keys without one.
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

protected:
    std::unique_ptr<TOrviClientProcedure> NewInstance() const override;

private:
    QString FName;
    QString FClassName;
    TOrviScopes FScopes;
    plat::JsonPtr FProcedureJson;
};

// The register's class for such a kind.
TOrviClientProcedureClass PlaceholderProcedureClass(const QString &AName, const QString &AClassName,
                                                    TOrviScopes AScopes);
