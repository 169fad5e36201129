/*
 * Loads, saves and copies a complete user template as one JSON document, and finds its tables and
 * fields by caption, name or path expression. Reading clears the old content, lets the base class
 * read the tables, then reads the template's own keys and at last the parts, several of which are
 * handed the template itself. Saving starts from the base document and adds to it. Assign and
 * Clone run through the same JSON, so a property missing there must be copied separately, as Clone
 * does with field inner ids.
 */
#include "OrviUserTemplate.h"

#include "Exception.h"
#include "OrviBizFormula.h"
#include "OrviClientFormConfig.h"
#include "OrviClientFormulaJson.h"
#include "OrviDelimitedText.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFormListConfig.h"
#include "OrviModelJson_p.h"
#include "OrviSideBarConfig.h"
#include "OrviSimpleWorkflowDefine.h"
#include "OrviTeamWork.h"
#include "OrviTemplateFunctions.h"
#include "OrviTemplatePrivilege.h"

namespace OrviUserTemplateP {

const QString &FormRoot()
{
    static const QString root = QStringLiteral("本表单");
    return root;
}

// Both captions stand for the master table, whatever its own caption is; compared exactly.
bool NamesMasterTable(const QString &ACaption)
{
    return ACaption == FormRoot() || ACaption == u"基本信息";
}

// Parsed anew on each call, so templates do not share one node.
plat::JsonPtr EmptyScriptList()
{
    return plat::TJsonNode::Parse(QStringLiteral(R"([{"type":"text/javascript","script":""}])"));
}

plat::JsonPtr Copy(const plat::JsonPtr &AValue)
{
    return AValue ? AValue->Clone() : plat::JsonPtr();
}

} // namespace OrviUserTemplateP

void TOrviFormClassInfo::ReadFormClassInfo(const plat::JsonPtr &AClassInfoJo)
{
    // Reset first, so a missing "classInfo" leaves version 0 and no name instead of the values
    // read before.
    Version = 0;
    Name.clear();
    if (!AClassInfoJo || !AClassInfoJo->IsKind(plat::TJsonKind::Object))
        return;
    Version = std::int32_t(AClassInfoJo->GetInteger(QStringLiteral("version")));
    Name = AClassInfoJo->GetString(QStringLiteral("name"));
}

plat::JsonPtr TOrviFormClassInfo::SaveFormClassInfo() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetInteger(QStringLiteral("version"), Version);
    result->SetString(QStringLiteral("name"), Name);
    return result;
}

void TOrviFormClassInfo::SetFormClassInfo(std::int32_t AVersion, const QString &AName)
{
    Version = AVersion;
    Name = AName;
}

void TAllowedLayoutDesignerList::ReadFromJson(const plat::JsonPtr &ANamesJo)
{
    FNames.clear();
    if (OrviIsArray(ANamesJo))
        for (const plat::JsonPtr &name : ANamesJo->Elements())
            FNames << name->AsString();
}

// Only the height that belongs to the mode is read; the other keeps its default. With "autoHeight"
// true, "maxHeight" 300 and "defHeight" 200, MaxHeight becomes 300 and the 200 is ignored.
void TOrviAttachmentPnlConfig::ReadFromJson(const plat::JsonPtr &AConfigJo)
{
    UpdateToDef();
    if (!AConfigJo || !AConfigJo->IsKind(plat::TJsonKind::Object))
        return;
    AutoHeight = AConfigJo->GetBoolean(QStringLiteral("autoHeight"));
    ShowTitleRow = AConfigJo->GetBoolean(QStringLiteral("showTitleRow"));
    if (AutoHeight)
        AConfigJo->ReadInteger(QStringLiteral("maxHeight"), MaxHeight);
    else
        AConfigJo->ReadInteger(QStringLiteral("defHeight"), DefHeight);
}

plat::JsonPtr TOrviAttachmentPnlConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetBoolean(QStringLiteral("autoHeight"), AutoHeight);
    result->SetBoolean(QStringLiteral("showTitleRow"), ShowTitleRow);
    // Mirrors the reader: one height at most is written. A MaxHeight of 0 or less is left out, so
    // reading it back gives the default.
    if (!AutoHeight)
        result->SetInteger(QStringLiteral("defHeight"), DefHeight);
    else if (MaxHeight > 0)
        result->SetInteger(QStringLiteral("maxHeight"), MaxHeight);
    return result;
}

