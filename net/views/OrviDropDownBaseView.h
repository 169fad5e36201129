#pragma once
// The drop-down popup: a frameless tool window that opens next to the
// control, grid cell or screen rectangle that asked for it, kept inside the
// work area of the screen holding that control's top-left corner, and that
// hides again when the application or the popup itself loses activation or
// Escape is pressed in any window of the application. A popup is made once
// and reused: closing only hides it, and a hidden popup ignores the
// application's keys. Subclasses fill their content before they pop up.
// Main thread only.

#include "ApiView.h"

#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QSize>

#include <memory>

class TGxCell;
class TOrviDropDownAppEvents;

// The controls have their own vertical alignment with the same enumerator
// names, so these live in a namespace and are named through their type.
namespace OrviDropDown {
enum TOrviHornAlign { lhaLeft = 0, lhaRight = 1 };
enum TOrviVertAlign { lvaTop = 0, lvaBottom = 1 };
} // namespace OrviDropDown
using OrviDropDown::TOrviHornAlign;
using OrviDropDown::TOrviVertAlign;

// Where a popup goes, as pure functions of screen rectangles: the
// rectangle it drops from, the popup's size and the work area. A rectangle
// ends before x + width and y + height. Every answer lies inside the work
// area's top and left edges, even when the popup is larger than the area.
struct TOrviPopupPlacement
{
    // Left/bottom drops below the control, left edges level; left/top opens
    // above it; right/top and right/bottom open beside it with tops or
    // bottoms level. Each falls back to the other side without room.
    static QPoint AtAlign(const QRect &ACtrl, const QSize &APopup, const QRect &AWork, TOrviHornAlign AHornAlign,
                          TOrviVertAlign AVertAlign);
    // At the preferred point, at the fallback point's y when it would cross
    // the bottom, moved left to end at the right edge.
    static QPoint AtPoint(const QPoint &APreferred, const QPoint &AFallback, const QSize &APopup, const QRect &AWork);
    // Below ARect, left edges level; above it without room below.
    static QPoint BelowRect(const QRect &ARect, const QSize &APopup, const QRect &AWork);
    // The work area of the screen that holds APoint (the primary screen's
    // when none does).
    static QRect WorkAreaAt(const QPoint &APoint);
};

class TOrviDropDownBaseView : public TApiView
{
    Q_OBJECT
public:
    explicit TOrviDropDownBaseView(QWidget *AOwner = nullptr);
    ~TOrviDropDownBaseView() override;

    // Remembers the control and the alignment, then ShowAndPlace.
    virtual void PopupAt(QWidget &AShowCtrl, TOrviHornAlign AHornAlign, TOrviVertAlign AVertAlign);
    // The ordinary drop-down: below the control, left edges level.
    virtual void PopupDef(QWidget &AShowCtrl);
    // Below the grid cell, above it without room.
    virtual void PopupAtCell(const TGxCell &ACell);
    // Below the screen rectangle, above it without room.
    void PopupAtLeftBottom(const QRect &AScreenRect);
    // Hides the popup when AutoHide is on.
    void DoAutoHide();

    bool AutoHide() const { return FAutoHide; }
    void SetAutoHide(bool AValue) { FAutoHide = AValue; }

protected:
    enum class TConstruction { WithoutAppEvents };
    // For subclasses that build themselves: no border change and no
    // application hooks, so the application's Escape and deactivation pass
    // such a popup by; losing activation still hides it.
    TOrviDropDownBaseView(QWidget *AOwner, TConstruction AConstruction);

    // Shows the popup (so that its size is final), places it by the stored
    // alignment and brings it to the top.
    virtual void ShowAndPlace();
    // The application's event hook: a key pressed in a widget of any window
    // while this popup is visible and not modal; Escape sets AHandled and
    // hides the popup. AHandled already set leaves everything alone.
    virtual void DoAppMessage(QObject &ATarget, QEvent &AEvent, bool &AHandled);
    // Drops the window frame, keeping the client height.
    virtual void MakeBorderless();

    bool event(QEvent *AEvent) override;

private:
    void ShowAt(const QPoint &AScreenPos);

    QPointer<QWidget> FShowFromCtrl;
    TOrviHornAlign FHornAlign = TOrviHornAlign::lhaLeft;
    TOrviVertAlign HVertAlign = TOrviVertAlign::lvaBottom;
    bool FAutoHide = true;
    QRect FValidateRect;
    std::unique_ptr<TOrviDropDownAppEvents> FAppEvents;
};

// Places an ordinary control that is a child of a grid (of its cell area)
// next to a cell of that grid.
class TOrviControlPopup
{
public:
    // Right of the cell, tops level; above the cell when it would pass the
    // grid's width less the control's width and 20. Shows the control on top
    // of its siblings.
    static void PopupAtCell(QWidget &AControl, const TGxCell &ACell);
    // Where PopupAtCell puts the control, in grid coordinates.
    static QPoint Place(const QRect &ACell, const QSize &AControl, const QSize &AGrid);
};
