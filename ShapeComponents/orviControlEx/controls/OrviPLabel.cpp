/*
 * Sets up, measures, paints and stores a text label on top of the shared text control base. The
 * alignment ovAuto acts as a mode of its own: PaintControl and the resize rules treat it apart
 * from the alignments that only place the text.
 */
#include "OrviPLabel.h"

#include "GxShapeJson.h"
#include "OrviTextControl_impl.h"
#include "OrviTextFields_p.h"

using plat::JsonPtr;

template class TOrviTextControl<TOrviCustomPrintControl>;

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

void TOrviPLabel::MeasureToText()
{
    // Without a measurement the label keeps its size. The insets are added because RealignSize
    // takes the outer width: a text of 40 with insets of 4 gives 47.
    if (const std::optional<float> width = MeasureTextWidth(FFont, FText))
        RealignSize(*width + 3 + HorzInsets(), GetHeight());
}

bool TOrviPLabel::ResizableBy(bool AControlRule)
{
    // At run time the control base's answer is dropped and only the alignment decides; in design
    // status both have to agree.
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
    // FWordWrap itself is not changed here, so wrapping returns once another alignment is chosen.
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
    // A source of another class hands over only what the base copies.
    auto *source = dynamic_cast<TOrviPLabel *>(ASource);
    if (!source || source == this)
        return;
    // The settings go first, so that the new text is handled under the source's font and alignment
    // and not under the old ones.
    AssignTextSettings(*source);
    SetText(source->FText);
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