TOrviUserTemplate::TOrviUserTemplate() : TOrviUserTemplate(TOrviTableMapManager::TTableMapFactory{}) {}

// FFunctions is handed the pointer held by FPrivilegeManager. Members are initialised in the order
// of their declaration, not of this list, so FPrivilegeManager must be declared first; it is then
// also destroyed after FFunctions. The privilege list just stores the template pointer, so passing
// it this early calls nothing on the template.
TOrviUserTemplate::TOrviUserTemplate(TOrviTableMapManager::TTableMapFactory ATableMapClass)
    : TOrviTemplate(std::move(ATableMapClass)),
      FPrivilegeManager(std::make_unique<TOrviTemplatePrivilegeList>(this)),
      FBizFormula(std::make_unique<TOrviTemplateBizFormula>()),
      FAllowedLayoutDesigners(std::make_unique<TAllowedLayoutDesignerList>()),
      FFunctions(std::make_unique<TOrviTemplateFunctions>(FPrivilegeManager.get())),
      FClientFormulaJo(ReadClientFormulaJo({})),
      FClientScriptJo(OrviUserTemplateP::EmptyScriptList()),
      FFormListConfig(std::make_unique<TOrviFormListConfig>()),
      FSideBarConfig(std::make_unique<TOrviSideBarConfig>()),
      FAttachmentPnlConfig(std::make_unique<TOrviAttachmentPnlConfig>()),
      FTeamWork(std::make_unique<TOrviTeamWork>())
{
    FBizFormula->Init(this);
    ImgIndex = 55;
}

// Defaulted here, where the part types are complete, as deleting through the unique_ptr members
// requires.
TOrviUserTemplate::~TOrviUserTemplate() = default;

// Null brings back the default formula, so the member keeps a node that SaveParts can clone
// without a test.
void TOrviUserTemplate::SetClientFormulaJo(const plat::JsonPtr &AFormulaJo)
{
    FClientFormulaJo = AFormulaJo ? AFormulaJo->Clone() : ReadClientFormulaJo({});
}

void TOrviUserTemplate::SetClientScriptJo(const plat::JsonPtr &AScriptListJo)
{
    FClientScriptJo = AScriptListJo ? AScriptListJo->Clone() : OrviUserTemplateP::EmptyScriptList();
}

void TOrviUserTemplate::SetRemoteAccessType(const plat::JsonPtr &AValue)
{
    FRemoteAccessType = OrviUserTemplateP::Copy(AValue);
}

// Reading.

void TOrviUserTemplate::ReadFromJson(const plat::JsonPtr &ADocument)
{
    // The first handler keeps the JSON fragment an inner reader reported, the second attaches the
    // whole document. It must stay first, or the general handler would catch the load error and
    // lose the fragment. Nothing is rolled back: after a failure the template holds what was read
    // until then.
    try {
        ReadDocument(ADocument);
    } catch (const EOrviLoadJsonErrorException &E) {
        throw EOrviLoadJsonErrorException::CreateAsJSON(QStringLiteral("加载模板格式时出错:%1").arg(E.Message()),
                                                        E.JSONStr);
    } catch (const Exception &E) {
        throw EOrviLoadJsonErrorException::CreateAsJSON(
            QStringLiteral("加载用户模板格式串时出错:%1，请联系开发人员检查!").arg(E.Message()), ADocument);
    }
}

// Resets what the readers touch only under a condition. CascadeDeleteInProcess, for one, is read
// only when AllowDeleteInProcess is true, so without this a true from the previous document would
// survive; likewise DontSupportPC and, without a "privilegeList", the privileges.
void TOrviUserTemplate::ClearContent()
{
    CatalogID.clear();
    IsOnlyDeveloperVisible = false;
    AllowDeleteInProcess = false;
    CascadeDeleteInProcess = false;
    IsSupportMultiDevice = false;
    DontSupportPC = false;
    IsShowInCatalog = false;
    IsNonpersistent = false;
    FPrivilegeManager->Clear();
    FBizFormula->Clear();
    FClientFormulaJo = ReadClientFormulaJo({});
    FFormListConfig->Clear();
    FFunctions->Clear();
    TableMaps().Clear();
    FTeamWork->Clear();
}

