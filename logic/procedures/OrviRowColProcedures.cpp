#include "OrviRowColProcedures.h"

#include "FileLog.h"
#include "OrviBizClass.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizObjectSet.h"
#include "OrviBizTableFuncs.h"
#include "OrviBizView.h"
#include "OrviCodeBlockContext.h"
#include "OrviEnumNames.h"
#include "OrviException.h"
#include "OrviFormulaJson_p.h"
#include "OrviProcedureExecutors_p.h"

namespace rowcolprocs {

inline constexpr TOrviEnumName<TOrviDeleteType> DeleteTypeNames[] = {
    {dtCurrentRow, u"currentRow"}, {dtAll, u"all"}, {dtByCondition, u"byCondition"}, {dtEmptyRow, u"emptyRow"}};
inline constexpr TOrviEnumName<TOrviMatchType> MatchTypeNames[] = {
    {mtCurrentRow, u"currentRow"}, {mtAll, u"all"}, {mtRowNO, u"rowNo"}};
inline constexpr TOrviEnumName<TOrviRowMatchType> RowMatchTypeNames[] = {
    {rmtCurrentRow, u"currentRow"}, {rmtAll, u"all"}, {rmtByCondition, u"byCondition"}};

// Stored names match exactly; any other text is the first value.
template <class E, std::size_t N>
E ReadMatchType(const TOrviEnumName<E> (&ANames)[N], const plat::JsonPtr &AJson)
{
    const QString text = AJson->GetString(QStringLiteral("matchType"));
    for (const TOrviEnumName<E> &entry : ANames)
        if (text == QStringView(entry.Name.data(), qsizetype(entry.Name.size())))
            return entry.Value;
    return ANames[0].Value;
}

using procedureexecutors::RaiseTop;

// An executor that keeps its procedure and finds what it needs of the view.
template <class TProcedure>
class TRowColExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TRowColExecutor(TProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    // The view's interface, or AMissingMsg raised.
    template <class TFunc>
    TFunc &ViewFunc(const QString &AMissingMsg)
    {
        return procedureexecutors::ViewFunc<TFunc>(FBizForm, AMissingMsg);
    }

    // The table that has the focus; false, logging why, when none has.
    bool ActiveTableName(QString &ATableName)
    {
        TOrviBizObjectSet *active = FBizForm->ActiveBizObjectSet();
        if (!active) {
            WriteLog(QStringLiteral("%1操作[%2]没有选中的表格, 未执行").arg(FProcedure.Caption, FProcedure.GetName()),
                     TLogLevel::Warn);
            return false;
        }
        ATableName = active->GetBizClassName();
        return true;
    }

    QString BoundTableName() const { return FProcedure.BizClass()->GetName(); }

    // The context's trigger record when it belongs to the bound table.
    TOrviBizObject *TriggerRecord()
    {
        TOrviBizObjectSet *set = FContext->GetTriggerBizObjectSet();
        return set && set->GetBizClassName() == BoundTableName() ? FContext->GetTriggerBizObject() : nullptr;
    }

    TProcedure &FProcedure;
};

class TInsertRowExecutor : public TRowColExecutor<TOrviInsertRowProcedure>
{
public:
    using TRowColExecutor::TRowColExecutor;

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        auto &func = ViewFunc<IOrviDetailTableRowFunc>(QStringLiteral("当前表单不支持插入行"));
        QString tableName;
        if (ActiveTableName(tableName))
            func.InsertRowsAtSelected(tableName, FProcedure.IsUpInsert, FProcedure.InsertCount);
        return true;
    }
};

class TInsertColExecutor : public TRowColExecutor<TOrviInsertColProcedure>
{
public:
    using TRowColExecutor::TRowColExecutor;

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        auto &func = ViewFunc<IOrviDetailTableColFunc>(QStringLiteral("当前表单不支持插入列"));
        QString tableName;
        if (ActiveTableName(tableName))
            func.InsertColsAtSelected(tableName, FProcedure.IsLeftInsert, FProcedure.InsertCount);
        return true;
    }
};

