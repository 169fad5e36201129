#pragma once
// "浏览器布局单元": the unit view of a browser sheet ("browser"), a web view
// of the second kernel inside a docked space layout of a form. In the
// designer it shows a placeholder page and a click in it selects the unit;
// at run time client logic sets its "URL", which the page service resolves,
// and the cookies its pages set go to the main process through a cookie
// proxy. A page asking for a new window opens it as a new tab of the
// browser window, for web and client addresses only. Freeing the unit also
// drops its sheet from the form's sheets. Main thread only.

#include "TitledDockSheetUnitView.h"

#include <memory>

class TOrviBrowserUnitViewControlProxy;
class TOrviCookies;
class TWkeWebbrowser;

class TBrowserDockSheetUnitView : public TTitledDockSheetUnitView
{
public:
    explicit TBrowserDockSheetUnitView(QWidget *AOwner = nullptr);
    ~TBrowserDockSheetUnitView() override;

    TOrviBrowserUnitViewControlProxy *Proxy() const { return FControlProxy.get(); }
    TWkeWebbrowser &Webbrowser() const { return *FWebbrowser; }
    // Made when the unit goes into run-time mode.
    TOrviCookies *Cookies() const { return FCookies.get(); }

    // "URL" navigates the web view; other names go to the base.
    void SetPropValue(const QString &APropName, const TGxFormulaValue &AValue) override;
    // The unit itself for the class "browser" and its inner name.
    QObject *FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName) override;
    // Also makes the cookie proxy, once.
    void UpdateToRunTimeMode() override;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    void BindWebEvents();
    void OpenNewWindow(const QString &AURL);
    void WatchClicks(QObject *AChild);

    TWkeWebbrowser *FWebbrowser;
    std::unique_ptr<TOrviBrowserUnitViewControlProxy> FControlProxy;
    std::unique_ptr<TOrviCookies> FCookies;
};

// "browser"; a second call registers nothing.
void RegisterBrowserDockSheetUnitView();