void TOrviUserTemplate::ReadDocument(const plat::JsonPtr &ADocument)
{
    ClearContent();
    ClassTemplateInfo.ReadFormClassInfo(OrviMember(ADocument, QStringLiteral("classInfo")));
    // The attachment table caption is fixed for a user template.
    const QString attachmentCaption = AttachmentTableCaption;
    TOrviTemplate::ReadFromJson(ADocument);
    // Must be back before ReadAttachmentVersion, which finds the attachment table by this caption.
    AttachmentTableCaption = attachmentCaption;
    if (!ADocument || !ADocument->IsKind(plat::TJsonKind::Object))
        return;
    ReadOwnKeys(*ADocument);
    ReadAttachmentVersion(*ADocument);
    ReadParts(ADocument);
}

void TOrviUserTemplate::ReadOwnKeys(const plat::TJsonNode &ADocument)
{
    ADocument.ReadString(QStringLiteral("dataSourceName"), DataSourceName);
    RemoteTemplate = ADocument.GetString(QStringLiteral("remoteTemplate"));
    IsAsyncPost = ADocument.GetBoolean(QStringLiteral("isAsyncPost"));
    // Dropped first, so a document without the key does not inherit the previous value.
    FRemoteAccessType = {};
    if (ADocument.Contains(QStringLiteral("remoteAccessType")))
        FRemoteAccessType = OrviUserTemplateP::Copy(ADocument.Get(QStringLiteral("remoteAccessType")));
    ADocument.ReadInteger(QStringLiteral("barBtnIndex"), ShortcutIndex);
    ADocument.ReadString(QStringLiteral("toolBar"), ToolBarName);
    IsDefault = ADocument.GetBoolean(QStringLiteral("isDefault"));
    HasBizformula = ADocument.GetBoolean(QStringLiteral("hasBizFormula"));
    ADocument.ReadString(QStringLiteral("lockCondition"), LockCondition);
    ADocument.ReadBoolean(QStringLiteral("allowManualLock"), AllowManualLock);
    ADocument.ReadBoolean(QStringLiteral("isOnlyDeveloperVisible"), IsOnlyDeveloperVisible);
    AllowDeleteInProcess = ADocument.GetBoolean(QStringLiteral("allowDeleteInProcess"));
    if (AllowDeleteInProcess)
        CascadeDeleteInProcess = ADocument.GetBoolean(QStringLiteral("cascadeDeleteInProcess"));
    IsSupportMultiDevice = ADocument.GetBoolean(QStringLiteral("isSupportMultiDevice"));
    if (IsSupportMultiDevice)
        DontSupportPC = ADocument.GetBoolean(QStringLiteral("dontSupportPC"));
    IsUseAttachment = ADocument.GetBoolean(QStringLiteral("isUseAttachment"));
}

// The mere presence of the key counts, not its value, and SaveOwnKeys writes it only for version
// 0. Without the key, an attachment table of version 0 has the same effect, so the tables must
// have been read by now.
void TOrviUserTemplate::ReadAttachmentVersion(const plat::TJsonNode &ADocument)
{
    if (ADocument.Contains(QStringLiteral("oldAttachmentTableVersion")))
        AttachmentTableVersion = 0;
    else if (const TOrviTableMap *attachment = GetAttachmentTableMap(); attachment && attachment->Version == 0)
        AttachmentTableVersion = 0;
}

// Privileges come before functions because the function list passes the privilege list to each
// interface it reads, and that list should be filled by then.
void TOrviUserTemplate::ReadParts(const plat::JsonPtr &ADocument)
{
    if (const plat::JsonPtr privileges = OrviMember(ADocument, QStringLiteral("privilegeList")))
        FPrivilegeManager->ReadFromJson(privileges);
    FFunctions->ReadFromJson(OrviMember(ADocument, QStringLiteral("functions")));
    FBizFormula->ReadFromJson(OrviMember(ADocument, QStringLiteral("bizFormula")));
    FAllowedLayoutDesigners->ReadFromJson(OrviMember(ADocument, QStringLiteral("allowedLayoutDesignerList")));
    // Cloned so that the template holds a node of its own, apart from the one the reader answers.
    FClientFormulaJo = ReadClientFormulaJo(ADocument)->Clone();
    // Without a "formListConfig" of its own, the list configuration is read from the document
    // itself, with the last argument telling the reader so.
    if (const plat::JsonPtr listConfig = OrviMember(ADocument, QStringLiteral("formListConfig")))
        FFormListConfig->ReadFromJson(listConfig, this, this, false);
    else
        FFormListConfig->ReadFromJson(ADocument, this, this, true);
    ReadWorkflow(ADocument);
    FTeamWork->ReadFromJson(OrviMember(ADocument, QStringLiteral("teamwork")));
    // When "clientValidateDefineSet" is present it wins, and "clientFormConfig" is not read.
    if (const plat::JsonPtr oldSet = OrviMember(ADocument, QStringLiteral("clientValidateDefineSet")))
        TOrviClientFormConfig::ReadFromJson_Old1(*this, oldSet);
    else
        TOrviClientFormConfig::ReadFromJson(*this, ADocument, QStringLiteral("clientFormConfig"));
    TOrviAppClientConfig::ReadFromJson(*this, ADocument, QStringLiteral("appClientConfig"));
    TOrviServerFormConfig::ReadFromJson(*this, ADocument);
}

