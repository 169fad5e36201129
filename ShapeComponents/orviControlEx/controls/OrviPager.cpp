/*
 * Keeps the description of a page and makes the shape's size, its padding and the current printer
 * follow it. A new paper arrives through SetPaperInfo or DoLoadFromJson; both refuse a paper
 * without a page size or equal to the current one, and both end in TakePaper, which does the
 * resizing and realigning. The free layout methods reserve a margin around the page and centre it,
 * while the painting reaches beyond the page's own box for the shadow.
 */
#include "OrviPager.h"

#include "CurrentPrinter.h"
#include "GxShapeJson.h"

#include <algorithm>

namespace OrviPagerImpl {

constexpr float SceneMargin = 20;
// The page's shadow keeps this width in pixels at every scale.
constexpr float ShadowPixels = 3;

bool HasPage(const TGxPrintPaper &APaper)
{
    return APaper.PageWidth != 0 && APaper.PageHeight != 0;
}

// A landscape page lies across the sheet: the sheet's width is the page's height.
void PushToPrinter(const TGxPrintPaper &APaper)
{
    // An upright page of 2100 by 2970 goes out as it is; a landscape page of 2970 by 2100 also
    // goes out as 2100 by 2970, with the flag carrying the orientation.
    const bool landscape = APaper.Landscape;
    plat::CurrentPrinter::SetPaper({landscape ? APaper.PageHeight : APaper.PageWidth,
                                    landscape ? APaper.PageWidth : APaper.PageHeight, landscape, true});
}

} // namespace OrviPagerImpl

using namespace OrviPagerImpl;

const TGxShapeClass &TOrviPager::ClassRecord()
{
    static const TGxShapeClass record{"TOrviPager", &TOrviCustomControl::ClassRecord(), &GxCreateShape<TOrviPager>,
                                      &GxBareShape<TOrviPager>};
    return record;
}

void TOrviPager::InitDefault()
{
    TOrviCustomControl::InitDefault();
    // An upright A4 page is the fallback when there is no default paper. The printer's defaults
    // replace only the page size and the orientation, so the margins start at 0.
    FPaper = {0, 0, 0, 0, 2100, 2970, false};
    if (const std::optional<plat::TPrinterDefaults> defaults = plat::CurrentPrinter::DefaultPaper()) {
        FPaper.PageWidth = defaults->PageWidth;
        FPaper.PageHeight = defaults->PageHeight;
        FPaper.Landscape = defaults->Landscape;
    }
    SetSizeFields(float(FPaper.PageWidth), float(FPaper.PageHeight));
    SetContentSize(float(FPaper.PageWidth), float(FPaper.PageHeight));
}

// ---- the paper

void TOrviPager::SetPaperInfo(const TGxPrintPaper &AValue)
{
    // The checks come before any change, so a refused paper alters neither the page nor the
    // printer.
    if (!HasPage(AValue) || AValue == FPaper || !plat::CurrentPrinter::Printer())
        return;
    PushToPrinter(AValue);
    TakePaper(AValue);
}

void TOrviPager::TakePaper(const TGxPrintPaper &AValue)
{
    FPaper = AValue;
    const float width = float(FPaper.PageWidth), height = float(FPaper.PageHeight);
    // Compared before anything is resized, as the result picks one of two ways to realign below.
    const bool resize = GetWidth() != width || GetHeight() != height;
    IGraphicContext *context = GetGraphicContext();
    BeginUpdate();
    // The context can be null, so both calls are guarded. Padding and size change inside one
    // realign bracket, so that both are in place when it ends.
    if (context)
        context->BeginRealign();
    SetPadding({float(FPaper.MarginLeft), float(FPaper.MarginTop), float(FPaper.MarginRight),
                float(FPaper.MarginBottom)});
    if (resize)
        RealignSize(width, height);
    if (context)
        context->EndRealign();
    // A change of margins alone skips RealignSize, so the layout has to be requested here, for
    // example when the margins go from 0 to 100 on the same page size.
    if (!resize)
        Realign();
    EndUpdate();
}

// ---- place in the scene

void TOrviPager::GetBoundsWithChildren(bool, TOrviBounds &ABounds)
{
    // The margin counts on both sides, so a page 2100 wide reports 2140; the children play no
    // part.
    ABounds = {0, 0, float(FPaper.PageWidth) + 2 * SceneMargin, float(FPaper.PageHeight) + 2 * SceneMargin};
}

