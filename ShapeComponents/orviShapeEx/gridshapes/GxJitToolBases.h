#pragma once
// The interaction tool of a grid floating shape: a shape hands one out for a
// pointer position (GxShapeBases.h), and the shape control sends it the
// gesture that starts there, points in screen pixels, until it reports
// itself completed. Every notification has no effect here. Main thread only.

#include "GxShapeBases.h"
#include "VclKeys.h"

#include <memory>

class QMenu;

namespace GxShapeBases {

class TJitTool : public std::enable_shared_from_this<TJitTool>
{
public:
    explicit TJitTool(TShapeRef AShape) : FShape(std::move(AShape)) {}
    virtual ~TJitTool() = default;
    TJitTool(const TJitTool &) = delete;
    TJitTool &operator=(const TJitTool &) = delete;

    virtual void LeftButtonDown(plat::TShiftState, std::int32_t, std::int32_t) {}
    virtual void LeftButtonUp(plat::TShiftState, std::int32_t, std::int32_t) {}
    virtual void MiddleButtonDown(plat::TShiftState, std::int32_t, std::int32_t) {}
    virtual void MiddleButtonUp(plat::TShiftState, std::int32_t, std::int32_t) {}
    virtual void RightButtonDown(plat::TShiftState, std::int32_t, std::int32_t) {}
    virtual void RightButtonUp(plat::TShiftState, std::int32_t, std::int32_t) {}
    virtual void MouseMove(plat::TShiftState, std::int32_t, std::int32_t) {}
    // Sets the screen cursor; the default cursor here.
    virtual void SetCursor(plat::TShiftState AShift, std::int32_t X, std::int32_t Y);
    // Adds the items of the tool's context menu; none here.
    virtual void FillContextMenu(QMenu &) {}
    const TShapeRef &GetShape() const { return FShape; }
    bool GetCompleted() const { return FCompleted; }

protected:
    void Complete() { FCompleted = true; }

    TShapeRef FShape;

private:
    bool FCompleted = false;
};

} // namespace GxShapeBases
