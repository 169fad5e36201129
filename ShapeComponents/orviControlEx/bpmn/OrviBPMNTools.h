#pragma once
// The tools of BPMN elements in design status: the palette tool that makes
// the next element or a flow from an element, and the press tool that moves
// an element, edits its caption in place on a double click and offers its
// context menu. A sub-process's press tool also collapses and expands it.
// Positions are scene coordinates. Main thread only.

#include "OrviDragMoveCustomJitTool.h"

class TOrviBPMNBase;
class TOrviBPMNSubProcess;

// Made by a click on a palette cell of FDestShape for the kind FType.
class TOrviBPMNIconJitTool : public TGxJitToolBase
{
public:
    TOrviBPMNIconJitTool(TOrviBPMNBase *ADestShape, int AType);

    int Type() const { return FType; }
    // A flow kind starts a flow from the element whose target end follows
    // the pointer (a builder tool continues); an element kind makes the
    // element inside, beside or on the element and connects it.
    void LeftUp(TShiftState Shift, float X, float Y) override;
    // Of the same class, on the same element, for the same kind.
    bool IsSameTool(GxNewShapeIntfs::IJitTool *ATool) override;

private:
    void StartFlow(float X, float Y);
    void AddElement();
    // Where the new element goes: inside the element when it takes the
    // kind, else beside it (a boundary event's beside its activity).
    GxNewShapeIntfs::IShape *Holder();

    TOrviBPMNBase *FDestShape;
    int FType;
};

class TOrviBPMNDragMoveJitTool : public TOrviDragMoveCustomJitTool
{
public:
    explicit TOrviBPMNDragMoveJitTool(TOrviBPMNBase *AShape);

    // Edits the caption in place.
    void LeftDoubleClick(TShiftState Shift, float X, float Y) override;
    // The edited text becomes the caption.
    void TextInput(const QString &AText) override;
    // Not while the in-place editor is open.
    bool GetCompleted() override;
    // "[id]", "-", delete, copy, paste, "-", the four layer items.
    void PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify) override;

protected:
    TOrviBPMNBase *Element();
    void EditCaption();
};

class TOrviBPMNDragMoveSubProcessJitTool : public TOrviBPMNDragMoveJitTool
{
public:
    explicit TOrviBPMNDragMoveSubProcessJitTool(TOrviBPMNSubProcess *AShape);

    // An expanded sub-process collapses; a collapsed one expands on its
    // marker; elsewhere the caption is edited.
    void LeftDoubleClick(TShiftState Shift, float X, float Y) override;
    // Whether the scene point lies on the collapsed marker.
    virtual bool HitMarker(float X, float Y);

protected:
    TOrviBPMNSubProcess *FDestShape;
};

// Its marker sits 18 left of the centre, beside the ad-hoc marker.
class TOrviBPMNDragMoveAdhocSubProcessJitTool : public TOrviBPMNDragMoveSubProcessJitTool
{
public:
    using TOrviBPMNDragMoveSubProcessJitTool::TOrviBPMNDragMoveSubProcessJitTool;

    bool HitMarker(float X, float Y) override;
};