// Any type other than "simple" leaves the template without a workflow, and SaveParts then writes
// no "workflowDefine". The new definition gets its field helper before it reads and is stored only
// when complete, so an error in between leaves none rather than half of one.
void TOrviUserTemplate::ReadWorkflow(const plat::JsonPtr &ADocument)
{
    FWorkflowDefine.reset();
    const plat::JsonPtr workflow = OrviMember(ADocument, QStringLiteral("workflowDefine"));
    if (!workflow || workflow->GetString(QStringLiteral("type")) != u"simple")
        return;
    auto define = std::make_unique<TOrviSimpleWorkflowDefine>();
    define->InitFieldHelper(this);
    define->ReadFromJson(workflow);
    FWorkflowDefine = std::move(define);
}

// Takes ownership and frees the previous definition; null removes the workflow.
void TOrviUserTemplate::SetWorkflowDefine(std::unique_ptr<TOrviWorkflowDefine> AValue)
{
    FWorkflowDefine = std::move(AValue);
}

// Writing.

plat::JsonPtr TOrviUserTemplate::SaveToJson() const
{
    // The base class creates the document; everything after it adds to that same object.
    plat::JsonPtr result = TOrviTemplate::SaveToJson();
    SaveOwnKeys(*result);
    SaveParts(*result);
    TOrviAppClientConfig::SaveToJson(*this, result, QStringLiteral("appClientConfig"));
    TOrviClientFormConfig::SaveToJson(*this, result, QStringLiteral("clientFormConfig"));
    TOrviServerFormConfig::SaveToJson(*this, result);
    return result;
}

void TOrviUserTemplate::SaveOwnKeys(plat::TJsonNode &ADocument) const
{
    ADocument.Set(QStringLiteral("classInfo"), ClassTemplateInfo.SaveFormClassInfo());
    ADocument.SetString(QStringLiteral("dataSourceName"), DataSourceName);
    // The three remote keys go together: without a remote template, IsAsyncPost and the access
    // type are not saved, and so not copied by Assign either.
    if (!RemoteTemplate.isEmpty()) {
        ADocument.SetString(QStringLiteral("remoteTemplate"), RemoteTemplate);
        ADocument.SetBoolean(QStringLiteral("isAsyncPost"), IsAsyncPost);
        ADocument.Set(QStringLiteral("remoteAccessType"), OrviUserTemplateP::Copy(FRemoteAccessType));
    }
    ADocument.SetInteger(QStringLiteral("barBtnIndex"), ShortcutIndex);
    ADocument.SetString(QStringLiteral("toolBar"), ToolBarName);
    ADocument.SetBoolean(QStringLiteral("isDefault"), IsDefault);
    ADocument.SetBoolean(QStringLiteral("hasBizFormula"), HasBizformula);
    ADocument.SetString(QStringLiteral("lockCondition"), LockCondition);
    ADocument.SetBoolean(QStringLiteral("allowManualLock"), AllowManualLock);
    ADocument.SetBoolean(QStringLiteral("isOnlyDeveloperVisible"), IsOnlyDeveloperVisible);
    // Written only for a persistent template of type "form"; for others a clone starts with both
    // flags false.
    if (GetTemplateType() == u"form" && !IsNonpersistent) {
        ADocument.SetBoolean(QStringLiteral("allowDeleteInProcess"), AllowDeleteInProcess);
        if (AllowDeleteInProcess)
            ADocument.SetBoolean(QStringLiteral("cascadeDeleteInProcess"), CascadeDeleteInProcess);
    }
    ADocument.SetBoolean(QStringLiteral("isSupportMultiDevice"), IsSupportMultiDevice);
    if (IsSupportMultiDevice && DontSupportPC)
        ADocument.SetBoolean(QStringLiteral("dontSupportPC"), true);
    // A marker for ReadAttachmentVersion, so version 0 survives a save and load.
    if (AttachmentTableVersion == 0)
        ADocument.SetInteger(QStringLiteral("oldAttachmentTableVersion"), 0);
    ADocument.SetBoolean(QStringLiteral("isUseAttachment"), GetAllowAddAttachment());
}

