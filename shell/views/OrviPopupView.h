#pragma once
// A borderless drop-down window that hosts any control for a while: it takes
// the control from its parent, and gives it back hidden when it closes,
// which it does when it is deactivated, loses the focus to another window
// or is hidden. Each popup lives from one Execute to its close and then
// frees itself. Main thread only.

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

// Where a popup opens: the shift to the left when it would pass the
// screen's right edge, the height of the control it drops from, and the
// screen position of its top-left corner.
struct TOrviPopupPos
{
    int LeftShift = 0;
    int OwnerHeight = 0;
    int X = 0;
    int Y = 0;
};

class TOrviPopupView : public QWidget
{
public:
    // Told once, with the hosted control and the owner control (none for a
    // popup opened at a position).
    using TCloseEvent = std::function<void(QWidget *AHostedControl, QWidget *AOwnerControl)>;

    static TOrviPopupView *Execute(const TOrviPopupPos &APos, QWidget &AControl, TCloseEvent AOnClose);
    // Under AOwner, the hosted control as wide as AOwner; moved left by its
    // own width when it would pass the screen's right edge.
    static TOrviPopupView *Execute(QWidget &AOwner, QWidget &AControl, TCloseEvent AOnClose);

    // The popup's top-left corner: above the owner when it would pass the
    // screen's bottom, moved left when it would pass its right edge.
    static QPoint Place(const TOrviPopupPos &APos, const QSize &APopup, const QRect &AScreen);

    QWidget *HostedControl() const { return FHostedControl; }

protected:
    bool event(QEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;

private:
    TOrviPopupView(QWidget &AControl, QWidget *AOwner, TCloseEvent AOnClose);
    static TOrviPopupView *Open(const TOrviPopupPos &APos, QWidget &AControl, QWidget *AOwner,
                                TCloseEvent AOnClose);

    void FocusChanged(QWidget *ANow);
    // Gives the control back and tells the callback, once.
    void GiveBack();

    QPointer<QWidget> FHostedControl;
    QPointer<QWidget> FOldParent;
    QPointer<QWidget> FOwnerControl;
    TCloseEvent FOnClose;
    bool FIsGivenBack = false;
};
