#pragma once
// The draw panel of every shape-form page: it hosts the shape form scene,
// adds controls at a window position, hands dropped picture files to the
// scene, and lets its owner supply the in-place editors and read their
// text. A wheel the scene leaves alone scrolls the view by a quarter of
// its steps per notch.

#include "GxDrawPanel.h"
#include "OrviShapeControl.h"

class TOrviDrawPanel : public TDrawPanel
{
public:
    // The owner may make any widget the editor; none gives the text
    // straight to the scene.
    using TOnControlInput =
        std::function<void(TOrviDrawPanel *ASender, IShape *AShape, const QString &ACaption, QWidget *&AControl)>;
    using TOnGetInputStr = std::function<void(TOrviDrawPanel *ASender, QWidget *AControl, QString &ACaption)>;

    explicit TOrviDrawPanel(QWidget *AParent = nullptr);

    OrviShapeControl::TOrviShapeControl *ShapeControl() const { return FShapeControl; }

    // A new control of the class at a window position, in the container
    // the control there offers for the class (the root over empty space);
    // its z order is the container's child count. Recorded as a creation.
    GxNewShapeIntfs::TShapeRef AddShape(const TGxShapeClass *AShapeClass, float X, float Y, const QString &AName,
                                        bool ACanDel);

    TOnControlInput OnControlInput;
    TOnGetInputStr OnGetInputStr;

protected:
    QWidget *CreateInput(IShape *AShape, const QString &ACaption) override;
    QString GetInputText(QWidget *AControl) override;
    // The scene first; unhandled, the view moves by (0, delta div 30).
    void DoMouseWheel(TShiftState AShift, int AWheelDelta, QPoint APos) override;
    void dragEnterEvent(QDragEnterEvent *AEvent) override;
    void dragMoveEvent(QDragMoveEvent *AEvent) override;
    // Every dropped local file that is no folder, in order.
    void dropEvent(QDropEvent *AEvent) override;

private:
    OrviShapeControl::TOrviShapeControl *FShapeControl;
};
