/*
 * Moves forms and templates between their fields and JSON documents. The text variants parse or
 * print and hand over to the virtual JSON methods, which a template splits into header keys and
 * view class ids; its header reader and writer call the base versions first. Reading is tolerant:
 * input that is no object is mostly skipped, and a missing key either keeps the field or resets
 * it, depending on the key. That difference matters because the answer to a save is read into the
 * same live object.
 */
#include "OrviForm.h"

#include "OrviException.h"

namespace OrviFormP {

// Covers null as well as arrays and plain values, so callers can go on to read keys without a
// further test.
bool IsObject(const plat::JsonPtr &AJson)
{
    return AJson && AJson->IsKind(plat::TJsonKind::Object);
}

} // namespace OrviFormP

QString ReadFormStyleFromJson(const QString &AJson)
{
    const plat::JsonPtr json = plat::TJsonNode::Parse(AJson);
    if (!OrviFormP::IsObject(json))
        return QStringLiteral("page");
    // Returned as written, neither checked nor folded: "DLG" stays "DLG" here, while
    // GetFormStyleFromJson turns it into lfsDlg.
    return json->GetString(QStringLiteral("formStyle"));
}

TOrviFormStyle GetFormStyleFromJson(const plat::JsonPtr &AJson)
{
    if (!OrviFormP::IsObject(AJson))
        return lfsPage;
    const QString style = AJson->GetString(QStringLiteral("formStyle"));
    if (style.compare(u"dlg", Qt::CaseInsensitive) == 0)
        return lfsDlg;
    if (style.compare(u"_self", Qt::CaseInsensitive) == 0)
        return lfsSelf;
    return lfsPage;
}

QString FormStyleToStr(TOrviFormStyle AStyle)
{
    // Page and self take their names from the table; any other value, even one outside the
    // enumeration, is written as "dlg".
    if (AStyle == lfsPage || AStyle == lfsSelf)
        return EnumToName(OrviFormStyleNames, AStyle);
    return QStringLiteral("dlg");
}

// The content type is ignored at this level; it is passed along for overrides that need it.
void TOrviForm::UpdateJsonAfterSave(const plat::JsonPtr &AUpdateFormJo, const QString &)
{
    ReadFromJson(AUpdateFormJo);
}

QString TOrviForm::SaveToJsonStr() const
{
    // The result is dereferenced at once, so a subclass's SaveToJson must not return null.
    return SaveToJson()->AsJson(plat::TJsonForm::Escaped);
}

void TOrviForm::ReadFromJsonStr(const QString &AFormJsonStr)
{
    ReadFromJson(plat::TJsonNode::Parse(AFormJsonStr));
}

void TOrviForm::UpdateJsonStrAfterSave(const QString &AUpdateFormJson, const QString &AContentType)
{
    UpdateJsonAfterSave(plat::TJsonNode::Parse(AUpdateFormJson), AContentType);
}

bool TOrviForm::IsNewForm(const QString &AFormId)
{
    // An exact text match: "00" counts as an existing form. AdjuestFormId turns "" into "0", which
    // is still new, so adjusting an id does not change this answer.
    return AFormId.isEmpty() || AFormId == u"0";
}

QString TOrviForm::AdjuestFormId(const QString &AFormId)
{
    return AFormId.isEmpty() ? QStringLiteral("0") : AFormId;
}

void TOrviForm::ReadFormKeys(const plat::JsonPtr &AFormJo)
{
    if (!OrviFormP::IsObject(AFormJo))
        return;
    AFormJo->ReadString(QStringLiteral("formId"), FFormID);
    AFormJo->ReadInteger(QStringLiteral("orviVersion"), FVersion);
    AFormJo->ReadString(QStringLiteral("classTemplateName"), FClassTemplateName);
    // Unlike the three keys above, the two addresses are overwritten even when absent: a save
    // answer without "url" empties FUrl but keeps the form id.
    FUrl = AFormJo->GetString(QStringLiteral("url"));
    FTemplateUrl = AFormJo->GetString(QStringLiteral("templateUrl"));
}

// The target must not be null; the template override tests that before it calls this.
void TOrviForm::WriteFormKeys(const plat::JsonPtr &AFormJo) const
{
    AFormJo->SetString(QStringLiteral("formId"), FFormID);
    AFormJo->SetInteger(QStringLiteral("orviVersion"), FVersion);
    AFormJo->SetString(QStringLiteral("classTemplateName"), FClassTemplateName);
    AFormJo->SetString(QStringLiteral("url"), FUrl);
    AFormJo->SetString(QStringLiteral("templateUrl"), FTemplateUrl);
}

