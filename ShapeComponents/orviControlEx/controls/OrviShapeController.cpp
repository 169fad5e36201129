/*
 * Chooses the mouse cursor for a control's resize handles. The controller gives each handle index
 * to a tool, whose SetCursor combines that index with the directions the shape can be resized in
 * and the signs of its width and height.
 */
#include "OrviShapeController.h"

namespace OrviShapeControllerImpl {

// Cursor kinds by handle: NW-SE, N-S, NE-SW, W-E, move, W-E, NE-SW, N-S, NW-SE.
constexpr int ControlAnchorCursorKinds[9] = {5, 4, 3, 6, 2, 6, 3, 4, 5};
constexpr int DefaultArrow = 1;

// Handles count row by row through a 3 by 3 grid, and a negative size swaps corners across that
// axis. A negative width turns 0 into 2, so cursor kind 5 becomes 3; with both sizes negative 0
// goes to 2 and then 8, which is kind 5 again. Edges keep their index because mirroring does not
// change their direction.
int MirroredCorner(int AIndex, float AWidth, float AHeight)
{
    if (AIndex % 3 == 1 || AIndex / 3 == 1)
        return AIndex;
    if (AWidth < 0)
        AIndex = AIndex % 3 != 0 ? AIndex - 2 : AIndex + 2;
    if (AHeight < 0)
        AIndex = AIndex > 5 ? AIndex - 6 : AIndex + 6;
    return AIndex;
}

} // namespace OrviShapeControllerImpl

using namespace OrviShapeControllerImpl;

GxNewShapeIntfs::TJitToolRef TOrviShapeController::CreateAnchorTool(TContainerBoxAnchorIndex AAnchor)
{
    return spNew<TOrviDragControlAnchorJitTool>(FShape.get(), AAnchor);
}

void TOrviDragControlAnchorJitTool::SetCursor(TShiftState, float, float)
{
    const TShapeRef shape = GetShape();
    if (!shape)
        return;
    const int i = FAnchorIndex;
    const bool width = shape->CanResizeWidth();
    const bool height = shape->CanResizeHeight();
    int kind = DefaultArrow;
    if (width && height) {
        const int mirrored = MirroredCorner(i, shape->GetWidth(), shape->GetHeight());
        kind = mirrored >= 0 && mirrored < 9 ? ControlAnchorCursorKinds[mirrored] : DefaultArrow;
    } else if (width) {
        // With one direction allowed, a corner acts like the edge it lies on: handle 0 gets 6 here
        // and 4 in the height branch.
        kind = i % 3 != 1 ? 6 : DefaultArrow;
    } else if (height) {
        kind = i / 3 != 1 ? 4 : DefaultArrow;
    }
    SetCursorKind(kind);
}
