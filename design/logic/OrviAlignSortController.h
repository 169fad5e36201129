#pragma once
// Panels stacked one below the other inside a scroll box, in list order,
// each as wide as the box's client area less 20 pixels on the left and 36
// on the right; hidden panels take no room. The stacked panels are
// children of the box's viewport and their positions are viewport
// positions, so the first visible panel stands at y = -(vertical scroll
// position); scrolling moves them all. The box's vertical range follows
// the bottom of the lowest visible panel. A panel's margins (given when it
// is added) are kept around it. The controller borrows the box and the
// panels; main thread only.

#include <QtCore/QMargins>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class QScrollArea;

class TOrviAlignSortController : public QObject
{
public:
    // Works on an existing scroll box: vertical bar tracking, horizontal
    // bar hidden, the wheel moving the vertical bar by 3 a notch, a click
    // focusing the box when it takes the focus, a resize re-widthing.
    explicit TOrviAlignSortController(QScrollArea &AContainer);
    ~TOrviAlignSortController() override;
    // A frameless scroll box made to fill AContainerParent (whose layout it
    // gets), stacked on by the controller.
    static std::unique_ptr<TOrviAlignSortController> CreateIn(QWidget &AContainerParent);

    // Appends to the stack, inside the scroll box.
    void Add(QWidget &ACtrl, const QMargins &AMargins = QMargins());
    // Pins a control above the scroll box with its top and bottom margins;
    // it is not stacked.
    void AddTop(QWidget &ACtrl, const QMargins &AMargins = QMargins());
    // Lays out from AStartIndex (below 0 counts as 0).
    void Sort(int AStartIndex);
    // Lays out from the control, when it is stacked (after its height changed).
    void SortFrom(const QWidget &ACtrl);
    // A change of the state shows or hides it, lays out from the control
    // before it and scrolls to it.
    void Visible(QWidget &ACtrl, bool AIsVisible);
    // Scrolls so that the bottom of the control (or, hidden, of the nearest
    // visible one above it) is in view.
    void LocateCtrl(const QWidget &ACtrl);

    QScrollArea &Container() const { return *FContainer; }
    QColor BgColor() const { return FBgColor; }
    void SetBgColor(const QColor &AValue);

    static constexpr int FLeftMargin = 20;
    static constexpr int FRightMargin = 36;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    struct TStackedCtrl
    {
        QPointer<QWidget> Ctrl;
        QMargins Margins;
    };

    int IndexOf(const QWidget &ACtrl) const;
    bool IsShown(int AIndex) const;
    int ContentWidth() const;
    // Bottom of the nearest visible control before AIndex, with its margin.
    int StartTop(int AIndex) const;
    void WidthPass();
    void UpdateScrollRange();
    void ScrollViewport(int AValue);

    bool FIsUpdating = false;
    QScrollArea *FContainer;
    // Null once the box is gone.
    QPointer<QWidget> FContainerAlive;
    std::vector<TStackedCtrl> FCtrlList;
    int FOldContainerWidth = 0;
    int FScrollPos = 0;
    QColor FBgColor;
};
