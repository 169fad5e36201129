#include "OrviFieldMap.h"

#include "Exception.h"
#include "OrviDataSrcDefine.h"
#include "OrviException.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviReporter.h"
#include "OrviScriptEngine.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

void TOrviCustomFillItem::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviComponent::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove || AComponent != DestField || !FOwnerList)
        return;
    // The manager frees this item: nothing of it may be touched afterwards.
    FOwnerList->Remove(this);
}

namespace {

// Every live fill configuration by its handle.
struct TFillRegistry
{
    std::mutex Lock;
    TOrviCustomFillManager::THandle LastHandle = 0;
    std::unordered_map<TOrviCustomFillManager::THandle, TOrviCustomFillManager *> Live;
};

TFillRegistry &FillRegistry()
{
    static TFillRegistry registry;
    return registry;
}

TOrviCustomFillManager::THandle RegisterFill(TOrviCustomFillManager *AFill)
{
    TFillRegistry &registry = FillRegistry();
    const std::lock_guard lock(registry.Lock);
    registry.Live.emplace(++registry.LastHandle, AFill);
    return registry.LastHandle;
}

} // namespace

TOrviCustomFillManager::TOrviCustomFillManager() : FHandle(RegisterFill(this)) {}

TOrviCustomFillManager::~TOrviCustomFillManager()
{
    TFillRegistry &registry = FillRegistry();
    const std::lock_guard lock(registry.Lock);
    registry.Live.erase(FHandle);
}

TOrviCustomFillManager *TOrviCustomFillManager::Find(THandle AHandle)
{
    TFillRegistry &registry = FillRegistry();
    const std::lock_guard lock(registry.Lock);
    const auto found = registry.Live.find(AHandle);
    return found == registry.Live.end() ? nullptr : found->second;
}

std::vector<TOrviCustomFillManager *> TOrviCustomFillManager::FillingTable(const TOrviObjectField *ATable)
{
    std::vector<TOrviCustomFillManager *> filling;
    if (!ATable)
        return filling;
    TFillRegistry &registry = FillRegistry();
    const std::lock_guard lock(registry.Lock);
    for (const auto &[handle, fill] : registry.Live)
        if (fill->FDestTable == ATable)
            filling.push_back(fill);
    return filling;
}

void TOrviCustomFillManager::SetFillTable(TOrviObjectField *AValue)
{
    if (FDestTable == AValue)
        return;
    Clear();
    RemoveFreeNotification(FDestTable);
    FDestTable = AValue;
    FreeNotification(FDestTable);
}

void TOrviCustomFillManager::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviComponent::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove || AComponent != FDestTable)
        return;
    FDestTable = nullptr;
    Clear();
}

void TOrviCustomFillManager::SetDestTableFuncType(TOrviDestTableFuncType AValue)
{
    FDestTableFuncType = AValue;
    FDestTableFuncTypeStr = TOrviCustomFillManagerHelper::GetDestTableFuncTypeStr(AValue);
}

void TOrviCustomFillManager::SetDestTableFuncType(TOrviDestTableFuncType AValue, const QString &AText)
{
    FDestTableFuncType = AValue;
    FDestTableFuncTypeStr = AText;
}

void TOrviCustomFillManager::UpdateToNewVersion()
{
    HasVersion = true;
    Version = 1;
}

TOrviAssignType TOrviCustomFillManager::AssignType() const
{
    return std::any_of(begin(), end(), [](const TOrviCustomFillItem *AItem) { return AItem->AssignType == latRowColMatch; })
               ? latRowColMatch
               : latValue;
}

TOrviCustomFillItem *TOrviCustomFillManager::AddCustomFillItem(const QString &ASrcExpression, TOrviField *ADestField,
                                                               TOrviAssignType AAssignType, bool ADestLocked,
                                                               bool AIsSilent)
{
    TOrviCustomFillItem *item = Add(std::make_unique<TOrviCustomFillItem>());
    item->FOwnerList = this;
    item->SrcExpression = ASrcExpression;
    item->DestField = ADestField;
    item->AssignType = AAssignType;
    item->DestLocked = ADestLocked;
    item->IsSilent = AIsSilent;
    item->FreeNotification(ADestField);
    return item;
}

TGxFormulaValue TOrviCustomFillItem::CalcValue(TOrviScriptEngine &AScriptEngine)
{
    return AScriptEngine.CalcExpression(FSrcCode.Get(AScriptEngine, SrcExpression), SrcExpression);
}

