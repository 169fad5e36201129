#pragma once
// The text controls' base: a picture control that also draws a text in its
// font, aligned both ways and wrapped or not. With ovAuto its content width
// follows the text (measured by the graphic context, plus 3) while its
// height stays, and the handles cannot resize it. Its bound value is its
// text. At run time it takes no presses: they reach what lies below. The
// version label shows the program's version and keeps it.

#include "OrviCustomImage.h"
#include "OrviFontRecord.h"

struct TOrviTextFields;

class TOrviLabel : public TOrviCustomImage
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    TOrviAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TOrviAlignment AValue);
    TOrviVAlignment VAlignment() const { return FVAlignment; }
    void SetVAlignment(TOrviVAlignment AValue);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool AValue);
    const QString &Text() const { return FText; }
    // Copies the font; an ovAuto label re-measures.
    void SetFont(const TOrviFontRecord &AFont);
    TOrviFontRecord *GetFont() override { return &FFont; }

    void InitDefault() override;
    void Assign(TGxShape *ASource) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    bool CanResizeWidth() override;
    bool CanResizeHeight() override;
    // A new hidden ovAuto label of the same context with this text.
    TShapeRef GetCompanionShape() override;
    int GetValueKind() override { return 0; }
    TOrviVariant GetValue() override { return TOrviVariant(FText); }
    void SetValue(const TOrviVariant &AValue) override { SetText(OrviVarToStr(AValue, QString())); }
    QString GetDefImageName() override { return {}; }
    void DrawImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap) override;
    void DrawColor(TOrviCanvas *ACanvas) override;

    bool PtInContent(float X, float Y);

    // Virtual operations of the text controls
    virtual TOrviFontRecord *GetDrawFont() { return &FFont; }
    // A changed text re-measures an ovAuto label and repaints.
    virtual void SetText(const QString &AValue);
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
    // Inside a bracket whose end repaints: re-measured when ovAuto.
    void Remeasure();
    // 0 for the font's own colour, silver while disabled.
    TOrviColor TextColor();

    // Disabled texts and hints.
    static constexpr TOrviColor SilverText = 0xFFC0C0C0;

    TOrviFontRecord FFont;
    TOrviAlignment FAlignment = ovCenter;
    TOrviVAlignment FVAlignment = lvaCenter;
    QString FText;
    bool FWordWrap = true;

private:
    void MeasureToText();
    TOrviTextFields TextFields();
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
