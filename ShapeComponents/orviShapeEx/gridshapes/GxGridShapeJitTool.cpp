/*
 * Runs one move or size gesture by way of a floating panel. LeftButtonDown paints the shape into
 * the panel, lays it over the shape and passes the press on, after which the panel follows the
 * mouse by itself. When it closes, OnClose leads back to ToolPanelClosed, which gives the shape
 * its new bounds and completes the tool.
 */
#include "GxGridShapeJitTool.h"

#include "GxCustomGrid.h"
#include "GxGridShape.h"
#include "GxJitToolPanel.h"
#include "GxShapeZones_p.h"
#include "ScreenCursor.h"

#include <QtGui/QPainter>

namespace GxShapeBases {

namespace {

// [horizontal band][vertical band]
constexpr Qt::CursorShape CCursors[3][3] = {{Qt::SizeFDiagCursor, Qt::SizeHorCursor, Qt::SizeBDiagCursor},
                                            {Qt::SizeVerCursor, Qt::ArrowCursor, Qt::SizeVerCursor},
                                            {Qt::SizeBDiagCursor, Qt::SizeHorCursor, Qt::SizeFDiagCursor}};

} // namespace

TGxGridShapeJitTool::TGxGridShapeJitTool(std::shared_ptr<TGxGridShape> AShape) : TJitTool(std::move(AShape))
{
}

TGxGridShapeJitTool::~TGxGridShapeJitTool() = default;

TGxJitToolPanel *TGxGridShapeJitTool::ToolPanel() const
{
    return FToolPanel;
}

TGxGridShape &TGxGridShapeJitTool::GridShape() const
{
    // The static cast holds because the constructor takes nothing but a TGxGridShape.
    return static_cast<TGxGridShape &>(*FShape);
}

// The panel shows the shape's content alone: no background, no handles.
void TGxGridShapeJitTool::LeftButtonDown(plat::TShiftState AShift, std::int32_t X, std::int32_t Y)
{
    TGxGridShape &shape = GridShape();
    FDragHotPoint = shape.ScreenToClient(QPoint(X, Y));
    auto *panel = new TGxJitToolPanel(shape.Grid());
    FToolPanel = panel;
    QImage &image = panel->ShapeImage();
    // At least 1 by 1, since an image without width or height is null and cannot be painted on.
    image = QImage(std::max(shape.GetWidth(), 1), std::max(shape.GetHeight(), 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the panel uses the image.
        QPainter painter(&image);
        shape.Draw(painter, shape.GetClientRect());
    }
    panel->Place(shape.ClientToScreen(QPoint(0, 0)), shape.GetWidth(), shape.GetHeight());
    panel->show();
    panel->raise();
    const auto self = std::static_pointer_cast<TGxGridShapeJitTool>(shared_from_this());
    // The captured pointer keeps the tool, and with it the shape, alive until the panel is gone.
    // The tool holds the panel only by a QPointer, so neither keeps the other for good.
    panel->OnClose = [self](TGxJitToolPanel &ASender) { self->ToolPanelClosed(ASender); };
    // This comes after Place, because the panel picks the zone of the press from its own size.
    panel->MouseDown(Qt::LeftButton, AShift, FDragHotPoint.x(), FDragHotPoint.y());
}

void TGxGridShapeJitTool::ToolPanelClosed(TGxJitToolPanel &ASender)
{
    // Only the panel of the latest press may change the shape.
    if (&ASender != FToolPanel)
        return;
    TGxGridShape &shape = GridShape();
    const QPoint screen = ASender.mapToGlobal(QPoint(0, 0));
    // Bounds are in the parent's pixels or, without a parent, in those of the graphic context.
    const QPoint at = shape.Parent() ? shape.Parent()->ScreenToClient(screen) : shape.GetGraphicContext().ScreenToClient(screen);
    shape.SetBounds(at.x(), at.y(), ASender.width(), ASender.height());
    FToolPanel = nullptr;
    Complete();
}

void TGxGridShapeJitTool::SetCursor(plat::TShiftState, std::int32_t X, std::int32_t Y)
{
    TGxGridShape &shape = GridShape();
    const QPoint at = shape.ScreenToClient(QPoint(X, Y));
    const TGxBand x = GxBandOf(at.x(), shape.GetWidth(), TGxBandEdge::Inclusive);
    const TGxBand y = GxBandOf(at.y(), shape.GetHeight(), TGxBandEdge::Inclusive);
    plat::SetScreenCursor(CCursors[x][y]);
}

} // namespace GxShapeBases
