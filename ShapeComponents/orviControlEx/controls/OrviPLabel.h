#pragma once
// A text printed in its font, usually the bound field's value, aligned
// both ways and wrapped or not, without background or frame. With ovAuto
// its width follows the text (measured width + 3, the height kept) on
// every change of the text or the font, while a width read from JSON
// stays until then; such a label is drawn left-aligned without wrapping
// and cannot be resized by its handles.

#include "OrviCustomPrintCls.h"
#include "OrviFontRecord.h"
#include "OrviTextControl.h"

extern template class TOrviTextControl<TOrviCustomPrintControl>;

class TOrviPLabel : public TOrviTextControl<TOrviCustomPrintControl>
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    void InitDefault() override;
    void Assign(TGxShape *ASource) override;
    bool CanResizeWidth() override;
    bool CanResizeHeight() override;

protected:
    void PaintControl(TOrviCanvas *ACanvas) override;
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;

private:
    void MeasureToText() override;
    bool ResizableBy(bool AControlRule);
};
