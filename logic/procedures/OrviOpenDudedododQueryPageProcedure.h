#pragma once
// "openDudedododSearchPage": shows the page of the view's "dudedododQuery"
// resource rule, made absolute against the view's address, in the list's
// DudeDodod rendering; run again, it toggles back to the data list. The kind
// has no settings of its own. A view without the list render toggle makes it
// raise.

#include "OrviClientProcedure.h"

class TOrviOpenDudedododQueryPageProcedure
    : public TOrviProcedureKind<TOrviOpenDudedododQueryPageProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviOpenDudedododQueryPageProcedure"); }
    QString GetName() const override { return QStringLiteral("openDudedododSearchPage"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsFormList, lsStatList}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};
