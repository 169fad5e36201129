#pragma once
// What the grid's floating shapes (pictures, charts, cell notes) and their
// host see of each other. A shape's Left and Top are pixels inside its
// parent; the top shape is the shape manager, placed at the host's client
// origin, so a shape's host pixels are its own plus the Left and Top of the
// shape and of every parent. The shape family declares the rest of a shape
// on top of IShape. Main thread only.

#include <QtCore/QPoint>

#include <cstdint>

class QRect;
class QRegion;

class IShape
{
public:
    virtual std::int32_t GetLeft() = 0;
    virtual std::int32_t GetTop() = 0;
    virtual std::int32_t GetWidth() = 0;
    virtual std::int32_t GetHeight() = 0;
    // The containing shape; none for the top one. Borrowed.
    virtual IShape *GetParent() = 0;

protected:
    ~IShape() = default;
};

// What a shape asks of its host. Rectangles and regions are in the shape's
// own pixels; points in the host's client pixels or on the screen.
class IGraphicContext
{
public:
    virtual void InvalidateShapeRect(IShape *AShape, const QRect &ARect) = 0;
    // ARgn is moved into host pixels and back: it is unchanged on return.
    virtual void InvalidateShapeRgn(IShape *AShape, QRegion &ARgn) = 0;
    virtual QPoint ClientToScreen(const QPoint &APoint) = 0;
    virtual QPoint ScreenToClient(const QPoint &APoint) = 0;

protected:
    ~IGraphicContext() = default;
};