bool TOrviCustomFillManager::CanMatchDest(TOrviScriptEngine &AScriptEngine)
{
    if (DestMatch.isEmpty())
        return true;
    return AScriptEngine.CalcBool(FDestMatchCode.Get(AScriptEngine, DestMatch), DestMatch);
}

bool TOrviCustomFillManager::HasFillField(const TOrviField *AField) const
{
    return std::any_of(begin(), end(), [AField](const TOrviCustomFillItem *AItem) { return AItem->DestField == AField; });
}

void TOrviCustomFillManager::AssignCommProp(const TOrviCustomFillManager &ASrc)
{
    IsAppendWhenNotRowColMatch = ASrc.IsAppendWhenNotRowColMatch;
    IsClearDataBeforeInsert = ASrc.IsClearDataBeforeInsert;
    IsDelFreeColRow = ASrc.IsDelFreeColRow;
    IsClearCellData = ASrc.IsClearCellData;
    Version = ASrc.Version;
    HasVersion = ASrc.HasVersion;
    DestMatch = ASrc.DestMatch;
    FDestTableFuncType = ASrc.FDestTableFuncType;
    FDestTableFuncTypeStr = ASrc.FDestTableFuncTypeStr;
}

plat::JsonPtr TOrviCustomFillManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetBoolean(QStringLiteral("IsClearDataBeforeInsert"), IsClearDataBeforeInsert);
    result->SetString(QStringLiteral("destMatch"), DestMatch);
    result->SetBoolean(QStringLiteral("isAppendDataWhenNotMatch"), IsAppendWhenNotRowColMatch);
    result->SetBoolean(QStringLiteral("isClearCellData"), IsClearCellData);
    result->SetBoolean(QStringLiteral("isDelFreeColRow"), IsDelFreeColRow);
    if (HasVersion)
        result->SetInteger(QStringLiteral("version"), Version);
    result->SetString(QStringLiteral("destTableFuncType"),
                      TOrviCustomFillManagerHelper::GetDestTableFuncTypeStr(FDestTableFuncType));
    plat::JsonPtr items = plat::TJsonNode::Array();
    if (FDestTable) {
        for (const TOrviCustomFillItem *item : *this) {
            plat::JsonPtr element = plat::TJsonNode::Object();
            element->SetString(QStringLiteral("srcExpression"), item->SrcExpression);
            element->SetString(QStringLiteral("destFieldCaption"), item->DestField ? item->DestField->Caption() : QString());
            element->SetString(QStringLiteral("assignType"), EnumToName(OrviAssignTypeWords, item->AssignType));
            element->SetBoolean(QStringLiteral("editable"), item->DestLocked);
            element->SetBoolean(QStringLiteral("isSilent"), item->IsSilent);
            items->Append(element);
        }
    }
    result->Set(QStringLiteral("customFillList"), items);
    if (FDestTable)
        result->SetString(QStringLiteral("destTable"), FDestTable->Caption());
    return result;
}

TOrviDestTableFuncType TOrviCustomFillManagerHelper::GetDestTableFuncType(const TOrviCustomFillManager &AManager,
                                                                          const QString &AText)
{
    if (AText == u"insert")
        return ldtInsert;
    if (!AText.isEmpty())
        return ldtUpdate;
    return AManager.AssignType() == latRowColMatch ? ldtUpdate : ldtInsert;
}

QString TOrviCustomFillManagerHelper::GetDestTableFuncTypeStr(TOrviDestTableFuncType AType)
{
    return AType == ldtInsert ? QStringLiteral("insert") : QStringLiteral("update");
}

bool TOrviCustomFillManagerHelper::HasMatchCondtion(const TOrviCustomFillManager &AManager)
{
    return !AManager.DestMatch.isEmpty() || AManager.AssignType() == latRowColMatch;
}

TOrviFieldSpecMap::TOrviFieldSpecMap() : FCustomFillManager(std::make_unique<TOrviCustomFillManager>()) {}

TOrviFieldSpecMap::~TOrviFieldSpecMap() = default;

void TOrviFieldSpecMap::ReadVersion(const plat::JsonPtr &AVersion)
{
    Version = AVersion ? int(AVersion->AsInteger()) : 0;
}

void TOrviFieldSpecMap::ReadVersion(const TOrviFieldSpecMap *ASrc)
{
    if (!ASrc)
        throw EOrviNullParamException(QStringLiteral("FieldSpecMap.ReadVersion"), QStringLiteral("Src"));
    Version = ASrc->Version;
}

TOrviCustomFillManager &TOrviFieldSpecMap::GetCustomFillManager()
{
    if (!FCustomFillManager)
        FCustomFillManager = std::make_unique<TOrviCustomFillManager>();
    return *FCustomFillManager;
}

