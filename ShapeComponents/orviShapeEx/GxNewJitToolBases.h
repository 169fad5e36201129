#pragma once
// Interaction tools: small counted objects that a shape hands out for a
// position and that receive the scene's input until they complete. The
// base class carries the shape commands of the context menus (z order,
// copy, cut, paste, delete); the drag base arms a drag on a left press and
// starts it on the first move that reaches the threshold; the anchor tool
// resizes its shape by one control-box handle.
//
// Positions are world coordinates. Menu handlers receive the triggered
// QAction as Sender; the menu's actions keep the tool alive.

#include "GxNewShapeIntfs.h"
#include "spInterfacedObject.h"

class QAction;

class TGxJitToolBase : public TspInterfacedObject, public IGetObject, public virtual GxNewShapeIntfs::IJitTool
{
public:
    using IShape = GxNewShapeIntfs::IShape;
    using TShapeRef = GxNewShapeIntfs::TShapeRef;
    using TJitToolRef = GxNewShapeIntfs::TJitToolRef;

    explicit TGxJitToolBase(IShape *AShape);

    TspInterfacedObject *GetObject() override { return this; }
    void *GetInstance() override { return this; }

    // Z order: mode 0 to the top, -1 to the bottom, 2 one layer up, 1 one
    // layer down. A shape already above (below) every sibling keeps its z.
    virtual void ChangeZOrder(IShape *AShape, int AMode);
    virtual void DeleteShapeAsked(QAction *Sender);
    // A shape from the clipboard under the tool's shape, at the last press.
    virtual void PasteShape(QAction *Sender);
    // The shape is taken out of the tool and deleted; a refusal gives it back.
    virtual void DeleteShape();
    void CopyShape(QAction *Sender);
    void CutShape(QAction *Sender);
    void BringToFront(QAction *Sender);
    void SendToBack(QAction *Sender);
    void BringForward(QAction *Sender);
    void SendBackward(QAction *Sender);

    void DropFile(const QString &) override {}
    void TextInput(const QString &) override {}
    void KeyDown(int &, TShiftState) override {}
    void KeyUp(int &, TShiftState) override {}
    void KeyPress(QChar &) override {}
    void LeftDoubleClick(TShiftState, float, float) override {}
    void LeftDown(TShiftState Shift, float X, float Y) override;
    void LeftUp(TShiftState Shift, float X, float Y) override;
    void MiddleDoubleClick(TShiftState, float, float) override {}
    void MiddleDown(TShiftState Shift, float X, float Y) override;
    void MiddleUp(TShiftState, float, float) override {}
    void RightDoubleClick(TShiftState, float, float) override {}
    void RightDown(TShiftState Shift, float X, float Y) override;
    void RightUp(TShiftState, float, float) override {}
    void MouseMove(TShiftState, float, float) override {}
    void MouseEnter() override {}
    void MouseLeave() override {}
    void MouseWheel(TShiftState, float, float, float, float) override {}
    void SetCursor(TShiftState Shift, float X, float Y) override;
    void Terminate() override;
    // Keeps the command sink and completes without telling the shape;
    // subclasses add their items after this.
    void PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify) override;
    TJitToolRef GetContinueTool() override { return FContinueJitTool; }
    void Paint(TOrviCanvas *) override {}
    void InvalidateShape() override;
    TShapeRef GetShape() override { return FShape; }
    bool IsOnSameShape(GxNewShapeIntfs::IJitTool *ATool) override;
    TGxShape *GetShapeObject() override;
    // Of the same class and on the same shape object.
    bool IsSameTool(GxNewShapeIntfs::IJitTool *ATool) override;
    bool GetCompleted() override { return FCompleted; }

    bool IsMenuPopuping() const { return FIsMenuPopuping; }
    void SetIsMenuPopuping(bool AValue) { FIsMenuPopuping = AValue; }
    TOrviPoint MouseDownPos() const { return FMouseDownPos; }

protected:
    virtual void Reset() {}
    // Completed; the shape is told (unless suppressed) and repainted.
    virtual void Complete();
    void SetCursorKind(int AKind);
    // A menu item that runs AHandler on this tool.
    QAction *AddMenuItem(QMenu *AMenu, const QString &ACaption, void (TGxJitToolBase::*AHandler)(QAction *));
    GxNewShapeIntfs::IGraphicContext *Context();

    TShapeRef FShape;
    bool FCompleted = false;
    bool FIsMenuPopuping = false;
    IGxCommandNotify *FMenuNotify = nullptr;
    TJitToolRef FContinueJitTool;
    TOrviPoint FMouseDownPos;
    bool FDisableCompleteEvent = false;
    bool FIsAutoCompleteWhenLButtonUp = true;
};

class TGxBaseDragJitTool : public TGxJitToolBase
{
public:
    using TGxJitToolBase::TGxJitToolBase;

    void LeftDown(TShiftState Shift, float X, float Y) override;
    // Starts an armed drag once the pointer is Threshold away (the first
    // move with the default 0), then hands every move to MouseDragMove.
    void MouseMove(TShiftState Shift, float X, float Y) override;
    void LeftUp(TShiftState Shift, float X, float Y) override;
    void Terminate() override;
    void PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify) override;

    virtual bool CanDrag() { return true; }
    // A move while dragging.
    virtual void MouseDragMove(float, float) {}
    void BeginDrag(float X, float Y);

    bool IsDragging() const { return FIsDragging; }
    TOrviPoint LastDragPos() const { return FLastDragPos; }
    bool Immediate() const { return FImmediate; }
    void SetImmediate(bool AValue) { FImmediate = AValue; }
    float Threshold() const { return FThreshold; }
    void SetThreshold(float AValue) { FThreshold = AValue; }

protected:
    bool FIsWantDrag = false;
    bool FIsDragging = false;
    TOrviPoint FLastDragPos;
    bool FImmediate = false;
    float FThreshold = 0;
};

// Resizes its shape by one handle of the control box.
class TGxDragControlAnchorJitTool : public TGxBaseDragJitTool
{
public:
    TGxDragControlAnchorJitTool(IShape *AShape, TContainerBoxAnchorIndex AAnchorIndex);

    void MouseDragMove(float X, float Y) override;
    void LeftUp(TShiftState Shift, float X, float Y) override;
    // The handle's resize cursor, mirrored for a negative width or height.
    void SetCursor(TShiftState Shift, float X, float Y) override;

    TContainerBoxAnchorIndex AnchorIndex() const { return FAnchorIndex; }

protected:
    TContainerBoxAnchorIndex FAnchorIndex;
};

// The cursor kind of each handle, in anchor order.
inline constexpr int AnchorCursorKinds[9] = {3, 4, 5, 6, 2, 6, 5, 4, 3};
