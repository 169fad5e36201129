#pragma once
// The tool of a press on empty space: dragging pans the view by the pixels
// the pointer moved (while the scene lets the view move), and its context
// menu offers paste and the window menu's items.

#include "GxNewJitToolBases.h"

class TGxShapeScene;

class TGxViewportDragJitTool : public TGxBaseDragJitTool
{
public:
    TGxViewportDragJitTool(GxNewShapeIntfs::IGraphicContext *AGraphicContext, TGxShapeScene *AShapeScene);

    bool CanDrag() override;
    // Keeps the press point in view pixels.
    void LeftDown(TShiftState Shift, float X, float Y) override;
    void MouseDragMove(float X, float Y) override;
    void LeftUp(TShiftState Shift, float X, float Y) override;
    // "粘帖(&P)", a separator, then a copy of every item of the scene's menu.
    void PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify) override;
    // The clipboard's shape under the root, 5 further right and up than where
    // it was; copied again so that the next paste lands 5 further.
    void PasteShape(QAction *Sender) override;

private:
    GxNewShapeIntfs::IGraphicContext *FGraphicContext;
    TGxShapeScene *FShapeScene;
};
