#pragma once
// The tool every grid shape hands out for a press inside it. A left press
// lifts a picture of the shape into a tool panel laid exactly over it; the
// panel follows the mouse, moving or (from an edge or corner) sizing, and
// when the button is released the panel's final place becomes the shape's
// bounds, from which the shape takes new anchors. The cursor over the shape
// shows what a press there would do.

#include "GxJitToolBases.h"

#include <QtCore/QPointer>

namespace GxShapeBases {

class TGxGridShape;
class TGxJitToolPanel;

class TGxGridShapeJitTool : public TJitTool
{
public:
    explicit TGxGridShapeJitTool(std::shared_ptr<TGxGridShape> AShape);
    ~TGxGridShapeJitTool() override;

    void LeftButtonDown(plat::TShiftState AShift, std::int32_t X, std::int32_t Y) override;
    void LeftButtonUp(plat::TShiftState, std::int32_t, std::int32_t) override { Complete(); }
    // Sizing cursors within 5 pixels of an edge, the arrow inside.
    void SetCursor(plat::TShiftState AShift, std::int32_t X, std::int32_t Y) override;
    // The panel of the gesture under way; none before the press and after
    // the release.
    TGxJitToolPanel *ToolPanel() const;

protected:
    TGxGridShape &GridShape() const;

private:
    // The panel closed: its place becomes the shape's bounds.
    void ToolPanelClosed(TGxJitToolPanel &ASender);

    QPoint FDragHotPoint;
    QPointer<TGxJitToolPanel> FToolPanel;
};

} // namespace GxShapeBases