void TOrviUserTemplate::SaveParts(plat::TJsonNode &ADocument) const
{
    ADocument.Set(QStringLiteral("bizFormula"), FBizFormula->SaveToJson());
    ADocument.Set(QStringLiteral("privilegeList"), FPrivilegeManager->SaveToJson());
    ADocument.Set(QStringLiteral("functions"), FFunctions->SaveToJson());
    // A clone, so changes to the saved document do not reach the template.
    ADocument.Set(QStringLiteral("clientFormula"), FClientFormulaJo->Clone());
    ADocument.Set(QStringLiteral("formListConfig"), FFormListConfig->SaveToJson());
    ADocument.Set(QStringLiteral("teamwork"), FTeamWork->SaveToJson());
    if (FWorkflowDefine)
        ADocument.Set(QStringLiteral("workflowDefine"), FWorkflowDefine->SaveToJson());
}

// Copies.

void TOrviUserTemplate::Assign(const TOrviUserTemplate &ASource)
{
    // The read below rebuilds the tables and their fields, so the field classes must be set before
    // it.
    TableMaps().SetDataFieldClass(ASource.TableMaps().DataFieldClass());
    TableMaps().SetStateFieldClass(ASource.TableMaps().StateFieldClass());
    ReadFromJson(ASource.SaveToJson());
}

std::unique_ptr<TOrviUserTemplate> TOrviUserTemplate::CreateBlank() const
{
    return std::make_unique<TOrviUserTemplate>();
}

std::unique_ptr<TOrviUserTemplate> TOrviUserTemplate::Clone() const
{
    TableMaps().AdjustTableMapInnerID();
    // The qualified call takes this class's CreateBlank even where a subclass overrides it, so the
    // result is a plain TOrviUserTemplate.
    std::unique_ptr<TOrviUserTemplate> result = TOrviUserTemplate::CreateBlank();
    result->Assign(*this);
    // The copy went through JSON, so field inner ids are carried over by position, which lets a
    // field of the clone be matched with its original. The count checks stop at the shorter side.
    for (int t = 0; t < TableMaps().Count() && t < result->TableMaps().Count(); ++t) {
        const TOrviTableMap &source = *TableMaps().Items(t);
        TOrviTableMap &target = *result->TableMaps().Items(t);
        for (int f = 0; f < source.Count() && f < target.Count(); ++f)
            target.Items(f)->InnerID = source.Items(f)->InnerID;
    }
    // Only the system mark is carried over. The clone's privileges have fresh inner ids, because
    // the list reads through Add, so its Assign finds no matches between the two.
    for (int p = 0; p < FPrivilegeManager->Count() && p < result->PrivilegeManager().Count(); ++p)
        result->PrivilegeManager().Items(p)->IsSystem = FPrivilegeManager->Items(p)->IsSystem;
    return result;
}

// Works on the template itself: form id, version, style file and privilege ids are reset, while
// captions, roles and formulas stay. Clone first if the original is still needed.
void TOrviUserTemplate::UpdateToNew()
{
    SetFormID(QStringLiteral("0"));
    SetVersion(0);
    ClearStyleFileUrl();
    StyleFileID.clear();
    FPrivilegeManager->UpdateToNew();
    TableMaps().UpdateToNew();
}

// Look-ups.

TOrviTableMap *TOrviUserTemplate::FindTableMapByCaption(const QString &ACaption) const
{
    // Tested before the base look-up, so these captions lead to the master even if a detail table
    // bears one of them.
    if (OrviUserTemplateP::NamesMasterTable(ACaption))
        return GetMasterTableMap();
    return TOrviTemplate::FindTableMapByCaption(ACaption);
}

TOrviTableMap *TOrviUserTemplate::GetTableMapByCaption(const QString &ACaption) const
{
    if (TOrviTableMap *table = FindTableMapByCaption(ACaption))
        return table;
    RaiseOrviErrorFmt(QStringLiteral("模板%1中未找到数据表%2"), GetName(), ACaption);
}

