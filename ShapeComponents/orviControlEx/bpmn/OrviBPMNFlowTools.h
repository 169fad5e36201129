#pragma once
// The interaction tools of a flow: moving and deleting bend points,
// re-attaching an end by dragging it onto an element, moving and splitting
// segments, and finishing a flow begun from an element's palette. Each
// tool is bound to one flow and one point or segment of it; positions are
// scene coordinates. Hovering sets the cursor codes 2 (bend point), 12
// (end point), 8 (first or last segment) or 2 (another segment) and 1
// (builder).

#include "GxNewJitToolBases.h"
#include "OrviBPMNFlow.h"

class TOrviBPMNBase;

class TOrviBPMNFlowBaseJitTool : public TGxBaseDragJitTool
{
public:
    explicit TOrviBPMNFlowBaseJitTool(TOrviBPMNFlowBase *AFlow);

    // Delete without modifiers deletes the flow.
    void KeyDown(int &Key, TShiftState Shift) override;

protected:
    using TMenuHandler = void (TGxJitToolBase::*)(QAction *);

    // "[id]", "-", the tool's item when it has one, "删除(&D)", "-" and the
    // four layer items.
    void FillMenu(QMenu *AMenu, const QString &AItem, TMenuHandler AHandler);
    // The point in the flow's coordinates.
    TOrviPoint ToFlow(TOrviPoint AScenePoint);

    // Held while the tool lives, also once the tool has deleted it.
    TspRef<TOrviBPMNFlowBase> FDestShape;
};

// Drags one point; each coordinate within 5 of the same coordinate of the
// previous point, and then of the next, snaps to it.
class TOrviBPMNFlowPointJitTool : public TOrviBPMNFlowBaseJitTool
{
public:
    TOrviBPMNFlowPointJitTool(TOrviBPMNFlowBase *AFlow, int APointIndex);

    int PointIndex() const { return FPointIndex; }
    void MouseDragMove(float X, float Y) override;
    // Deletes the bend point.
    void LeftDoubleClick(TShiftState Shift, float X, float Y) override;
    void SetCursor(TShiftState Shift, float X, float Y) override;
    void PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify) override;

protected:
    void DeletePoint(QAction *Sender);

    TOrviPoint FMousePos;
    int FPointIndex;
};

// Drags an end: it stays on its element while the pointer is on one of
// the element's anchors or inside its outline, moves to another element
// that takes the flow there, and is otherwise free and follows the pointer.
class TOrviBPMNFlowRefPointJitTool : public TOrviBPMNFlowPointJitTool
{
public:
    TOrviBPMNFlowRefPointJitTool(TOrviBPMNFlowBase *AFlow, int APointIndex);

    void MouseDragMove(float X, float Y) override;
    void LeftDoubleClick(TShiftState, float, float) override {}
    void SetCursor(TShiftState Shift, float X, float Y) override;
    void PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify) override;

protected:
    bool IsSourceEnd() const { return FPointIndex == 0; }

    // The element at the dragged end and at the other end when the tool was made.
    TOrviBPMNBase *FRef;
    TOrviBPMNBase *FOtherRef;

private:
    // The element under the pointer that takes the end there, with the
    // caught point; null when none.
    TOrviBPMNBase *CatchingElement(TOrviPoint AScenePoint, TOrviPoint &AAnchor);
    bool Catches(TOrviBPMNBase *AElement, TOrviPoint AScenePoint, TOrviPoint &AAnchor);
};

// Moves a segment between bend points with the pointer; the first and last
// segments stay.
class TOrviBPMNFlowLineJitTool : public TOrviBPMNFlowBaseJitTool
{
public:
    TOrviBPMNFlowLineJitTool(TOrviBPMNFlowBase *AFlow, int ALineIndex);

    int LineIndex() const { return FLineIndex; }
    void MouseDragMove(float X, float Y) override;
    // Inserts a bend point at the pointer.
    void LeftDoubleClick(TShiftState Shift, float X, float Y) override;
    void RightUp(TShiftState Shift, float X, float Y) override;
    void SetCursor(TShiftState Shift, float X, float Y) override;
    void PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify) override;

private:
    bool IsEndSegment();
    void InsertPoint(QAction *Sender);

    int FLineIndex;
    TOrviPoint FPt1;
    TOrviPoint FPt2;
    TOrviPoint FMousePos;
};

// Finishes a flow begun from an element's palette: its target end follows
// the pointer; a left press adds a bend point while the end is free and
// finishes once it is attached; a right click finishes, deleting the flow
// when no bend point was added. No menu.
class TOrviBPMNBuilderFlowJitTool : public TOrviBPMNFlowRefPointJitTool
{
public:
    // Selects the flow.
    explicit TOrviBPMNBuilderFlowJitTool(TOrviBPMNFlowBase *AFlow);

    void LeftDown(TShiftState Shift, float X, float Y) override;
    void LeftUp(TShiftState, float, float) override {}
    void MouseMove(TShiftState Shift, float X, float Y) override;
    void RightUp(TShiftState Shift, float X, float Y) override;
    void SetCursor(TShiftState Shift, float X, float Y) override;
    void PopupMenu(QMenu *, IGxCommandNotify *) override {}
    void Terminate() override;

protected:
    void Reset() override;

private:
    int FAddedPoints = 0;
};
