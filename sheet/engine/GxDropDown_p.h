#pragma once
// What the cells' drop-down windows (the combo cell's list, the calendar)
// share. A drop-down is a frameless, top-most window that never takes the
// activation, placed under the cell's button with a grey shadow strip along
// its right and bottom edges. While it is open its cell runs a modal loop (a
// nested event loop fed by an application event filter) that ends when the
// drop-down closes or the cell is freed.

#include "GxDropLoop.h"

#include <QtCore/QEventLoop>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>

#include <memory>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;
class QWindow;
class TGxBaseComboCell;
class TGxCanvas;

// Makes AWidget a drop-down window: top-most, frameless, shown without
// activation, never focused.
void GxMakePopup(QWidget &AWidget);
// The themed drop-down arrow button, sunken while pressed.
void GxDrawDropDownButton(TGxCanvas &ACanvas, const QRect &ARect, bool APressed);
// Right edge one pixel right of the button's, top one pixel below it;
// above the cell when the screen ends first; moved right by the width less
// the cell's when it would start left of the screen. Screen coordinates.
QRect GxDropDownRect(const TGxBaseComboCell &ACell, int AWidth, int AHeight);

// The two 4-pixel shadow strips of a drop-down, owned by it.
class TGxPopupShadows
{
public:
    static constexpr int Size = 4;

    explicit TGxPopupShadows(QWidget *AOwner);
    ~TGxPopupShadows();

    // Along the right and bottom edges of ABounds, shifted by Size.
    void Show(const QRect &ABounds);
    void Hide();
    QWidget &Right() const { return *FRight; }
    QWidget &Bottom() const { return *FBottom; }
    bool Owns(const QWindow *AWindow) const;

private:
    std::unique_ptr<QWidget> FRight;
    std::unique_ptr<QWidget> FBottom;
};

// A running drop-down loop. The loop's frame holds it too, so that it
// outlives a cell freed while the loop runs; the cell's runner then marks
// it gone.
struct TGxDropLoop
{
    QEventLoop Loop;
    bool CellGone = false;
};

// Sees every event of the application while a drop-down is open and does
// what a native drop-down does: the application's deactivation, another
// window taking the focus, or a left press outside the drop-down (which
// still reaches its target) close it unchanged. What happens inside it, keys and
// the wheel are the drop-down's own.
class TGxDropLoopFilter : public QObject
{
public:
    TGxDropLoopFilter(QWidget &AGrid, std::shared_ptr<TGxDropLoop> ALoop);
    ~TGxDropLoopFilter() override;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    // The drop-down is open (asked only while the cell lives).
    virtual bool Open() const = 0;
    // The open drop-down and its shadows.
    virtual QWidget &Popup() const = 0;
    virtual const TGxPopupShadows &Shadows() const = 0;
    // Closes the drop-down unchanged.
    virtual void Cancel() = 0;
    // A press inside the drop-down, seen before the drop-down sees it.
    virtual void PressInside(const QMouseEvent &) {}
    // True when consumed.
    virtual bool Release(const QMouseEvent &) { return false; }
    virtual bool Key(const QKeyEvent &) { return false; }
    virtual bool Wheel(QObject *, const QWheelEvent &) { return false; }

private:
    bool Running() const;
    bool OwnWindow(const QWindow *AWindow) const;
    bool Press(const QMouseEvent &AEvent);

    QPointer<QWidget> FGridWindow;
    std::shared_ptr<TGxDropLoop> FLoop;
};