// The last part names the field and the one before it the table; anything earlier is ignored. "数量"
// and "本表单.数量" both look in the master, "本表单.明细.数量" and "明细.数量" both in "明细". This is looser than
// FindBasePropDefineByPath, which insists on the root. ATable stays set when only the field is
// missing, so callers that need both must check the result.
bool TOrviUserTemplate::FindTableFieldMap(const QString &AExpression, TOrviTableMap *&ATable,
                                          TOrviFieldMap *&AField) const
{
    ATable = nullptr;
    AField = nullptr;
    if (AExpression.isEmpty())
        return false;
    QStringList parts;
    SplitDelimitedText(AExpression, u'.', &parts, TOrviTrim::Trim, u'"');
    if (parts.size() == 1)
        ATable = GetMasterTableMap();
    else
        ATable = FindTableMapByCaption(parts.at(parts.size() - 2));
    if (ATable)
        AField = ATable->FindFieldMapByCaption(parts.last());
    return ATable && AField;
}

TOrviField *TOrviUserTemplate::FindFieldByExpress(const QString &AExpression) const
{
    TOrviTableMap *table = nullptr;
    TOrviFieldMap *field = nullptr;
    // The result can be ignored, as field stays null whenever no field is found.
    FindTableFieldMap(AExpression, table, field);
    return field;
}

// Writes what FindTableFieldMap reads: "本表单.数量" for a master field, "本表单.明细.数量" for one of a
// detail table, and an empty text for a field of no table here.
QString TOrviUserTemplate::GetFiledMapExpress(const TOrviField *AField) const
{
    const TOrviTableMap *table = FindTableMapByField(AField);
    if (!table)
        return {};
    const QString root = OrviUserTemplateP::FormRoot() + u'.';
    if (table == GetMasterTableMap())
        return root + AField->Caption();
    return root + table->Caption() + u'.' + AField->Caption();
}

TOrviTableMap *TOrviUserTemplate::FindTableMapByField(const TOrviField *AField) const
{
    return TableMaps().FindByField(AField);
}

// Matches by address: the definition must be the very object inside the table, not an equal copy.
TOrviTableMap *TOrviUserTemplate::FindTableMapByObjField(const TOrviObjectField *AObjField) const
{
    for (TOrviTableMap *table : TableMaps())
        if (&table->BizClassPropDefine() == AObjField)
            return table;
    return nullptr;
}

TOrviTableMap *TOrviUserTemplate::GetAttachmentTableMap() const
{
    for (TOrviTableMap *table : TableMaps())
        if (IsAttachmentTable(table))
            return table;
    return nullptr;
}

// The caption, compared exactly, is the only mark of the attachment table, so renaming that table
// makes it an ordinary one for the look-ups here.
bool TOrviUserTemplate::IsAttachmentTable(const TOrviTableMap *ATable) const
{
    return ATable && ATable->Caption() == AttachmentTableCaption;
}

// The master is among them. The pointers stay owned by the template and go stale when it is read
// again, since reading clears the tables.
void TOrviUserTemplate::GetFormFillTableMaps(std::vector<TOrviTableMap *> &AList) const
{
    AList.clear();
    for (TOrviTableMap *table : TableMaps())
        if (!IsAttachmentTable(table))
            AList.push_back(table);
}

// Looks at the master table only and lends out pointers the table still owns.
void TOrviUserTemplate::GetStateFieldList(std::vector<TOrviFieldMap *> &AList) const
{
    AList.clear();
    for (const auto &field : *GetMasterTableMap())
        if (field->GetFieldKind() == lfkState)
            AList.push_back(field.get());
}

TOrviFieldMap *TOrviUserTemplate::GetFormCodeField() const
{
    return GetMasterTableMap()->FormCodeField;
}

// A definition alone is not enough; it must also be enabled.
bool TOrviUserTemplate::GetIsActivedWorkflow() const
{
    return FWorkflowDefine && FWorkflowDefine->Enable;
}

// Like the caption look-up below, this searches the master table only; a detail field needs an
// expression and FindFieldByExpress.
TOrviField *TOrviUserTemplate::FindFieldByName(const QString &AName) const
{
    return GetMasterTableMap()->FindFieldMap(AName);
}

TOrviField *TOrviUserTemplate::FindFieldByCaption(const QString &ACaption) const
{
    return GetMasterTableMap()->FindFieldMapByCaption(ACaption);
}
