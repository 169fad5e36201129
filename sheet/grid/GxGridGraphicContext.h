#pragma once
// The graphic context the grid hands to its shape manager: the shapes'
// repaint requests reach the grid window, their points its client area.
// Owned by the grid, created with it.

#include "GxObject.h"
#include "GxShapeIntfs.h"

class TGxCustomGrid;

class TGxGridGraphicContext : public TGxObject, public IGraphicContext
{
public:
    explicit TGxGridGraphicContext(TGxCustomGrid &AOwner) : FOwner(AOwner) {}

    // Nothing while the grid has no window or is inside an update bracket.
    void InvalidateShapeRect(IShape *AShape, const QRect &ARect) override;
    void InvalidateShapeRgn(IShape *AShape, QRegion &ARgn) override;
    QPoint ClientToScreen(const QPoint &APoint) override;
    QPoint ScreenToClient(const QPoint &APoint) override;

    // The shape's top-left corner in grid client pixels.
    static QPoint GetShapeOrigin(IShape *AShape);

private:
    bool CanInvalidate() const;

    TGxCustomGrid &FOwner;
};
