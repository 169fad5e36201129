/*
 * Runs and stores two kinds of procedure steps that set control properties from calculated
 * expressions. One looks up controls on the view by class and name; the other collects controls
 * through IOrviCtrlFinder, by name list or condition, and binds each to the script engine while
 * its expressions run. Reading JSON fills a procedure, CreateExecuter wraps it in an executor that
 * keeps a reference to it, and DoExecute works on the form and context held by the executor base.
 * Both executors assign through SetProps.
 */
#include "OrviCtrlPropProcedures.h"

#include "GxFormulaValue.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizViewIntf.h"
#include "OrviCodeBlockContext.h"
#include "OrviEnumNames.h"
#include "OrviFormCtrl.h"
#include "OrviFormulaJson_p.h"
#include "OrviProcedureExecutors_p.h"
#include "OrviScriptEngine.h"
#include "OrviScriptObject.h"

#include <QtCore/QScopeGuard>

namespace ctrlpropprocs {

// The script name shared by the match condition and the assignment expressions, so both refer to
// the control at hand by the same word.
const QString TargetCtrlName = QStringLiteral("目标控件");

// Each item of AList with its value expression evaluated, in order; items
// without an expression are passed over.
void SetProps(IOrviCodeBlockContext &AContext, IOrviFormCtrl &ACtrl, const TOrviNameValueItemManager &AList)
{
    for (int i = 0; i < AList.Count(); ++i) {
        const TOrviNameValueItem &item = AList.Items(i);
        // Each value is calculated just before it is set, so an expression runs after the earlier
        // items of the list have been applied. An empty expression leaves the property untouched
        // rather than clearing it.
        if (!item.Value.isEmpty())
            ACtrl.SetProp(item.Name, AContext.CalcExpression(item.Value));
    }
}

class TOrviEditCtrlPropProcedureExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviEditCtrlPropProcedureExecutor(TOrviEditCtrlPropProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        for (const TOrviCtrlPropConfig *config : FProcedure.ConfigList)
            if (IOrviFormCtrl *ctrl = FBizForm->FindFormCtrl(config->CtrlClassName, config->CtrlName))
                SetProps(*FContext, *ctrl, config->PropExpressionList);
        return true;
    }

private:
    // Borrowed, not copied: the procedure must outlive the executor, and the run reads its
    // settings as they stand at that time.
    TOrviEditCtrlPropProcedure &FProcedure;
};

class TOrviSetObjectPropExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviSetObjectPropExecutor(TOrviSetObjectPropProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        // The finder is a separate interface that a page may lack, so it is queried at run time; a
        // page without it ends the step with an exception naming the interface.
        auto *finder = dynamic_cast<IOrviCtrlFinder *>(FBizForm);
        if (!finder)
            throw EOrviDevIntfNoImpException(QStringLiteral("当前页面"), QStringLiteral("IOrviCtrlFinder"));
        if (FProcedure.ObjectClassName.isEmpty())
            procedureexecutors::RaiseTop(QStringLiteral("没有设置控件类型, 请联系设计人员检查！"));
        // The full list is gathered before the first assignment, so a missing name is reported
        // before this step has changed a property. A condition that matches nothing gives an empty
        // list, and the step still succeeds.
        const std::vector<TspRef<IInterface>> ctrls = Controls(*finder);
        if (!ctrls.empty())
            Assign(ctrls);
        return true;
    }

private:
    std::vector<TspRef<IInterface>> Controls(IOrviCtrlFinder &AFinder)
    {
        std::vector<TspRef<IInterface>> result;
        if (FProcedure.MatchType == omtByCondition) {
            if (FProcedure.MatchCondition.isEmpty())
                procedureexecutors::RaiseTop(QStringLiteral("设置控制属性中没有设置匹配条件，请联系设计人员检查！"));
            AFinder.FindFormCtrls(*FContext, FProcedure.ObjectClassName, TargetCtrlName, FProcedure.MatchCondition,
                                  result);
            return result;
        }
        // Controls come back in the order of the names, and a name listed twice is assigned twice.
        // Unlike the condition branch, a name that finds nothing is an error here.
        for (const QString &name : FProcedure.ObjectNames) {
            TspRef<IInterface> ctrl;
            if (!AFinder.FindCtrl(FProcedure.ObjectClassName, name, ctrl))
                procedureexecutors::RaiseTop(QStringLiteral("没有找到控件对象:%1").arg(name));
            result.push_back(ctrl);
        }
        return result;
    }

    // Each control in turn is "目标控件" while its assignments run.
    void Assign(const std::vector<TspRef<IInterface>> &ACtrls)
    {
        // The proxy takes plain pointers; the references in ACtrls keep the controls alive until
        // the loop is done.
        std::vector<IInterface *> items;
        for (const TspRef<IInterface> &ctrl : ACtrls)
            items.push_back(ctrl.get());
        TOrviScriptObjectIntfListProxy proxy(items);
        TOrviScriptEngine &engine = FContext->GetScriptEngine();
        engine.AddObject(TargetCtrlName, &proxy);
        // Declared after the proxy, so it is destroyed first: the engine drops the name while the
        // proxy still exists, also when an expression throws. Otherwise the engine would be left
        // with a name bound to a dead stack object.
        const auto unbind = qScopeGuard([&engine] { engine.RemoveObject(TargetCtrlName); });
        for (std::size_t i = 0; i < items.size(); ++i) {
            // The index must move before the expressions are calculated, since they reach the
            // control through the proxy. With three controls it goes 0, 1, 2, also past an entry
            // that is not an IOrviFormCtrl and so gets no assignments.
            proxy.UpdateIndex(std::int32_t(i));
            if (auto *ctrl = dynamic_cast<IOrviFormCtrl *>(items[i]))
                SetProps(*FContext, *ctrl, FProcedure.AssignList);
        }
    }

    TOrviSetObjectPropProcedure &FProcedure;
};

