#pragma once
// The kinds that navigate from client logic or post a new record:
//
//   "commitNewForm"     {"templateName", "isAsyncPost", "initValueList"}: posts
//                       one new master record of the template, its text
//                       columns the initial values; asynchronously the block
//                       goes on at once and a failure is only logged
//   "openFormlistForm"  {"target"} (older: an integer "formStyle"): opens the
//                       form of the list's current record by target
//   "openCatalog"       {"catalogCaption", "catalogId"}: the folder list at
//                       the catalogue
//   "openUrl"           {"url": an expression, "version": 1}: a page for the
//                       address; an older procedure without "version" stored
//                       the address as plain text, read as a text constant
//   "designTemplate"    the form of the view's "prop_tempTempName" and
//                       "prop_tempFormId" in a new page
//
// The addresses they open go only to http, https and quillgrid addresses
// (OrviIsOpenableUrl); any other ends the step silently.

#include "OrviClientProcedure.h"
#include "OrviParamBindManager.h"

#include <QtCore/QString>

class TOrviBizObject;

// What a form list view offers the list kinds.
class IOrviFormListRowFunc
{
public:
    virtual ~IOrviFormListRowFunc() = default;
    // The record the list is on; none without one.
    virtual TOrviBizObject *GetCurBizObject() = 0;
    // The name of the data list's lock field.
    virtual QString GetLockedFieldName() = 0;
    virtual void ToggleMultiCheck() = 0;
};

class TOrviCommitNewFormProcedure : public TOrviProcedureKind<TOrviCommitNewFormProcedure, TOrviClientProcedure>,
                                    public IProcedureParamConfig
{
public:
    QString TemplateName;
    bool IsAsync = false;

    QString ClassName() const override { return QStringLiteral("TOrviCommitNewFormProcedure"); }
    QString GetName() const override { return QStringLiteral("commitNewForm"); }
    TOrviScopes Scopes() const override { return 0; }
    // The initial values.
    TOrviParamBindManager &GetParamBindList() override { return FInitValueParamList; }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

private:
    TOrviParamBindManager FInitValueParamList;
};

class TOrviOpenFormListFormProcedure
    : public TOrviProcedureKind<TOrviOpenFormListFormProcedure, TOrviNoParamProcedure>
{
public:
    QString Target;

    QString ClassName() const override { return QStringLiteral("TOrviOpenFormListFormProcedure"); }
    QString GetName() const override { return QStringLiteral("openFormlistForm"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsFormList}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviOpenCatalogProcedure : public TOrviProcedureKind<TOrviOpenCatalogProcedure, TOrviClientProcedure>
{
public:
    QString CatalogCaption;
    QString CatalogID;

    QString ClassName() const override { return QStringLiteral("TOrviOpenCatalogProcedure"); }
    QString GetName() const override { return QStringLiteral("openCatalog"); }
    TOrviScopes Scopes() const override { return 0; }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviOpenUrlProcedure : public TOrviProcedureKind<TOrviOpenUrlProcedure, TOrviClientProcedure>
{
public:
    // An expression of the address.
    QString Url;

    QString ClassName() const override { return QStringLiteral("TOrviOpenUrlProcedure"); }
    QString GetName() const override { return QStringLiteral("openUrl"); }
    TOrviScopes Scopes() const override { return 0; }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviDesignTemplateProcedure
    : public TOrviProcedureKind<TOrviDesignTemplateProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviDesignTemplateProcedure"); }
    QString GetName() const override { return QStringLiteral("designTemplate"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm, lsFormList, lsStatList}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};