class TDeleteSelectRowExecutor : public TRowColExecutor<TOrviDeleteSelectRowProcedure>
{
public:
    using TRowColExecutor::TRowColExecutor;

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        auto &func = ViewFunc<IOrviDetailTableRowFunc>(QStringLiteral("当前表单不支持删除行"));
        QString tableName;
        if (ActiveTableName(tableName))
            func.DeleSelectRow(tableName);
        return true;
    }
};

class TDeleteSelectColExecutor : public TRowColExecutor<TOrviDeleteSelectColProcedure>
{
public:
    using TRowColExecutor::TRowColExecutor;

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        auto &func = ViewFunc<IOrviDetailTableColFunc>(QStringLiteral("当前表单不支持删除列"));
        QString tableName;
        if (ActiveTableName(tableName))
            func.DeleSelectCol(tableName);
        return true;
    }
};

class TDeleteRowExecutor : public TRowColExecutor<TOrviDeleteRowProcedure>
{
public:
    using TRowColExecutor::TRowColExecutor;

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        TOrviBindTableExecutorHelper::Check(FProcedure);
        auto &func = ViewFunc<IOrviDetailTableRowFunc>(
            QStringLiteral("当前表单不支持明细表功能接口, 请联系开发人员检查!"));
        const QString tableName = BoundTableName();
        switch (FProcedure.DeleteType) {
        case dtCurrentRow:
            if (TOrviBizObject *record = TriggerRecord())
                FContext->GetTriggerBizObjectSet()->RemoveObject(record);
            else
                func.DeleSelectRow(tableName);
            break;
        case dtAll:
            func.ClearRows(tableName);
            break;
        case dtByCondition:
            func.DeleRowByCondition(tableName, *FContext, FProcedure.Condition);
            break;
        case dtEmptyRow:
            func.RemoveEmptyObject(tableName);
            break;
        default:
            throw EOrviNotHandleEnumException<TOrviDeleteType>(QStringLiteral("执行删除"), FProcedure.DeleteType,
                                                               DeleteTypeNames);
        }
        return true;
    }
};

class TShowFilterRowExecutor : public TRowColExecutor<TOrviShowFilterRowProcedure>
{
public:
    using TRowColExecutor::TRowColExecutor;

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        if (!FProcedure.BizClass())
            RaiseTop(QStringLiteral("明细表未配置，无法显示过滤行，请联系设计人员检查！"));
        const bool visible = FContext->CalcBool(FProcedure.VisibleExpression);
        auto *func = dynamic_cast<IOrviBizTableFilterFunc *>(FBizForm);
        if (!func)
            throw EOrviDevIntfNoImpException(QStringLiteral("当前视图"), QStringLiteral("IOrviBizTableFilterFunc"));
        func->SetFilterRowVisible(BoundTableName(), visible);
        return true;
    }
};

class TSetRowPagebrokeExecutor : public TRowColExecutor<TOrviSetRowPagebreakProcedure>
{
public:
    using TRowColExecutor::TRowColExecutor;

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        auto &func = ViewFunc<IOrviRowPagebreakFunc>(
            QStringLiteral("当前表单不支持设置分页符, 请联系开发人员检查!"));
        switch (FProcedure.MatchType) {
        case mtCurrentRow:
            func.SetCurRowPagebreak(FProcedure.PageBreak);
            break;
        case mtAll:
            func.SetAllRowPagebreak(FProcedure.PageBreak);
            break;
        case mtRowNO:
            if (FProcedure.RowNOExpression.isEmpty())
                RaiseOrviError(QStringLiteral("没有设置行号表达式，请联系设计人员检查！"));
            func.SetRowPagebreak(FContext->CalcInt(FProcedure.RowNOExpression), FProcedure.PageBreak);
            break;
        default:
            throw EOrviNotHandleEnumException<TOrviMatchType>(QStringLiteral("设置分页符"), FProcedure.MatchType,
                                                              MatchTypeNames);
        }
        return true;
    }
};

