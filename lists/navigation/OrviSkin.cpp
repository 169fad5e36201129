#include "OrviSkin.h"

#include "GxShapeJson.h"
#include "OrviTextUtils.h"

using plat::JsonPtr;
using plat::TJsonKind;
using plat::TJsonNode;

namespace {

const QString SkinBgColorKey = QStringLiteral("background-color");

bool SkinIsAbsent(const JsonPtr &AValue)
{
    return !AValue || AValue->IsNull();
}

JsonPtr SkinMember(const JsonPtr &AObj, const QString &AKey)
{
    return SkinIsAbsent(AObj) ? JsonPtr() : AObj->Get(AKey);
}

} // namespace

QString SkinColorText(plat::TColor AColor)
{
    return GxShapeJson::ColorToHtml(AColor);
}

JsonPtr SkinBgColorToJson(plat::TColor AColor)
{
    JsonPtr result = TJsonNode::Object();
    result->SetString(SkinBgColorKey, SkinColorText(AColor));
    return result;
}

JsonPtr SkinBgToJson(plat::TColor AColor, const QString &AImgUrl)
{
    JsonPtr result = SkinBgColorToJson(AColor);
    if (!AImgUrl.isEmpty())
        result->SetString(QStringLiteral("background-image"), AImgUrl);
    return result;
}

JsonPtr SkinGetObject(const JsonPtr &AObj, const QString &AKey)
{
    const JsonPtr member = SkinMember(AObj, AKey);
    return SkinIsAbsent(member) ? JsonPtr() : member;
}

std::int64_t SkinAsInteger(const JsonPtr &AValue, std::int64_t ADefault)
{
    return SkinIsAbsent(AValue) ? ADefault : AValue->AsInteger();
}

std::int64_t SkinReadInteger(const JsonPtr &AObj, const QString &AKey, std::int64_t ADefault)
{
    return SkinAsInteger(SkinMember(AObj, AKey), ADefault);
}

bool SkinAsBoolean(const JsonPtr &AValue, bool ADefault)
{
    if (SkinIsAbsent(AValue))
        return ADefault;
    if (AValue->IsKind(TJsonKind::String))
        return TextToBoolDef(AValue->AsString(), false);
    return AValue->AsBoolean();
}

bool SkinReadBoolean(const JsonPtr &AObj, const QString &AKey, bool ADefault)
{
    return SkinAsBoolean(SkinMember(AObj, AKey), ADefault);
}

QString SkinReadString(const JsonPtr &AObj, const QString &AKey, const QString &ADefault)
{
    if (SkinIsAbsent(AObj))
        return ADefault;
    const JsonPtr member = AObj->Get(AKey);
    return SkinIsAbsent(member) ? QString() : member->AsString();
}

plat::TColor SkinAsColor(const JsonPtr &AValue, plat::TColor ADefault)
{
    return SkinIsAbsent(AValue) ? ADefault : HtmlToColor(AValue->AsString(), ADefault);
}

plat::TColor SkinReadColor(const JsonPtr &AObj, const QString &AKey, plat::TColor ADefault)
{
    return SkinAsColor(SkinMember(AObj, AKey), ADefault);
}

plat::TColor SkinReadBgColor(const JsonPtr &AObj, plat::TColor ADefault)
{
    return SkinReadColor(AObj, SkinBgColorKey, ADefault);
}

plat::TColor SkinReadChildBgColor(const JsonPtr &AObj, const QString &AKey, plat::TColor ADefault)
{
    return SkinReadBgColor(SkinGetObject(AObj, AKey), ADefault);
}

void TOrviSkinItem::LoadFromJson(const QString &ASkinItemData)
{
    LoadFromJson(TJsonNode::Parse(ASkinItemData));
}

bool TOrviSkinItemStatus::IsSameValue(const TOrviSkinItemStatus *ASrc) const
{
    return ASrc && ASrc->FColor == FColor;
}

void TOrviSkinItemStatus::Assign(const TOrviSkinItemStatus *ASrc)
{
    if (ASrc)
        FColor = ASrc->FColor;
}

JsonPtr TOrviSkinItemStatus::SaveToJson() const
{
    return SkinBgColorToJson(FColor);
}

TOrviSkinItem *TOrviSkin::Add(std::unique_ptr<TOrviSkinItem> AItem)
{
    return FItems.emplace_back(std::move(AItem)).get();
}

void TOrviSkin::Delete(int AIndex)
{
    if (AIndex >= 0 && AIndex < Count())
        FItems.erase(FItems.begin() + AIndex);
}

QString TOrviSkin::SaveToJsonStr() const
{
    const JsonPtr json = SaveToJson();
    return json ? json->AsJson(plat::TJsonForm::Escaped) : QString();
}

void TOrviSkin::LoadFromJson(const QString &ASkinData)
{
    LoadFromJson(TJsonNode::Parse(ASkinData));
}
