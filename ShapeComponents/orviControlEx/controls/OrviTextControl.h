#pragma once
// The text core of the label and the print label, over their different
// bases: the font, the alignments, the text and the word wrap with their
// setters. A change that can move an ovAuto control's width re-measures it
// (MeasureToText, each control its own way) inside an update bracket whose
// end repaints; the other changes repaint. The shared properties and JSON
// keys are those of TOrviTextFields; the members defined out of line live
// in OrviTextControl_impl.h, instantiated once per base beside each control.

#include "OrviControlTypes.h"
#include "OrviFontRecord.h"

#include <QtCore/QString>

class IClassInfoRegister;
class TOrviVariant;
struct TOrviTextFields;

template <class TBase>
class TOrviTextControl : public TBase
{
public:
    TOrviAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TOrviAlignment AValue)
    {
        if (AValue == FAlignment)
            return;
        FAlignment = AValue;
        Remeasure();
    }
    TOrviVAlignment VAlignment() const { return FVAlignment; }
    void SetVAlignment(TOrviVAlignment AValue)
    {
        if (AValue == FVAlignment)
            return;
        FVAlignment = AValue;
        this->Invalidate();
    }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool AValue)
    {
        if (AValue == FWordWrap)
            return;
        FWordWrap = AValue;
        this->Invalidate();
    }
    const QString &Text() const { return FText; }
    virtual void SetText(const QString &AValue)
    {
        if (AValue == FText)
            return;
        FText = AValue;
        Remeasure();
    }
    // Copies the font; an ovAuto control re-measures.
    void SetFont(const TOrviFontRecord &AFont)
    {
        FFont = AFont;
        Remeasure();
    }
    TOrviFontRecord *GetFont() override { return &FFont; }

    // The bound value is the text.
    TOrviVariant GetValue() override;
    void SetValue(const TOrviVariant &AValue) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;

protected:
    using TBase::TBase;

    void Remeasure()
    {
        this->BeginUpdate();
        if (FAlignment == ovAuto)
            MeasureToText();
        this->Invalidate();
        this->EndUpdate();
    }
    // Sizes an ovAuto control to its text.
    virtual void MeasureToText() = 0;
    // The settings but the text, which each control takes its own way.
    void AssignTextSettings(const TOrviTextControl &ASource)
    {
        FFont = ASource.FFont;
        FAlignment = ASource.FAlignment;
        FVAlignment = ASource.FVAlignment;
        FWordWrap = ASource.FWordWrap;
    }
    TOrviTextFields TextFields();

    TOrviFontRecord FFont;
    TOrviAlignment FAlignment = ovCenter;
    TOrviVAlignment FVAlignment = lvaCenter;
    QString FText;
    bool FWordWrap = true;
};
