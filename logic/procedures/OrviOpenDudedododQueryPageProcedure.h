#pragma once
// The kinds that switch the rendering of a list view (IOrviListRender):
// "openDudedododSearchPage" shows the page of the view's "dudedododQuery"
// resource rule, made absolute against the view's address, in the list's
// DudeDodod rendering; "pivotTableView" shows the list as a pivot table.
// Run again, each toggles back to the data list. Neither has settings of
// its own; a view without the list render toggle makes them raise.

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

class TOrviPivotTableViewProcedure : public TOrviProcedureKind<TOrviPivotTableViewProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviPivotTableViewProcedure"); }
    QString GetName() const override { return QStringLiteral("pivotTableView"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsFormList, lsStatList}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};
