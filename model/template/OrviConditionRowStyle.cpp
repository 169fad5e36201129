/*
 * Reads and writes the row styles of a list as a JSON array, one object per item. The manager
 * creates each item and lets it read its own element; saving walks the items in the same order.
 * Two helpers settle which key spelling counts and how a stored number becomes a colour.
 */
#include "OrviConditionRowStyle.h"

#include "OrviModelJson_p.h"

#include <cstdint>

namespace OrviConditionRowStyleP {

// The value under AKey, else under the older AOldKey.
plat::JsonPtr CurrentOrOld(const plat::JsonPtr &AJson, const QString &AKey, const QString &AOldKey)
{
    // The current key wins when both are present; a null result means that neither is there.
    if (plat::JsonPtr value = OrviMember(AJson, AKey))
        return value;
    return OrviMember(AJson, AOldKey);
}

// Colours are stored as the signed 32-bit values the platform writes.
plat::TColor ColorOf(const plat::JsonPtr &AValue)
{
    // A colour missing under both keys becomes 0, replacing what the item held.
    return AValue ? plat::TColor(std::int32_t(AValue->AsInteger())) : 0;
}

} // namespace OrviConditionRowStyleP

void TOrviConditionRowStyleItem::ReadFromJson(const plat::JsonPtr &ARowStyleSetJson)
{
    using namespace OrviConditionRowStyleP;
    // Anything but an object leaves the item as it was.
    if (!ARowStyleSetJson || !ARowStyleSetJson->IsKind(plat::TJsonKind::Object))
        return;
    // Unlike the colours, the formula keeps its earlier value when both keys are missing.
    if (const plat::JsonPtr formula = CurrentOrOld(ARowStyleSetJson, QStringLiteral("rowFormula"), QStringLiteral("RowFormula")))
        RowFormula = formula->AsString();
    Expression = ARowStyleSetJson->GetString(QStringLiteral("expression"));
    FontColor = ColorOf(CurrentOrOld(ARowStyleSetJson, QStringLiteral("fontColor"), QStringLiteral("FontColor")));
    BgColor = ColorOf(CurrentOrOld(ARowStyleSetJson, QStringLiteral("bgColor"), QStringLiteral("BgColor")));
    ARowStyleSetJson->ReadBoolean(QStringLiteral("isApplyBgColor"), IsApplyBgColor);
}

plat::JsonPtr TOrviConditionRowStyleItem::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("rowFormula"), RowFormula);
    result->SetString(QStringLiteral("expression"), Expression);
    // The cast gives the signed form that ColorOf reads back: 0xFF000000 is written as -16777216.
    result->SetInteger(QStringLiteral("fontColor"), std::int32_t(FontColor));
    result->SetInteger(QStringLiteral("bgColor"), std::int32_t(BgColor));
    result->SetBoolean(QStringLiteral("isApplyBgColor"), IsApplyBgColor);
    return result;
}

void TOrviConditionRowStyleManager::Assign(const TOrviConditionRowStyleManager &ASrc)
{
    // ASrc must be another manager, since this list is emptied before the copying.
    Clear();
    for (const TOrviConditionRowStyleItem *item : ASrc)
        Add(item->Clone());
}

std::unique_ptr<TOrviConditionRowStyleManager> TOrviConditionRowStyleManager::Clone() const
{
    auto result = std::make_unique<TOrviConditionRowStyleManager>();
    result->Assign(*this);
    return result;
}

void TOrviConditionRowStyleManager::ReadFromJson(const plat::JsonPtr &ARowStyleSetJson)
{
    Clear();
    if (!OrviIsArray(ARowStyleSetJson))
        return;
    // The item is added before it reads, so an element that is not an object still yields an item
    // with default values, and three elements give three items.
    for (const plat::JsonPtr &element : ARowStyleSetJson->Elements())
        Add(std::make_unique<TOrviConditionRowStyleItem>())->ReadFromJson(element);
}

plat::JsonPtr TOrviConditionRowStyleManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviConditionRowStyleItem *item : *this)
        result->Append(item->SaveToJson());
    return result;
}
