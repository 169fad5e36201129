/*
 * Stores, loads and describes the text settings through references to a control's own fields.
 * SaveJson leaves out defaults and LoadJson puts them back, so both must agree on what they are.
 * The property names registered here must also match those in Property and SetTextFieldProperty.
 */
#include "OrviTextFields_p.h"

#include "GxShapeJson.h"
#include "OrviCustomControl.h"

void TOrviTextFields::SaveJson(const plat::JsonPtr &AJson) const
{
    AJson->Set(QStringLiteral("font"), GxShapeJson::FontToJson(&Font));
    // Enumerations are stored as words here, while Property returns them as integers. A centred
    // control writes no key, and loading without one gives ovCenter again.
    if (Alignment != ovCenter)
        AJson->SetString(QStringLiteral("alignment"), OrviEnumToWord(Alignment));
    if (VAlignment != lvaCenter)
        AJson->SetString(QStringLiteral("vAlignment"), OrviEnumToWord(VAlignment));
    if (!Text.isEmpty())
        AJson->SetString(QStringLiteral("text"), Text);
    if (!WordWrap)
        AJson->SetBoolean(QStringLiteral("wordWrap"), false);
}

void TOrviTextFields::LoadJson(const plat::JsonPtr &AJson)
{
    // The fields are written directly, without the setters, so nothing is measured or repainted
    // here.
    GxShapeJson::JsonToFont(AJson->Get(QStringLiteral("font")), &Font);
    Alignment = OrviJsonToEnum(AJson, QStringLiteral("alignment"), ovCenter);
    VAlignment = OrviJsonToEnum(AJson, QStringLiteral("vAlignment"), lvaCenter);
    // Set first because SaveJson writes this key only for false; without it, a reused control
    // could keep an earlier false.
    WordWrap = true;
    AJson->ReadBoolean(QStringLiteral("wordWrap"), WordWrap);
}

void TOrviTextFields::RegisterProperties(IClassInfoRegister *AInfo)
{
    AddClassProperty(AInfo, QStringLiteral("标题"), 1, false);
    RegisterAlignmentProperty(AInfo, QStringLiteral("水平对齐"));
    RegisterVAlignmentProperty(AInfo, QStringLiteral("垂直对齐"));
    AddClassProperty(AInfo, QStringLiteral("自动换行"), 3, false);
    AddClassProperty(AInfo, QStringLiteral("字体"), 13, false);
}

// The font text comes from the caller, since this view has the font record but not the control
// that produces its JSON.
std::optional<TOrviVariant> TOrviTextFields::Property(const QString &AName, const QString &AFontJson) const
{
    if (AName == u"标题")
        return TOrviVariant(Text);
    if (AName == u"水平对齐")
        return TOrviVariant(int(Alignment));
    if (AName == u"垂直对齐")
        return TOrviVariant(int(VAlignment));
    if (AName == u"自动换行")
        return TOrviVariant(WordWrap);
    if (AName == u"字体")
        return TOrviVariant(AFontJson);
    return std::nullopt;
}
