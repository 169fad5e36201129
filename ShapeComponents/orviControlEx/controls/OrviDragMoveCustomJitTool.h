#pragma once
// The tools a control gives the scene. In design status a press gives the
// drag-move tool: it moves a control aligned alsCustom, offers the
// designer's context menu (history, delete, copy, paste, skin picture,
// grouping, layer order), takes the designer's keys and dropped skin files.
// A control's scroll tool scrolls it by the wheel step.

#include "GxDragMoveJitTool.h"

#include <functional>

class IOrviHistorySupport;
class TOrviCustomControl;

class TOrviDragMoveCustomJitTool : public TGxDragMoveShapeJitTool
{
public:
    explicit TOrviDragMoveCustomJitTool(TOrviCustomControl *AShape);

    bool CanDrag() override;
    void PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify) override;
    // The clipboard's shape in the control's container, at the press point.
    void PasteShape(QAction *Sender) override;
    void KeyDown(int &Key, TShiftState Shift) override;
    void DropFile(const QString &AFileName) override;

private:
    TOrviCustomControl *Control();
    IOrviHistorySupport *History();
    // The clipboard's shape pasted into the container that accepts it, moved
    // to APlace(shape, container) in the container's space and laid out.
    TShapeRef PasteAt(const std::function<TOrviPoint(IShape *AShape, IShape *AContainer)> &APlace);
    // Pasted at its own place + (5, 5) and copied again, so pastes step on.
    void PasteByKey();
    bool ArrowKey(int Key, TShiftState AModifiers);
    void Undo(QAction *Sender);
    void Redo(QAction *Sender);
    void ChooseSkin(QAction *Sender);
    void ToggleUnion(QAction *Sender);
};

class TOrviScrollJitTool : public TGxJitToolBase
{
public:
    using TGxJitToolBase::TGxJitToolBase;

    void MouseWheel(TShiftState Shift, float X, float Y, float DX, float DY) override;
};
