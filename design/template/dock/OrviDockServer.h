#pragma once
// The dock server of the space layout form: its five docking panels, the
// four edges and the client panel that fills the rest, each a dock site
// whose dock tree holds the windows docked there. The server arranges the
// panels on the form's contents whenever the form or a tree changes: top
// and bottom across the form, left and right between them, each of its
// dock-site size while it holds windows and hidden while it holds none,
// each followed on its inner side by its splitter, the client panel (while
// the form is its parent) in the rest. The server is a child object of the
// form, the panels and splitters child widgets of it. Main thread only.

#include "OrviDockTree.h"

#include <QtWidgets/QWidget>

#include <array>

class IOrviUnitDockFormList;

class TOrviDockStyle;

enum class TOrviDockPanelSide { Left, Right, Top, Bottom, Custom };

// A widget whose dock tree holds the windows docked into it: a docking
// panel of the server or the conjoined panel of a host window.
class TOrviDockSite : public QWidget
{
public:
    explicit TOrviDockSite(QWidget *AParent = nullptr);

    // The nearest site that AControl is docked in; null for none.
    static TOrviDockSite *Of(const QWidget *AControl);
    TOrviDockTree &DockManager() { return FTree; }
    void InitUnitDockFormList(IOrviUnitDockFormList *AList) { FDockFormList = AList; }
    IOrviUnitDockFormList *UnitDockFormList() const { return FDockFormList; }
    // The style given to the tab hosts that a load of the tree makes.
    TOrviDockStyle *DockStyle() const { return FDockStyle; }
    void SetDockStyle(TOrviDockStyle *AValue) { FDockStyle = AValue; }
    // The tree drops the window's node first; the window is hidden and undocked.
    void RemoveDockClient(QWidget *AControl);
    // Told by the tree after it has shown itself anew.
    virtual void DockTreeRealigned() {}
    bool HoldsWindows();

private:
    TOrviDockTree FTree;
    IOrviUnitDockFormList *FDockFormList = nullptr;
    TOrviDockStyle *FDockStyle = nullptr;
};

class TOrviDockPanel : public TOrviDockSite
{
public:
    TOrviDockPanel(TOrviDockPanelSide ASide, QWidget *AParent);

    TOrviDockPanelSide Side() const { return FSide; }
    // The height of a top or bottom panel, the width of any other, while
    // the panel holds windows; the server gives an empty edge panel none.
    int DockSiteSize() const { return FDockSiteSize; }
    void SetDockSiteSize(int AValue);
    void DockTreeRealigned() override;

private:
    TOrviDockPanelSide FSide;
    int FDockSiteSize = 200;
};

// The bar on the inner side of a shown edge panel: dragging it resizes the
// panel, to no less than MinPanelSize. A splitter of size 0 is hidden, and
// its panel keeps its size.
class TOrviDockSplitter : public QWidget
{
public:
    static constexpr int DefaultSize = 3;
    static constexpr int MinPanelSize = 30;

    TOrviDockSplitter(TOrviDockPanel &APanel, QWidget *AParent);

    TOrviDockPanel &Panel() const { return FPanel; }
    int Size() const { return FSize; }
    void SetSize(int AValue);

protected:
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    bool Across() const;

    TOrviDockPanel &FPanel;
    int FSize = DefaultSize;
    // The pointer and the panel size where the drag began; a negative size
    // while no drag runs.
    QPoint FPressPos;
    int FPressSize = -1;
};

class TOrviDockServer : public QObject
{
public:
    // Makes the five panels on AForm, named "LeftDockPanel", "RightDockPanel",
    // "TopDockPanel", "BottomDockPanel" and "CustomDockPanel".
    explicit TOrviDockServer(QWidget *AForm);

    // The server of a form; null when it has none.
    static TOrviDockServer *Of(const QWidget *AForm);
    // In the server's order: left, right, top, bottom, custom.
    const std::array<TOrviDockPanel *, 5> &Panels() const { return FPanels; }
    TOrviDockPanel *FindPanel(const QString &AName) const;
    // In the server's order: left, right, top, bottom.
    const std::array<TOrviDockSplitter *, 4> &Splitters() const { return FSplitters; }
    bool EnableDock() const { return FEnableDock; }
    // Only stores the flag.
    void SetEnableDock(bool AValue) { FEnableDock = AValue; }
    // Given to every panel.
    void SetDockStyle(TOrviDockStyle *AValue);
    void ArrangePanels();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    std::array<TOrviDockPanel *, 5> FPanels{};
    std::array<TOrviDockSplitter *, 4> FSplitters{};
    bool FEnableDock = true;
};
