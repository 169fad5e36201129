#pragma once
// The text controls' base: a picture control that also draws a text in its
// font, aligned both ways and wrapped or not. With ovAuto its content width
// follows the text (measured by the graphic context, plus 3) while its
// height stays, and the handles cannot resize it. Its bound value is its
// text. At run time it takes no presses: they reach what lies below. The
// version label shows the program's version and keeps it.

#include "OrviCustomImage.h"
#include "OrviFontRecord.h"
#include "OrviTextControl.h"

extern template class TOrviTextControl<TOrviCustomImage>;

class TOrviLabel : public TOrviTextControl<TOrviCustomImage>
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    void InitDefault() override;
    void Assign(TGxShape *ASource) override;
    bool CanResizeWidth() override;
    bool CanResizeHeight() override;
    // A new hidden ovAuto label of the same context with this text.
    TShapeRef GetCompanionShape() override;
    int GetValueKind() override { return 0; }
    QString GetDefImageName() override { return {}; }
    void DrawImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap) override;
    void DrawColor(TOrviCanvas *ACanvas) override;

    bool PtInContent(float X, float Y);

    // Virtual operations of the text controls
    virtual TOrviFontRecord *GetDrawFont() { return &FFont; }
    using TOrviCustomControl::DrawText;
    // Draws a text that is not empty.
    virtual void DrawText(TOrviCanvas *ACanvas, const QString &AText);
    // Drawn in place of an empty text.
    virtual void DrawEmpty(TOrviCanvas *) {}

protected:
    void PaintControl(TOrviCanvas *ACanvas) override;
    // At run time only the labels that take the pointer are hit, inside their content box.
    bool PtInShape(float X, float Y) override;
    virtual bool TakesPointer() { return false; }
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;
    // 0 for the font's own colour, silver while disabled.
    TOrviColor TextColor();

    // Disabled texts and hints.
    static constexpr TOrviColor SilverText = 0xFFC0C0C0;

private:
    void MeasureToText() override;
};

class TOrviVersionLabel : public TOrviLabel
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    // The program's version: "major.minor.release.build", empty without one.
    static QString ProgramVersionText();

    void InitDefault() override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    // The text stays the version.
    void SetText(const QString &) override {}
};