bool TOrviPager::MeasureFreeWidth(float &AExtent, float)
{
    // Only raises the extent, so a larger value already gathered survives: a page 2100 wide asks
    // for at least 2120.
    AExtent = std::max(AExtent, float(FPaper.PageWidth) + SceneMargin);
    return true;
}

bool TOrviPager::MeasureFreeHeight(float &AExtent, float, float, float)
{
    AExtent = std::max(AExtent, float(FPaper.PageHeight) + SceneMargin);
    return true;
}

bool TOrviPager::ArrangeFree(float W, float, float, float)
{
    // A parent 2500 wide puts a 2100 page at 200. One narrower than the page gives a negative
    // position: 2000 gives -50.
    RealignPos(float(OrviRound((W - float(FPaper.PageWidth)) / 2)), SceneMargin);
    return true;
}

// ---- painting

void TOrviPager::AdjustDirtyBounds(TOrviBounds &ABounds)
{
    // The border and shadow are painted past the page's box, and the shadow's world width depends
    // on the scale. If 3 pixels are 6 units, grow is 8, and the repaint area reaches 1 beyond the
    // left and top edges and 8 beyond the right and bottom ones.
    const float grow = PixelsToWorld(ShadowPixels) + 2;
    ABounds = {ABounds.X - 1, ABounds.Y - 1, ABounds.Width + 1 + grow, ABounds.Height + 1 + grow};
}

void TOrviPager::PaintControl(TOrviCanvas *ACanvas)
{
    const float w = GetWidth(), h = GetHeight(), s = PixelsToWorld(ShadowPixels);
    FrameOutline(ACanvas, {0, 0, w, h}, {.Stroke = 0xFF000000, .Thickness = 1, .Corners = 0});
    const TOrviFrameStyle band{.Fill = 0xFF000000, .Stroke = 0};
    // Both bands are shifted by s to leave the shadow's ends free at the top right and bottom
    // left. They overlap in the bottom right corner, which does not show because the fill is
    // opaque.
    FrameRect(ACanvas, {w, s, s, h}, band);
    FrameRect(ACanvas, {s, h, w, s}, band);
}

// ---- JSON and properties

void TOrviPager::DoSaveToJson(const plat::JsonPtr &AJson)
{
    // The base's method is not called, so this writes just these four entries; size and padding
    // are derived again from the paper on loading.
    AJson->SetString(QStringLiteral("className"), GxShapeJson::GetShapeClassName(this));
    AJson->SetString(QStringLiteral("objectName"), GetName());
    AJson->SetString(QStringLiteral("caption"), GetCaption());
    AJson->Set(QStringLiteral("pager"), OrviPaperToJson(FPaper));
}

// A stored paper is kept without a printer too: only the printer is left alone.
void TOrviPager::DoLoadFromJson(const plat::JsonPtr &AJson)
{
    // The caption is taken even when the paper below is refused.
    SetCaption(AJson->GetString(QStringLiteral("caption")));
    const TGxPrintPaper paper = OrviJsonToPaper(AJson->Get(QStringLiteral("pager")));
    if (!HasPage(paper) || paper == FPaper)
        return;
    if (plat::CurrentPrinter::Printer())
        PushToPrinter(paper);
    TakePaper(paper);
}

void TOrviPager::RegisterClass(IClassInfoRegister *AInfo)
{
    // The base's registration is not called, which limits the list to these four properties.
    AddClassProperty(AInfo, QStringLiteral("类型"), 1, true);
    AddClassProperty(AInfo, QStringLiteral("名称"), 0, false);
    AddClassProperty(AInfo, QStringLiteral("描述"), 1, false);
    AddClassProperty(AInfo, QStringLiteral("纸张"), 19, false);
}

TOrviVariant TOrviPager::GetPropertyValue(const QString &AName)
{
    if (AName == u"纸张")
        return TOrviVariant(OrviPaperToJson(FPaper)->AsJson(plat::TJsonForm::Compact));
    return TOrviCustomControl::GetPropertyValue(AName);
}

void TOrviPager::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    // The paper travels as JSON text, and this way it needs a printer, unlike loading.
    if (AName == u"纸张")
        SetPaperInfo(OrviJsonToPaper(plat::TJsonNode::Parse(OrviVarToStr(AValue, QString()))));
    else
        TOrviCustomControl::SetPropertyValue(AName, AValue);
}
