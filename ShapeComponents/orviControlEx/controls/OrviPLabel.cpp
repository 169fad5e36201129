#include "OrviPLabel.h"

#include "GxShapeJson.h"

using plat::JsonPtr;
using plat::TJsonNode;

const TGxShapeClass &TOrviPLabel::ClassRecord()
{
    static const TGxShapeClass record{"TOrviPLabel", &TOrviCustomPrintControl::ClassRecord(),
                                      &GxCreateShape<TOrviPLabel>, &GxBareShape<TOrviPLabel>};
    return record;
}

void TOrviPLabel::InitDefault()
{
    TOrviCustomPrintControl::InitDefault();
    const float w = float(OrviRound(PixelsToWorld(100))), h = float(OrviRound(PixelsToWorld(20)));
    SetSizeFields(w, h);
    SetContentSize(w, h);
    FAlignment = ovCenter;
    FVAlignment = lvaCenter;
    FFont = {};
    FFont.Name = QStringLiteral("宋体");
    FFont.Height = -OrviRound(PixelsToWorld(18));
    FText = MakeChildName({});
    FWordWrap = true;
}

// ---- settings

void TOrviPLabel::SetText(const QString &AValue)
{
    if (AValue == FText)
        return;
    FText = AValue;
    Remeasure();
}

void TOrviPLabel::SetFont(const TOrviFontRecord &AFont)
{
    FFont = AFont;
    Remeasure();
}

void TOrviPLabel::SetAlignment(TOrviAlignment AValue)
{
    if (AValue == FAlignment)
        return;
    FAlignment = AValue;
    Remeasure();
}

void TOrviPLabel::SetVAlignment(TOrviVAlignment AValue)
{
    if (AValue == FVAlignment)
        return;
    FVAlignment = AValue;
    Invalidate();
}

void TOrviPLabel::SetWordWrap(bool AValue)
{
    if (AValue == FWordWrap)
        return;
    FWordWrap = AValue;
    Invalidate();
}

void TOrviPLabel::Remeasure()
{
    BeginUpdate();
    if (FAlignment == ovAuto)
        if (const std::optional<float> width = MeasureTextWidth(FFont, FText))
            RealignSize(*width + 3 + HorzInsets(), GetHeight());
    Invalidate();
    EndUpdate();
}

bool TOrviPLabel::ResizableBy(bool AControlRule)
{
    return FAlignment != ovAuto && (!IsDesign() || AControlRule);
}

bool TOrviPLabel::CanResizeWidth()
{
    return ResizableBy(TOrviCustomPrintControl::CanResizeWidth());
}

bool TOrviPLabel::CanResizeHeight()
{
    return ResizableBy(TOrviCustomPrintControl::CanResizeHeight());
}

void TOrviPLabel::PaintControl(TOrviCanvas *ACanvas)
{
    const bool automatic = FAlignment == ovAuto;
    const TOrviTextStyle style{.Color = 0,
                               .Alignment = automatic ? ovLeft : FAlignment,
                               .VAlignment = FVAlignment,
                               .WordWrap = FWordWrap && !automatic ? TOrviWordWrap::Yes : TOrviWordWrap::No};
    DrawText(ACanvas, style, FFont, FText);
}

// ---- copies, JSON and properties

void TOrviPLabel::Assign(TGxShape *ASource)
{
    TOrviCustomPrintControl::Assign(ASource);
    auto *source = dynamic_cast<TOrviPLabel *>(ASource);
    if (!source || source == this)
        return;
    FFont = source->FFont;
    FAlignment = source->FAlignment;
    FVAlignment = source->FVAlignment;
    FWordWrap = source->FWordWrap;
    SetText(source->FText);
}

void TOrviPLabel::DoSaveToJson(const JsonPtr &AJson)
{
    TOrviCustomPrintControl::DoSaveToJson(AJson);
    AJson->Set(QStringLiteral("font"), GxShapeJson::FontToJson(&FFont));
    if (FAlignment != ovCenter)
        AJson->SetString(QStringLiteral("alignment"), OrviEnumToWord(FAlignment));
    if (FVAlignment != lvaCenter)
        AJson->SetString(QStringLiteral("vAlignment"), OrviEnumToWord(FVAlignment));
    if (!FText.isEmpty())
        AJson->SetString(QStringLiteral("text"), FText);
    if (!FWordWrap)
        AJson->SetBoolean(QStringLiteral("wordWrap"), false);
}

// The text is stored as it is: a stored width stays until the next change.
void TOrviPLabel::DoLoadFromJson(const JsonPtr &AJson)
{
    TOrviCustomPrintControl::DoLoadFromJson(AJson);
    GxShapeJson::JsonToFont(AJson->Get(QStringLiteral("font")), &FFont);
    FAlignment = OrviJsonToEnum(AJson, QStringLiteral("alignment"), ovCenter);
    FVAlignment = OrviJsonToEnum(AJson, QStringLiteral("vAlignment"), lvaCenter);
    FWordWrap = true;
    AJson->ReadBoolean(QStringLiteral("wordWrap"), FWordWrap);
    FText = AJson->GetString(QStringLiteral("text"));
}

void TOrviPLabel::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviCustomPrintControl::RegisterClass(AInfo);
    AddClassProperty(AInfo, QStringLiteral("标题"), 1, false);
    RegisterAlignmentProperty(AInfo, QStringLiteral("水平对齐"));
    RegisterVAlignmentProperty(AInfo, QStringLiteral("垂直对齐"));
    AddClassProperty(AInfo, QStringLiteral("自动换行"), 3, false);
    AddClassProperty(AInfo, QStringLiteral("字体"), 13, false);
}

TOrviVariant TOrviPLabel::GetPropertyValue(const QString &AName)
{
    if (AName == u"标题")
        return TOrviVariant(FText);
    if (AName == u"水平对齐")
        return TOrviVariant(int(FAlignment));
    if (AName == u"垂直对齐")
        return TOrviVariant(int(FVAlignment));
    if (AName == u"自动换行")
        return TOrviVariant(FWordWrap);
    if (AName == u"字体")
        return TOrviVariant(GetFontJson());
    return TOrviCustomPrintControl::GetPropertyValue(AName);
}

void TOrviPLabel::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    if (AName == u"标题") {
        SetText(OrviVarToStr(AValue, FText));
    } else if (AName == u"水平对齐") {
        SetAlignment(TOrviAlignment(OrviVarToEnum(AValue, ovAuto, FAlignment)));
    } else if (AName == u"垂直对齐") {
        SetVAlignment(TOrviVAlignment(OrviVarToEnum(AValue, lvaBottom, FVAlignment)));
    } else if (AName == u"自动换行") {
        SetWordWrap(OrviVarToBool(AValue, FWordWrap));
    } else if (AName == u"字体") {
        GxShapeJson::JsonToFont(TJsonNode::Parse(OrviVarToStr(AValue, QString())), &FFont);
        Remeasure();
    } else {
        TOrviCustomPrintControl::SetPropertyValue(AName, AValue);
    }
}
