/*
 * Reads a partial cell style from JSON, writes it back, and lays it over a cell's style or a font.
 * Each part pairs a value with a flag: a key's presence sets the flag on reading, and only flagged
 * parts are written or applied. Bold and italic share one flag and travel as a pair. Cell and font
 * application both run through the same style calculation, and differ in whether the target's
 * earlier bold and italic survive.
 */
#include "OrviCellStyleDefine.h"

#include "GxCell.h"
#include "GxFont.h"
#include "GxGridStyle.h"
#include "OrviTextUtils.h"

namespace CellStyleJson {

const QString Type = QStringLiteral("type");
const QString BgColor = QStringLiteral("bgColor");
const QString Locked = QStringLiteral("locked");
const QString Font = QStringLiteral("font");
const QString Color = QStringLiteral("color");
// Reading and writing share these key texts. Changing a spelling here would leave the part unread
// in styles saved before.
const QString StrikeOut = QStringLiteral("strickOut");
const QString UnderLine = QStringLiteral("underLine");
const QString Bold = QStringLiteral("bold");
const QString Italic = QStringLiteral("italic");

// Colours are stored as hexadecimal text, with ColorText as the writing counterpart; clNone is
// passed as the fallback value.
TColor ReadColor(const plat::JsonPtr &AJo, const QString &AKey)
{
    return TColor(HexTextToInt(AJo->GetString(AKey), std::int32_t(clNone)));
}

QString ColorText(TColor AColor)
{
    return IntToHexText(std::int32_t(AColor));
}

TFontStyles WithStyle(TFontStyles AStyles, TFontStyle AStyle, bool AOn)
{
    return AOn ? AStyles + TFontStyles{AStyle} : AStyles - TFontStyles{AStyle};
}

} // namespace CellStyleJson


void TOrviCellStyleDefine::Assign(const TOrviCellStyleDefine *ASource)
{
    if (ASource)
        *this = *ASource;
}

std::unique_ptr<TOrviCellStyleDefine> TOrviCellStyleDefine::Clone() const
{
    auto result = std::make_unique<TOrviCellStyleDefine>();
    result->Assign(this);
    return result;
}

void TOrviCellStyleDefine::ReadFromJson(const plat::JsonPtr &ABeanJo)
{
    TOrviRuleStyleDefine::ReadFromJson(ABeanJo);
    *this = TOrviCellStyleDefine();
    // Without a JSON object the style stays at its defaults with every flag off, so applying it
    // changes nothing on a cell.
    if (!ABeanJo || !ABeanJo->IsKind(plat::TJsonKind::Object))
        return;
    FIsApplyBgColor = ABeanJo->Contains(CellStyleJson::BgColor);
    if (FIsApplyBgColor)
        FBgColor = CellStyleJson::ReadColor(ABeanJo, CellStyleJson::BgColor);
    // The call's result becomes the flag and its argument receives the value, so a stored false
    // still applies and unlocks the cell.
    FIsApplyLocked = ABeanJo->ReadBoolean(CellStyleJson::Locked, FLocked);
    if (const plat::JsonPtr font = ABeanJo->Get(CellStyleJson::Font); font && font->IsKind(plat::TJsonKind::Object))
        ReadFont(font);
}

void TOrviCellStyleDefine::ReadFont(const plat::JsonPtr &AFontJo)
{
    FIsApplyFontColor = AFontJo->Contains(CellStyleJson::Color);
    if (FIsApplyFontColor)
        FFontColor = CellStyleJson::ReadColor(AFontJo, CellStyleJson::Color);
    FIsApplyFontStrikeOut = AFontJo->ReadBoolean(CellStyleJson::StrikeOut, FStrikeOut);
    FIsApplyFontUnderline = AFontJo->ReadBoolean(CellStyleJson::UnderLine, FUnderLine);
    // Either key turns on the shared flag, so a font that names only bold also takes control of
    // italic.
    FIsApplyFontCommStyle = AFontJo->Contains(CellStyleJson::Bold) || AFontJo->Contains(CellStyleJson::Italic);
    FFontCommStyles = CellStyleJson::WithStyle({}, fsBold, AFontJo->GetBoolean(CellStyleJson::Bold));
    FFontCommStyles = CellStyleJson::WithStyle(FFontCommStyles, fsItalic, AFontJo->GetBoolean(CellStyleJson::Italic));
}

plat::JsonPtr TOrviCellStyleDefine::SaveToJson() const
{
    plat::JsonPtr result = TOrviRuleStyleDefine::SaveToJson();
    result->SetString(CellStyleJson::Type, QStringLiteral("cellStyle"));
    if (FIsApplyBgColor)
        result->SetString(CellStyleJson::BgColor, CellStyleJson::ColorText(FBgColor));
    if (FIsApplyLocked)
        result->SetBoolean(CellStyleJson::Locked, FLocked);
    // The font object is written even when no font part applies; it is then empty, and reading it
    // sets no font flag.
    result->Set(CellStyleJson::Font, SaveFont());
    return result;
}

plat::JsonPtr TOrviCellStyleDefine::SaveFont() const
{
    plat::JsonPtr font = plat::TJsonNode::Object();
    if (FIsApplyFontColor)
        font->SetString(CellStyleJson::Color, CellStyleJson::ColorText(FFontColor));
    if (FIsApplyFontStrikeOut)
        font->SetBoolean(CellStyleJson::StrikeOut, FStrikeOut);
    if (FIsApplyFontUnderline)
        font->SetBoolean(CellStyleJson::UnderLine, FUnderLine);
    // Both keys are written together, false values included, so that a style that removes bold
    // survives saving and reading.
    if (FIsApplyFontCommStyle) {
        font->SetBoolean(CellStyleJson::Bold, FFontCommStyles.Contains(fsBold));
        font->SetBoolean(CellStyleJson::Italic, FFontCommStyles.Contains(fsItalic));
    }
    return font;
}

TFontStyles TOrviCellStyleDefine::AppliedFontStyle(TFontStyles AStyle) const
{
    if (FIsApplyFontStrikeOut)
        AStyle = CellStyleJson::WithStyle(AStyle, fsStrikeOut, FStrikeOut);
    if (FIsApplyFontUnderline)
        AStyle = CellStyleJson::WithStyle(AStyle, fsUnderline, FUnderLine);
    // Bold and italic are replaced as a pair: {bold, underline} with common styles {italic} gives
    // {underline, italic}. Without the flag both pass through as they came.
    if (FIsApplyFontCommStyle)
        AStyle = (AStyle - TFontStyles{fsBold, fsItalic}) + FFontCommStyles;
    return AStyle;
}

void TOrviCellStyleDefine::Apply(TGxCell &ACell) const
{
    TGxGridStyle &style = ACell.GetStyle();
    if (FIsApplyBgColor)
        style.SetBgColor(FBgColor);
    if (FIsApplyFontColor)
        style.SetFontColor(FFontColor);
    if (FIsApplyLocked)
        style.SetLocked(FLocked);
    // Written without a condition; when no font flag is set this is the style the cell already
    // had.
    style.SetFontStyle(AppliedFontStyle(style.FontStyle()));
}

void TOrviCellStyleDefine::ApplyFont(TGxFont &AFont) const
{
    if (FIsApplyFontColor)
        AFont.SetColor(FFontColor);
    // Bold and italic are stripped first, so a bold font is drawn plain unless the style itself
    // applies bold. Strike-out and underline of the font stay unless their flags are set.
    AFont.SetStyle(AppliedFontStyle(AFont.Style() - TFontStyles{fsBold, fsItalic}));
}
