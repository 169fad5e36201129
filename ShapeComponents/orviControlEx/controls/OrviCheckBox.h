#pragma once
// The check box: its picture holds two frames side by side, unchecked on
// the left and checked on the right (the program's "DefCheckBox" while it
// has none of its own); in style isColor it draws a frame in its colour,
// filled inside while checked. Every change of the checked state repaints
// and fires "onClick"; at run time a press toggles it and tells the data
// monitor. The bound value is the checked state.

#include "OrviCustomImage.h"

class TOrviCheckBox : public TOrviCustomImage
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    TOrviSize FrameSize() const { return {FImageWidth, FImageHeight}; }
    // What a press does: toggled, and the monitor told.
    void Toggle();

    void InitDefault() override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    void CreatePressTool(TJitToolRef &ATool) override;
    void CheckedChanged() override;
    int GetValueKind() override { return 3; }
    TOrviVariant GetValue() override { return TOrviVariant(Checked()); }
    void SetValue(const TOrviVariant &AValue) override { SetChecked(OrviVarToBool(AValue, Checked())); }
    QString GetDefImageName() override { return QStringLiteral("DefCheckBox"); }
    void DrawImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap) override;
    void DrawColor(TOrviCanvas *ACanvas) override;
    void SetImageSize(float AWidth, float AHeight) override;
    void AutoSizeImage(float AWidth, float AHeight) override;

    TOrviNotifyEvent OnClick;

protected:
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;

private:
    float FImageWidth = 0;
    float FImageHeight = 0;
};
