#pragma once
// In-process drag and drop of the class library's kind: a drag object that
// the source makes, targets that are asked while the pointer moves over
// them and told of the drop, and the drag image following the pointer.
// The window system's drag and drop is not used (it needs a live display
// and cannot carry objects): one session at a time watches the mouse and
// the keyboard through an application event filter. It starts once the
// pointer left the start point by QApplication::startDragDistance() (or at
// once), finds the target under the pointer with QApplication::widgetAt
// (the nearest widget up the parents that is an IDragTarget), shows the
// image in a frameless tool-tip window and ends on the release (a drop
// where the target accepted) or on Esc (no drop). Main thread only.

#include <QtCore/QPoint>

#include <functional>
#include <memory>

class QObject;
class QPixmap;
class QWidget;

namespace plat {

// What is dragged; the source derives its own kinds from it.
class TDragObject
{
public:
    virtual ~TDragObject() = default;
    // The image under the pointer and where the pointer holds it; none by default.
    virtual QPixmap DragImage(QPoint &AHotSpot);
};

enum class TDragState { Enter, Move, Leave };

class IDragTarget
{
public:
    virtual ~IDragTarget() = default;
    // APos is in the target widget's coordinates; the answer is whether a
    // drop there is accepted (ignored for Leave).
    virtual bool DragOver(TDragObject &ASource, const QPoint &APos, TDragState AState) = 0;
    virtual void DragDrop(TDragObject &ASource, const QPoint &APos) = 0;
};

class TDragSession
{
public:
    // Called when the drag ends: the target that took the drop, or null
    // (cancelled, refused, or released over nothing), and the global point.
    using TEndDrag = std::function<void(IDragTarget *ATarget, const QPoint &AGlobalPos)>;

    // Starts a session for a press at AGlobalStart; an earlier session is
    // cancelled first. AImmediate begins dragging at once; otherwise it
    // begins once the pointer moved AThreshold pixels (-1: the platform's
    // distance).
    static void Begin(std::unique_ptr<TDragObject> AObject, const QPoint &AGlobalStart, bool AImmediate,
                      TEndDrag AOnEnd, int AThreshold = -1);
    static bool Active();
    static bool Dragging();
    static TDragObject *Object();
    // The tool-tip window showing the image while dragging; null without one.
    static QWidget *ImageWindow();
    // What the event filter does with the mouse and Esc, callable directly.
    static void MouseMove(const QPoint &AGlobalPos);
    static void MouseUp(const QPoint &AGlobalPos);
    static void Cancel();
};

} // namespace plat
