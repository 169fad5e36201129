#include "OrviSortTreeDefine.h"

#include "OrviBizClass.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviException.h"
#include "OrviModelJson_p.h"
#include "OrviPropDefine.h"
#include "OrviQueryFuncDataSrc.h"

#include <algorithm>

TSortTreeGroupDefineItem::TSortTreeGroupDefineItem(TOrviSortTreeGroupDefine &AGroup, TOrviField *AField)
    : FGroup(AGroup), FField(AField)
{
    if (FField)
        FreeNotification(FField);
}

void TSortTreeGroupDefineItem::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviComponent::Notification(AComponent, AOperation);
    if (AOperation == TOperation::opRemove && AComponent == FField)
        FGroup.Remove(this); // frees this item: nothing of it may be touched afterwards
}

TOrviSortTreeGroupDefine::TOrviSortTreeGroupDefine() = default;

TOrviSortTreeGroupDefine::~TOrviSortTreeGroupDefine() = default;

void TOrviSortTreeGroupDefine::SetDataSrc(std::unique_ptr<TOrviQueryFuncDataSrc> AValue)
{
    FDataSrc = std::move(AValue);
    FUnknownSrcObject = {};
}

TSortTreeGroupDefineItem *TOrviSortTreeGroupDefine::AddItem(TOrviField *AField, bool IsAssignKey,
                                                            std::int32_t ASourceTreeLevel)
{
    TSortTreeGroupDefineItem *item = Add(std::make_unique<TSortTreeGroupDefineItem>(*this, AField));
    item->IsAssignKey = IsAssignKey;
    item->SourceTreeLevel = ASourceTreeLevel;
    return item;
}

void TOrviSortTreeGroupDefine::Assign(const TOrviSortTreeGroupDefine &ASrc)
{
    Clear();
    Caption = ASrc.Caption;
    Height = ASrc.Height;
    HeightUnit = ASrc.HeightUnit;
    FDataSrc.reset(ASrc.FDataSrc ? static_cast<TOrviQueryFuncDataSrc *>(ASrc.FDataSrc->Clone().release()) : nullptr);
    FUnknownSrcObject = ASrc.FUnknownSrcObject ? ASrc.FUnknownSrcObject->Clone() : nullptr;
    IsMultiFieldFilter = ASrc.IsMultiFieldFilter;
    IsMultiSelect = ASrc.IsMultiSelect;
    ExplandLevel = ASrc.ExplandLevel;
    IsHideRootAllNode = ASrc.IsHideRootAllNode;
    IsCascadeQuery = ASrc.IsCascadeQuery;
    for (const TSortTreeGroupDefineItem *item : ASrc)
        AddItem(item->Field(), item->IsAssignKey, item->SourceTreeLevel);
}

std::unique_ptr<TOrviSortTreeGroupDefine> TOrviSortTreeGroupDefine::Clone() const
{
    auto result = std::make_unique<TOrviSortTreeGroupDefine>();
    result->Assign(*this);
    return result;
}

bool TOrviSortTreeGroupDefine::HasDataSrc() const
{
    return FDataSrc && !FDataSrc->IsEmpty();
}

void TOrviSortTreeGroupDefine::ReadFromJson(const plat::JsonPtr &ADefineJo,
                                            const IOrviFindFieldByNameCaption *AFieldFinder)
{
    Clear();
    Caption.clear();
    FDataSrc.reset();
    FUnknownSrcObject = {};
    IsMultiFieldFilter = false;
    if (!ADefineJo || !ADefineJo->IsKind(plat::TJsonKind::Object))
        return;
    const plat::TJsonNode &json = *ADefineJo;
    Caption = json.GetString(QStringLiteral("caption"));
    if (const plat::JsonPtr size = OrviMember(ADefineJo, QStringLiteral("size"))) {
        Height = std::int32_t(size->GetInteger(QStringLiteral("value")));
        HeightUnit = size->GetString(QStringLiteral("unit")) == u"scale" ? lsuScale : lsuPixel;
    } else {
        Height = 1;
        HeightUnit = lsuScale;
    }
    IsMultiSelect = json.GetBoolean(QStringLiteral("isMultiSelect"));
    IsHideRootAllNode = json.GetBoolean(QStringLiteral("hideRootAllNode"));
    IsCascadeQuery = true;
    json.ReadBoolean(QStringLiteral("isCascadeQuery"), IsCascadeQuery);
    ExplandLevel = -1;
    json.ReadInteger(QStringLiteral("explandLevel"), ExplandLevel);
    ReadDataSrc(json);
    IsMultiFieldFilter = json.GetBoolean(QStringLiteral("isMultiFieldFilter"));
    ReadFilterItems(OrviMember(ADefineJo, QStringLiteral("filterDefineList")), AFieldFinder);
}

void TOrviSortTreeGroupDefine::ReadDataSrc(const plat::TJsonNode &ADefineJo)
{
    QString dataSpecId;
    if (ADefineJo.ReadString(QStringLiteral("treeDataSpecId"), dataSpecId)) {
        FDataSrc = TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(lrtTreeSelect, false);
        FDataSrc->DataSpecName = dataSpecId;
    } else {
        const plat::JsonPtr srcObject = ADefineJo.Get(QStringLiteral("srcObject"));
        FDataSrc = TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(srcObject, false);
        if (!FDataSrc && srcObject && srcObject->IsKind(plat::TJsonKind::Object))
            FUnknownSrcObject = srcObject->Clone();
    }
}

