/*
 * Converts the default font and the conditional row styles of a form list to and from JSON. The
 * style object is split into a "default" member, handled by the font part, and a "row" member,
 * handled by the row style manager. Missing font input falls back to the reset state instead of
 * keeping earlier values.
 */
#include "OrviFormListStyleConfig.h"

#include "OrviModelJson_p.h"

namespace OrviFormListStyleConfigP {

inline constexpr TOrviEnumName<TFontStyle> FontStyleWords[] = {
    {fsBold, u"bold"}, {fsItalic, u"italic"}, {fsUnderline, u"underline"}, {fsStrikeOut, u"strikeOut"}};

// Words outside the table are skipped and a repeated word counts once, since the result is a set.
// Anything but an array gives no styles.
TFontStyles ReadFontStyles(const plat::JsonPtr &AWords)
{
    TFontStyles result;
    if (!OrviIsArray(AWords))
        return result;
    for (const plat::JsonPtr &word : AWords->Elements())
        if (const auto style = OrviWordToEnum(FontStyleWords, word->AsString()))
            result += {*style};
    return result;
}

plat::JsonPtr SaveFontStyles(TFontStyles AStyles)
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    // Running over the table fixes the order: a font read from ["underline", "bold"] is saved as
    // ["bold", "underline"].
    for (const auto &word : FontStyleWords)
        if (AStyles.Contains(word.Value))
            result->Append(plat::TJsonNode::String(EnumToName(FontStyleWords, word.Value)));
    return result;
}

} // namespace OrviFormListStyleConfigP

void TOrviFormListDefStyleConfig::ReadFromJson(const plat::JsonPtr &AStyleConfig)
{
    // Resetting first leaves the size at its default of 9 when fontSize is missing.
    Reset();
    if (!AStyleConfig || !AStyleConfig->IsKind(plat::TJsonKind::Object))
        return;
    AStyleConfig->ReadInteger(QStringLiteral("fontSize"), Font.Size);
    Font.Family = AStyleConfig->GetString(QStringLiteral("fontFamily"));
    Font.Color = HtmlToColor(AStyleConfig->GetString(QStringLiteral("fontColor")), 0);
    Font.Style = OrviFormListStyleConfigP::ReadFontStyles(OrviMember(AStyleConfig, QStringLiteral("fontStyle")));
}

plat::JsonPtr TOrviFormListDefStyleConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetInteger(QStringLiteral("fontSize"), Font.Size);
    result->SetString(QStringLiteral("fontFamily"), Font.Family);
    result->SetString(QStringLiteral("fontColor"), OrviColorText(Font.Color));
    // Left out when empty, which reads back as no styles.
    if (!Font.Style.Empty())
        result->Set(QStringLiteral("fontStyle"), OrviFormListStyleConfigP::SaveFontStyles(Font.Style));
    return result;
}

void TOrviFormListStyleConfig::Assign(const TOrviFormListStyleConfig *ASrc)
{
    if (!ASrc)
        return;
    FDef.Assign(ASrc->FDef);
    FRow.Assign(ASrc->FRow);
}

void TOrviFormListStyleConfig::Reset()
{
    FDef.Reset();
    FRow.Clear();
}

void TOrviFormListStyleConfig::ReadFromJson(const plat::JsonPtr &AStyleConfigJo)
{
    if (!AStyleConfigJo || !AStyleConfigJo->IsKind(plat::TJsonKind::Object)) {
        Reset();
        return;
    }
    // A missing "default" member arrives as null and resets the font.
    FDef.ReadFromJson(OrviMember(AStyleConfigJo, QStringLiteral("default")));
    FRow.ReadFromJson(OrviMember(AStyleConfigJo, QStringLiteral("row")));
}

plat::JsonPtr TOrviFormListStyleConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("default"), FDef.SaveToJson());
    if (FRow.Count() > 0)
        result->Set(QStringLiteral("row"), FRow.SaveToJson());
    return result;
}
