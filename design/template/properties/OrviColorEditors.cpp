/*
 * Lets the user choose a colour property's value in the colour dialog, with one editor for values
 * held as text and one for integers. Both convert the stored value to the dialog's colour, run the
 * dialog on it in place, and write back only when it is accepted.
 */
#include "OrviColorEditors.h"

#include "ColorSelectView.h"
#include "GxShapeJson.h"
#include "OrviTextUtils.h"

QString TOrviHtmlColorEditor::GetValue(std::uint32_t AColor)
{
    return GxShapeJson::AlphaColorToHtml(ColorToAlphaColor(AColor));
}

std::uint32_t TOrviHtmlColorEditor::ToColor(const QString &AHtmlColorStr)
{
    // The alpha byte is dropped: kept in the high byte, the "#FF..." texts
    // this editor writes would read as system colours.
    return HtmlToColor(AHtmlColorStr, 0);
}

bool TOrviHtmlColorEditor::ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    const TOrviVariant value = GetValueEx(this, AProperty, AInstance);
    std::uint32_t color = value.IsNull() ? 0 : ToColor(value.ToText());
    if (!TOrviColorDlg::Execute(color))
        return false;
    SetValueEx(this, AProperty, GetValue(color), AInstance);
    return true;
}

bool TOrviOrviColorEditor::ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    const TOrviVariant value = GetValueEx(this, AProperty, AInstance);
    // The cast keeps the low 32 bits, so opaque red reads the same from 4294901760 as from -65536:
    // both give 0xFFFF0000.
    std::uint32_t color = value.IsOrdinal() ? AlphaColorToColor(std::uint32_t(value.ToInt64())) : 0;
    if (!TOrviColorDlg::Execute(color))
        return false;
    // Widened from unsigned, so the opaque alpha byte does not make the stored number negative.
    SetValueEx(this, AProperty, std::int64_t(ColorToAlphaColor(color)), AInstance);
    return true;
}

void RegisterOrviColorEditors()
{
    RegisterPtyEditor(std::make_unique<TOrviHtmlColorEditor>(), 10001);
    RegisterPtyEditor(std::make_unique<TOrviOrviColorEditor>(), 10002);
}
