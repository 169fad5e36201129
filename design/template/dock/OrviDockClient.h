#pragma once
// The dock client of a dockable window (a unit view or a host window): what
// the window may do in docking (the sides it docks to, floating), the sizes
// it takes when docked, and the layout's observer, which at run time
// switches floating and docking off. A child object of its window; the style
// and the observer are borrowed. Main thread only.

#include "OrviDockIntf.h"

#include <QtCore/QObject>

#include <functional>

class QPoint;
class QWidget;
class TOrviDockConjoinHostForm;
class TOrviDockStyle;
class TOrviDockTabHostForm;

// The nearest dock site or tab page control that holds AForm; null when it
// is docked nowhere.
QWidget *OrviHostDockSite(const QWidget *AForm);
// Takes AForm off the site or the tab page it is docked in; nothing when
// it is docked nowhere.
void OrviUnDockWindow(QWidget *AForm);

class TOrviDockClient : public QObject
{
public:
    explicit TOrviDockClient(QWidget *AForm);

    // The dock client of a window; null when it has none.
    static TOrviDockClient *Of(const QWidget *AForm);
    QWidget *Form() const;

    TOrviDockStyle *DockStyle() const { return FDockStyle; }
    void SetDockStyle(TOrviDockStyle *AValue) { FDockStyle = AValue; }
    IOrviFormDockObserver *DockObserver() const { return FDockObserver; }
    // At run time the window may no longer float or dock.
    void InitDockObserver(IOrviFormDockObserver *AObserver);
    // The dock client settings (not the style, the observer or the hide event).
    void CopySettingsTo(TOrviDockClient &AClient) const;

    // Floats the window as a tool window at AGlobalPos (its undocked size);
    // nothing when it may not float.
    void MakeFloat(const QPoint &AGlobalPos);
    // The undock step: the window's node leaves the site it is docked in.
    void UnDock();

    // A new conjoined host in place of AControl1, holding AControl1 and,
    // on the ADockType side, AControl2; the caller owns it.
    TOrviDockConjoinHostForm *CreateConjoinHostAndDockControl(QWidget *AControl1, QWidget *AControl2,
                                                             TOrviDockAlign ADockType);
    // A new tab host in place of AControl1 with both as pages; the caller owns it.
    TOrviDockTabHostForm *CreateTabHostAndDockControl(QWidget *AControl1, QWidget *AControl2);

    bool CanFloat = true;
    bool EnableDock = true;
    bool EnableCloseButton = true;
    bool DockLeft = true;
    bool DockRight = true;
    bool DockTop = true;
    bool DockBottom = true;
    // The window may dock into the client docking panel.
    bool DockCustom = false;
    int LRDockWidth = 100;
    int TBDockHeight = 100;
    // The slide-out panes are not built; only their width is kept.
    int SlidePaneWidth = 100;
    // Fired when the window is hidden.
    std::function<void()> OnFormHide;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    TOrviDockStyle *FDockStyle = nullptr;
    IOrviFormDockObserver *FDockObserver = nullptr;
};
