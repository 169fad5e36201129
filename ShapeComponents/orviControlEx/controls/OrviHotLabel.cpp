/*
 * Gives labels that swap fonts with the pointer, on top of TOrviLabel's drawing and measuring. The
 * tools turn pointer events into SetLook calls; GetDrawFont then picks the font from FType and the
 * checked state, for measuring and painting alike. On release the press tool tests the label's
 * content box and reports a hit to Clicked, which the URL label's tool forwards to Click. Fonts
 * and address also travel through Assign, JSON and named properties, each level calling its base
 * class for the rest.
 */
#include "OrviHotLabel.h"

#include "GxLinkHooks.h"
#include "GxShapeJson.h"

using plat::JsonPtr;
using plat::TJsonNode;

namespace OrviHotLabelImpl {

// TColor values, 0x00BBGGRR.
constexpr plat::TColor Blue = 0xFF0000;
constexpr plat::TColor PressedBrown = 0x404080;
constexpr int HandCursor = 8;
constexpr int ArrowCursor = 1;

TOrviFontRecord InColour(TOrviFontRecord AFont, plat::TColor AColor)
{
    AFont.Color = AColor;
    return AFont;
}

QString FontText(const TOrviFontRecord &AFont)
{
    return GxShapeJson::FontToJson(&AFont)->AsJson(plat::TJsonForm::Compact);
}

// AFont comes in by value, so JsonToFont writes to a copy of the current font; the label changes
// only when the caller hands the result to a setter, which can then re-measure.
TOrviFontRecord FontOfText(const TOrviVariant &AValue, TOrviFontRecord AFont)
{
    GxShapeJson::JsonToFont(TJsonNode::Parse(OrviVarToStr(AValue, QString())), &AFont);
    return AFont;
}

} // namespace OrviHotLabelImpl

using namespace OrviHotLabelImpl;

const TGxShapeClass &TOrviHotLabel::ClassRecord()
{
    static const TGxShapeClass record{"TOrviHotLabel", &TOrviLabel::ClassRecord(), &GxCreateShape<TOrviHotLabel>,
                                      &GxBareShape<TOrviHotLabel>};
    return record;
}

void TOrviHotLabel::InitDefault()
{
    TOrviLabel::InitDefault();
    // Both fonts start as FFont in another colour, so the inherited call has to fill FFont first.
    FOverFont = InColour(FFont, Blue);
    FHintFont = InColour(FFont, PressedBrown);
}

// ---- look and fonts

void TOrviHotLabel::SetLook(int AValue)
{
    FType = AValue;
    Remeasure();
}

TOrviFontRecord *TOrviHotLabel::GetDrawFont()
{
    // Checked outranks the look: a checked label stays in FHintFont while normal (0) or hovered
    // (1).
    if (Checked() || FType == 2)
        return &FHintFont;
    return FType == 1 ? &FOverFont : &FFont;
}

void TOrviHotLabel::SetStateFont(TOrviFontRecord &AFont, const TOrviFontRecord &AValue)
{
    AFont = AValue;
    // AFont refers to one of the label's own fonts, so comparing addresses tells whether the font
    // just changed is the one on show; a font for another state is stored without re-measuring.
    if (GetDrawFont() == &AFont)
        Remeasure();
}

void TOrviHotLabel::SetOverFont(const TOrviFontRecord &AFont)
{
    SetStateFont(FOverFont, AFont);
}

void TOrviHotLabel::SetHintFont(const TOrviFontRecord &AFont)
{
    SetStateFont(FHintFont, AFont);
}

void TOrviHotLabel::CheckedChanged()
{
    // Look 2 draws in FHintFont whether checked or not, so the checked state makes no difference
    // then.
    if (FType != 2)
        Invalidate();
}

// ---- tools

void TOrviHotLabel::CreatePressTool(TJitToolRef &ATool)
{
    if (!IsRun())
        TOrviLabel::CreatePressTool(ATool);
    else
        ATool = EffectiveEnabled() ? NewPressTool() : nullptr;
}

