/*
 * Turns a border style, colour and pixel density into a QPen that painting code can borrow. A
 * request looks up its entry in FList, adding one when nothing matches, and builds the pen from
 * the style's dash and width the first time that entry is asked for one. Entries are separate heap
 * objects that the list does not drop, so a returned pointer stays valid as the list grows.
 */
#include "GxBorderPenManager.h"

#include "Screen.h"

#include <QtGui/QPen>

#include <algorithm>

namespace {

struct TPenShape
{
    Qt::PenStyle Dash;
    int Width;
};

TPenShape ShapeOf(TGxGridBorderStyle AStyle)
{
    switch (AStyle) {
    case gbsMedium:
    case gbsDouble: return {Qt::SolidLine, 2};
    case gbsThick: return {Qt::SolidLine, 3};
    case gbsDashed: return {Qt::DashLine, 1};
    case gbsMedium_dashed: return {Qt::DashLine, 2};
    case gbsDotted:
    case gbsHair: return {Qt::DotLine, 1};
    case gbsDash_dot: return {Qt::DashDotLine, 1};
    case gbsMedium_dash_dot:
    case gbsSlanted_dash_dot: return {Qt::DashDotLine, 2};
    case gbsDash_dot_dot: return {Qt::DashDotDotLine, 1};
    case gbsMedium_dash_dot_dot: return {Qt::DashDotDotLine, 2};
    default: return {Qt::SolidLine, 1};
    }
}

int PenWidth(TGxGridBorderStyle AStyle, int APixelsPerInch)
{
    const int width = ShapeOf(AStyle).Width;
    if (AStyle > gbsSlanted_dash_dot || APixelsPerInch == plat::PixelsPerInch())
        return width;
    // At the screen's own density the table width is used as it is; here it scales as width *
    // density / 144, so a width of 1 at 600 gives 4. The floor of 1 matters because Qt draws a pen
    // of width 0 as a cosmetic one-pixel line.
    return std::max(1, GxMulDiv(width * 8, APixelsPerInch, 1152));
}

// The colour's RGB value; the GDI brush takes the low three bytes of any other value.
QColor PenColor(TColor AColor)
{
    const TColor rgb = plat::ColorToRGB(AColor);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

} // namespace

TGxBorderPen::~TGxBorderPen() = default;

TGxBorderPenManager::TGxBorderPenManager() = default;
TGxBorderPenManager::~TGxBorderPenManager() = default;

TGxBorderPen &TGxBorderPenManager::Entry(TGxGridBorderStyle ABorderStyle, TColor AColor, int APixelsPerInch)
{
    // The colour is matched as passed, before ColorToRGB, so two values for the same RGB get an
    // entry each.
    const auto found = std::find_if(FList.begin(), FList.end(), [&](const auto &pen) {
        return pen->BorderStyle == ABorderStyle && pen->BorderColor == AColor && pen->PixelsPerInch == APixelsPerInch;
    });
    if (found != FList.end())
        return **found;
    auto entry = std::make_unique<TGxBorderPen>();
    entry->BorderStyle = ABorderStyle;
    entry->BorderColor = AColor;
    entry->PixelsPerInch = APixelsPerInch;
    FList.push_back(std::move(entry));
    return *FList.back();
}

const QPen *TGxBorderPenManager::GetHPen(TGxGridBorderStyle ABorderStyle, TColor AColor, int APixelsPerInch)
{
    if (ABorderStyle == gbsNone)
        return nullptr;
    TGxBorderPen &entry = Entry(ABorderStyle, AColor, APixelsPerInch);
    if (!entry.PenHandle) {
        auto pen = std::make_unique<QPen>(QBrush(PenColor(AColor)), PenWidth(ABorderStyle, APixelsPerInch),
                                          ShapeOf(ABorderStyle).Dash, Qt::FlatCap, Qt::MiterJoin);
        pen->setCosmetic(false);
        entry.PenHandle = std::move(pen);
    }
    return entry.PenHandle.get();
}

TGxBorderPenManager &BorderPenCache()
{
    static TGxBorderPenManager cache;
    return cache;
}
