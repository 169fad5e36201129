#include "OrviPLabel.h"

#include "GxShapeJson.h"
#include "OrviTextFields_p.h"

using plat::JsonPtr;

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

TOrviTextFields TOrviPLabel::TextFields()
{
    return {FFont, FAlignment, FVAlignment, FText, FWordWrap};
}

void TOrviPLabel::DoSaveToJson(const JsonPtr &AJson)
{
    TOrviCustomPrintControl::DoSaveToJson(AJson);
    TextFields().SaveJson(AJson);
}

// The text is stored as it is: a stored width stays until the next change.
void TOrviPLabel::DoLoadFromJson(const JsonPtr &AJson)
{
    TOrviCustomPrintControl::DoLoadFromJson(AJson);
    TextFields().LoadJson(AJson);
    FText = AJson->GetString(QStringLiteral("text"));
}

void TOrviPLabel::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviCustomPrintControl::RegisterClass(AInfo);
    TOrviTextFields::RegisterProperties(AInfo);
}

TOrviVariant TOrviPLabel::GetPropertyValue(const QString &AName)
{
    if (const std::optional<TOrviVariant> value = TextFields().Property(AName, GetFontJson()))
        return *value;
    return TOrviCustomPrintControl::GetPropertyValue(AName);
}

void TOrviPLabel::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    if (!SetTextFieldProperty(*this, AName, AValue))
        TOrviCustomPrintControl::SetPropertyValue(AName, AValue);
}
