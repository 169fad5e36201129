#include "OrviFieldControlConfig.h"

#include "OrviDataSrcDefineCreator.h"
#include "OrviInputConfig.h"
#include "OrviPropDefine.h"
#include "OrviQueryFuncDataSrc.h"

TOrviCursorMoveDir TOrviCursorMoveDirConverter::FromText(const QString &AText)
{
    return AText.compare(u"immovable", Qt::CaseInsensitive) == 0 ? cmdImmovable : cmdDef;
}

QString TOrviCursorMoveDirConverter::ToText(TOrviCursorMoveDir ADir)
{
    return ADir == cmdImmovable ? QStringLiteral("immovable") : QStringLiteral("default");
}

TOrviFieldControlConfig::TOrviFieldControlConfig(const TOrviField *AField) : FField(AField), FInputValidateSet(AField)
{
}

TOrviFieldControlConfig::~TOrviFieldControlConfig() = default;

void TOrviFieldControlConfig::SetInputConfig(std::unique_ptr<TOrviInputConfig> AValue)
{
    FInputConfig = std::move(AValue);
}

QString TOrviFieldControlConfig::InputType() const
{
    return FInputConfig ? FInputConfig->InputType() : QString();
}

bool TOrviFieldControlConfig::StoresRules() const
{
    return !FField || FField->FieldType() != lftBoolean;
}

void TOrviFieldControlConfig::Assign(const TOrviFieldControlConfig &ASrc)
{
    NextByReturn = ASrc.NextByReturn;
    IsNotShowVK = ASrc.IsNotShowVK;
    OndemandShow = ASrc.OndemandShow;
    IsLocked = ASrc.IsLocked;
    SmartHide = ASrc.SmartHide;
    HideSelectionBox = ASrc.HideSelectionBox;
    FInputValidateSet.Assign(&ASrc.FInputValidateSet);
    FInputConfig = ASrc.FInputConfig ? ASrc.FInputConfig->Clone() : nullptr;
}

bool TOrviFieldControlConfig::IsEmpty() const
{
    return NextByReturn == cmdDef && !IsNotShowVK && !OndemandShow && !IsLocked && !SmartHide && !HideSelectionBox &&
           FInputValidateSet.IsEmpty() && !FInputConfig;
}

void TOrviFieldControlConfig::ReadFromJson(const plat::JsonPtr &AConfigJo)
{
    const bool present = AConfigJo && AConfigJo->IsKind(plat::TJsonKind::Object);
    const auto flag = [&](const char16_t *AKey) { return present && AConfigJo->GetBoolean(QString::fromUtf16(AKey)); };
    NextByReturn = TOrviCursorMoveDirConverter::FromText(present ? AConfigJo->GetString(QStringLiteral("nextByReturn"))
                                                                 : QString());
    IsNotShowVK = flag(u"isNotShowVK");
    OndemandShow = flag(u"ondemandShow");
    IsLocked = flag(u"isLocked");
    SmartHide = flag(u"smartHide");
    HideSelectionBox = present && TOrviSelectionBox::IsHidden(AConfigJo->GetString(QStringLiteral("selection-box")));
    if (StoresRules())
        FInputValidateSet.ReadFromJson(present ? AConfigJo->Get(QStringLiteral("validateDefine")) : plat::JsonPtr());
    FInputConfig = present ? TOrviInputConfigRegist::Load(AConfigJo, QStringLiteral("input")) : nullptr;
}

void TOrviFieldControlConfig::ReadFromJson(const plat::JsonPtr &AObjJo, const QString &APropName)
{
    ReadFromJson(AObjJo ? AObjJo->Get(APropName) : plat::JsonPtr());
}

plat::JsonPtr TOrviFieldControlConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("nextByReturn"), TOrviCursorMoveDirConverter::ToText(NextByReturn));
    const auto flag = [&](const char16_t *AKey, bool AValue) {
        if (AValue)
            result->SetBoolean(QString::fromUtf16(AKey), true);
    };
    flag(u"isNotShowVK", IsNotShowVK);
    flag(u"ondemandShow", OndemandShow);
    flag(u"isLocked", IsLocked);
    flag(u"smartHide", SmartHide);
    if (HideSelectionBox)
        result->SetString(QStringLiteral("selection-box"), QStringLiteral("hide"));
    if (StoresRules())
        FInputValidateSet.SaveToJson(result, QStringLiteral("validateDefine"));
    if (FInputConfig)
        result->Set(QStringLiteral("input"), FInputConfig->SaveToJson());
    return result;
}

void TOrviFieldControlConfig::SaveToJson(const plat::JsonPtr &AObjJo, const QString &APropName) const
{
    if (AObjJo)
        AObjJo->Set(APropName, SaveToJson());
}

void TOrviDataSpecMap::Clear()
{
    FDataSrc.reset();
}

TOrviDataSpecMap::TOrviDataSpecMap() = default;

TOrviDataSpecMap::~TOrviDataSpecMap() = default;

void TOrviDataSpecMap::SetDataSrc(std::unique_ptr<TOrviQueryFuncDataSrc> AValue)
{
    FDataSrc = std::move(AValue);
}

QString TOrviDataSpecMap::TemplateID() const
{
    return FDataSrc ? FDataSrc->TemplateID() : QStringLiteral("0");
}

TOrviDataSpecType TOrviDataSpecMap::DataSpecType() const
{
    return FDataSrc ? FDataSrc->GetDataSpecType() : lrtListSelect;
}

QString TOrviDataSpecMap::DataSpecName() const
{
    return FDataSrc ? FDataSrc->DataSpecName : QString();
}

QString TOrviDataSpecMap::DataSpecCaption() const
{
    return FDataSrc ? FDataSrc->GetDataSpecCaption() : QString();
}

bool TOrviDataSpecMap::IsEmpty() const
{
    return !FDataSrc || FDataSrc->IsEmpty();
}

plat::JsonPtr TOrviDataSpecMap::SaveToJson() const
{
    return FDataSrc ? FDataSrc->SaveToJson() : plat::TJsonNode::Object();
}

void TOrviDataSpecMap::ReadFromJson(const plat::JsonPtr &ADataSpecMapJo)
{
    Clear();
    FDataSrc = TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(ADataSpecMapJo, true);
}

void TOrviDataSpecMap::ReadFromJsonByOld(const plat::JsonPtr &ADataSpecMapJo)
{
    Clear();
    if (!ADataSpecMapJo)
        return;
    FDataSrc = TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(lrtListSelect, true);
    FDataSrc->SetTemplateID(QStringLiteral("0"));
    FDataSrc->DataSpecName = ADataSpecMapJo->AsString();
}