GxNewShapeIntfs::TJitToolRef TOrviHotLabel::NewPressTool()
{
    return spNew<TOrviHotEventLabelJitTool>(this);
}

void TOrviHotLabel::GetHotJitTool(TJitToolRef &ATool)
{
    ATool = spNew<TOrviHotHotLabelJitTool>(this);
}

void TOrviHotEventLabelJitTool::MouseEnter()
{
    // While the button is held the look stays at 2 even if the pointer crosses the edge; LeftUp
    // settles it afterwards.
    if (!FDown)
        TOrviHotHotLabelJitTool::MouseEnter();
}

void TOrviHotEventLabelJitTool::MouseLeave()
{
    if (!FDown)
        TOrviHotHotLabelJitTool::MouseLeave();
}

void TOrviHotEventLabelJitTool::LeftDown(TShiftState Shift, float X, float Y)
{
    FDown = true;
    TGxJitToolBase::LeftDown(Shift, X, Y);
    TOrviHotHotLabelJitTool::LeftDown(Shift, X, Y);
}

void TOrviHotEventLabelJitTool::LeftUp(TShiftState, float X, float Y)
{
    FDown = false;
    // X and Y are world coordinates, the content box is in the label's own. A release inside gives
    // look 1 and a click, one outside gives look 0 and no click.
    const TOrviPoint p = FLabel->WorldToLocal(TOrviPoint{X, Y});
    FLabel->SetLook(FLabel->PtInContent(p.X, p.Y) ? 1 : 0);
    if (FLabel->Look() == 1)
        Clicked();
}

void TOrviEventUrlLabelJitTool::MouseLeave()
{
    TOrviHotEventLabelJitTool::MouseLeave();
    // Runs even when the inherited call does nothing because the button is down, so the arrow
    // returns as soon as the pointer leaves.
    SetCursorKind(ArrowCursor);
}

void TOrviEventUrlLabelJitTool::SetCursor(TShiftState, float, float)
{
    SetCursorKind(HandCursor);
}

void TOrviEventUrlLabelJitTool::Clicked()
{
    // The cast holds because TOrviUrlLabel::NewPressTool makes this tool; the inherited
    // constructor would accept any TOrviHotLabel.
    static_cast<TOrviUrlLabel *>(FLabel)->Click();
}

// ---- copies, JSON and properties

void TOrviHotLabel::Assign(TGxShape *ASource)
{
    TOrviLabel::Assign(ASource);
    // A source that is no hot label gives only what TOrviLabel::Assign takes. FType is not copied
    // here.
    if (auto *source = dynamic_cast<TOrviHotLabel *>(ASource); source && source != this) {
        FOverFont = source->FOverFont;
        FHintFont = source->FHintFont;
    }
}

void TOrviHotLabel::DoSaveToJson(const JsonPtr &AJson)
{
    TOrviLabel::DoSaveToJson(AJson);
    AJson->Set(QStringLiteral("overFont"), GxShapeJson::FontToJson(&FOverFont));
    AJson->Set(QStringLiteral("hintFont"), GxShapeJson::FontToJson(&FHintFont));
}

void TOrviHotLabel::DoLoadFromJson(const JsonPtr &AJson)
{
    TOrviLabel::DoLoadFromJson(AJson);
    GxShapeJson::JsonToFont(AJson->Get(QStringLiteral("overFont")), &FOverFont);
    GxShapeJson::JsonToFont(AJson->Get(QStringLiteral("hintFont")), &FHintFont);
}

void TOrviHotLabel::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviLabel::RegisterClass(AInfo);
    AddClassProperty(AInfo, QStringLiteral("高亮字体"), 13, false);
    AddClassProperty(AInfo, QStringLiteral("选中字体"), 13, false);
}

