/*
 * Holds the definitions of sources that query a data interface, identified by template ID,
 * interface name and type. The base class does the shared work and leaves the rest to virtual
 * hooks: SaveToJson calls SaveJson, and ReadFromJson ends with ReadKindJson, so a kind adds its
 * own keys there. Assign is layered in the same way, each level copying its own fields after a
 * cast that fails quietly for other kinds. Clone mostly builds on Assign, so a field left out of
 * Assign is lost in copies too. The type is written from the class but not read back here, because
 * the creator has already used it to choose the class.
 */
#include "OrviQueryFuncDataSrc.h"

#include "OrviDataSrcDefineCreator.h"
#include "OrviDataSrcDefine_p.h"
#include "OrviException.h"

TOrviTemplateFuncInfo::TOrviTemplateFuncInfo(const QString &ATemplateID, const QString &ATemplateName,
                                             const QString &ADataSpecName, const QString &ADataSpecSysName,
                                             const QString &ADataSpecCaption, TOrviDataSpecType ADataSpecType)
    : FDataSpecName(ADataSpecName), FDataSpecSysName(ADataSpecSysName), FDataSpecCaption(ADataSpecCaption),
      FTemplateID(ATemplateID), FTemplateName(ATemplateName), FDataSpecType(ADataSpecType)
{
}

// An empty ID and "0" both mean global; "00" or " 0" do not.
bool TOrviTemplateIDHelper::IsGlobelTemplate(const QString &ATemplateID)
{
    return ATemplateID.isEmpty() || ATemplateID == u"0";
}

bool TOrviTemplateIDHelper::IsSelfTemplate(const QString &ATemplateID)
{
    return ATemplateID.compare(u"self", Qt::CaseInsensitive) == 0;
}

