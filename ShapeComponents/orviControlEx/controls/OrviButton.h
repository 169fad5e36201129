#pragma once
// The push button: a normal, hover and pressed look (0, 1, 2) taken from a
// strip of three frames of its picture (ssDefault), the whole picture
// (ssImage) or three colours (ssColor, also what a document without a skin
// style gets), with its caption centred on top. At run time a press and a
// release over it fire "onClick"; a disabled one takes no press. Its hover
// tool is made in any status. The bound value is its enabled state.

#include "OrviCustomImage.h"
#include "OrviFontRecord.h"

class TOrviButton : public TOrviCustomImage
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    TOrviColor DefaultColor() const { return FDefault; }
    void SetDefaultColor(TOrviColor AValue);
    TOrviColor OverColor() const { return FOver; }
    void SetOverColor(TOrviColor AValue);
    TOrviColor HintColor() const { return FHint; }
    void SetHintColor(TOrviColor AValue);
    TOrviSkinStyle SkinStyle() const { return FSkinStyle; }
    void SetSkinStyle(TOrviSkinStyle AValue);
    void SetFont(const TOrviFontRecord &AFont);
    TOrviFontRecord *GetFont() override { return &FFont; }
    TOrviSize FrameSize() const { return {FImageWidth, FImageHeight}; }
    int Look() const { return FType; }
    // Repaints on a change.
    void SetLook(int AValue);
    // "onClick": the handler, else the event repeater.
    void Click() { DoEventEx(QStringLiteral("onClick"), OnClick); }

    void InitDefault() override;
    void Assign(TGxShape *ASource) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    void CreatePressTool(TJitToolRef &ATool) override;
    void GetHotJitTool(TJitToolRef &ATool) override;
    int GetValueKind() override { return 0; }
    TOrviVariant GetValue() override { return TOrviVariant(GetEnabled()); }
    void SetValue(const TOrviVariant &AValue) override { SetEnabled(OrviVarToBool(AValue, GetEnabled())); }
    QString GetDefImageName() override { return {}; }
    void DrawImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap) override;
    void DrawColor(TOrviCanvas *ACanvas) override;
    void SetImageSize(float AWidth, float AHeight) override;
    void AutoSizeImage(float AWidth, float AHeight) override { SetImageSize(AWidth, AHeight); }
    void SetSkinFormStream(const TspRef<IStream> &AImage) override;

    TOrviNotifyEvent OnClick;

protected:
    void PaintControl(TOrviCanvas *ACanvas) override;
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;

private:
    // The colour stands in for the picture: only without picture content.
    void RepaintColour(bool AOnlyAtRun);

    TOrviColor FDefault = 0xFF0000FF;
    TOrviColor FOver = 0xFFFF8000;
    TOrviColor FHint = 0xFFFF0000;
    float FImageWidth = 0;
    float FImageHeight = 0;
    TOrviSkinStyle FSkinStyle = ssColor;
    TOrviFontRecord FFont;
    int FType = 0;
};
