#pragma once
// A text printed in its font, usually the bound field's value, aligned
// both ways and wrapped or not, without background or frame. With ovAuto
// its width follows the text (measured width + 3, the height kept) on
// every change of the text or the font, while a width read from JSON
// stays until then; such a label is drawn left-aligned without wrapping
// and cannot be resized by its handles.

#include "OrviCustomPrintCls.h"
#include "OrviFontRecord.h"

struct TOrviTextFields;

class TOrviPLabel : public TOrviCustomPrintControl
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
    void SetText(const QString &AValue);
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
    TOrviVariant GetValue() override { return TOrviVariant(FText); }
    void SetValue(const TOrviVariant &AValue) override { SetText(OrviVarToStr(AValue, QString())); }

protected:
    void PaintControl(TOrviCanvas *ACanvas) override;
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;

private:
    // Inside an update bracket whose end repaints: re-measured when ovAuto.
    void Remeasure();
    bool ResizableBy(bool AControlRule);
    TOrviTextFields TextFields();

    TOrviFontRecord FFont;
    TOrviAlignment FAlignment = ovCenter;
    TOrviVAlignment FVAlignment = lvaCenter;
    QString FText;
    bool FWordWrap = true;
};
