#pragma once
// The DudeDodod rendering ("dudedododQueryView"): the page of the outside
// BI query service in an embedded web view that fills the host control.
// While it shows, the toolbar keeps only the DudeDodod button (now "数据列表",
// toggling back) and refresh; Hide gives the other buttons back.
//
// Cookies the page sets go to the page service's cookie store, but only
// those of the host the view shows, and never the login cookies
// ("orviToken", "token"): a query page must not replace the user's session.
// The view owns the web view and the cookie proxy; the host control, the
// page service and the toolbar are borrowed. Main thread only.

#include "OrviBizObjectSetRender.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>
#include <vector>

class QWidget;
class TOrviCookies;
class TOrviPageService;
class TOrviToolBarBtn;
class TWkeWebbrowser;

// The cookie rule of every view of DudeDodod pages: a cookie the page set
// reaches ACookies (none: nowhere) only for the page's own host APageHost
// (a cookie domain) and never as a login cookie.
void StoreDudedododPageCookie(TOrviCookies *ACookies, const QString &APageHost, const QString &ADomain,
                              const QString &APath, const QString &ACookie, const QString &AValue);
// The cookie domain of the page the web view shows, else of the address asked for.
QString DudedododPageHost(const TWkeWebbrowser &AWebbrowser, const QString &AUrl);

class TOrviDudedododQueryView : public IOrviBizObjectSetRender
{
public:
    // Without a page service no cookie is kept and new windows open nowhere.
    TOrviDudedododQueryView(QWidget *AParent, TOrviPageService *APageService);
    ~TOrviDudedododQueryView() override;
    TOrviDudedododQueryView(const TOrviDudedododQueryView &) = delete;
    TOrviDudedododQueryView &operator=(const TOrviDudedododQueryView &) = delete;

    // Navigates only to an address other than the one shown last.
    void Show(const QString &AParam) override;
    void Hide() override;
    void Rebuild() override {}
    void Refresh() override;
    void ActivateView(bool IsAcitve) override { (void)IsAcitve; }
    QString GetRenderName() const override { return QStringLiteral("dudedododQueryView"); }
    void UpdateToolBar(TOrviToolbarManager &AToolBar) override;

    TWkeWebbrowser &Webbrowser() const;
    const QString &Url() const { return FUrl; }

private:
    void BindWebEvents();

    QString FUrl;
    TOrviPageService *FPageService;
    std::unique_ptr<TOrviCookies> FCookies;
    // The toolbar of the last UpdateToolBar and the buttons hidden there;
    // buttons are looked up in it again, so one freed meanwhile is skipped.
    TOrviToolbarManager *FToolBar = nullptr;
    std::vector<const TOrviToolBarBtn *> FHideBtnList;
    QPointer<TWkeWebbrowser> FWebbrowser;
};
