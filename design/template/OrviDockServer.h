#pragma once
// The dock server of the space layout form: its five docking panels, the
// four edges and the client panel that fills the rest, each a dock site
// whose dock tree holds the windows docked there. The server is a child
// object of the form, the panels child widgets of it. Main thread only.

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
    // The height of a top or bottom panel, the width of any other.
    int DockSiteSize() const;
    void SetDockSiteSize(int AValue);

private:
    TOrviDockPanelSide FSide;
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
    bool EnableDock() const { return FEnableDock; }
    // Only stores the flag.
    void SetEnableDock(bool AValue) { FEnableDock = AValue; }
    // Given to every panel.
    void SetDockStyle(TOrviDockStyle *AValue);

private:
    std::array<TOrviDockPanel *, 5> FPanels{};
    bool FEnableDock = true;
};