class TAutoRowHeightExecutor : public TRowColExecutor<TOrviAutoRowHeightProcedure>
{
public:
    using TRowColExecutor::TRowColExecutor;

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        TOrviBindTableExecutorHelper::Check(FProcedure);
        auto &func = ViewFunc<IOrviAutoRowHeightFunc>(
            QStringLiteral("当前表单不支持明细表执行自动行高接口, 请联系开发人员检查!"));
        const QString tableName = BoundTableName();
        switch (FProcedure.TargetRow.MatchType) {
        case rmtCurrentRow:
            func.AutoRowHeight(tableName, TriggerRecord());
            break;
        case rmtAll:
            func.AutoAllRowHeight(tableName);
            break;
        case rmtByCondition:
            func.AutoRowHeightByCondition(tableName, *FContext, FProcedure.TargetRow.Condition);
            break;
        default:
            throw EOrviNotHandleEnumException<TOrviRowMatchType>(QStringLiteral("执行自动行高"),
                                                                 FProcedure.TargetRow.MatchType, RowMatchTypeNames);
        }
        return true;
    }
};

class THorzMergeCellsExecutor : public TRowColExecutor<TOrviHorzMergeCellsProcedure>
{
public:
    using TRowColExecutor::TRowColExecutor;

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        TOrviBindTableExecutorHelper::Check(FProcedure);
        auto &func = ViewFunc<IOrviBizTableHorzMergeFunc>(
            QStringLiteral("当前表单不支持明细表执行横向合并功能接口, 请联系开发人员检查!"));
        if (FProcedure.ColIndexExpression.isEmpty())
            RaiseOrviError(QStringLiteral("横向合并单元格的起始列为空!"));
        if (FProcedure.ColMergeSpanExpression.isEmpty())
            RaiseOrviError(QStringLiteral("横向合并单元格的合并列数为空!"));
        const int startCol = FContext->CalcInt(FProcedure.ColIndexExpression);
        const int span = FContext->CalcInt(FProcedure.ColMergeSpanExpression);
        if (startCol < 1)
            RaiseOrviError(QStringLiteral("横向合并单元格的起始列不能小于1!"));
        if (span < 1)
            RaiseOrviError(QStringLiteral("横向合并单元格的合并列数小于1!"));
        if (span == 1)
            return true;
        const QString tableName = BoundTableName();
        const bool raiseChanges = FProcedure.IsTriggerValueChanged;
        switch (FProcedure.TargetRow.MatchType) {
        case rmtCurrentRow:
            func.HorzMergeCells(tableName, TriggerRecord(), raiseChanges, span, startCol);
            break;
        case rmtAll:
            func.HorzMergeAllRowCells(tableName, startCol, raiseChanges, span);
            break;
        case rmtByCondition:
            func.HorzMergeCellsByCondition(tableName, *FContext, raiseChanges, span, startCol,
                                           FProcedure.TargetRow.Condition);
            break;
        default:
            throw EOrviNotHandleEnumException<TOrviRowMatchType>(QStringLiteral("执行横向合并"),
                                                                 FProcedure.TargetRow.MatchType, RowMatchTypeNames);
        }
        return true;
    }
};

class TMergeSameValueExecutor : public TRowColExecutor<TOrviMergeSameValueProcedure>
{
public:
    using TRowColExecutor::TRowColExecutor;

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        TOrviBindTableExecutorHelper::Check(FProcedure);
        ViewFunc<IOrviBizTableMergeSameValueFunc>(
            QStringLiteral("当前表单不支持明细表同值合并功能接口, 请联系开发人员检查!"))
            .MergeSameValue(BoundTableName());
        return true;
    }
};

} // namespace rowcolprocs

plat::JsonPtr TOrviInsertRowProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviNoParamProcedure::SaveToJson();
    result->SetBoolean(QStringLiteral("isUpInsert"), IsUpInsert);
    result->SetInteger(QStringLiteral("count"), InsertCount);
    return result;
}

void TOrviInsertRowProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviNoParamProcedure::ReadFromJson(AProcedureJson);
    IsUpInsert = false;
    InsertCount = 1;
    if (!AProcedureJson)
        return;
    IsUpInsert = AProcedureJson->GetBoolean(QStringLiteral("isUpInsert"));
    AProcedureJson->ReadInteger(QStringLiteral("count"), InsertCount);
}

TspRef<IOrviProcedureExecutor> TOrviInsertRowProcedure::CreateExecuter()
{
    return spNew<rowcolprocs::TInsertRowExecutor>(*this);
}

plat::JsonPtr TOrviInsertColProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviNoParamProcedure::SaveToJson();
    result->SetBoolean(QStringLiteral("isLeftInsert"), IsLeftInsert);
    result->SetInteger(QStringLiteral("count"), InsertCount);
    return result;
}

void TOrviInsertColProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviNoParamProcedure::ReadFromJson(AProcedureJson);
    IsLeftInsert = false;
    InsertCount = 1;
    if (!AProcedureJson)
        return;
    IsLeftInsert = AProcedureJson->GetBoolean(QStringLiteral("isLeftInsert"));
    AProcedureJson->ReadInteger(QStringLiteral("count"), InsertCount);
}

TspRef<IOrviProcedureExecutor> TOrviInsertColProcedure::CreateExecuter()
{
    return spNew<rowcolprocs::TInsertColExecutor>(*this);
}

TspRef<IOrviProcedureExecutor> TOrviDeleteSelectRowProcedure::CreateExecuter()
{
    return spNew<rowcolprocs::TDeleteSelectRowExecutor>(*this);
}

TspRef<IOrviProcedureExecutor> TOrviDeleteSelectColProcedure::CreateExecuter()
{
    return spNew<rowcolprocs::TDeleteSelectColExecutor>(*this);
}

plat::JsonPtr TOrviDeleteRowProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviBindTableProcedure::SaveToJson();
    result->SetString(QStringLiteral("matchType"), EnumToName(rowcolprocs::DeleteTypeNames, DeleteType));
    if (DeleteType == dtByCondition)
        result->SetString(QStringLiteral("condition"), Condition);
    return result;
}

void TOrviDeleteRowProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviBindTableProcedure::ReadFromJson(AProcedureJson);
    DeleteType = dtCurrentRow;
    Condition.clear();
    if (!AProcedureJson)
        return;
    DeleteType = rowcolprocs::ReadMatchType(rowcolprocs::DeleteTypeNames, AProcedureJson);
    if (DeleteType == dtByCondition)
        Condition = AProcedureJson->GetString(QStringLiteral("condition"));
}

TspRef<IOrviProcedureExecutor> TOrviDeleteRowProcedure::CreateExecuter()
{
    return spNew<rowcolprocs::TDeleteRowExecutor>(*this);
}

plat::JsonPtr TOrviShowFilterRowProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviBindTableProcedure::SaveToJson();
    result->SetString(QStringLiteral("visible"), VisibleExpression);
    return result;
}

void TOrviShowFilterRowProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviBindTableProcedure::ReadFromJson(AProcedureJson);
    VisibleExpression = AProcedureJson ? AProcedureJson->GetString(QStringLiteral("visible")) : QString();
}

TspRef<IOrviProcedureExecutor> TOrviShowFilterRowProcedure::CreateExecuter()
{
    return spNew<rowcolprocs::TShowFilterRowExecutor>(*this);
}

plat::JsonPtr TOrviSetRowPagebreakProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->SetString(QStringLiteral("matchType"), EnumToName(rowcolprocs::MatchTypeNames, MatchType));
    if (MatchType == mtRowNO)
        result->SetString(QStringLiteral("rowNo"), RowNOExpression);
    result->SetBoolean(QStringLiteral("pageBreak"), PageBreak);
    return result;
}

void TOrviSetRowPagebreakProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    MatchType = mtCurrentRow;
    RowNOExpression.clear();
    PageBreak = true;
    if (!AProcedureJson)
        return;
    MatchType = rowcolprocs::ReadMatchType(rowcolprocs::MatchTypeNames, AProcedureJson);
    if (MatchType == mtRowNO)
        RowNOExpression = AProcedureJson->GetString(QStringLiteral("rowNo"));
    AProcedureJson->ReadBoolean(QStringLiteral("pageBreak"), PageBreak);
}

TspRef<IOrviProcedureExecutor> TOrviSetRowPagebreakProcedure::CreateExecuter()
{
    return spNew<rowcolprocs::TSetRowPagebrokeExecutor>(*this);
}

void TOrviTargetRow::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    MatchType = rmtCurrentRow;
    Condition.clear();
    const plat::JsonPtr target = AProcedureJson ? AProcedureJson->Get(QStringLiteral("tagertRow")) : nullptr;
    if (!IsFormulaJsonKind(target, plat::TJsonKind::Object))
        return;
    MatchType = rowcolprocs::ReadMatchType(rowcolprocs::RowMatchTypeNames, target);
    if (MatchType == rmtByCondition)
        Condition = target->GetString(QStringLiteral("condition"));
}

void TOrviTargetRow::SaveToJson(const plat::JsonPtr &AProcedureJson) const
{
    plat::JsonPtr target = plat::TJsonNode::Object();
    target->SetString(QStringLiteral("matchType"), EnumToName(rowcolprocs::RowMatchTypeNames, MatchType));
    if (MatchType == rmtByCondition)
        target->SetString(QStringLiteral("condition"), Condition);
    AProcedureJson->Set(QStringLiteral("tagertRow"), target);
}

plat::JsonPtr TOrviAutoRowHeightProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviBindTableProcedure::SaveToJson();
    TargetRow.SaveToJson(result);
    return result;
}

void TOrviAutoRowHeightProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviBindTableProcedure::ReadFromJson(AProcedureJson);
    TargetRow.ReadFromJson(AProcedureJson);
}

TspRef<IOrviProcedureExecutor> TOrviAutoRowHeightProcedure::CreateExecuter()
{
    return spNew<rowcolprocs::TAutoRowHeightExecutor>(*this);
}

plat::JsonPtr TOrviHorzMergeCellsProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviBindTableProcedure::SaveToJson();
    TargetRow.SaveToJson(result);
    plat::JsonPtr columns = plat::TJsonNode::Object();
    columns->SetString(QStringLiteral("col"), ColIndexExpression);
    columns->SetString(QStringLiteral("span"), ColMergeSpanExpression);
    result->Set(QStringLiteral("mergeColmuns"), columns);
    result->SetBoolean(QStringLiteral("isTriggerValueChanged"), IsTriggerValueChanged);
    return result;
}

void TOrviHorzMergeCellsProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviBindTableProcedure::ReadFromJson(AProcedureJson);
    TargetRow.ReadFromJson(AProcedureJson);
    ColIndexExpression.clear();
    ColMergeSpanExpression.clear();
    IsTriggerValueChanged = false;
    if (!AProcedureJson)
        return;
    const plat::JsonPtr columns = AProcedureJson->Get(QStringLiteral("mergeColmuns"));
    if (IsFormulaJsonKind(columns, plat::TJsonKind::Object)) {
        ColIndexExpression = columns->GetString(QStringLiteral("col"));
        ColMergeSpanExpression = columns->GetString(QStringLiteral("span"));
    }
    IsTriggerValueChanged = AProcedureJson->GetBoolean(QStringLiteral("isTriggerValueChanged"));
}

TspRef<IOrviProcedureExecutor> TOrviHorzMergeCellsProcedure::CreateExecuter()
{
    return spNew<rowcolprocs::THorzMergeCellsExecutor>(*this);
}

TspRef<IOrviProcedureExecutor> TOrviMergeSameValueProcedure::CreateExecuter()
{
    return spNew<rowcolprocs::TMergeSameValueExecutor>(*this);
}
