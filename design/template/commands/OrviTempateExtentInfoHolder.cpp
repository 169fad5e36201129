/*
 * Saves settings to JSON and puts them back later. The template holder takes whole sections of the
 * template, whatever the change was; the table holder takes only what involves one field. It
 * remembers fields by caption, not by pointer, so the values can be restored onto a field object
 * created anew. Reading has to come before the change and writing after the field is back in its
 * table.
 */
#include "OrviTempateExtentInfoHolder.h"

#include "OrviBizFormula.h"
#include "OrviFieldControlConfig.h"
#include "OrviFieldMap.h"
#include "OrviFormListConfig.h"
#include "OrviTableIndex.h"
#include "OrviTableMap.h"
#include "OrviTemplatePrivilege.h"
#include "OrviUserTemplate.h"

namespace {

// Null stays null, so a section that was absent is passed on as absent.
plat::JsonPtr CloneExtentJo(const plat::JsonPtr &AJo)
{
    return AJo ? AJo->Clone() : plat::JsonPtr();
}

void SetExtentMember(plat::TJsonNode &AJo, const char *AName, const plat::JsonPtr &AValue)
{
    // An absent value leaves its key out instead of writing a null member. The clone keeps the
    // exported object apart from the snapshot.
    if (AValue)
        AJo.Set(QString::fromLatin1(AName), AValue->Clone());
}

} // namespace

void TOrviTempateExtentInfoHolder::ReadTemplateInfo(const TOrviUserTemplate &ATemplateInfo)
{
    FFormListJO = ATemplateInfo.FormListConfig().SaveToJson();
    FBizformluaJo = ATemplateInfo.BizFormula().SaveToJson();
    // This section is held as JSON by the template already, so it is cloned; the other three are
    // written out by SaveToJson.
    FClientFormulaJo = CloneExtentJo(ATemplateInfo.ClientFormulaJo());
    FPrivilegeManagerJo = ATemplateInfo.PrivilegeManager().SaveToJson();
}

void TOrviTempateExtentInfoHolder::WriteTemplateInfo(TOrviUserTemplate &ATemplateInfo) const
{
    // The readers get clones, so nothing they do to the nodes reaches the snapshot, and it can be
    // written again on a later undo.
    ATemplateInfo.PrivilegeManager().ReadFromJson(CloneExtentJo(FPrivilegeManagerJo));
    ATemplateInfo.FormListConfig().ReadFromJson(CloneExtentJo(FFormListJO), &ATemplateInfo, &ATemplateInfo, false);
    ATemplateInfo.BizFormula().ReadFromJson(CloneExtentJo(FBizformluaJo));
    ATemplateInfo.SetClientFormulaJo(FClientFormulaJo);
}

plat::JsonPtr TOrviTempateExtentInfoHolder::ToJson() const
{
    plat::JsonPtr jo = plat::TJsonNode::Object();
    SetExtentMember(*jo, "FormListJO", FFormListJO);
    SetExtentMember(*jo, "BizformluaJo", FBizformluaJo);
    SetExtentMember(*jo, "ClientFormulaJo", FClientFormulaJo);
    SetExtentMember(*jo, "PrivilegeManagerJo", FPrivilegeManagerJo);
    return jo;
}

void TOrviTableExtentInfoHolder::ReadTableExtentInfo(const TOrviTableMap &ATableMap, const TOrviFieldMap &AField)
{
    ReadRoles(ATableMap, AField);
    // AField is recognised by its address, so it must still be the table's own object here. When
    // the sort does not use it the snapshot stays null, and writing then leaves the table's sort
    // as it is.
    if (ATableMap.FieldSortManager().HasFieldMap(&AField))
        FSortManagerJo = ATableMap.FieldSortManager().SaveToJson();
    ReadCustomFills(ATableMap, AField);
}

void TOrviTableExtentInfoHolder::ReadRoles(const TOrviTableMap &ATableMap, const TOrviFieldMap &AField)
{
    const QString caption = AField.Caption();
    // Sets the flag either way but stores the caption only for a role the field holds.
    const auto take = [&caption](bool AHolds, bool &AFlag, QString &ACaption) {
        AFlag = AHolds;
        if (AHolds)
            ACaption = caption;
    };
    // The roles are tested independently: a field that is both form code and tree key sets two
    // flags and stores its caption twice.
    take(ATableMap.FormCodeField == &AField, FIsFormCodeField, FFormCodeFieldCaption);
    take(ATableMap.TreeKeyField == &AField, FIsTreeKeyField, FTreeKeyFieldCaption);
    take(ATableMap.TreeParentKeyField == &AField, FIsParentKeyField, FTreeParentKeyFieldCaption);
    take(ATableMap.TreeColumnField == &AField, FIsTreeColumnField, FTreeColumnFieldCaption);
}

