/*
 * Keeps a two-state box in step with its picture, its event and its bound value. A run-time press
 * goes through Toggle to SetChecked, and CheckedChanged repaints and fires the event, while
 * property writes, bound values and loading enter at SetChecked directly. Painting reads Checked()
 * to choose a half of the picture or to fill the drawn frame.
 */
#include "OrviCheckBox.h"

#include "GxNewJitToolBases.h"
#include "OrviBitmap.h"

using plat::JsonPtr;

// A press toggles the box; the tool is done at once.
class TOrviEventCheckBoxJitTool : public TGxJitToolBase
{
public:
    explicit TOrviEventCheckBoxJitTool(TOrviCheckBox *ABox) : TGxJitToolBase(ABox), FBox(ABox) {}

    void LeftDown(TShiftState Shift, float X, float Y) override
    {
        TGxJitToolBase::LeftDown(Shift, X, Y);
        FBox->Toggle();
        Complete();
    }

private:
    TOrviCheckBox *FBox;
};

const TGxShapeClass &TOrviCheckBox::ClassRecord()
{
    static const TGxShapeClass record{"TOrviCheckBox", &TOrviCustomImage::ClassRecord(),
                                      &GxCreateShape<TOrviCheckBox>, &GxBareShape<TOrviCheckBox>};
    return record;
}

void TOrviCheckBox::InitDefault()
{
    TOrviCustomImage::InitDefault();
    FColor = 0xFF008000;
    // SetImageSize and AutoSizeImage both expect the whole picture's size and halve the width
    // themselves; passing a frame's width would halve it twice. A 32 by 16 picture gives frames of
    // 16 by 16. Without a picture nothing is sized here.
    if (const TOrviBitmap *picture = Picture()) {
        SetImageSize(float(picture->Width()), float(picture->Height()));
        AutoSizeImage(float(picture->Width()), float(picture->Height()));
    }
}

void TOrviCheckBox::SetImageSize(float AWidth, float AHeight)
{
    FImageWidth = AWidth / 2;
    FImageHeight = AHeight;
}

void TOrviCheckBox::AutoSizeImage(float AWidth, float AHeight)
{
    TOrviCustomImage::AutoSizeImage(AWidth / 2, AHeight);
}

void TOrviCheckBox::Toggle()
{
    // The state is set before ValueChanged, so whoever is told can read the new one. SetValue
    // calls SetChecked without this report, which belongs to the press.
    SetChecked(!Checked());
    ValueChanged();
}

void TOrviCheckBox::CheckedChanged()
{
    Invalidate();
    DoEventEx(QStringLiteral("onClick"), OnClick);
}

// A disabled box takes no press at run time, as a disabled button does.
void TOrviCheckBox::CreatePressTool(TJitToolRef &ATool)
{
    if (!IsRun())
        TOrviCustomImage::CreatePressTool(ATool);
    else
        ATool = EffectiveEnabled() ? spNew<TOrviEventCheckBoxJitTool>(this) : nullptr;
}

// ---- painting

void TOrviCheckBox::DrawImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap)
{
    // With frames 16 wide, the checked source runs from x 16 to 32 and the unchecked one from 0 to
    // 16.
    const float left = Checked() ? FImageWidth : 0;
    DrawPicture(ACanvas, GetContentRect(), EffectiveEnabled() ? TOrviPictureTone::Colour : TOrviPictureTone::Grey,
                isStretch, OrviRect(left, 0, left + FImageWidth, FImageHeight), ABitmap);
}

void TOrviCheckBox::DrawColor(TOrviCanvas *ACanvas)
{
    const TOrviFrameStyle frame{
        .Stroke = FColor, .Thickness = Checked() ? 3.0f : 2.0f, .Corners = FCorners, .Radius = FCornerRadius};
    FrameOutline(ACanvas, frame);
    if (!Checked())
        return;
    // The fill is inset by 4 on each side, so a 20 by 20 content box gets a 12 by 12 fill inside
    // the outline.
    const TOrviBounds box = GetContentRect();
    FrameRect(ACanvas, {box.X + 4, box.Y + 4, box.Width - 8, box.Height - 8},
              {.Fill = FColor, .Stroke = 0, .Corners = FCorners, .Radius = FCornerRadius});
}

// ---- JSON and properties

void TOrviCheckBox::DoSaveToJson(const JsonPtr &AJson)
{
    TOrviCustomImage::DoSaveToJson(AJson);
    AJson->SetBoolean(QStringLiteral("checked"), Checked());
}

void TOrviCheckBox::DoLoadFromJson(const JsonPtr &AJson)
{
    TOrviCustomImage::DoLoadFromJson(AJson);
    // Loading uses the setter, so a state that differs from the present one takes the same path as
    // a property write.
    SetChecked(AJson->GetBoolean(QStringLiteral("checked")));
}

// The two removals look at top-level names only, so "颜色" and "填充方式"
// inside the "背景" group stay listed.
void TOrviCheckBox::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviCustomImage::RegisterClass(AInfo);
    AInfo->AddEvent(QStringLiteral("onClick"), QStringLiteral("单击"));
    AddClassProperty(AInfo, QStringLiteral("选择"), 3, false);
    AInfo->DelProperty(QStringLiteral("颜色"));
    AInfo->DelProperty(QStringLiteral("填充方式"));
}

TOrviVariant TOrviCheckBox::GetPropertyValue(const QString &AName)
{
    if (AName == u"选择")
        return TOrviVariant(Checked());
    return TOrviCustomImage::GetPropertyValue(AName);
}

void TOrviCheckBox::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    // The present state is handed to the conversion as its fallback.
    if (AName == u"选择")
        SetChecked(OrviVarToBool(AValue, Checked()));
    else
        TOrviCustomImage::SetPropertyValue(AName, AValue);
}
