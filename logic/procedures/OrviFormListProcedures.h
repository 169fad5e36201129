#pragma once
// The kinds of form list pages (the list offers IOrviFormListRowFunc,
// OrviFormNavigateProcedures.h):
//
//   "lockFormlistForm"          toggles the lock field of the list's current
//                               record (nothing without one)
//   "toggleFormListMultiCheck"  shows or hides the list's multi-check column
//   "showCustomFilter"          the list's custom filter (IOrviCustomFilter);
//                               a view without it says so and stops the block
//   "quickEdit"                 the view's quick editor

#include "OrviClientProcedure.h"

// What a list view offers "showCustomFilter".
class IOrviCustomFilter
{
public:
    virtual ~IOrviCustomFilter() = default;
    virtual void ShowCustomFilter() = 0;
};

class TOrviLockFormListFormProcedure
    : public TOrviProcedureKind<TOrviLockFormListFormProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviLockFormListFormProcedure"); }
    QString GetName() const override { return QStringLiteral("lockFormlistForm"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsFormList}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviToggleFormListMultiCheckProcedure
    : public TOrviProcedureKind<TOrviToggleFormListMultiCheckProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviToggleFormListMultiCheckProcedure"); }
    QString GetName() const override { return QStringLiteral("toggleFormListMultiCheck"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsFormList}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviShowCustomFilterProcedure
    : public TOrviProcedureKind<TOrviShowCustomFilterProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviShowCustomFilterProcedure"); }
    QString GetName() const override { return QStringLiteral("showCustomFilter"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsFormList, lsStatList}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviQuickEditProcedure : public TOrviProcedureKind<TOrviQuickEditProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviQuickEditProcedure"); }
    QString GetName() const override { return QStringLiteral("quickEdit"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsFormList}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};
