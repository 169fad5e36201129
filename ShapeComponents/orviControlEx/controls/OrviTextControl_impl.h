/*
 * Connects the generic value and property calls of a text control to its fields. Reads go through
 * a temporary TOrviTextFields view, while writes go through the control's setters so that
 * measuring and repainting still happen; names the shared fields do not know pass on to TBase.
 */
#pragma once
// The out-of-line members of TOrviTextControl, for the sources that
// instantiate it.

#include "OrviTextControl.h"
#include "OrviTextFields_p.h"

template <class TBase>
TOrviTextFields TOrviTextControl<TBase>::TextFields()
{
    // The view holds references to the members, so it must not outlive the control.
    return {FFont, FAlignment, FVAlignment, FText, FWordWrap};
}

template <class TBase>
TOrviVariant TOrviTextControl<TBase>::GetValue()
{
    return TOrviVariant(FText);
}

template <class TBase>
void TOrviTextControl<TBase>::SetValue(const TOrviVariant &AValue)
{
    // The fallback is an empty text, whereas setting the title property falls back to the current
    // text.
    SetText(OrviVarToStr(AValue, QString()));
}

template <class TBase>
void TOrviTextControl<TBase>::RegisterClass(IClassInfoRegister *AInfo)
{
    TBase::RegisterClass(AInfo);
    TOrviTextFields::RegisterProperties(AInfo);
}

template <class TBase>
TOrviVariant TOrviTextControl<TBase>::GetPropertyValue(const QString &AName)
{
    if (const std::optional<TOrviVariant> value = TextFields().Property(AName, this->GetFontJson()))
        return *value;
    return TBase::GetPropertyValue(AName);
}

template <class TBase>
void TOrviTextControl<TBase>::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    if (!SetTextFieldProperty(*this, AName, AValue))
        TBase::SetPropertyValue(AName, AValue);
}
