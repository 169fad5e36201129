/*
 * Shows one frame of a picture cut into a grid and moves between frames as the pointer or the
 * checked state changes. Recount derives FCount from the picture and frame sizes and keeps FIndex
 * inside it, so whatever changes a size has to call it. The hover tool steps frames through
 * SetFrameIndex and marks a press in the status, which CheckedChanged reads so as not to step
 * twice. DrawImage turns FIndex into a source rectangle. An index loaded before the picture has a
 * size waits in FPendingIndex until SetImageSize delivers one.
 */
#include "OrviImageSpirit.h"

#include "GxNewJitToolBases.h"
#include "OrviBitmap.h"
#include "OrviPressJitTool_p.h"

#include <algorithm>
#include <cmath>

using plat::JsonPtr;

namespace OrviImageSpiritImpl {

// Frames that fit a side: trunc(picture / frame), capped so that the
// product of both sides stays an int whatever a document says.
int FramesAlong(float APicture, float AFrame)
{
    // A picture 100 wide with frames 32 wide gives trunc(3.125) = 3. The cap holds because 46340 *
    // 46340 = 2147395600 still fits a 32-bit int. AFrame must be above 0, which callers check with
    // HasFrames or ensure beforehand.
    return int(std::min(std::trunc(double(APicture) / double(AFrame)), 46340.0));
}

// A frame side that is not above 0 gives no frames.
bool HasFrames(TOrviSize AFrame)
{
    return AFrame.Width > 0 && AFrame.Height > 0;
}

} // namespace OrviImageSpiritImpl

using namespace OrviImageSpiritImpl;

// Steps from the base frame b (the frame when the tool was made): b + 1
// while hovered and b + 2 while pressed, when those frames exist.
class TOrviHotSpiritJitTool : public TGxJitToolBase
{
public:
    explicit TOrviHotSpiritJitTool(TOrviImageSpirit *ASprite)
        : TGxJitToolBase(ASprite), FSprite(ASprite), FIndex(ASprite->FrameIndex())
    {
    }

    void MouseEnter() override
    {
        // Without room for b + 2 the hover step is skipped, so with two frames only a press
        // changes the picture.
        if (Room())
            FSprite->SetFrameIndex(FIndex + 1);
    }
    void MouseLeave() override
    {
        FSprite->SetStatus(lcsNormal);
        if (!FSprite->Checked() && Room())
            FSprite->SetFrameIndex(FIndex);
    }
    void LeftDown(TShiftState, float, float) override
    {
        if (FSprite->Checked())
            return;
        // The status is set before the frame moves: if the sprite becomes checked during the
        // press, CheckedChanged sees lcsChecked and does not add its own step.
        FSprite->SetStatus(lcsChecked);
        FSprite->SetFrameIndex(FIndex + (Room() ? 2 : 1));
    }
    void LeftUp(TShiftState, float, float) override
    {
        // A sprite checked during the press keeps its pressed frame; otherwise it returns to the
        // hover frame, or to b when there is no room for one.
        if (!FSprite->Checked())
            FSprite->SetFrameIndex(FIndex + (Room() ? 1 : 0));
    }

private:
    // True when b + 2 is a frame: with 4 frames, b = 1 leaves 3 and passes, b = 2 leaves 2 and
    // fails. It is worked out at each event because the frame count can change while the tool
    // lives.
    bool Room() { return FSprite->FrameCount() - FIndex > 2; }

    TOrviImageSpirit *FSprite;
    int FIndex;
};

// A press and a release over the sprite fire "onClick".
class TOrviEventSpiritJitTool : public TOrviPressJitTool
{
public:
    explicit TOrviEventSpiritJitTool(TOrviImageSpirit *ASprite) : TOrviPressJitTool(ASprite), FSprite(ASprite) {}

    void LeftUp(TShiftState Shift, float X, float Y) override
    {
        TOrviPressJitTool::LeftUp(Shift, X, Y);
        if (Inside(X, Y))
            FSprite->Click();
    }

private:
    TOrviImageSpirit *FSprite;
};

const TGxShapeClass &TOrviImageSpirit::ClassRecord()
{
    static const TGxShapeClass record{"TOrviImageSpirit", &TOrviCustomImage::ClassRecord(),
                                      &GxCreateShape<TOrviImageSpirit>, &GxBareShape<TOrviImageSpirit>};
    return record;
}

void TOrviImageSpirit::InitDefault()
{
    TOrviCustomImage::InitDefault();
    const float side = float(OrviRound(PixelsToWorld(32)));
    SetSizeFields(side, side);
    SetContentSize(side, side);
    FFrameSize = {side, side};
}

