/*
 * Pans a scene's view while the pointer drags, and fills a context menu with paste and mirrors of
 * the window's own actions. Events arrive in world coordinates, which shift under a resting
 * pointer once the view moves, so the drag is measured in view pixels: the press stores the first
 * pixel and each drag step replaces it.
 */
#include "GxViewportDragJitTool.h"

#include "GxShape.h"
#include "GxShapeClipboard.h"
#include "GxShapeScene.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

TGxViewportDragJitTool::TGxViewportDragJitTool(GxNewShapeIntfs::IGraphicContext *AGraphicContext,
                                               TGxShapeScene *AShapeScene)
    : TGxBaseDragJitTool(nullptr), FGraphicContext(AGraphicContext), FShapeScene(AShapeScene)
{
}

bool TGxViewportDragJitTool::CanDrag()
{
    return FShapeScene->GetCanMoveViewPort();
}

void TGxViewportDragJitTool::LeftDown(TShiftState Shift, float X, float Y)
{
    TGxBaseDragJitTool::LeftDown(Shift, X, Y);
    FLastDragPos = FGraphicContext->WorldToView(FMouseDownPos);
}

void TGxViewportDragJitTool::MouseDragMove(float X, float Y)
{
    // The current mapping turns the point back into its pixel before MoveView changes that
    // mapping. With the last pixel at 100 and the pointer now at 112, MoveView gets 12 and 112 is
    // kept for the next step.
    const TOrviPoint v = FGraphicContext->WorldToView({X, Y});
    FShapeScene->MoveView(v.X - FLastDragPos.X, v.Y - FLastDragPos.Y);
    FLastDragPos = v;
    FShapeScene->Invalidate();
}

void TGxViewportDragJitTool::LeftUp(TShiftState Shift, float X, float Y)
{
    TGxBaseDragJitTool::LeftUp(Shift, X, Y);
    Complete();
}

void TGxViewportDragJitTool::PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify)
{
    TGxBaseDragJitTool::PopupMenu(AMenu, ANotify);
    if (!AMenu)
        return;
    AddMenuItem(AMenu, QStringLiteral("粘帖(&P)"), &TGxJitToolBase::PasteShape)->setEnabled(HasShapeClipboardData());
    AMenu->addSeparator();
    QMenu *window = FShapeScene->PopupMenu();
    if (!window)
        return;
    for (QAction *original : window->actions()) {
        QAction *copy = AMenu->addAction(original->icon(), original->text());
        copy->setSeparator(original->isSeparator());
        copy->setEnabled(original->isEnabled());
        copy->setShortcut(original->shortcut());
        // The original is the connection's context object, so destroying it also cuts the link
        // from the copy.
        QObject::connect(copy, &QAction::triggered, original, [original] { original->trigger(); });
    }
}

void TGxViewportDragJitTool::PasteShape(QAction *)
{
    const GxNewShapeIntfs::TShapeRef root = FShapeScene->GetShapeManager().get();
    const GxNewShapeIntfs::TShapeRef shape = PasteShapeFromClipboard(root.get());
    if (!shape)
        return;
    shape->BeginUpdate();
    const TOrviPoint origin = shape->LocalToParent(0, 0);
    shape->TranslateTo(origin.X + 5, origin.Y + 5);
    shape->EndUpdate();
    // Copying after the move is what makes pastes cascade: a shape from (10, 20) lands at (15,
    // 25), the next one at (20, 30).
    CopyShapeToClipboard(shape.get());
    FGraphicContext->ShapeCreated(shape.get());
}