void TOrviTableExtentInfoHolder::ReadCustomFills(const TOrviTableMap &ATableMap, const TOrviFieldMap &AField)
{
    for (const auto &field : ATableMap) {
        // HasSpec is tested before SpecMap is used. The field's own fill is passed over, as only
        // fills of other fields that write into it are wanted.
        if (field.get() == &AField || !field->HasSpec() || field->SpecMap()->DataSpecType() != lrtListSelect)
            continue;
        TOrviCustomFillManager &fill = field->SpecMap()->GetCustomFillManager();
        // The whole fill is kept under the caption of the field that owns it, not of AField. Two
        // owners with one caption would share an entry, the later replacing the earlier.
        if (fill.HasFillField(&AField))
            FFieldCustomFillList.insert(field->Caption(), fill.SaveToJson());
    }
}

void TOrviTableExtentInfoHolder::WriteTableExtentInfo(TOrviTableMap &ATableMap) const
{
    // Roles, sort and fills all refer to fields by lookup in this table, so the restored field
    // must already be in it.
    WriteRoles(ATableMap);
    if (FSortManagerJo)
        ATableMap.FieldSortManager().ReadFromJson(FSortManagerJo->Clone(), &ATableMap);
    // An owner that no longer exists under its caption is skipped, and the others are still
    // restored.
    for (auto it = FFieldCustomFillList.cbegin(); it != FFieldCustomFillList.cend(); ++it)
        if (TOrviFieldMap *field = ATableMap.FindFieldMapByCaption(it.key()))
            ATableMap.ReadFieldDataSpecCustomFill(field, it.value()->Clone());
}

void TOrviTableExtentInfoHolder::WriteRoles(TOrviTableMap &ATableMap) const
{
    // A role the field did not hold is left alone, so one given to another field meanwhile
    // survives. For a held role the lookup result is assigned as it comes, null included.
    if (FIsFormCodeField)
        ATableMap.FormCodeField = ATableMap.FindFieldMapByCaption(FFormCodeFieldCaption);
    if (FIsTreeKeyField)
        ATableMap.TreeKeyField = ATableMap.FindFieldMapByCaption(FTreeKeyFieldCaption);
    if (FIsParentKeyField)
        ATableMap.TreeParentKeyField = ATableMap.FindFieldMapByCaption(FTreeParentKeyFieldCaption);
    if (FIsTreeColumnField)
        ATableMap.TreeColumnField = ATableMap.FindFieldMapByCaption(FTreeColumnFieldCaption);
}

plat::JsonPtr TOrviTableExtentInfoHolder::ToJson() const
{
    plat::JsonPtr jo = plat::TJsonNode::Object();
    // Flags and captions are written whatever their value; the sort is present only when it was
    // taken.
    jo->Set(QStringLiteral("FIsFormCodeField"), plat::TJsonNode::Boolean(FIsFormCodeField));
    jo->Set(QStringLiteral("FIsTreeKeyField"), plat::TJsonNode::Boolean(FIsTreeKeyField));
    jo->Set(QStringLiteral("FIsParentKeyField"), plat::TJsonNode::Boolean(FIsParentKeyField));
    jo->Set(QStringLiteral("FIsTreeColumnField"), plat::TJsonNode::Boolean(FIsTreeColumnField));
    jo->Set(QStringLiteral("FFormCodeFieldCaption"), plat::TJsonNode::String(FFormCodeFieldCaption));
    jo->Set(QStringLiteral("FTreeKeyFieldCaption"), plat::TJsonNode::String(FTreeKeyFieldCaption));
    jo->Set(QStringLiteral("FTreeParentKeyFieldCaption"), plat::TJsonNode::String(FTreeParentKeyFieldCaption));
    jo->Set(QStringLiteral("FTreeColumnFieldCaption"), plat::TJsonNode::String(FTreeColumnFieldCaption));
    SetExtentMember(*jo, "FSortManagerJo", FSortManagerJo);
    return jo;
}