void TOrviImageSpirit::Assign(TGxShape *ASource)
{
    TOrviCustomImage::Assign(ASource);
    auto *source = dynamic_cast<TOrviImageSpirit *>(ASource);
    if (!source || source == this)
        return;
    FFrameSize = source->FFrameSize;
    FImageSize = source->FImageSize;
    FStatus = source->FStatus;
    FJitEvent = source->FJitEvent;
    FIndex = source->FIndex;
    FPendingIndex = source->FPendingIndex;
    // FCount is not copied but derived from the sizes just taken over. A pending index is copied
    // too, so a copy made before the picture arrives still finds its frame.
    Recount();
}

// ---- frames

void TOrviImageSpirit::Recount()
{
    if (!HasFrames(FFrameSize)) {
        FCount = 0;
        FIndex = 0;
        return;
    }
    // A 100 x 64 picture with 32 x 32 frames has 3 * 2 = 6 frames, and an FIndex of 7 drops to 5.
    // A picture without a size has none, which resets FIndex to 0.
    FCount = FramesAlong(FImageSize.Width, FFrameSize.Width) * FramesAlong(FImageSize.Height, FFrameSize.Height);
    if (FIndex >= FCount)
        FIndex = std::max(FCount - 1, 0);
}

void TOrviImageSpirit::SetImageSize(float AWidth, float AHeight)
{
    FImageSize = {AWidth, AHeight};
    Recount();
    // Needs the new FCount, hence after Recount. The exchange empties the pending index so that it
    // is used once; one outside the grid is dropped and FIndex stays.
    if (FPendingIndex && AWidth > 0 && AHeight > 0) {
        const int index = *std::exchange(FPendingIndex, std::nullopt);
        if (index >= 0 && index < FCount)
            FIndex = index;
    }
}

void TOrviImageSpirit::SetFrameIndex(int AValue)
{
    // With no frames every value is refused here, so a pending index survives until a frame is
    // really chosen.
    if (AValue < 0 || AValue >= FCount || AValue == FIndex)
        return;
    FIndex = AValue;
    FPendingIndex.reset();
    Invalidate();
}

void TOrviImageSpirit::SetFrameWidth(float AValue)
{
    if (AValue <= 0 || AValue == FFrameSize.Width)
        return;
    FFrameSize.Width = AValue;
    Recount();
    Invalidate();
}

void TOrviImageSpirit::SetFrameHeight(float AValue)
{
    if (AValue <= 0 || AValue == FFrameSize.Height)
        return;
    FFrameSize.Height = AValue;
    Recount();
    Invalidate();
}

void TOrviImageSpirit::CheckedChanged()
{
    // While loading the frame is left alone, as the document brings its own index.
    if (Loading())
        return;
    const int before = FIndex;
    if (Checked()) {
        // Checking moves to the pressed frame: from 0 to 2 with three frames, from 0 to 1 with
        // two. Unchecking goes back, 2 to 0 or 1 to 0. With the status at lcsChecked the hover
        // tool has already made the step.
        const int room = FCount - FIndex;
        if (FStatus != lcsChecked && room >= 2)
            FIndex += room == 2 ? 1 : 2;
    } else if (FIndex > 0) {
        FIndex = FIndex == 1 ? 0 : FIndex - 2;
    }
    if (FIndex != before)
        Invalidate();
}

// ---- tools

void TOrviImageSpirit::CreatePressTool(TJitToolRef &ATool)
{
    if (!IsRun())
        TOrviCustomImage::CreatePressTool(ATool);
    else
        ATool = FJitEvent && EffectiveEnabled() ? spNew<TOrviEventSpiritJitTool>(this) : nullptr;
}

void TOrviImageSpirit::GetHotJitTool(TJitToolRef &ATool)
{
    // Cleared first, so the caller gets no tool in design status, when checked, or when no frame
    // follows the current one.
    ATool.reset();
    if (IsRun() && !Checked() && FCount - FIndex >= 2)
        ATool = spNew<TOrviHotSpiritJitTool>(this);
}

// ---- painting

void TOrviImageSpirit::DrawImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap)
{
    if (!HasFrames(FFrameSize))
        return;
    const float pw = float(ABitmap->Width()), ph = float(ABitmap->Height());
    // A frame larger than the bitmap is cut to it, which leaves one frame per row. With a 96 x 64
    // bitmap and 32 x 32 frames perRow is 3, so FIndex 4 is read from x = 32, y = 32.
    const float fw = std::min(FFrameSize.Width, pw), fh = std::min(FFrameSize.Height, ph);
    const int perRow = std::max(FramesAlong(pw, fw), 1);
    const float x = float(FIndex % perRow) * fw, y = float(FIndex / perRow) * fh;
    DrawPicture(ACanvas, GetContentRect(), EffectiveEnabled() ? TOrviPictureTone::Colour : TOrviPictureTone::Grey,
                isStretch, OrviRect(x, y, x + fw, y + fh), ABitmap);
}