// The words written under "matchType"; ReadFromJson compares with the literal "byCondition", so
// the two must stay the same.
inline constexpr TOrviEnumName<TOrviObjectMatchType> MatchTypeWords[] = {{omtByName, u"name"},
                                                                          {omtByCondition, u"byCondition"}};

} // namespace ctrlpropprocs

TOrviCtrlPropConfig &TOrviCtrlPropConfigList::AddConfig(const QString &ACtrlName, const QString &ACtrlClassName)
{
    // The list takes ownership on Add; the returned reference is good for as long as the entry
    // stays in the list.
    TOrviCtrlPropConfig *config = Add(std::make_unique<TOrviCtrlPropConfig>());
    config->CtrlName = ACtrlName;
    config->CtrlClassName = ACtrlClassName;
    return *config;
}

void TOrviCtrlPropConfigList::ReadFromJson(const plat::JsonPtr &AList)
{
    // Clearing comes before the kind check, so a missing or non-array node leaves an empty list,
    // not the former entries. Array items that are not objects are dropped without an error.
    Clear();
    if (!IsFormulaJsonKind(AList, plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &item : AList->Elements()) {
        if (!IsFormulaJsonKind(item, plat::TJsonKind::Object))
            continue;
        TOrviCtrlPropConfig &config =
            AddConfig(item->GetString(QStringLiteral("name")), item->GetString(QStringLiteral("className")));
        config.PropExpressionList.ReadFromJson(item->Get(QStringLiteral("propExpressionList")));
    }
}

plat::JsonPtr TOrviCtrlPropConfigList::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviCtrlPropConfig *config : *this) {
        plat::JsonPtr item = plat::TJsonNode::Object();
        item->SetString(QStringLiteral("name"), config->CtrlName);
        item->SetString(QStringLiteral("className"), config->CtrlClassName);
        item->Set(QStringLiteral("propExpressionList"), config->PropExpressionList.SaveToJson());
        result->Append(item);
    }
    return result;
}

plat::JsonPtr TOrviEditCtrlPropProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->Set(QStringLiteral("confingList"), ConfigList.SaveToJson());
    return result;
}

void TOrviEditCtrlPropProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    // A null procedure node is passed on as a null list, which empties ConfigList.
    ConfigList.ReadFromJson(AProcedureJson ? AProcedureJson->Get(QStringLiteral("confingList")) : plat::JsonPtr());
}

TspRef<IOrviProcedureExecutor> TOrviEditCtrlPropProcedure::CreateExecuter()
{
    return spNew<ctrlpropprocs::TOrviEditCtrlPropProcedureExecutor>(*this);
}

TOrviSetObjectPropProcedure::TOrviSetObjectPropProcedure()
{
    // Sets the keys under which the list stores its items, so it has to happen before the first
    // read or save; the lists of the other kind keep their default keys.
    AssignList.SetSavePropName(QStringLiteral("propName"), QStringLiteral("expression"));
}

plat::JsonPtr TOrviSetObjectPropProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->SetString(QStringLiteral("className"), ObjectClassName);
    result->SetString(QStringLiteral("matchType"), EnumToName(ctrlpropprocs::MatchTypeWords, MatchType));
    // Just the setting of the active match type is stored. A procedure matching by name that still
    // holds a condition loses that condition on a save and reload.
    if (MatchType == omtByCondition) {
        result->SetString(QStringLiteral("matchCondition"), MatchCondition);
    } else {
        plat::JsonPtr names = plat::TJsonNode::Array();
        for (const QString &name : ObjectNames)
            names->Append(plat::TJsonNode::String(name));
        result->Set(QStringLiteral("nameList"), names);
    }
    if (AssignList.Count() > 0)
        result->Set(QStringLiteral("assignList"), AssignList.SaveToJson());
    return result;
}

void TOrviSetObjectPropProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    // An empty object stands in for a null node, so the reads below also reset the fields when
    // there is nothing to read.
    const plat::JsonPtr json = AProcedureJson ? AProcedureJson : plat::TJsonNode::Object();
    ObjectClassName = json->GetString(QStringLiteral("className"));
    // The comparison is exact: "byCondition" selects the condition, while "bycondition" or a
    // missing word falls back to matching by name.
    MatchType = json->GetString(QStringLiteral("matchType")) == u"byCondition" ? omtByCondition : omtByName;
    // Both are cleared first, so the setting of the match type not in use cannot survive from an
    // earlier read.
    MatchCondition.clear();
    ObjectNames.clear();
    if (MatchType == omtByCondition) {
        MatchCondition = json->GetString(QStringLiteral("matchCondition"));
    } else if (const plat::JsonPtr names = json->Get(QStringLiteral("nameList"));
               IsFormulaJsonKind(names, plat::TJsonKind::Array)) {
        for (const plat::JsonPtr &name : names->Elements())
            ObjectNames << name->AsString();
    }
    AssignList.ReadFromJson(json->Get(QStringLiteral("assignList")));
}

TspRef<IOrviProcedureExecutor> TOrviSetObjectPropProcedure::CreateExecuter()
{
    return spNew<ctrlpropprocs::TOrviSetObjectPropExecutor>(*this);
}
