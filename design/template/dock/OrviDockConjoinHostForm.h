#pragma once
// The conjoined host window: a tool window whose conjoined panel splits the
// views docked into it side by side or one above the other, by its dock
// tree. It reports activation and docking to the layout's observer and keeps
// no keys of its own in the layout JSON. The panel and the dock client are
// children; the observer is borrowed. Main thread only.

#include "OrviDockServer.h"
#include "OrviLayoutAlignIntf.h"

class TOrviDockClient;

class TOrviDockVIDConjoinPanel : public TOrviDockSite
{
public:
    explicit TOrviDockVIDConjoinPanel(QWidget *AParent = nullptr);

    TOrviDockClient *DockClient() const { return FDockClient; }

private:
    TOrviDockClient *FDockClient;
};

class TOrviDockConjoinHostForm : public QWidget,
                                 public IOrviLayoutAlign,
                                 public IOrviDockHostForm,
                                 public IOrviDockable
{
public:
    explicit TOrviDockConjoinHostForm(QWidget *AOwner = nullptr);

    TOrviDockClient *DockClient() const { return FDockClient; }
    IOrviFormDockObserver *DockObserver() const { return FDockObserver; }
    void InitDockObserver(IOrviFormDockObserver *AObserver);
    // The panel fills the host and becomes its dockable control.
    void InitConjoinPanel(TOrviDockVIDConjoinPanel *APanel);
    TOrviDockVIDConjoinPanel *ConjoinPanel() const { return FPanel; }

    void SelectDock(QWidget *) override {}
    // Takes every view off the panel, from the last to the first, hidden.
    void UnDockClient() override;
    // Tells the observer ViewDocked.
    void DoDock(QWidget *ADockSite) override;

    // The host keeps no keys of its own.
    void SetBgColor(plat::TColor) override {}
    plat::TColor GetBgColor() const override { return 0; }
    void SetPaddingLeft(int) override {}
    void SetPaddingTop(int) override {}
    void SetPaddingRight(int) override {}
    void SetPaddingBottom(int) override {}
    int GetPaddingLeft() const override { return 0; }
    int GetPaddingTop() const override { return 0; }
    int GetPaddingRight() const override { return 0; }
    int GetPaddingBottom() const override { return 0; }
    void SaveAlignInfoToJson(const plat::JsonPtr &) const override {}
    void LoadAlignInfoFromJson(const plat::JsonPtr &) override {}

protected:
    void changeEvent(QEvent *AEvent) override;

private:
    TOrviDockClient *FDockClient;
    IOrviFormDockObserver *FDockObserver = nullptr;
    TOrviDockVIDConjoinPanel *FPanel = nullptr;
};
