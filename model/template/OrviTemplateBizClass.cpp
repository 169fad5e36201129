// The template as a business class: its master table's answers, its tables
// by name and caption, and field paths in expressions.

#include "OrviFieldMap.h"
#include "OrviTemplate.h"

namespace OrviTemplateBizClassP {

// Starts field paths: GetBasePropPath writes it and FindBasePropDefineByPath accepts no other
// root. The static is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const QString &FormRoot()
{
    static const QString root = QStringLiteral("本表单");
    return root;
}

// AText split at its first "."; no "." gives an empty head.
std::pair<QString, QString> SplitFirstDot(const QString &AText)
{
    const qsizetype dot = AText.indexOf(u'.');
    if (dot < 0)
        return {QString(), AText};
    // "a.b.c" gives "a" and "b.c", later dots staying in the tail; ".b" gives an empty head and
    // "b", the same pair as plain "b".
    return {AText.left(dot), AText.mid(dot + 1)};
}

} // namespace OrviTemplateBizClassP

// This and the following answers come from the master table, which must exist by then. As a
// business class the template thus shows its master's fields, not those of its detail tables.
TOrviObjectField *TOrviTemplate::GetObjPropDefine(int AIndex) const
{
    return GetMasterTableMap()->GetObjPropDefine(AIndex);
}

TOrviField *TOrviTemplate::GetBasePropDefine(int AIndex) const
{
    return GetMasterTableMap()->GetBasePropDefine(AIndex);
}

int TOrviTemplate::IndexOfBasePropDefine(const TOrviField *AField) const
{
    return GetMasterTableMap()->IndexOfBasePropDefine(AField);
}

TOrviField *TOrviTemplate::FindBasePropDefineByCaption(const QString &ACaption) const
{
    return GetMasterTableMap()->FindBasePropDefineByCaption(ACaption);
}

TOrviField *TOrviTemplate::FindBasePropDefineByName(const QString &AName) const
{
    return GetMasterTableMap()->FindBasePropDefineByName(AName);
}

int TOrviTemplate::GetBasePropDefineCount() const
{
    return GetMasterTableMap()->GetBasePropDefineCount();
}

int TOrviTemplate::GetObjPropDefineCount() const
{
    return GetMasterTableMap()->GetObjPropDefineCount();
}

TOrviObjectField *TOrviTemplate::GetBizClassPropDefine() const
{
    return GetMasterTableMap()->GetBizClassPropDefine();
}

TOrviField *TOrviTemplate::GetTreeKeyField() const
{
    return GetMasterTableMap()->GetTreeKeyField();
}

TOrviField *TOrviTemplate::GetTreeParentKeyField() const
{
    return GetMasterTableMap()->GetTreeParentKeyField();
}

bool TOrviTemplate::GetIsTreeStruct() const
{
    return GetMasterTableMap()->GetIsTreeStruct();
}

bool TOrviTemplate::IsStatePropDefine(const TOrviField *AField) const
{
    return GetMasterTableMap()->IsStatePropDefine(AField);
}

QString TOrviTemplate::GetPath(const QString &ARootAlias) const
{
    return ARootAlias.isEmpty() ? GetName() : ARootAlias;
}

// Compares the object field definitions by address, not by content. The template therefore equals
// its own master table, but not a copy with definitions of its own.
bool TOrviTemplate::IsSame(const IOrviBizClass *ABizClass) const
{
    return ABizClass && ABizClass->GetBizClassPropDefine() == GetBizClassPropDefine();
}

IOrviBizClass *TOrviTemplate::FindBizClassByName(const QString &AName) const
{
    return TableMaps().FindByName(AName);
}

IOrviBizClass *TOrviTemplate::FindDetailTableByCaption(const QString &ACaption) const
{
    for (TOrviTableMap *table : TableMaps())
        if (table != GetMasterTableMap() && table->Caption().compare(ACaption, Qt::CaseInsensitive) == 0)
            return table;
    return nullptr;
}

IOrviBizClass *TOrviTemplate::FindBizClassByCaption(const QString &ACaption) const
{
    // The template's name is compared exactly and before the details, so it hides a detail table
    // with that caption. The answer is the template itself, not its master table.
    if (ACaption == GetName())
        return const_cast<TOrviTemplate *>(this);
    return FindDetailTableByCaption(ACaption);
}

IOrviBizClass *TOrviTemplate::FindBizClassOfField(const TOrviField *AField) const
{
    if (GetMasterTableMap()->IndexOf(AField) >= 0)
        return GetMasterTableMap();
    return TableMaps().FindByField(AField);
}

QString TOrviTemplate::GetBasePropPath(const TOrviField *AProp) const
{
    const TOrviTableMap *table = AProp ? TableMaps().FindByField(AProp) : nullptr;
    if (!table)
        return {};
    const QString &root = OrviTemplateBizClassP::FormRoot();
    if (table == GetMasterTableMap())
        return QStringLiteral("%1.%2").arg(root, AProp->Caption());
    // The two-argument arg fills both markers in one pass, so a "%1" inside a caption stays plain
    // text. Chained single calls would replace it.
    return QStringLiteral("%1.%2").arg(QStringLiteral("%1.%2").arg(root, table->Caption()), AProp->Caption());
}

bool TOrviTemplate::FindBasePropDefineByPath(const QString &AExpression, TOrviField *&AField) const
{
    IOrviBizClass *bizClass = nullptr;
    return FindBasePropDefineByPath(AExpression, bizClass, AField);
}

// "本表单.明细.数量" splits into the root, table "明细" and field "数量"; "本表单.数量" has no table part and is
// sought in the master. Only the first two dots split, so a detail field's caption may hold a dot,
// but a master field's may not.
bool TOrviTemplate::FindBasePropDefineByPath(const QString &AExpression, IOrviBizClass *&AFieldBizClass,
                                             TOrviField *&AField) const
{
    using OrviTemplateBizClassP::SplitFirstDot;
    AFieldBizClass = nullptr;
    AField = nullptr;
    const auto [root, tail] = SplitFirstDot(AExpression);
    if (root.isEmpty() || tail.isEmpty() || root != OrviTemplateBizClassP::FormRoot())
        return false;
    const auto [tableCaption, fieldCaption] = SplitFirstDot(tail);
    TOrviTableMap *table = GetMasterTableMap();
    if (!tableCaption.isEmpty()) {
        table = FindTableMapByCaption(tableCaption);
        if (!table || table == GetMasterTableMap())
            return false;
    }
    AField = table->FindFieldMapByCaption(fieldCaption);
    if (!AField)
        return false;
    // Set only once the field is found, so both results are filled on true and both are null on
    // false.
    AFieldBizClass = table;
    return true;
}

bool TOrviTemplate::IsSame(const IOrviBizTemplate *ATemplate) const
{
    if (!ATemplate)
        return false;
    // A new template is matched by identity alone: the same object definition or the same object.
    // Name and form id are compared only for one that is not new, and there an equal name is
    // enough.
    if (IsNew())
        return ATemplate->GetBizClassPropDefine() == GetBizClassPropDefine() || ATemplate->GetBizObject() == this;
    if (ATemplate->GetName() == GetName())
        return true;
    const auto *other = dynamic_cast<const TOrviTemplate *>(ATemplate);
    return other && other->FormID() == FormID();
}

TOrviTableTemplateWraper::TOrviTableTemplateWraper(TOrviTableMap &ATableMap)
{
    // The wrapper fills its own master table from the table's JSON and keeps no reference to
    // ATableMap, so later changes on either side do not reach the other.
    GetMasterTableMap()->ReadFromJson(ATableMap.SaveToJson(false, true, true), true, true);
}
