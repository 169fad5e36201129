#pragma once
// The tab host window: a tool window whose tab page control stacks docked
// views as pages. It reports activation to the layout's observer, keeps its
// one-pixel frame and inactive tab colour in the layout JSON, and shows its
// properties through its proxy. The page control and the dock client are
// children; the observer is borrowed. Main thread only.

#include "OrviDockIntf.h"
#include "OrviLayoutAlignIntf.h"

#include <QtCore/QMargins>
#include <QtWidgets/QWidget>

#include <memory>

class TOrviDockClient;
class TOrviDockTabControlProxy;
class TOrviDockTabPageControl;
enum class TOrviTabPosition;

class TOrviDockTabHostForm : public QWidget, public IOrviLayoutAlign, public IOrviDockHostForm, public IOrviDockable
{
public:
    static constexpr plat::TColor WindowColor = 0x808080;

    explicit TOrviDockTabHostForm(QWidget *AOwner = nullptr);
    ~TOrviDockTabHostForm() override;

    TOrviDockTabControlProxy *Proxy() const { return FControlProxy.get(); }
    IOrviFormDockObserver *DockObserver() const { return FDockObserver; }
    TOrviDockClient *DockClient() const { return FDockClient; }
    void InitDockObserver(IOrviFormDockObserver *AObserver);
    // The page control fills the host and reports strip clicks as activation.
    void InitPageControl(TOrviDockTabPageControl *APageContrl);
    TOrviDockTabPageControl *RealPageContrl() const { return FPageControl; }
    TOrviTabPosition TabPosition() const;

    // Adds the view as a page and makes it active.
    void AddTab(QWidget *AView);
    // Activates the page of AView; nothing when no page holds it.
    void SelectDock(QWidget *AView) override;
    // Takes every view off, from the last page to the first, hidden.
    void UnDockClient() override;
    // Tells the observer ViewDocked.
    void DoDock(QWidget *ADockSite) override;

    // The fonts as font object text.
    QString ActiveFontText() const;
    QString HotTrackFontText() const;
    QString InactiveFontText() const;
    void SetActiveFontText(const QString &AText);
    void SetHotTrackFontText(const QString &AText);
    void SetInactiveFontText(const QString &AText);
    bool BorderVisible() const { return FPadding.left() != 0; }
    // The four paddings become 1, or 0.
    void SetBorderVisible(bool AVisible);
    QMargins Padding() const { return FPadding; }

    // The inactive tab colour.
    void SetBgColor(plat::TColor AValue) override;
    plat::TColor GetBgColor() const override;
    void SetPaddingLeft(int AValue) override;
    void SetPaddingTop(int AValue) override;
    void SetPaddingRight(int AValue) override;
    void SetPaddingBottom(int AValue) override;
    int GetPaddingLeft() const override { return FPadding.left(); }
    int GetPaddingTop() const override { return FPadding.top(); }
    int GetPaddingRight() const override { return FPadding.right(); }
    int GetPaddingBottom() const override { return FPadding.bottom(); }
    // "borderWidth" and "bgColor".
    void SaveAlignInfoToJson(const plat::JsonPtr &AJson) const override;
    void LoadAlignInfoFromJson(const plat::JsonPtr &AJson) override;

protected:
    void changeEvent(QEvent *AEvent) override;

private:
    void SetPadding(const QMargins &AValue);
    void UpdateTabDragging();

    std::unique_ptr<TOrviDockTabControlProxy> FControlProxy;
    IOrviFormDockObserver *FDockObserver = nullptr;
    TOrviDockClient *FDockClient;
    TOrviDockTabPageControl *FPageControl = nullptr;
    QMargins FPadding;
};