bool TOrviFieldSpecMap::IsCustomFill() const
{
    return FCustomFillManager && FCustomFillManager->Count() > 0 && DataSrc() && !DataSrc()->IsEmpty() &&
           DataSrc()->GetDataSpecType() == lrtListSelect;
}

void TOrviFieldSpecMap::SimpleAssgin(const TOrviFieldSpecMap *ASrc)
{
    if (!ASrc)
        return;
    Clear();
    if (ASrc->DataSrc())
        SetDataSrc(std::unique_ptr<TOrviQueryFuncDataSrc>(
            static_cast<TOrviQueryFuncDataSrc *>(ASrc->DataSrc()->Clone().release())));
    Version = ASrc->Version;
}

void TOrviFieldSpecMap::UpdateToMissTypeDataSrc(const QString &ADataSpecId)
{
    auto source = std::make_unique<TOrviMissTypeQueryFuncDataSrc>();
    source->DataSpecName = ADataSpecId;
    SetDataSrc(std::move(source));
}

void TOrviFieldSpecMap::FiexDataSrc() const
{
    if (auto *query = dynamic_cast<TOrviListQueryDataSrc *>(DataSrc()))
        query->SetIsShowDlg(true);
}

void TOrviFieldSpecMap::Clear()
{
    TOrviDataSpecMap::Clear();
    if (FCustomFillManager)
        FCustomFillManager->Clear();
}

plat::JsonPtr TOrviFieldSpecMap::SaveToJson() const
{
    FiexDataSrc();
    plat::JsonPtr result = TOrviDataSpecMap::SaveToJson();
    result->SetInteger(QStringLiteral("version"), Version);
    if (IsCustomFill())
        result->Set(QStringLiteral("fillConfig"), FCustomFillManager->SaveToJson());
    return result;
}

void TOrviFieldSpecMap::ReadFromJson(const plat::JsonPtr &)
{
    throw EPlainError(QStringLiteral("Error Message"));
}

namespace OrviFieldMapP {

std::atomic<int> NextObjectID{1};

} // namespace OrviFieldMapP

TOrviFieldMap::TOrviFieldMap()
    : FObjectID(OrviFieldMapP::NextObjectID.fetch_add(1, std::memory_order_relaxed)),
      FControlConfig(std::make_unique<TOrviFieldControlConfig>(this))
{
}

TOrviFieldMap::~TOrviFieldMap() = default;

TOrviCellTypeEx TOrviFieldMap::ExCellType() const
{
    return FExCellTypeInfo ? FExCellTypeInfo->GetCellType() : ctNone;
}

void TOrviFieldMap::SetExCellType(TOrviCellTypeEx AValue)
{
    if (AValue > ctAttachment || AValue == ExCellType())
        return;
    const plat::JsonPtr kind = plat::TJsonNode::Object();
    kind->SetInteger(QStringLiteral("exCellType"), AValue);
    FExCellTypeInfo = TOrviExCellTypeInfoBuilder::Build(kind);
}

TOrviFieldSpecMap &TOrviFieldMap::InitSpecMap()
{
    if (!FSpecMap)
        FSpecMap = std::make_unique<TOrviFieldSpecMap>();
    return *FSpecMap;
}

void TOrviFieldMap::ReadFromJson(const plat::JsonPtr &AJson, bool IsIncludeControlConfig, bool)
{
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Object))
        return;
    const plat::TJsonNode &json = *AJson;
    QString text;
    if (json.ReadString(QStringLiteral("caption"), text))
        SetCaption(text);
    if (const plat::JsonPtr name = json.Get(QStringLiteral("name")); name && !name->IsNull()) {
        if (name->IsKind(plat::TJsonKind::Object) || name->IsKind(plat::TJsonKind::Array))
            OrviReporter().ShowMessage(TOrviMsgKind::Warning,
                                       QStringLiteral("无效数据项名[%1],请联系开发人员检查!").arg(name->AsString()));
        else
            SetName(name->AsString());
    }
    SetFriendlyName(json.GetString(QStringLiteral("friendlyName")));
    FGridName = json.GetString(QStringLiteral("gridName"));
    std::int64_t type = 0;
    if (json.ReadInteger(QStringLiteral("type"), type))
        SetFieldType(OrviFieldTypeOf(type));
    FExCellTypeInfo = TOrviExCellTypeInfoBuilder::Build(AJson);
    json.ReadInteger(QStringLiteral("row"), Row);
    json.ReadInteger(QStringLiteral("col"), Col);
    json.ReadString(QStringLiteral("defValue"), DefValue);
    json.ReadInteger(QStringLiteral("width"), Width);
    json.ReadString(QStringLiteral("formatString"), FormatStr);
    if (!json.ReadBoolean(QStringLiteral("mustFill"), MustFill))
        json.ReadBoolean(QStringLiteral("isFilled"), MustFill);
    json.ReadBoolean(QStringLiteral("visible"), Visible);
    json.ReadBoolean(QStringLiteral("editable"), Editable);
    json.ReadBoolean(QStringLiteral("readOnly"), ReadOnly);
    json.ReadBoolean(QStringLiteral("isTemp"), IsTemp);
    json.ReadBoolean(QStringLiteral("isPrimaryKey"), IsPrimaryKey);
    json.ReadBoolean(QStringLiteral("isMergeSameValue"), IsMergeSameValue);
    json.ReadInteger(QStringLiteral("innerId"), InnerID);
    if (IsIncludeControlConfig)
        FControlConfig->ReadFromJson(AJson, QStringLiteral("controlConfig"));
}