TOrviVariant TOrviHotLabel::GetPropertyValue(const QString &AName)
{
    if (AName == u"高亮字体")
        return TOrviVariant(FontText(FOverFont));
    if (AName == u"选中字体")
        return TOrviVariant(FontText(FHintFont));
    return TOrviLabel::GetPropertyValue(AName);
}

void TOrviHotLabel::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    if (AName == u"高亮字体")
        SetOverFont(FontOfText(AValue, FOverFont));
    else if (AName == u"选中字体")
        SetHintFont(FontOfText(AValue, FHintFont));
    else
        TOrviLabel::SetPropertyValue(AName, AValue);
}

// ---- the URL label

const TGxShapeClass &TOrviUrlLabel::ClassRecord()
{
    static const TGxShapeClass record{"TOrviUrlLabel", &TOrviHotLabel::ClassRecord(), &GxCreateShape<TOrviUrlLabel>,
                                      &GxBareShape<TOrviUrlLabel>};
    return record;
}

void TOrviUrlLabel::InitDefault()
{
    TOrviHotLabel::InitDefault();
    FHintFont = InColour(FFont, Blue);
}

void TOrviUrlLabel::SetURL(const QString &AValue)
{
    if (AValue == FURL)
        return;
    // Compares with the old address, so it must run before FURL changes: text "a" with address "a"
    // follows to "b", while a text "Help" stays. An empty new address leaves the text alone.
    if (!AValue.isEmpty() && FText == FURL)
        SetText(AValue);
    FURL = AValue;
}

void TOrviUrlLabel::SetActivateFont(const TOrviFontRecord &AFont)
{
    SetOverFont(AFont);
    SetHintFont(AFont);
}

void TOrviUrlLabel::Click()
{
    // FURL is read after the event, so an address set by the handler is the one opened.
    DoEventEx(QStringLiteral("onClick"), OnClick);
    if (!FURL.isEmpty())
        RunProgram(FURL);
}

GxNewShapeIntfs::TJitToolRef TOrviUrlLabel::NewPressTool()
{
    return spNew<TOrviEventUrlLabelJitTool>(this);
}

void TOrviUrlLabel::Assign(TGxShape *ASource)
{
    TOrviHotLabel::Assign(ASource);
    if (auto *source = dynamic_cast<TOrviUrlLabel *>(ASource); source && source != this)
        FURL = source->FURL;
}

void TOrviUrlLabel::DoSaveToJson(const JsonPtr &AJson)
{
    TOrviHotLabel::DoSaveToJson(AJson);
    AJson->SetString(QStringLiteral("url"), FURL);
}

void TOrviUrlLabel::DoLoadFromJson(const JsonPtr &AJson)
{
    TOrviHotLabel::DoLoadFromJson(AJson);
    // Read after the inherited load, so this one font replaces both "overFont" and "hintFont";
    // saving writes those two keys instead.
    if (const JsonPtr font = AJson->Get(QStringLiteral("activateFont"))) {
        GxShapeJson::JsonToFont(font, &FOverFont);
        GxShapeJson::JsonToFont(font, &FHintFont);
    }
    // Stored directly, since SetURL could replace the text just loaded.
    FURL = AJson->GetString(QStringLiteral("url"));
}

void TOrviUrlLabel::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviHotLabel::RegisterClass(AInfo);
    AInfo->AddEvent(QStringLiteral("onClick"), QStringLiteral("单击"));
    AddClassProperty(AInfo, QStringLiteral("超链接地址"), 1, false);
}

TOrviVariant TOrviUrlLabel::GetPropertyValue(const QString &AName)
{
    if (AName == u"超链接地址")
        return TOrviVariant(FURL);
    return TOrviHotLabel::GetPropertyValue(AName);
}

void TOrviUrlLabel::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    if (AName == u"超链接地址")
        SetURL(OrviVarToStr(AValue, FURL));
    else
        TOrviHotLabel::SetPropertyValue(AName, AValue);
}
