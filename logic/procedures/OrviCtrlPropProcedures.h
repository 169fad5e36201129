#pragma once
// The kinds that set properties of the page's controls:
//
//   "SetCtrlProp"    {"confingList": [{"name", "className",
//                    "propExpressionList": [{"name", "value"}]}]} (the key's
//                    spelling is the stored one): each control the view
//                    finds (FindFormCtrl) takes each property whose value
//                    expression is set; missing controls are skipped
//   "setObjectProp"  {"className", "matchType": "name" or "byCondition",
//                    "nameList": [names] or "matchCondition", "assignList":
//                    [{"propName", "expression"}] (written only with items)}:
//                    the controls of the class of a page that offers
//                    IOrviCtrlFinder, each reachable as "目标控件" while its
//                    expressions run

#include "OrviClientProcedure.h"
#include "OrviList.h"
#include "OrviNameValueItem.h"
#include "spInterface.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class IOrviBizObjectExceuteContext;

// The scriptable controls of a page by class name and name, as a page of
// its own controls (a shape form) offers them.
class IOrviCtrlFinder
{
public:
    virtual ~IOrviCtrlFinder() = default;
    // False, leaving ACtrl alone, when the page has no such control.
    virtual bool FindCtrl(const QString &ACtrlClassName, const QString &ACtrlName, TspRef<IInterface> &ACtrl) = 0;
    // AList becomes the controls of the class for which ACondition holds
    // with the control reachable under AObjName.
    virtual void FindFormCtrls(IOrviBizObjectExceuteContext &AContext, const QString &ACtrlClassName,
                               const QString &AObjName, const QString &ACondition,
                               std::vector<TspRef<IInterface>> &AList) = 0;
};

class TOrviCtrlPropConfig
{
public:
    QString CtrlName;
    QString CtrlClassName;
    // Property names and their value expressions.
    TOrviNameValueItemManager PropExpressionList;
};

// Owns its entries; a TOrviList, so that the view's grid binds them.
class TOrviCtrlPropConfigList : public TOrviList<TOrviCtrlPropConfig>
{
public:
    TOrviCtrlPropConfig &AddConfig(const QString &ACtrlName, const QString &ACtrlClassName);
    // Replaces the items with those of the array.
    void ReadFromJson(const plat::JsonPtr &AList);
    plat::JsonPtr SaveToJson() const;
};

class TOrviEditCtrlPropProcedure : public TOrviProcedureKind<TOrviEditCtrlPropProcedure, TOrviClientProcedure>
{
public:
    TOrviCtrlPropConfigList ConfigList;

    QString ClassName() const override { return QStringLiteral("TOrviEditCtrlPropProcedure"); }
    QString GetName() const override { return QStringLiteral("SetCtrlProp"); }
    TOrviScopes Scopes() const override { return 0; }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

// "name" (any other text reads so) or "byCondition".
enum TOrviObjectMatchType : std::uint8_t { omtByName, omtByCondition };

class TOrviSetObjectPropProcedure : public TOrviProcedureKind<TOrviSetObjectPropProcedure, TOrviClientProcedure>
{
public:
    QString ObjectClassName;
    TOrviObjectMatchType MatchType = omtByName;
    QString MatchCondition;
    QStringList ObjectNames;
    // Property names and their value expressions.
    TOrviNameValueItemManager AssignList;

    TOrviSetObjectPropProcedure();

    QString ClassName() const override { return QStringLiteral("TOrviSetObjectPropProcedure"); }
    QString GetName() const override { return QStringLiteral("setObjectProp"); }
    TOrviScopes Scopes() const override { return 0; }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};
