#pragma once
// The image sprite: its picture cut into a grid of equal frames, read row
// by row, of which it shows one. At run time its hover tool steps to the
// next frame while hovered and the one after while pressed; with
// "onEvent" a press and a release over it fire "onClick". The bound value
// is the frame index. A saved index waits for the picture's size when the
// picture arrives after the document was read.

#include "OrviCustomImage.h"

#include <optional>

class TOrviImageSpirit : public TOrviCustomImage
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    int FrameIndex() const { return FIndex; }
    // Only an index of a frame, and a changed one, is taken.
    void SetFrameIndex(int AValue);
    int FrameCount() const { return FCount; }
    float FrameWidth() const { return FFrameSize.Width; }
    float FrameHeight() const { return FFrameSize.Height; }
    // Only a changed value above 0 is taken; the frames are recounted.
    void SetFrameWidth(float AValue);
    void SetFrameHeight(float AValue);
    float ImageWidth() const { return FImageSize.Width; }
    float ImageHeight() const { return FImageSize.Height; }
    TOrviControlStatus Status() const { return FStatus; }
    void SetStatus(TOrviControlStatus AValue) { FStatus = AValue; }
    bool JitEvent() const { return FJitEvent; }
    void SetJitEvent(bool AValue) { FJitEvent = AValue; }
    void Click() { DoEventEx(QStringLiteral("onClick"), OnClick); }

    void InitDefault() override;
    // Also the frames, the shown frame, the status and "onEvent".
    void Assign(TGxShape *ASource) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    void CreatePressTool(TJitToolRef &ATool) override;
    void GetHotJitTool(TJitToolRef &ATool) override;
    void CheckedChanged() override;
    int GetValueKind() override { return 1; }
    TOrviVariant GetValue() override { return TOrviVariant(FIndex); }
    void SetValue(const TOrviVariant &AValue) override { SetFrameIndex(OrviVarToInt(AValue, 0)); }
    QString GetDefImageName() override { return {}; }
    void DrawImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap) override;
    void DrawColor(TOrviCanvas *ACanvas) override;
    void SetImageSize(float AWidth, float AHeight) override;
    void AutoSizeImage(float, float) override {}

    TOrviNotifyEvent OnClick;

protected:
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;

private:
    void Recount();

    int FIndex = 0;
    int FCount = 0;
    TOrviSize FFrameSize;
    TOrviSize FImageSize;
    TOrviControlStatus FStatus = lcsNormal;
    bool FJitEvent = false;
    // The index read from a document whose picture had no size yet.
    std::optional<int> FPendingIndex;
};
