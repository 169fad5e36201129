/*
 * Binds procedures to a table, to a table and field, or to a field of the master table, and stores
 * these bindings as JSON. Bindings are plain pointers into the template, so each setter also
 * installs an observer that clears the pointer when the bound component ends. Reading resolves
 * names or paths against the template, which must therefore be set beforehand; what is not found
 * becomes an empty binding. The row style procedure adds the choice of rows and keeps its table
 * under a "target" object.
 */
#include "OrviBindTableProcedure.h"

#include "OrviBizClass.h"
#include "OrviBizClassHelper.h"
#include "OrviException.h"
#include "OrviFormulaJson_p.h"
#include "OrviModelExceptions.h"
#include "OrviPropDefine.h"

namespace bindtableprocs {

// Saving and reading share this table, so a changed word would no longer match procedures already
// stored with the old one.
inline constexpr TOrviEnumName<TOrviSetDataRowType> SetDataRowTypeWords[] = {
    {sdtCurrentRow, u"currentRow"}, {sdtAll, u"all"}, {sdtByCondition, u"byCondition"}};

// Watches AComponent for its end; none without a component.
std::unique_ptr<TOrviComponentDeleteObserver> ObserverOf(TOrviComponent *AComponent, std::function<void()> AOnEnd)
{
    if (!AComponent)
        return nullptr;
    return TOrviComponentDeleteObserver::BuildObserver(AComponent,
                                                       [AOnEnd = std::move(AOnEnd)](TOrviComponent *) { AOnEnd(); });
}

} // namespace bindtableprocs

TOrviBindTableProcedure::TOrviBindTableProcedure() = default;

TOrviBindTableProcedure::~TOrviBindTableProcedure() = default;

void TOrviBindTableProcedure::SetBizClass(IOrviBizClass *AValue)
{
    // The table is an interface, so its end is watched through its property definition component.
    // Assigning the new observer destroys the one on the previous table; a null table leaves none.
    FBizClass = AValue;
    FBizClassObserver =
        bindtableprocs::ObserverOf(AValue ? AValue->GetBizClassPropDefine() : nullptr, [this] { ClearBinding(); });
}

void TOrviBindTableProcedure::ClearBinding()
{
    // The observer is left in place on purpose of order: this also runs inside its callback, and
    // resetting it here would destroy the function being executed.
    FBizClass = nullptr;
}

plat::JsonPtr TOrviBindTableProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    SaveBinding(result);
    return result;
}

void TOrviBindTableProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    ReadBinding(AProcedureJson);
}

void TOrviBindTableProcedure::ReadBinding(const plat::JsonPtr &AProcedureJson)
{
    // Starting from null means that a lookup which sets nothing unbinds the previous table instead
    // of keeping it.
    IOrviBizClass *bizClass = nullptr;
    TOrviBizClassHelper::ReadFromJson(BizTemplate(), AProcedureJson, bizClass);
    SetBizClass(bizClass);
}

void TOrviBindTableProcedure::SaveBinding(const plat::JsonPtr &AProcedureJson) const
{
    if (!FBizClass)
        return;
    TOrviBizClassHelper::SaveToJson(AProcedureJson, QStringLiteral("tableName"), FBizClass);
    AProcedureJson->SetString(QStringLiteral("tableFullCaption"), FBizClass->GetCaption());
}

void TOrviBindTableExecutorHelper::Check(const TOrviBindTableProcedure &AProcedure)
{
    // Raises when no table is bound, naming the procedure by caption and kind so that the designer
    // can find it.
    if (!AProcedure.BizClass())
        RaiseOrviErrorFmt(QStringLiteral("%1操作[%2]未指定目标表, 请联系设计人员检查!"), AProcedure.Caption,
                          AProcedure.GetName());
}

TOrviBindFieldProcedure::TOrviBindFieldProcedure() = default;

TOrviBindFieldProcedure::~TOrviBindFieldProcedure() = default;

void TOrviBindFieldProcedure::SetField(TOrviField *AValue)
{
    // Only the field changes here; the table is bound separately, and the caller has to keep the
    // two in step as ReadFieldPath does.
    FField = AValue;
    FFieldObserver = bindtableprocs::ObserverOf(AValue, [this] { ClearBinding(); });
}

void TOrviBindFieldProcedure::ClearBinding()
{
    TOrviBindTableProcedure::ClearBinding();
    FField = nullptr;
}

void TOrviBindFieldProcedure::ReadFieldPath(const plat::JsonPtr &AProcedureJson, const QString &AKey)
{
    IOrviBizClass *bizClass = nullptr;
    TOrviField *field = nullptr;
    // One path yields both the table and the field. Without a template or JSON both stay null, and
    // the setters below remove any earlier binding.
    if (BizTemplate() && AProcedureJson)
        BizTemplate()->FindBasePropDefineByPath(AProcedureJson->GetString(AKey), bizClass, field);
    SetBizClass(bizClass);
    SetField(field);
}

