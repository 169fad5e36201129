#pragma once
// The look of a form list: its default font and the conditional row styles.
//
//     {"default": {"fontSize", "fontFamily", "fontColor", "fontStyle"}, "row": [...]}
//
// The font is data, not a widget font; its colour is stored as "#RRGGBB"
// ("#AARRGGBB" is read, the alpha skipped) and its styles as the words
// "bold", "italic", "underline" and "strikeOut", compared exactly.

#include "GxStyleRecord.h"
#include "JsonNode.h"
#include "OrviConditionRowStyle.h"
#include "Screen.h"

#include <QtCore/QString>

class TOrviListFont
{
public:
    QString Family;
    int Size = 9;
    TFontStyles Style;
    plat::TColor Color = 0;
};

class TOrviFormListDefStyleConfig
{
public:
    TOrviListFont Font;
    const QString &FontFamily() const { return Font.Family; }
    int FontSize() const { return Font.Size; }
    TFontStyles FontStyle() const { return Font.Style; }
    plat::TColor FontColor() const { return Font.Color; }

    void Assign(const TOrviFormListDefStyleConfig &ASrc) { Font = ASrc.Font; }
    void Reset() { Font = {}; }
    // No value resets the font.
    void ReadFromJson(const plat::JsonPtr &AStyleConfig);
    plat::JsonPtr SaveToJson() const;
};

class TOrviFormListStyleConfig
{
public:
    TOrviFormListDefStyleConfig &Def() { return FDef; }
    const TOrviFormListDefStyleConfig &Def() const { return FDef; }
    TOrviConditionRowStyleManager &Row() { return FRow; }
    const TOrviConditionRowStyleManager &Row() const { return FRow; }

    // Null changes nothing.
    void Assign(const TOrviFormListStyleConfig *ASrc);
    // The font to its reset state, no row styles.
    void Reset();
    // No value resets.
    void ReadFromJson(const plat::JsonPtr &AStyleConfigJo);
    // "row" only when there is a row style.
    plat::JsonPtr SaveToJson() const;

private:
    TOrviFormListDefStyleConfig FDef;
    TOrviConditionRowStyleManager FRow;
};
