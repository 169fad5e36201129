#pragma once
// The colour property editors that open the colour dialog: 10001 for a
// colour held as the text "#AARRGGBB", 10002 for one held as the integer
// 0xAARRGGBB. A chosen colour is written opaque.

#include "OrviPropertyEditor.h"

class TOrviHtmlColorEditor : public TOrviColorPtyEditor2
{
public:
    // "#FFRRGGBB" of a colour (0x00BBGGRR, system colours resolved).
    static QString GetValue(std::uint32_t AColor);
    // The colour of such a text; black for any other text.
    static std::uint32_t ToColor(const QString &AHtmlColorStr);

    // Starts at the property's colour, black without one.
    bool ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
};

class TOrviOrviColorEditor : public TOrviColorPtyEditor
{
public:
    // Starts at the property's colour when it holds an integer, else black.
    bool ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
};

// Registers both editors under their type codes.
void RegisterOrviColorEditors();