plat::JsonPtr TOrviFieldMap::SaveToJson(bool IsIncludeInnerID, bool IsIncludeControlConfig, bool) const
{
    plat::JsonPtr result = TOrviField::SaveToJson();
    plat::TJsonNode &json = *result;
    json.SetString(QStringLiteral("caption"), Caption());
    json.SetString(QStringLiteral("name"), Name());
    json.SetString(QStringLiteral("defValue"), DefValue);
    json.SetInteger(QStringLiteral("type"), FieldType());
    json.SetInteger(QStringLiteral("col"), Col);
    json.SetInteger(QStringLiteral("row"), Row);
    json.SetBoolean(QStringLiteral("mustFill"), MustFill);
    json.SetBoolean(QStringLiteral("isPrimaryKey"), IsPrimaryKey);
    json.SetBoolean(QStringLiteral("visible"), Visible);
    json.SetInteger(QStringLiteral("width"), Width);
    json.SetBoolean(QStringLiteral("editable"), Editable);
    json.SetBoolean(QStringLiteral("readOnly"), ReadOnly);
    json.SetBoolean(QStringLiteral("isTemp"), IsTemp);
    json.SetString(QStringLiteral("formatString"), FormatStr);
    json.SetString(QStringLiteral("gridName"), FGridName);
    json.SetBoolean(QStringLiteral("isMergeSameValue"), IsMergeSameValue);
    if (IsIncludeInnerID)
        json.SetInteger(QStringLiteral("innerId"), InnerID);
    json.Set(QStringLiteral("dataSpec"), HasSpec() ? FSpecMap->SaveToJson() : plat::TJsonNode::Null());
    if (FExCellTypeInfo)
        FExCellTypeInfo->SaveJson(result);
    if (IsIncludeControlConfig)
        FControlConfig->SaveToJson(result, QStringLiteral("controlConfig"));
    return result;
}

void TOrviFieldMap::SimpleAssign(const TOrviFieldMap &ASrc)
{
    InnerID = ASrc.InnerID;
    Editable = ASrc.Editable;
    Col = ASrc.Col;
    Row = ASrc.Row;
    SetFriendlyName(ASrc.FriendlyName());
    SetName(ASrc.Name());
    SetCaption(ASrc.Caption());
    SetFieldType(ASrc.FieldType());
    DefValue = ASrc.DefValue;
    MustFill = ASrc.MustFill;
    Visible = ASrc.Visible;
    ReadOnly = ASrc.ReadOnly;
    IsTemp = ASrc.IsTemp;
    IsPrimaryKey = ASrc.IsPrimaryKey;
    Width = ASrc.Width;
    FormatStr = ASrc.FormatStr;
    IsMergeSameValue = ASrc.IsMergeSameValue;
    FGridName = ASrc.FGridName;
    FExCellTypeInfo = ASrc.FExCellTypeInfo ? ASrc.FExCellTypeInfo->Clone() : nullptr;
    FControlConfig->Assign(*ASrc.FControlConfig);
}

std::unique_ptr<TOrviFieldMap> TOrviFieldMap::SimpleClone() const
{
    std::unique_ptr<TOrviFieldMap> result = NewInstance();
    result->SimpleAssign(*this);
    return result;
}

void TOrviDataFieldMap::SimpleAssign(const TOrviFieldMap &ASrc)
{
    if (!dynamic_cast<const TOrviDataFieldMap *>(&ASrc))
        throw EPlainError(QStringLiteral("复制字段类型非%1,请检查!").arg(QStringLiteral("Data FieldMap")));
    TOrviFieldMap::SimpleAssign(ASrc);
}
