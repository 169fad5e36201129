#pragma once
// The global dock manager of design time: it knows the dock sites (docking
// and conjoined panels, tab page controls) and runs docking drags. A drag
// starts once the pointer has moved past the threshold; while it runs, the
// drop indicator shows where the window would dock: a half of the docked
// window under the pointer (the side nearest to it), an empty site whole,
// or a tab page control whole (a new page); near a form's edge, the strip
// an empty edge panel would take. Releasing docks the window
// there; a release outside every docking rectangle floats it, one where the
// window may not dock leaves it; Escape cancels. A window whose dock client may neither dock nor float (run time)
// never drags. Sites and windows are borrowed. Main thread only.

#include "OrviDockIntf.h"

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>

#include <vector>

class QWidget;

// A top-level frame over the place a drop would dock into.
class TOrviDockDropIndicator;

// Where a drop at one point docks.
struct TOrviDockTarget
{
    QWidget *Site = nullptr;
    // The docked window the drop splits; null for the whole site.
    QWidget *DropControl = nullptr;
    TOrviDockAlign Align = TOrviDockAlign::None;
    // In global coordinates.
    QRect Rect;
    // The dragged window may dock there (its dock client's sides).
    bool Allowed = false;
};

class TOrviDockManager : public QObject
{
public:
    static constexpr int DefaultThreshold = 5;
    // How near a form's edge the pointer docks into an empty edge panel.
    static constexpr int EdgeDropMargin = 20;

    static TOrviDockManager &Instance();
    ~TOrviDockManager() override;

    void RegisterDockSite(QWidget *ASite);
    // Starts watching the pointer from where it is now.
    void BeginDrag(QWidget *AControl, bool AImmediate, int AThreshold = DefaultThreshold);
    bool Dragging() const { return FDragging; }
    QWidget *DragControl() const { return FControl; }
    // The indicator, while a drag shows it; null otherwise.
    QWidget *DropIndicator() const;
    // Where a drop of the dragged window at AGlobalPos docks; no site when
    // it falls outside every docking rectangle.
    TOrviDockTarget TargetAt(const QPoint &AGlobalPos) const;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    TOrviDockManager();
    void MoveTo(const QPoint &AGlobalPos);
    void Drop(const QPoint &AGlobalPos);
    void EndDrag();
    bool MayDock(QWidget *ASite) const;
    TOrviDockTarget EmptyEdgeAt(const QPoint &AGlobalPos) const;

    std::vector<QPointer<QWidget>> FSites;
    QPointer<QWidget> FControl;
    QPoint FStart;
    int FThreshold = DefaultThreshold;
    bool FDragging = false;
    // Made on the first drag and kept, like any top-level window, until the
    // application ends.
    QPointer<TOrviDockDropIndicator> FIndicator;
};
