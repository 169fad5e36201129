#pragma once
// The plain picture control: its picture (or the program's "DefImage",
// 198 x 194, while it has none) in its fill style, or its colour. It is
// bound to image fields: the bound value is the picture's content, and a
// value written is a picture file's path. It can be rotated in design
// status and does not take part in realignment. A disabled image shows
// nothing at run time and an outline in design status.

#include "OrviCustomImage.h"

class TOrviImage : public TOrviCustomImage
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    QString GetDefImageName() override { return QStringLiteral("DefImage"); }
    void DrawImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap) override;
    void DrawColor(TOrviCanvas *ACanvas) override;
    void InitDefault() override;
    bool CanRotate() override { return IsDesign(); }
    bool SupportRealign() override { return false; }
    int GetValueKind() override { return 8; }
    TspRef<IInterface> GetObjectValue() override { return FImage; }
    void SetValue(const TOrviVariant &AValue) override;

private:
    // The outline that marks a control painting nothing, in design status only.
    void DrawDesignOutline(TOrviCanvas *ACanvas);
};