void TOrviSortTreeGroupDefine::ReadFilterItems(const plat::JsonPtr &AFilterDefineList,
                                               const IOrviFindFieldByNameCaption *AFieldFinder)
{
    if (!OrviIsArray(AFilterDefineList) || !AFieldFinder)
        return;
    for (const plat::JsonPtr &element : AFilterDefineList->Elements()) {
        QString name;
        if (!element->ReadString(QStringLiteral("filterField"), name))
            name = element->GetString(QStringLiteral("fieldName"));
        TOrviField *field = name.isEmpty() ? nullptr : AFieldFinder->FindFieldByName(name);
        if (!field)
            continue;
        AddItem(field, element->GetString(QStringLiteral("sourceExpression")) != u"value",
                std::int32_t(element->GetInteger(QStringLiteral("sourceTreeLevel"))));
    }
}

plat::JsonPtr TOrviSortTreeGroupDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("caption"), Caption);
    plat::JsonPtr size = plat::TJsonNode::Object();
    size->SetInteger(QStringLiteral("value"), Height);
    size->SetString(QStringLiteral("unit"), HeightUnit == lsuScale ? QStringLiteral("scale") : QStringLiteral("pixel"));
    result->Set(QStringLiteral("size"), size);
    result->SetBoolean(QStringLiteral("isCascadeQuery"), IsCascadeQuery);
    result->SetBoolean(QStringLiteral("isMultiSelect"), IsMultiSelect);
    result->SetInteger(QStringLiteral("explandLevel"), ExplandLevel);
    if (FDataSrc)
        result->Set(QStringLiteral("srcObject"), FDataSrc->SaveToJson());
    else if (FUnknownSrcObject)
        result->Set(QStringLiteral("srcObject"), FUnknownSrcObject->Clone());
    result->SetBoolean(QStringLiteral("isMultiFieldFilter"), IsMultiFieldFilter);
    result->SetBoolean(QStringLiteral("hideRootAllNode"), IsHideRootAllNode);
    plat::JsonPtr items = plat::TJsonNode::Array();
    for (const TSortTreeGroupDefineItem *item : *this) {
        plat::JsonPtr element = plat::TJsonNode::Object();
        element->SetInteger(QStringLiteral("sourceTreeLevel"), item->SourceTreeLevel);
        element->SetString(QStringLiteral("sourceExpression"),
                           item->IsAssignKey ? QStringLiteral("key") : QStringLiteral("value"));
        element->SetString(QStringLiteral("filterField"), item->Field() ? item->Field()->Name() : QString());
        items->Append(element);
    }
    result->Set(QStringLiteral("filterDefineList"), items);
    return result;
}

TOrviSortTreeGroupDefine *TOrviSortTreeDefine::AddObj()
{
    TOrviSortTreeGroupDefine *group = Add(std::make_unique<TOrviSortTreeGroupDefine>());
    group->HeightUnit = lsuScale;
    group->Height = 1;
    group->ExplandLevel = -1;
    return group;
}

void TOrviSortTreeDefine::Assign(const TOrviSortTreeDefine &ASrc)
{
    Clear();
    Width = ASrc.Width;
    DefWidth = ASrc.DefWidth;
    for (const TOrviSortTreeGroupDefine *group : ASrc)
        Add(group->Clone());
}

bool TOrviSortTreeDefine::HasDataSrc() const
{
    return std::any_of(begin(), end(), [](const TOrviSortTreeGroupDefine *AGroup) { return AGroup->HasDataSrc(); });
}

void TOrviSortTreeDefine::ReadFromJson(const plat::JsonPtr &ADefineJo, const IOrviFindFieldByNameCaption *AFieldFinder)
{
    Clear();
    if (!ADefineJo || !ADefineJo->IsKind(plat::TJsonKind::Object))
        return;
    if (!ADefineJo->Contains(QStringLiteral("version"))) {
        TOrviSortTreeGroupDefine *group = AddObj();
        group->ReadFromJson(ADefineJo, AFieldFinder);
        if (!group->DataSrc())
            Remove(group);
        Width = DefWidth;
        return;
    }
    Width = DefWidth;
    const plat::JsonPtr groups = OrviMember(ADefineJo, QStringLiteral("itemList"));
    if (!groups)
        return;
    ADefineJo->ReadInteger(QStringLiteral("width"), Width);
    if (!OrviIsArray(groups))
        return;
    for (const plat::JsonPtr &element : groups->Elements())
        AddObj()->ReadFromJson(element, AFieldFinder);
}

plat::JsonPtr TOrviSortTreeDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetInteger(QStringLiteral("version"), 1);
    result->SetInteger(QStringLiteral("width"), Width);
    plat::JsonPtr groups = plat::TJsonNode::Array();
    for (const TOrviSortTreeGroupDefine *group : *this)
        groups->Append(group->SaveToJson());
    result->Set(QStringLiteral("itemList"), groups);
    return result;
}

plat::JsonPtr TOrviSortTreeDefine::SaveToJsonWithFieldCaption() const
{
    throw EOrviDevMethodNoImpException(QStringLiteral("SortTreeDefine"), QStringLiteral("SaveToJsonWithFieldCaption"));
}

bool TOrviSortTreeDefineHelper::IsNeedBackupForFieldName(const TOrviSortTreeDefine &ADefine)
{
    for (const TOrviSortTreeGroupDefine *group : ADefine)
        for (const TSortTreeGroupDefineItem *item : *group)
            if (item->Field() && item->Field()->Name().isEmpty())
                return true;
    return false;
}