void TOrviFormClassInfoEx::ReadFromJson(const plat::JsonPtr &AClassInfo)
{
    if (!OrviFormP::IsObject(AClassInfo))
        return;
    // Within an object a missing key empties its field, so nothing of a former class remains;
    // input that is no object leaves all three as they were.
    FVersion = AClassInfo->GetString(QStringLiteral("version"));
    FName = AClassInfo->GetString(QStringLiteral("name"));
    FUUID = AClassInfo->GetString(QStringLiteral("uuid"));
}

bool TOrviFormClassInfoEx::IsSame(const TOrviFormClassInfoEx &AInfo) const
{
    // Two infos that were never filled compare as the same, since empty equals empty.
    return FVersion.compare(AInfo.FVersion, Qt::CaseInsensitive) == 0 &&
           FName.compare(AInfo.FName, Qt::CaseInsensitive) == 0 &&
           FUUID.compare(AInfo.FUUID, Qt::CaseInsensitive) == 0;
}

void TOrviCatalogHref::ReadFromJson(const plat::JsonPtr &AHrefJson)
{
    if (!OrviFormP::IsObject(AHrefJson))
        return;
    FCaption = AHrefJson->GetString(QStringLiteral("caption"));
    FTarget = AHrefJson->GetString(QStringLiteral("target"));
    // A missing or unknown action falls back to chaFormlist.
    FAction = NameToEnumDef(OrviCatalogHrefActionNames, AHrefJson->GetString(QStringLiteral("action")), chaFormlist);
}

plat::JsonPtr TOrviCatalogHref::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("caption"), FCaption);
    result->SetString(QStringLiteral("action"),
                      FAction == chaNewForm ? QStringLiteral("newForm") : QStringLiteral("formList"));
    result->SetString(QStringLiteral("target"), FTarget);
    return result;
}

plat::JsonPtr TOrviBaseTemplate::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    // A virtual call, so a subclass that extends WriteFormKeys gets its keys into the same
    // document. The view class ids follow separately.
    WriteFormKeys(result);
    WriteViewClassIds(result);
    return result;
}

void TOrviBaseTemplate::ReadFromJson(const plat::JsonPtr &ATemplateJson)
{
    ReadFormKeys(ATemplateJson);
    ReadViewClassIds(ATemplateJson);
}

void TOrviBaseTemplate::ReadInitCatalog(const plat::JsonPtr &AInitValues)
{
    if (!AInitValues || !AInitValues->IsKind(plat::TJsonKind::Object))
        return;
    // Both values are replaced even if their key is missing, whereas ReadFormKeys keeps the
    // catalogue when its keys are absent.
    Catalog = AInitValues->GetString(QStringLiteral("catalogCaption"));
    CatalogID = AInitValues->GetString(QStringLiteral("catalogId"));
}

QString TOrviBaseTemplate::GetTemplateName(const plat::JsonPtr &ATemplateJo)
{
    // Tests for the key, not for its text: an object with "templateName" set to "" passes and
    // returns the empty name.
    if (!OrviFormP::IsObject(ATemplateJo) || !ATemplateJo->Contains(QStringLiteral("templateName")))
        RaiseOrviError(QStringLiteral("模板名不存在,请检查!"));
    return ATemplateJo->GetString(QStringLiteral("templateName"));
}

QString TOrviBaseTemplate::GetTemplateName(const QString &ATemplateJson)
{
    return GetTemplateName(plat::TJsonNode::Parse(ATemplateJson));
}

void TOrviBaseTemplate::SetIsSingleTemp(bool AValue)
{
    FIsSingleTemp = AValue;
    // Switching back to false does not bring the id back; the caller has to set it again.
    if (AValue)
        FFormListViewClassID.clear();
}