namespace OrviQueryFuncP {

// Stands in for the template's name in GetPath and GetErrorLoadMsg when the interface belongs to
// the running template.
const QString LocalTemplateAlias = QStringLiteral("本模板");

bool SameText(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

} // namespace OrviQueryFuncP

// Callers see "0" for an empty ID, while the field itself stays empty and is saved that way.
QString TOrviQueryFuncDataSrc::TemplateID() const
{
    return FTemplateID.isEmpty() ? QStringLiteral("0") : FTemplateID;
}

QString TOrviQueryFuncDataSrc::GetDataSpecCaption() const
{
    return DataSpecCaption.isEmpty() ? DataSpecName : DataSpecCaption;
}

// The texts are passed to one arg call, which fills all places in a single pass. With chained
// calls, a caption containing "%1" would itself be taken for a place to fill.
QString TOrviQueryFuncDataSrc::GetFullCaption() const
{
    const QString type = GetDataSpecTypeCaption(GetDataSpecType());
    if (IsBelongSelfTemplate())
        return QStringLiteral("本模板的%1类型接口[%2](Id:%3)").arg(type, DataSpecCaption, DataSpecName);
    if (IsBelongGlobleTemplate())
        return QStringLiteral("%1类型接口[%2](Id:%3)").arg(type, DataSpecCaption, DataSpecName);
    return QStringLiteral("模板[%1]的%2类型接口[%3](Id:%4)").arg(TemplateName, type, DataSpecCaption, DataSpecName);
}

// For template "Sales" and caption "Customers" the result is "Sales.Customers"; for a global
// interface it is just "Customers". An empty template name also drops the dot.
QString TOrviQueryFuncDataSrc::GetPath() const
{
    QString owner;
    if (IsBelongSelfTemplate())
        owner = OrviQueryFuncP::LocalTemplateAlias;
    else if (!IsBelongGlobleTemplate())
        owner = TemplateName;
    return owner.isEmpty() ? DataSpecCaption : owner + u'.' + DataSpecCaption;
}

// A global interface shows its stored TemplateName here, unlike in GetPath. A source from
// CreateOldDataSrcDefine named "Stock" therefore reads "[Error load]0.Stock".
QString TOrviQueryFuncDataSrc::GetErrorLoadMsg() const
{
    return QStringLiteral("[Error load]%1.%2")
        .arg(IsBelongSelfTemplate() ? OrviQueryFuncP::LocalTemplateAlias : TemplateName, GetDataSpecCaption());
}

QString TOrviQueryFuncDataSrc::ToTemplateNameByTemplateName(const QString &ATemplateName, const QString &ADataSpecName)
{
    return ATemplateName + u'/' + ADataSpecName;
}

// The leading "t/" tells an ID path from a name path: ID "12" and interface "Stock" give
// "t/12/Stock", whereas the name form has only two parts.
QString TOrviQueryFuncDataSrc::ToTemplateNameByTemplateID(const QString &ATemplateID, const QString &ADataSpecName)
{
    return QStringLiteral("t/") + ATemplateID + u'/' + ADataSpecName;
}

// Accepts only a JSON integer, so the string "3" is refused. On false, AFuncType keeps the
// caller's value.
bool TOrviQueryFuncDataSrc::GetFuncType(const plat::JsonPtr &AFuncTypeJo, std::int64_t &AFuncType)
{
    if (!AFuncTypeJo || !AFuncTypeJo->IsKind(plat::TJsonKind::Integer))
        return false;
    AFuncType = AFuncTypeJo->AsInteger();
    return true;
}

// ID and name ignore case, the type must match exactly. Caption, filter and parameter bindings
// play no part, so two sources that are the same here can still query with different parameters.
bool TOrviQueryFuncDataSrc::IsSame(const QString &ATemplateID, const QString &ADataSpecName,
                                   TOrviDataSpecType ADataSpecType) const
{
    return OrviQueryFuncP::SameText(FTemplateID, ATemplateID) && OrviQueryFuncP::SameText(DataSpecName, ADataSpecName) &&
           GetDataSpecType() == ADataSpecType;
}

// Null and sources of another family fail the cast and give false.
bool TOrviQueryFuncDataSrc::IsSame(const TOrviDataSrcDefine *ADataSrc) const
{
    const auto *other = dynamic_cast<const TOrviQueryFuncDataSrc *>(ADataSrc);
    return other && OrviQueryFuncP::SameText(SrcType(), other->SrcType()) &&
           IsSame(other->TemplateID(), other->DataSpecName, other->GetDataSpecType());
}

bool TOrviQueryFuncDataSrc::IsSame(const IOrviTemplateFuncInfo *ATemplateFuncInfo) const
{
    return ATemplateFuncInfo && IsSame(ATemplateFuncInfo->GetTemplateID(), ATemplateFuncInfo->GetDataSpecName(),
                                       ATemplateFuncInfo->GetDataSpecType());
}

// Takes over the identity only. Filter and parameter bindings stay, and the description's type is
// not looked at because this object's class determines it; a caller that needs another type has to
// create another object.
void TOrviQueryFuncDataSrc::AssignByTemplateFuncInfo(const IOrviTemplateFuncInfo &ASrc)
{
    FTemplateID = ASrc.GetTemplateID();
    TemplateName = ASrc.GetTemplateName();
    DataSpecName = ASrc.GetDataSpecName();
    DataSpecSysName = ASrc.GetDataSpecSysName();
    DataSpecCaption = ASrc.GetDataSpecCaption();
}

// Drops the interface and its bindings but leaves template ID, template name, caption and filter
// as they were.
void TOrviQueryFuncDataSrc::Clear()
{
    DataSpecName.clear();
    DataSpecSysName.clear();
    FParamBindManager.Clear();
}

// The base writes the kind word and common keys first, then the virtual SaveJson adds to the same
// object, so one call covers the whole class chain.
plat::JsonPtr TOrviQueryFuncDataSrc::SaveToJson() const
{
    plat::JsonPtr result = TOrviCommDataSrcDefine::SaveToJson();
    SaveJson(result);
    return result;
}

// Overrides call their parent's version first and then add their own keys. A key written again by
// an override replaces or repeats the parent's value, so keep the names distinct unless that is
// intended.
void TOrviQueryFuncDataSrc::SaveJson(const plat::JsonPtr &AJson) const
{
    AJson->SetString(QStringLiteral("templateId"), FTemplateID);
    AJson->SetString(QStringLiteral("templateName"), TemplateName);
    AJson->SetString(QStringLiteral("functionName"), DataSpecName);
    AJson->SetString(QStringLiteral("functionCaption"), DataSpecCaption);
    // The creator reads this number to choose the class on loading, so it must come from the
    // object's actual kind.
    AJson->SetInteger(QStringLiteral("functionType"), GetDataSpecType());
    if (!DataSpecSysName.isEmpty())
        AJson->SetString(QStringLiteral("functionSysName"), DataSpecSysName);
    if (FParamBindManager.Count() > 0)
        AJson->Set(QStringLiteral("paramBindList"), FParamBindManager.SaveToJson());
}

// Fills an existing object of the right class; "functionType" is not compared with it. Without a
// JSON object the source is cleared instead and ReadKindJson is not called.
void TOrviQueryFuncDataSrc::ReadFromJson(const plat::JsonPtr &ASrcObjJo)
{
    TOrviCommDataSrcDefine::ReadFromJson(ASrcObjJo);
    if (!ASrcObjJo || !ASrcObjJo->IsKind(plat::TJsonKind::Object))
        return Clear();
    const plat::TJsonNode &json = *ASrcObjJo;
    FTemplateID = json.GetString(QStringLiteral("templateId"));
    TemplateName = json.GetString(QStringLiteral("templateName"));
    DataSpecName = json.GetString(QStringLiteral("functionName"));
    DataSpecSysName = json.GetString(QStringLiteral("functionSysName"));
    DataSpecCaption = json.GetString(QStringLiteral("functionCaption"));
    // After loading, the caption is empty only when the name is empty too, so GetFullCaption and
    // GetPath can use the field directly.
    if (DataSpecCaption.isEmpty())
        DataSpecCaption = DataSpecName;
    // Called even when the key is absent, so the manager gets the chance to deal with old
    // bindings.
    FParamBindManager.ReadFromJson(json.Get(QStringLiteral("paramBindList")));
    // Last, so that an override finds the shared fields already loaded.
    ReadKindJson(json);
}

// Does nothing by default, for kinds without keys of their own.
void TOrviQueryFuncDataSrc::ReadKindJson(const plat::TJsonNode &) {}

// Copies the shared part from any data-interface source, whatever its kind, and leaves the object
// unchanged for others. ID and caption are taken through getters, so gaps are filled: a source
// with an empty ID and caption, named "Stock", gives a copy with "0" and "Stock". The compose flag
// is not copied at this level; TOrviListSelectDataSrc does that.
void TOrviQueryFuncDataSrc::Assign(const TOrviDataSrcDefine *ASrc)
{
    const auto *source = dynamic_cast<const TOrviQueryFuncDataSrc *>(ASrc);
    if (!source)
        return;
    FTemplateID = source->TemplateID();
    TemplateName = source->TemplateName;
    DataSpecName = source->DataSpecName;
    DataSpecSysName = source->DataSpecSysName;
    DataSpecCaption = source->GetDataSpecCaption();
    SetFilter(source->Filter());
    FParamBindManager.Assign(source->FParamBindManager);
}

// Writes the compose flag even when false, while the common base writes it only when true. The
// page settings are left out when empty.
void TOrviListSelectDataSrc::SaveJson(const plat::JsonPtr &AJson) const
{
    TOrviQueryFuncDataSrc::SaveJson(AJson);
    AJson->SetBoolean(QStringLiteral("isMultiSelect"), IsMultiSelect);
    AJson->SetBoolean(QStringLiteral("isComposeMultiRecAsOne"), IsComposeMultiRecAsOne());
    if (DefPageInfo.IsEmpty())
        return;
    plat::JsonPtr page = plat::TJsonNode::Object();
    page->SetString(QStringLiteral("pageIndex"), DefPageInfo.PageIndex);
    page->SetString(QStringLiteral("pageSize"), DefPageInfo.PageSize);
    AJson->Set(QStringLiteral("pageInfo"), page);
}

// Without a "pageInfo" object both page values are emptied, so reloading an object leaves no page
// settings from its earlier content.
void TOrviListSelectDataSrc::ReadKindJson(const plat::TJsonNode &AJson)
{
    IsMultiSelect = AJson.GetBoolean(QStringLiteral("isMultiSelect"));
    SetIsComposeMultiRecAsOne(AJson.GetBoolean(QStringLiteral("isComposeMultiRecAsOne")));
    const plat::JsonPtr page = AJson.Get(QStringLiteral("pageInfo"));
    const bool present = page && page->IsKind(plat::TJsonKind::Object);
    DefPageInfo.PageIndex = present ? page->GetString(QStringLiteral("pageIndex")) : QString();
    DefPageInfo.PageSize = present ? page->GetString(QStringLiteral("pageSize")) : QString();
}

// From a source that is no list select only the shared part arrives. The cast is to the common
// list class, so a procedure source and a field binding can exchange these settings.
void TOrviListSelectDataSrc::Assign(const TOrviDataSrcDefine *ASrc)
{
    TOrviQueryFuncDataSrc::Assign(ASrc);
    const auto *source = dynamic_cast<const TOrviListSelectDataSrc *>(ASrc);
    if (!source)
        return;
    IsMultiSelect = source->IsMultiSelect;
    SetIsComposeMultiRecAsOne(source->IsComposeMultiRecAsOne());
    // This flag and the dialog flag are copied at this level, although their keys are written only
    // by TOrviListQueryDataSrc.
    IsNotShowDlgWhenEmpty = source->IsNotShowDlgWhenEmpty;
    SetIsShowDlg(source->IsShowDlg());
    DefPageInfo = source->DefPageInfo;
}

void TOrviListQueryDataSrc::SaveJson(const plat::JsonPtr &AJson) const
{
    TOrviListSelectDataSrc::SaveJson(AJson);
    AJson->SetBoolean(QStringLiteral("isShowDialog"), FIsShowDlg);
    AJson->SetBoolean(QStringLiteral("isNotShowDlgWhenEmpty"), IsNotShowDlgWhenEmpty);
}

// The parent call is needed for multi-select, compose flag and page settings; without it they
// would be saved but not loaded.
void TOrviListQueryDataSrc::ReadKindJson(const plat::TJsonNode &AJson)
{
    TOrviListSelectDataSrc::ReadKindJson(AJson);
    FIsShowDlg = AJson.GetBoolean(QStringLiteral("isShowDialog"));
    IsNotShowDlgWhenEmpty = AJson.GetBoolean(QStringLiteral("isNotShowDlgWhenEmpty"));
}

// The copy has the class named here, not the run-time class, so a class derived from this one
// needs its own Clone or its copies lose the derived part.
std::unique_ptr<TOrviDataSrcDefine> TOrviListQueryDataSrc::Clone() const
{
    return OrviCloneDataSrc(*this);
}

// The mode is saved as an array of words: both ways of input give ["keyboard", "dialogSelect"], a
// single way gives one entry. An unhandled mode raises after the parent's keys have been written,
// so AJson is then only partly filled.
void TOrviListSelectSpecSrc::SaveJson(const plat::JsonPtr &AJson) const
{
    TOrviListSelectDataSrc::SaveJson(AJson);
    plat::JsonPtr modes = plat::TJsonNode::Array();
    switch (InputMode) {
    case imDialogSelect:
        modes->Append(plat::TJsonNode::String(QStringLiteral("dialogSelect")));
        break;
    case imKeyboard:
        modes->Append(plat::TJsonNode::String(QStringLiteral("keyboard")));
        break;
    case imKeyboardAndDialogSelect:
        modes->Append(plat::TJsonNode::String(QStringLiteral("keyboard")));
        modes->Append(plat::TJsonNode::String(QStringLiteral("dialogSelect")));
        break;
    default:
        throw EOrviNotHandleEnumException<TOrviInputMode>(QStringLiteral("输入方式"), InputMode, OrviInputModeNames);
    }
    AJson->Set(QStringLiteral("inputMode"), modes);
    AJson->SetBoolean(QStringLiteral("restricted"), RestrictedInput);
}

// Understands two forms. A boolean "isAllowInput" wins and ends the reading: true gives keyboard
// and dialog, false the dialog only. Otherwise the "inputMode" array decides. SaveJson writes only
// the array.
void TOrviListSelectSpecSrc::ReadKindJson(const plat::TJsonNode &AJson)
{
    TOrviListSelectDataSrc::ReadKindJson(AJson);
    // Read before the early return below, so that it is loaded with either form.
    RestrictedInput = AJson.GetBoolean(QStringLiteral("restricted"));
    bool allowInput = false;
    if (AJson.ReadBoolean(QStringLiteral("isAllowInput"), allowInput)) {
        InputMode = allowInput ? imKeyboardAndDialogSelect : imDialogSelect;
        return;
    }
    bool dialog = false;
    bool keyboard = false;
    if (const plat::JsonPtr modes = AJson.Get(QStringLiteral("inputMode")))
        for (const plat::JsonPtr &mode : modes->Elements()) {
            dialog = dialog || mode->AsString().compare(u"dialogSelect", Qt::CaseInsensitive) == 0;
            keyboard = keyboard || mode->AsString().compare(u"keyboard", Qt::CaseInsensitive) == 0;
        }
    // ["keyboard"] gives imKeyboard and both words, in either order, the combined mode. A missing
    // or empty list, or one with only unknown words, falls back to the dialog.
    InputMode = keyboard ? (dialog ? imKeyboardAndDialogSelect : imKeyboard) : imDialogSelect;
}

void TOrviListSelectSpecSrc::Assign(const TOrviDataSrcDefine *ASrc)
{
    TOrviListSelectDataSrc::Assign(ASrc);
    const auto *source = dynamic_cast<const TOrviListSelectSpecSrc *>(ASrc);
    if (!source)
        return;
    InputMode = source->InputMode;
    RestrictedInput = source->RestrictedInput;
}

std::unique_ptr<TOrviDataSrcDefine> TOrviListSelectSpecSrc::Clone() const
{
    return OrviCloneDataSrc(*this);
}

// Carries over the name alone and does not go through Assign, so filter, template and bindings are
// not in the copy.
std::unique_ptr<TOrviDataSrcDefine> TOrviMissTypeQueryFuncDataSrc::Clone() const
{
    auto result = std::make_unique<TOrviMissTypeQueryFuncDataSrc>();
    result->DataSpecName = DataSpecName;
    return result;
}

// The type decides the class of the result, and one outside the five raises. Assign then replaces
// the placeholder template name and caption with this object's values; an empty template ID still
// ends up as "0".
std::unique_ptr<TOrviQueryFuncDataSrc> TOrviMissTypeQueryFuncDataSrc::Convert(TOrviDataSpecType ATempateFuncType) const
{
    std::unique_ptr<TOrviQueryFuncDataSrc> result =
        TOrviDataSrcDefineCreator::CreateOldDataSrcDefine(DataSpecName, ATempateFuncType);
    result->Assign(this);
    return result;
}

void TOrviTreeQueryDataSrc::SaveJson(const plat::JsonPtr &AJson) const
{
    TOrviAllowInputDataSrc::SaveJson(AJson);
    AJson->SetString(QStringLiteral("delimiter"), Delimiter);
    AJson->SetBoolean(QStringLiteral("isAutoExpland"), IsAutoExpland);
    // The level is saved only with automatic expansion. A level of 3 with expansion off is
    // therefore not written and comes back as -1.
    if (IsAutoExpland)
        AJson->SetInteger(QStringLiteral("explandLevel"), ExplandLevel);
    AJson->SetBoolean(QStringLiteral("isReturnPath"), IsReturnPath);
    AJson->SetBoolean(QStringLiteral("isAllowInput"), IsAllowInput);
    AJson->SetBoolean(QStringLiteral("isOnlySelectLeafNode"), IsOnlySelectLeafNode);
}

void TOrviTreeQueryDataSrc::ReadKindJson(const plat::TJsonNode &AJson)
{
    // The default is set before reading, so JSON without "delimiter" gives "." and not the value
    // of an earlier load. The level below is handled the same way with -1.
    Delimiter = QStringLiteral(".");
    AJson.ReadString(QStringLiteral("delimiter"), Delimiter);
    IsAutoExpland = AJson.GetBoolean(QStringLiteral("isAutoExpland"));
    ExplandLevel = -1;
    AJson.ReadInteger(QStringLiteral("explandLevel"), ExplandLevel);
    IsReturnPath = AJson.GetBoolean(QStringLiteral("isReturnPath"));
    IsAllowInput = AJson.GetBoolean(QStringLiteral("isAllowInput"));
    IsOnlySelectLeafNode = AJson.GetBoolean(QStringLiteral("isOnlySelectLeafNode"));
}

// The tree settings come only from another tree source; from a different kind they keep their
// current values. A new setting has to be added here as well as in SaveJson and ReadKindJson,
// because Clone relies on this method.
void TOrviTreeQueryDataSrc::Assign(const TOrviDataSrcDefine *ASrc)
{
    TOrviAllowInputDataSrc::Assign(ASrc);
    const auto *source = dynamic_cast<const TOrviTreeQueryDataSrc *>(ASrc);
    if (!source)
        return;
    Delimiter = source->Delimiter;
    IsAutoExpland = source->IsAutoExpland;
    ExplandLevel = source->ExplandLevel;
    IsReturnPath = source->IsReturnPath;
    IsAllowInput = source->IsAllowInput;
    IsOnlySelectLeafNode = source->IsOnlySelectLeafNode;
}

std::unique_ptr<TOrviDataSrcDefine> TOrviTreeQueryDataSrc::Clone() const
{
    return OrviCloneDataSrc(*this);
}

void TOrviDropListQueryDataSrc::SaveJson(const plat::JsonPtr &AJson) const
{
    TOrviAllowInputDataSrc::SaveJson(AJson);
    AJson->SetBoolean(QStringLiteral("isAllowInput"), IsAllowInput);
}

void TOrviDropListQueryDataSrc::ReadKindJson(const plat::TJsonNode &AJson)
{
    IsAllowInput = AJson.GetBoolean(QStringLiteral("isAllowInput"));
}

// When the source is not a drop list, IsAllowInput is not touched at this level.
void TOrviDropListQueryDataSrc::Assign(const TOrviDataSrcDefine *ASrc)
{
    TOrviAllowInputDataSrc::Assign(ASrc);
    if (const auto *source = dynamic_cast<const TOrviDropListQueryDataSrc *>(ASrc))
        IsAllowInput = source->IsAllowInput;
}

std::unique_ptr<TOrviDataSrcDefine> TOrviDropListQueryDataSrc::Clone() const
{
    return OrviCloneDataSrc(*this);
}

void TOrviAutoCodeQueryDataSrc::SaveJson(const plat::JsonPtr &AJson) const
{
    TOrviQueryFuncDataSrc::SaveJson(AJson);
    AJson->SetBoolean(QStringLiteral("isCreateOnSave"), IsCreateOnSave);
}

// Reads only its own key; the shared ones were loaded by ReadFromJson before this call.
void TOrviAutoCodeQueryDataSrc::ReadKindJson(const plat::TJsonNode &AJson)
{
    IsCreateOnSave = AJson.GetBoolean(QStringLiteral("isCreateOnSave"));
}

// The shared part is copied from any data-interface source, the create-on-save flag only from
// another auto-code source.
void TOrviAutoCodeQueryDataSrc::Assign(const TOrviDataSrcDefine *ASrc)
{
    TOrviQueryFuncDataSrc::Assign(ASrc);
    if (const auto *source = dynamic_cast<const TOrviAutoCodeQueryDataSrc *>(ASrc))
        IsCreateOnSave = source->IsCreateOnSave;
}

std::unique_ptr<TOrviDataSrcDefine> TOrviAutoCodeQueryDataSrc::Clone() const
{
    return OrviCloneDataSrc(*this);
}

// Goes through Assign like most other clones, so an empty template ID becomes "0" in the copy.
std::unique_ptr<TOrviDataSrcDefine> TOrviSystemVarDataSrc::Clone() const
{
    return OrviCloneDataSrc(*this);
}