void TOrviBindFieldProcedure::SaveFieldPath(const plat::JsonPtr &AProcedureJson, const QString &AKey) const
{
    if (FField && BizTemplate())
        AProcedureJson->SetString(AKey, BizTemplate()->GetBasePropPath(FField));
}

TOrviBindMasterTableFieldProcedure::TOrviBindMasterTableFieldProcedure() = default;

TOrviBindMasterTableFieldProcedure::~TOrviBindMasterTableFieldProcedure() = default;

void TOrviBindMasterTableFieldProcedure::SetField(TOrviField *AValue)
{
    FField = AValue;
    // Clearing the field also drops the stored caption, so FieldCaption returns nothing
    // afterwards. The observer does the same when the field ends.
    if (!AValue)
        FFieldCaption.clear();
    FFieldObserver = bindtableprocs::ObserverOf(AValue, [this] {
        FField = nullptr;
        FFieldCaption.clear();
    });
}

QString TOrviBindMasterTableFieldProcedure::FieldCaption() const
{
    // A bound field gives its current caption, so renaming it shows at once; the stored text
    // counts only while no field is bound.
    return FField ? FField->Caption() : FFieldCaption;
}

plat::JsonPtr TOrviBindMasterTableFieldProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    if (FField) {
        result->SetString(QStringLiteral("fieldName"), FField->Name());
        result->SetString(QStringLiteral("fieldCaption"), FField->Caption());
    }
    return result;
}

void TOrviBindMasterTableFieldProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    const QString name = AProcedureJson ? AProcedureJson->GetString(QStringLiteral("fieldName")) : QString();
    IOrviBizClass *master = BizTemplate() ? BizTemplate()->GetMasterBizClass() : nullptr;
    // The name is looked up in the master table only, and an empty name is not looked up at all.
    SetField(master && !name.isEmpty() ? master->FindBasePropDefineByName(name) : nullptr);
    // This must follow SetField, which empties the caption when given null. With no "fieldName"
    // and "fieldCaption" set to "Amount", FieldCaption returns "Amount"; with a name the master
    // table lacks, it returns an empty string.
    FFieldCaption = name.isEmpty() && AProcedureJson ? AProcedureJson->GetString(QStringLiteral("fieldCaption"))
                                                     : QString();
}

plat::JsonPtr TOrviSetDataRowStyleBaseProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviBindTableProcedure::SaveToJson();
    result->SetString(QStringLiteral("matchType"), EnumToName(bindtableprocs::SetDataRowTypeWords, SetDataRowType));
    // The condition is written only for the choice that uses it, and ReadFromJson likewise ignores
    // it for the others.
    if (SetDataRowType == sdtByCondition)
        result->SetString(QStringLiteral("condition"), Condition);
    return result;
}

void TOrviSetDataRowStyleBaseProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviBindTableProcedure::ReadFromJson(AProcedureJson);
    // Defaults are set before anything is read, so missing JSON or an unknown word means the
    // current row. The comparison below is case-sensitive: "all" selects every row, "All" falls
    // back to the current one.
    SetDataRowType = sdtCurrentRow;
    Condition.clear();
    if (!AProcedureJson)
        return;
    const QString type = AProcedureJson->GetString(QStringLiteral("matchType"));
    for (const auto &entry : bindtableprocs::SetDataRowTypeWords)
        if (type == QStringView(entry.Name.data(), qsizetype(entry.Name.size())))
            SetDataRowType = entry.Value;
    if (SetDataRowType == sdtByCondition)
        Condition = AProcedureJson->GetString(QStringLiteral("condition"));
}

void TOrviSetDataRowStyleBaseProcedure::ReadBinding(const plat::JsonPtr &AProcedureJson)
{
    IOrviBizClass *bizClass = nullptr;
    // A missing "target" passes a null node to the lookup, and a table that is not set there
    // leaves the procedure unbound.
    const plat::JsonPtr target = AProcedureJson ? AProcedureJson->Get(QStringLiteral("target")) : plat::JsonPtr();
    TOrviBizClassHelper::ReadFromJson(BizTemplate(), target, bizClass, QStringLiteral("name"));
    SetBizClass(bizClass);
}

void TOrviSetDataRowStyleBaseProcedure::SaveBinding(const plat::JsonPtr &AProcedureJson) const
{
    // Without a table no "target" key is written, which ReadBinding takes as unbound.
    if (!BizClass())
        return;
    plat::JsonPtr target = plat::TJsonNode::Object();
    target->SetString(QStringLiteral("name"), BizClass()->GetName());
    target->SetString(QStringLiteral("fullCaption"), BizClass()->GetCaption());
    AProcedureJson->Set(QStringLiteral("target"), target);
}
