/*
 * Moves the view to a bound field in a chosen record and keeps the settings of that move as JSON.
 * The executor first resolves the field to an object set of the view, then picks a record of that
 * set, and last asks the view's locate interface to go there. A field that cannot be resolved ends
 * the step quietly with true, while a row expression without an integer result raises. The
 * executor reads the procedure by reference, so the procedure must outlive it.
 */
#include "OrviLocateFieldCtrlProcedure.h"

#include "OrviBizClass.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizObjectFillDefine.h"
#include "OrviBizObjectSet.h"
#include "OrviBizTableFuncs.h"
#include "OrviCodeBlockContext.h"
#include "OrviCrossBizTable.h"
#include "OrviFormulaJson_p.h"
#include "OrviProcedureExecutors_p.h"
#include "OrviPropDefine.h"

#include <algorithm>

namespace locateprocs {

// Shared by saving and reading; a changed text would leave stored settings unread.
const QString LocationKey = QStringLiteral("location");
const QString OptionKey = QStringLiteral("multiRecordOption");
const QString OffsetKey = QStringLiteral("topRowOffset");

class TOrviLocateFieldCtrlExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviLocateFieldCtrlExecutor(TOrviLocateFieldCtrlProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        TOrviBizObjectSet *set = nullptr;
        TOrviBizField *field = nullptr;
        if (!FindSetField(set, field))
            return true;
        TOrviBizObject *record = Record(*set);
        // Asked for after the field was found, so an unresolved field does not need a view with
        // this interface. The record may be null here, when the set is empty or nothing matched.
        procedureexecutors::ViewFunc<IOrviBizTableLocateFunc>(
            FBizForm, QStringLiteral("当前表单不支持接口:IOrviBizTableLocateFunc, 请联系开发人员检查！"))
            .LocateBizField(set, record, !FProcedure.NotSetFocus, FProcedure.TopRowOffset, field);
        return true;
    }

private:
    // The set and field that hold the bound field (a cross table's part).
    bool FindSetField(TOrviBizObjectSet *&ASet, TOrviBizField *&AField)
    {
        TOrviField *bound = FProcedure.Field();
        IOrviBizClass *bizClass = bound ? FBizForm->FindBizClassByField(bound) : nullptr;
        ASet = bizClass ? FBizForm->FindBizObjectSet(bizClass->GetName()) : nullptr;
        if (!ASet)
            return false;
        // In a cross table the field lives in one of its parts, so ASet is replaced by the part's
        // set. On failure ASet may still be non-null; callers must go by the result.
        if (bizClass->GetFillDirection() == lfdCross) {
            auto *cross = dynamic_cast<TOrviCrossBizTable *>(ASet);
            return cross && cross->GetPartObjectSet(bound->Name(), ASet, AField) && AField;
        }
        AField = ASet->FindBizFieldByName(bound->Name());
        return AField;
    }

    TOrviBizObject *Record(TOrviBizObjectSet &ASet)
    {
        const int count = ASet.GetObjectCount();
        // Besides answering for an empty set, this ensures that count - 1 is not negative in the
        // clamp below.
        if (count == 0)
            return nullptr;
        const QString &expression = FProcedure.RecordLocationExpression;
        // A set that does not fill has no row to choose, so its expression is ignored.
        if (ASet.FillDirection() == lfdNone || expression.isEmpty())
            return ASet.GetBizObject(0);
        if (FProcedure.MultiRecordLocationType == mrlMatch) {
            TOrviMathchDefine matchDefine(expression, true);
            TOrviBizObjectList found;
            ASet.QuickFindBizObject(*FContext, matchDefine, found);
            // The first hit wins; no hit gives null, not the first record.
            return found.empty() ? nullptr : found.front();
        }
        // The index is zero-based and held within the set: with 5 records, 7 gives record 4 and -2
        // gives record 0.
        return ASet.GetBizObject(std::clamp(RecordIndex(expression), 0, count - 1));
    }

    int RecordIndex(const QString &AExpression)
    {
        const std::optional<int> index = procedureexecutors::CalcTruncatedInt(*FContext, AExpression);
        // Tests for a missing result, not for zero, which is a valid index.
        if (!index)
            RaiseOrviErrorFmt(QStringLiteral("定位光标操作中，计算行号表达式(%1)的结果不是整数，请联系设计人员检查！"),
                              AExpression);
        return *index;
    }

    TOrviLocateFieldCtrlProcedure &FProcedure;
};

} // namespace locateprocs

QString TOrviLocationTypeConverter::ToStr(TOrviMultiRecordLocationType AType)
{
    return AType == mrlMatch ? QStringLiteral("Match") : QStringLiteral("NO");
}

TOrviMultiRecordLocationType TOrviLocationTypeConverter::ToType(const QString &AText)
{
    // Any text but "Match", in whatever letter case, reads as mrlNO, the empty text included.
    return AText.compare(u"Match", Qt::CaseInsensitive) == 0 ? mrlMatch : mrlNO;
}

plat::JsonPtr TOrviLocateFieldCtrlProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviBindFieldProcedure::SaveToJson();
    SaveFieldPath(result, locateprocs::LocationKey);
    // The record choice is saved only for a field whose class fills in some direction; otherwise a
    // set expression is dropped on saving.
    if (Field() && BizClass() && BizClass()->GetFillDirection() != lfdNone) {
        plat::JsonPtr option = plat::TJsonNode::Object();
        option->SetString(QStringLiteral("type"), TOrviLocationTypeConverter::ToStr(MultiRecordLocationType));
        option->SetString(QStringLiteral("locationExpression"), RecordLocationExpression);
        result->Set(locateprocs::OptionKey, option);
    }
    result->SetBoolean(QStringLiteral("notSetFocus"), NotSetFocus);
    // An offset of 0 is written too, as it differs from no offset.
    if (TopRowOffset)
        result->SetInteger(locateprocs::OffsetKey, *TopRowOffset);
    return result;
}

void TOrviLocateFieldCtrlProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviBindFieldProcedure::ReadFromJson(AProcedureJson);
    ReadFieldPath(AProcedureJson, locateprocs::LocationKey);
    // An empty object stands in for a missing document, so the reads below need no null tests.
    const plat::JsonPtr json = AProcedureJson ? AProcedureJson : plat::TJsonNode::Object();
    MultiRecordLocationType = mrlNO;
    RecordLocationExpression.clear();
    if (const plat::JsonPtr option = json->Get(locateprocs::OptionKey); IsFormulaJsonKind(option, plat::TJsonKind::Object)) {
        MultiRecordLocationType = TOrviLocationTypeConverter::ToType(option->GetString(QStringLiteral("type")));
        RecordLocationExpression = option->GetString(QStringLiteral("locationExpression"));
    }
    NotSetFocus = json->GetBoolean(QStringLiteral("notSetFocus"));
    TopRowOffset.reset();
    // The value is taken only when the read succeeds: a stored 0 gives an offset of 0, a missing
    // key leaves none.
    if (int offset = 0; json->ReadInteger(locateprocs::OffsetKey, offset))
        TopRowOffset = offset;
}

TspRef<IOrviProcedureExecutor> TOrviLocateFieldCtrlProcedure::CreateExecuter()
{
    return spNew<locateprocs::TOrviLocateFieldCtrlExecutor>(*this);
}
