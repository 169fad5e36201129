#pragma once
// "doFormAction": sends a form action (net/views/OrviHttpFormInfo.h) for
// the trigger record (or the main table's selected record) and applies the
// answer. A GET to a dialog or a new page only opens the address with the
// action's fields; anything else goes through the action executor: an
// empty answer does nothing, a form delta updates the open form (only when
// the action targets the form itself), any other content type is not
// handled; a redirect is followed by the view at the action's target. The
// addresses go only to http, https and quillgrid addresses.
//
//     {"caption", "name", <the form action's keys>}

#include "OrviClientProcedure.h"

#include <memory>

class TOrviFormActionInfo;

class TOrviDoFormActionProcedure : public TOrviProcedureKind<TOrviDoFormActionProcedure, TOrviClientProcedure>
{
public:
    TOrviDoFormActionProcedure();
    ~TOrviDoFormActionProcedure() override;

    TOrviFormActionInfo &FormAction() const { return *FFormAction; }

    QString ClassName() const override { return QStringLiteral("TOrviDoFormActionProcedure"); }
    QString GetName() const override { return QStringLiteral("doFormAction"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

private:
    std::unique_ptr<TOrviFormActionInfo> FFormAction;
};