void TOrviBaseTemplate::ReadFormKeys(const plat::JsonPtr &AFormJo)
{
    TOrviForm::ReadFormKeys(AFormJo);
    // The base call returns silently on input that is no object, so the test is repeated before
    // the dereference below.
    if (!OrviFormP::IsObject(AFormJo))
        return;
    const plat::TJsonNode &json = *AFormJo;
    FTemplateType = json.GetString(QStringLiteral("type"));
    json.ReadString(QStringLiteral("catalogId"), CatalogID);
    // A link object that is present replaces caption, target and action together; without the key
    // the old link stays.
    if (json.Contains(QStringLiteral("catalogHref")))
        FCatalogHref.ReadFromJson(json.Get(QStringLiteral("catalogHref")));
    json.ReadString(QStringLiteral("catalogCaption"), Catalog);
    // Goes through SetName so that an override sees the new name, and only when the key exists, so
    // its absence does not blank the name.
    QString name;
    if (json.ReadString(QStringLiteral("templateName"), name))
        SetName(name);
    json.ReadString(QStringLiteral("caption"), Caption);
    json.ReadString(QStringLiteral("templateCode"), Code);
    std::int32_t version = Version();
    if (json.ReadInteger(QStringLiteral("orviVersion"), version))
        SetVersion(version);
    json.ReadBoolean(QStringLiteral("isNonpersistent"), IsNonpersistent);
    json.ReadString(QStringLiteral("styleFileId"), StyleFileID);
    // Address and type of the style file are emptied when absent, although the file id just above
    // is kept.
    FStyleFileUrl = json.GetString(QStringLiteral("styleFileUrl"));
    StyleFileType = json.GetString(QStringLiteral("styleFileType"));
    json.ReadInteger(QStringLiteral("imageIndex"), ImgIndex);
    // The value is reset before each read of this kind, so a missing key means the default and not
    // the former value.
    IsShowInCatalog = false;
    json.ReadBoolean(QStringLiteral("isShowInCatalog"), IsShowInCatalog);
    Seq = 0;
    json.ReadInteger(QStringLiteral("seq"), Seq);
    // The default on reading is true, while a newly constructed template starts disabled: an
    // object without "enabled" turns a disabled template on.
    Enabled = true;
    json.ReadBoolean(QStringLiteral("enabled"), Enabled);
    FormStyle = GetFormStyleFromJson(AFormJo);
}

void TOrviBaseTemplate::WriteFormKeys(const plat::JsonPtr &AFormJo) const
{
    if (!AFormJo)
        return;
    TOrviForm::WriteFormKeys(AFormJo);
    plat::TJsonNode &json = *AFormJo;
    // Type and name come from the virtual getters, so an override decides what is saved, whatever
    // the fields hold. The style file's address is read by ReadFormKeys but not written here.
    json.SetString(QStringLiteral("type"), GetTemplateType());
    json.SetString(QStringLiteral("templateName"), GetName());
    json.SetString(QStringLiteral("templateCode"), Code);
    json.SetString(QStringLiteral("caption"), Caption);
    json.SetString(QStringLiteral("catalogCaption"), Catalog);
    json.SetString(QStringLiteral("catalogId"), CatalogID);
    json.Set(QStringLiteral("catalogHref"), FCatalogHref.SaveToJson());
    json.SetInteger(QStringLiteral("orviVersion"), Version());
    json.SetBoolean(QStringLiteral("enabled"), Enabled);
    json.SetString(QStringLiteral("styleFileId"), StyleFileID);
    json.SetString(QStringLiteral("styleFileType"), StyleFileType);
    json.SetInteger(QStringLiteral("imageIndex"), ImgIndex);
    json.SetBoolean(QStringLiteral("isShowInCatalog"), IsShowInCatalog);
    json.SetInteger(QStringLiteral("seq"), Seq);
    json.SetString(QStringLiteral("formStyle"), FormStyleToStr(FormStyle));
    json.SetBoolean(QStringLiteral("isNonpersistent"), IsNonpersistent);
}

void TOrviBaseTemplate::ReadViewClassIds(const plat::JsonPtr &ATemplateJson)
{
    // Cleared before the object test, so even input that is no object empties this id; the other
    // two ids are then left alone.
    FFormListViewClassID.clear();
    if (!OrviFormP::IsObject(ATemplateJson))
        return;
    // The key's presence decides the flag: "" makes the template single-form, "v1" makes it one
    // with a list view, and an absent key keeps the flag as it was.
    if (ATemplateJson->ReadString(QStringLiteral("formListViewClassId"), FFormListViewClassID))
        FIsSingleTemp = FFormListViewClassID.isEmpty();
    ATemplateJson->ReadString(QStringLiteral("formViewClassId"), FormViewClassID);
    ATemplateJson->ReadString(QStringLiteral("creatorViewClassId"), FCreatorViewClassId);
}

void TOrviBaseTemplate::WriteViewClassIds(const plat::JsonPtr &ATemplateJson) const
{
    // SetFormListViewClassID does not touch the flag, so an id may be set on a single-form
    // template. It is written as "", which ReadViewClassIds takes as single-form again.
    ATemplateJson->SetString(QStringLiteral("formListViewClassId"),
                             FIsSingleTemp ? QString() : FFormListViewClassID);
    ATemplateJson->SetString(QStringLiteral("formViewClassId"), FormViewClassID);
    ATemplateJson->SetString(QStringLiteral("creatorViewClassId"), FCreatorViewClassId);
}