void TOrviImageSpirit::DrawColor(TOrviCanvas *ACanvas)
{
    if (IsDesign())
        FrameOutline(ACanvas, {.Stroke = 0xFF000000, .Thickness = 2, .Corners = 0});
}

// ---- JSON and properties

void TOrviImageSpirit::DoSaveToJson(const JsonPtr &AJson)
{
    TOrviCustomImage::DoSaveToJson(AJson);
    // A waiting index is written in preference to FIndex, which is 0 meanwhile; saving before the
    // picture arrives would otherwise lose it.
    if (const int index = FPendingIndex.value_or(FIndex); index != 0)
        AJson->SetInteger(QStringLiteral("index"), index);
    if (FFrameSize.Width != 0)
        AJson->SetDouble(QStringLiteral("frameWidth"), FFrameSize.Width);
    if (FFrameSize.Height != 0)
        AJson->SetDouble(QStringLiteral("frameHeight"), FFrameSize.Height);
    if (FJitEvent)
        AJson->SetBoolean(QStringLiteral("onEvent"), true);
}

void TOrviImageSpirit::DoLoadFromJson(const JsonPtr &AJson)
{
    TOrviCustomImage::DoLoadFromJson(AJson);
    FIndex = int(AJson->GetInteger(QStringLiteral("index")));
    FFrameSize = {float(AJson->GetDouble(QStringLiteral("frameWidth"))),
                  float(AJson->GetDouble(QStringLiteral("frameHeight")))};
    FJitEvent = AJson->GetBoolean(QStringLiteral("onEvent"));
    // Without a picture size Recount turns a saved 4 into 0, so 4 is kept as pending and restored
    // once SetImageSize brings at least 5 frames. If the picture already has a size, the corrected
    // index stands.
    const int saved = FIndex;
    Recount();
    FPendingIndex.reset();
    if (saved != FIndex && (FImageSize.Width == 0 || FImageSize.Height == 0))
        FPendingIndex = saved;
}

void TOrviImageSpirit::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviCustomImage::RegisterClass(AInfo);
    AInfo->AddEvent(QStringLiteral("onClick"), QStringLiteral("单击"));
    AInfo->DelProperty(QStringLiteral("背景"));
    IClassPtyRegister *group = AddClassProperty(AInfo, QStringLiteral("图片帧"), 9, false);
    AddPtyProperty(group, QStringLiteral("背景图片"), QStringLiteral("图片"), false, 12);
    AddPtyProperty(group, QStringLiteral("当前帧"), QStringLiteral("当前帧"), false, 2);
    AddPtyProperty(group, QStringLiteral("帧宽"), QStringLiteral("帧宽"), false, 2);
    AddPtyProperty(group, QStringLiteral("帧高"), QStringLiteral("帧高"), false, 2);
    AddClassProperty(AInfo, QStringLiteral("响应事件"), 3, false);
}

// The inspector counts frames from 1.
TOrviVariant TOrviImageSpirit::GetPropertyValue(const QString &AName)
{
    if (AName == u"当前帧")
        return TOrviVariant(FIndex + 1);
    if (AName == u"帧宽")
        return TOrviVariant(int(FFrameSize.Width));
    if (AName == u"帧高")
        return TOrviVariant(int(FFrameSize.Height));
    if (AName == u"响应事件")
        return TOrviVariant(FJitEvent);
    return TOrviCustomImage::GetPropertyValue(AName);
}

void TOrviImageSpirit::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    // An entered 3 selects index 2, and 0 becomes -1, which SetFrameIndex refuses. The fallback
    // FIndex + 1 comes back as FIndex and changes nothing.
    if (AName == u"当前帧")
        SetFrameIndex(OrviVarToInt(AValue, FIndex + 1) - 1);
    else if (AName == u"帧宽")
        SetFrameWidth(float(OrviVarToFloat(AValue, FFrameSize.Width)));
    else if (AName == u"帧高")
        SetFrameHeight(float(OrviVarToFloat(AValue, FFrameSize.Height)));
    else if (AName == u"响应事件")
        FJitEvent = OrviVarToBool(AValue, FJitEvent);
    else
        TOrviCustomImage::SetPropertyValue(AName, AValue);
}
