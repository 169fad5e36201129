#include "OrviStyleProcedures.h"

#include "OrviBizClass.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviBizTableSelectFunc.h"
#include "OrviBizTableFuncs.h"
#include "OrviBizViewIntf.h"
#include "OrviCellStyleDefine.h"
#include "OrviCodeBlockContext.h"
#include "OrviEnumNames.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviProcedureExecutors_p.h"
#include "OrviPropDefine.h"
#include "OrviTargetObjectFinder.h"

#include <QtCore/QScopeGuard>

namespace styleprocs {

IOrviBizTableStyleFunc &StyleFunc(IOrviBizView *AView)
{
    return procedureexecutors::ViewFunc<IOrviBizTableStyleFunc>(
        AView, QStringLiteral("当前表单不支持接口:OrviBizTableStyleFunc, 请联系开发人员检查！"));
}

class TOrviSetDataCellStyleExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviSetDataCellStyleExecutor(TOrviSetDataCellStyleProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        for (const auto &item : FProcedure.FieldCellStyleList) {
            TOrviBizObjectSet *set = nullptr;
            TOrviBizObject *record = RecordOf(item->TableMap()->GetName(), set);
            TOrviBizField *field = record ? set->FindBizFieldByName(item->Field()->Name()) : nullptr;
            if (field)
                StyleFunc(FBizForm).SetBizCellStyle(record, field, &item->Style());
        }
        return true;
    }

private:
    // The main record, the event's record of the table, else the table's
    // selected one; ASet becomes the record's set.
    TOrviBizObject *RecordOf(const QString &ATableName, TOrviBizObjectSet *&ASet)
    {
        TOrviBizObjectSet *main = FBizForm->GetMainBizObjectSet();
        if (main && main->GetBizClassName() == ATableName) {
            ASet = main;
            return main->GetObjectCount() > 0 ? main->GetBizObject(0) : nullptr;
        }
        TOrviBizObjectSet *trigger = FContext->GetTriggerBizObjectSet();
        if (trigger && trigger->GetBizClassName() == ATableName && FContext->GetTriggerBizObject()) {
            ASet = trigger;
            return FContext->GetTriggerBizObject();
        }
        ASet = FBizForm->FindBizObjectSet(ATableName);
        auto *table = dynamic_cast<TOrviMultiBizObjectSet *>(ASet);
        return table ? table->GetSelect() : nullptr;
    }

    TOrviSetDataCellStyleProcedure &FProcedure;
};

class TOrviSetDataRowStyleExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviSetDataRowStyleExecutor(TOrviSetDataRowStyleProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        IOrviBizTableStyleFunc &styles = StyleFunc(FBizForm);
        const TOrviCellStyleDefine *style = &FProcedure.Style();
        switch (FProcedure.SetDataRowType) {
        case sdtCurrentRow:
            if (TOrviBizObject *record = CurrentRecord())
                styles.SetBizObjectStyle(record, style);
            break;
        case sdtAll:
            styles.SetBizObjectSetStyle(*FContext, BoundTableName(), style, QString());
            break;
        case sdtByCondition:
            styles.SetBizObjectSetStyle(*FContext, BoundTableName(), style, FProcedure.Condition);
            break;
        default:
            throw EOrviNotHandleEnumException<TOrviSetDataRowType>(QStringLiteral("设置行样式"),
                                                                   FProcedure.SetDataRowType, OrviSetDataRowTypeNames);
        }
        return true;
    }

private:
    // The bound table's selected record, else the event's record.
    TOrviBizObject *CurrentRecord()
    {
        if (!FProcedure.BizClass())
            return FContext->GetTriggerBizObject();
        return procedureexecutors::ViewFunc<IOrviBizTableSelectFunc>(
                   FBizForm, QStringLiteral("当前表单不支持接口:OrviBizTableSelectFunc, 请联系开发人员检查！"))
            .GetSelectBizObject(FProcedure.BizClass()->GetName());
    }
    QString BoundTableName() const
    {
        if (!FProcedure.BizClass())
            RaiseOrviError(QStringLiteral("设置行样式出错, 未指定明细表, 请联系设计人员检查!"));
        return FProcedure.BizClass()->GetName();
    }

    TOrviSetDataRowStyleProcedure &FProcedure;
};

class TOrviSetDataRowCellStyleExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviSetDataRowCellStyleExecutor(TOrviSetDataRowCellStyleProcedure &AProcedure) : FProcedure(AProcedure)
    {
    }

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        if (FProcedure.StyleConfig.Count() == 0)
            return true;
        IOrviBizTableStyleFunc &styles = StyleFunc(FBizForm);
        TOrviBizObjectList targets = Targets();
        if (targets.empty())
            return true;
        const QString tableName = targets.front()->OwnerSet()->GetBizClassName();
        styles.BeginUpdateStyle(tableName);
        const auto end = qScopeGuard([&styles, &tableName] { styles.EndUpdateStyle(tableName); });
        for (const TOrviGridCellStyleItem *item : FProcedure.StyleConfig)
            if (TOrviBizField *field = targets.front()->OwnerSet()->FindBizFieldByName(item->FieldName))
                for (TOrviBizObject *record : targets)
                    styles.SetBizCellStyle(record, field, item->Style.get());
        return true;
    }

private:
    // The records of the match; the event's record may be none.
    TOrviBizObjectList Targets()
    {
        auto &finder = procedureexecutors::ViewFunc<IOrviTargetObjectFinder>(
            FBizForm, QStringLiteral("当前表单不支持接口:IOrviTargetObjectFinder, 请联系开发人员检查！"));
        TOrviBizObjectList result;
        finder.Find(*FContext,
                    {FContext->GetTriggerBizObject(), FProcedure.BizClass(), FProcedure.SetDataRowType,
                     FProcedure.Condition},
                    result);
        std::erase(result, nullptr);
        return result;
    }

    TOrviSetDataRowCellStyleProcedure &FProcedure;
};

} // namespace styleprocs

plat::JsonPtr TOrviSetDataCellStyleProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->Set(QStringLiteral("styleList"), FieldCellStyleList.SaveToJson(BizTemplate()));
    return result;
}

void TOrviSetDataCellStyleProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    FieldCellStyleList.ReadFromJson(AProcedureJson ? AProcedureJson->Get(QStringLiteral("styleList")) : plat::JsonPtr(),
                                    BizTemplate());
}

TspRef<IOrviProcedureExecutor> TOrviSetDataCellStyleProcedure::CreateExecuter()
{
    return spNew<styleprocs::TOrviSetDataCellStyleExecutor>(*this);
}

TOrviSetDataRowStyleProcedure::TOrviSetDataRowStyleProcedure() : FStyle(std::make_unique<TOrviCellStyleDefine>()) {}

TOrviSetDataRowStyleProcedure::~TOrviSetDataRowStyleProcedure() = default;

plat::JsonPtr TOrviSetDataRowStyleProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviSetDataRowStyleBaseProcedure::SaveToJson();
    result->Set(QStringLiteral("style"), FStyle->SaveToJson());
    return result;
}

void TOrviSetDataRowStyleProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviSetDataRowStyleBaseProcedure::ReadFromJson(AProcedureJson);
    FStyle->ReadFromJson(AProcedureJson ? AProcedureJson->Get(QStringLiteral("style")) : plat::JsonPtr());
}

TspRef<IOrviProcedureExecutor> TOrviSetDataRowStyleProcedure::CreateExecuter()
{
    return spNew<styleprocs::TOrviSetDataRowStyleExecutor>(*this);
}

plat::JsonPtr TOrviSetDataRowCellStyleProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviSetDataRowStyleBaseProcedure::SaveToJson();
    result->Set(QStringLiteral("cellStyleConfig"), StyleConfig.SaveToJson());
    return result;
}

void TOrviSetDataRowCellStyleProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviSetDataRowStyleBaseProcedure::ReadFromJson(AProcedureJson);
    StyleConfig.ReadFromJson(AProcedureJson ? AProcedureJson->Get(QStringLiteral("cellStyleConfig")) : plat::JsonPtr(),
                             BizClass());
}

TspRef<IOrviProcedureExecutor> TOrviSetDataRowCellStyleProcedure::CreateExecuter()
{
    return spNew<styleprocs::TOrviSetDataRowCellStyleExecutor>(*this);
}
