/*
 * Shows or hides parts of the open form according to a Boolean expression, and stores the settings
 * of these procedures as JSON. Each procedure creates an executor; the two working ones evaluate
 * the expression in the run's context and pass the result to an interface of the form view. They
 * differ in strictness: the detail column kind skips a missing field quietly, while the master
 * field kind raises an error for it. The position kind keeps its settings but throws when run.
 */
#include "OrviVisibleProcedures.h"

#include "OrviBizClass.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizObjectSet.h"
#include "OrviBizTableFuncs.h"
#include "OrviCodeBlockContext.h"
#include "OrviProcedureExecutors_p.h"
#include "OrviPropDefine.h"

namespace visibleprocs {

const QString FieldKey = QStringLiteral("field");
const QString VisibleKey = QStringLiteral("visible");

// Turns the bound definition field into the live field of the form's record set, then sets the
// visibility of that field's column.
class TOrviDetailFieldVisibleExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviDetailFieldVisibleExecutor(TOrviDetailFieldVisibleProcedure &AProcedure) : FProcedure(AProcedure)
    {
    }

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        // Without a bound field there is nothing to show or hide, and the run still counts as
        // successful. This also keeps the later Field() access from meeting null.
        if (!FProcedure.Field())
            return true;
        TOrviBizObjectSet *set = FBizForm->FindBizObjectSet(FProcedure.BizClass()->GetName());
        // A form that does not hold this table is skipped, before the expression is evaluated.
        if (!set)
            return true;
        const bool visible = FContext->CalcBool(FProcedure.VisibleExpression);
        auto &func = procedureexecutors::ViewFunc<IOrviGridFieldMapVisibleFunc>(
            FBizForm, QStringLiteral("当前表单不支持接口:IOrviGridFieldMapVisibleFunc, 请联系开发人员检查！"));
        // Looked up by name because the view works with the set's own field object, not the
        // definition's; a field the set lacks is ignored.
        if (TOrviBizField *field = set->FindBizFieldByName(FProcedure.Field()->Name()))
            func.SetColVisible(set, field, visible);
        return true;
    }

private:
    TOrviDetailFieldVisibleProcedure &FProcedure;
};

// Serves both the column and the row kind; IsRow() tells the view which one to change. With
// "visible" evaluating to false and IsRow() true, the field's whole row is hidden.
class TOrviSetMasterTablePosVisibleExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviSetMasterTablePosVisibleExecutor(TOrviSetMasterTablePosVisibleProcedure &AProcedure)
        : FProcedure(AProcedure)
    {
    }

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        // The message uses the stored caption, since there is no field object left to ask for one.
        if (!FProcedure.Field())
            RaiseOrviErrorFmt(QStringLiteral("基本数据项%1未找到，无法隐藏"), FProcedure.FieldCaption());
        const bool visible = FContext->CalcBool(FProcedure.VisibleExpression);
        // The pointer cast gives null for a view without this interface, and the step then
        // succeeds without effect. The expression has been evaluated by that point, so its errors
        // still surface.
        if (auto *func = dynamic_cast<IOrviFieldPositionVisibleFunc *>(FBizForm))
            func->SetMasterFieldPositionVisible(FProcedure.Field()->Name(), visible, FProcedure.IsRow());
        return true;
    }

private:
    TOrviSetMasterTablePosVisibleProcedure &FProcedure;
};

class TOrviPositionVisibleExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        // Thrown on every run, so a procedure of this kind stops with an error instead of seeming
        // to work.
        throw EOrviDevMethodNoImpException(QStringLiteral("TOrviPositionVisibleExecutor"), QStringLiteral("DoExecute"));
    }
};

} // namespace visibleprocs

plat::JsonPtr TOrviDetailFieldVisibleProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviBindFieldProcedure::SaveToJson();
    SaveFieldPath(result, visibleprocs::FieldKey);
    result->SetString(visibleprocs::VisibleKey, VisibleExpression);
    return result;
}

void TOrviDetailFieldVisibleProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviBindFieldProcedure::ReadFromJson(AProcedureJson);
    ReadFieldPath(AProcedureJson, visibleprocs::FieldKey);
    // Null JSON clears the expression, so nothing from an earlier read survives.
    VisibleExpression = AProcedureJson ? AProcedureJson->GetString(visibleprocs::VisibleKey) : QString();
}

TspRef<IOrviProcedureExecutor> TOrviDetailFieldVisibleProcedure::CreateExecuter()
{
    return spNew<visibleprocs::TOrviDetailFieldVisibleExecutor>(*this);
}

// Adds just the expression; the field's name and caption are left to the base class.
plat::JsonPtr TOrviSetMasterTablePosVisibleProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviBindMasterTableFieldProcedure::SaveToJson();
    result->SetString(visibleprocs::VisibleKey, VisibleExpression);
    return result;
}

void TOrviSetMasterTablePosVisibleProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviBindMasterTableFieldProcedure::ReadFromJson(AProcedureJson);
    VisibleExpression = AProcedureJson ? AProcedureJson->GetString(visibleprocs::VisibleKey) : QString();
}

TspRef<IOrviProcedureExecutor> TOrviSetMasterTablePosVisibleProcedure::CreateExecuter()
{
    return spNew<visibleprocs::TOrviSetMasterTablePosVisibleExecutor>(*this);
}

plat::JsonPtr TOrviPositionVisibleProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviBindFieldProcedure::SaveToJson();
    SaveFieldPath(result, visibleprocs::FieldKey);
    // These key texts are repeated in ReadFromJson and must match there, or saved settings will
    // not be found again.
    result->SetInteger(QStringLiteral("includeUpRowCount"), IncludeUpRowCount);
    result->SetInteger(QStringLiteral("includeDownRowCount"), IncludeDownRowCount);
    result->SetBoolean(QStringLiteral("isColPosition"), IsColPosition);
    result->SetString(visibleprocs::VisibleKey, VisibleExpression);
    return result;
}

void TOrviPositionVisibleProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviBindFieldProcedure::ReadFromJson(AProcedureJson);
    ReadFieldPath(AProcedureJson, visibleprocs::FieldKey);
    // An empty object stands in for null JSON, so the reads below need no null checks of their own
    // and earlier values are overwritten.
    const plat::JsonPtr json = AProcedureJson ? AProcedureJson : plat::TJsonNode::Object();
    IncludeUpRowCount = int(json->GetInteger(QStringLiteral("includeUpRowCount")));
    IncludeDownRowCount = int(json->GetInteger(QStringLiteral("includeDownRowCount")));
    IsColPosition = json->GetBoolean(QStringLiteral("isColPosition"));
    VisibleExpression = json->GetString(visibleprocs::VisibleKey);
}

TspRef<IOrviProcedureExecutor> TOrviPositionVisibleProcedure::CreateExecuter()
{
    // Takes no procedure, unlike the other executors, because it throws without using any setting.
    return spNew<visibleprocs::TOrviPositionVisibleExecutor>();
}
