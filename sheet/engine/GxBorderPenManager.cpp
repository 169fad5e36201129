#include "GxBorderPenManager.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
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
    if (AStyle > gbsSlanted_dash_dot || APixelsPerInch == GxScreenPixelsPerInch())
        return width;
    return std::max(1, GxMulDiv(width * 8, APixelsPerInch, 1152));
}

QPalette::ColorRole SystemColorRole(int AIndex)
{
    switch (AIndex) {
    case 5: return QPalette::Base;            // window
    case 8: return QPalette::Text;            // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;         // button face
    case 16: return QPalette::Mid;            // button shadow
    case 18: return QPalette::ButtonText;
    default: return QPalette::WindowText;
    }
}

} // namespace

TGxBorderPen::~TGxBorderPen() = default;

TGxBorderPenManager::TGxBorderPenManager() = default;
TGxBorderPenManager::~TGxBorderPenManager() = default;

TGxBorderPen &TGxBorderPenManager::Entry(TGxGridBorderStyle ABorderStyle, TColor AColor, int APixelsPerInch)
{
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
        auto pen = std::make_unique<QPen>(QBrush(GxColorToRGB(AColor)), PenWidth(ABorderStyle, APixelsPerInch),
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

int GxScreenPixelsPerInch()
{
    return 96;
}

QColor GxColorToRGB(TColor AColor)
{
    if ((AColor & 0xFF000000) == 0xFF000000)
        return QGuiApplication::palette().color(SystemColorRole(static_cast<int>(AColor & 0xFF)));
    return QColor(AColor & 0xFF, (AColor >> 8) & 0xFF, (AColor >> 16) & 0xFF);
}
