/*
 * Shows a web page inside a form's area and lends it the form's toolbar while it is visible.
 * UpdateToolBar hides the form's other buttons and remembers them, and Hide brings back just
 * those, so the two calls belong together. Show navigates only when the address changes. Cookies
 * the page sets go through StoreDudedododPageCookie into the page service's store, if there is
 * one.
 */
#include "OrviDudedododQueryView.h"

#include "OrviCookieStore.h"
#include "OrviCookies.h"
#include "OrviFileDlg.h"
#include "OrviNetInfo.h"
#include "OrviPageService.h"
#include "OrviToolBar.h"
#include "WkeWebbrowser.h"

#include <QtCore/QUrl>
#include <QtWidgets/QLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace DudedododView {

const QString FuncBtnName = QStringLiteral("s_openDudedododQueryPage");
const QString RefreshBtnName = QStringLiteral("s_refresh");
constexpr std::int32_t WebKitAgent = 2;
constexpr std::int32_t DataListImage = 49;
constexpr std::int32_t DudedododImage = 83;

void SetFuncBtn(TOrviToolbarManager &AToolBar, const QString &ACaption, std::int32_t AImageIndex)
{
    TOrviToolBarBtn *btn = AToolBar.FindBtn(FuncBtnName);
    if (!btn)
        return;
    btn->SetCaption(ACaption);
    btn->SetImageIndex(AImageIndex);
    btn->Update();
}

} // namespace DudedododView

void StoreDudedododPageCookie(TOrviCookies *ACookies, const QString &APageHost, const QString &ADomain,
                              const QString &APath, const QString &ACookie, const QString &AValue)
{
    QString domain = ADomain;
    if (domain.startsWith(u'.'))
        domain.remove(0, 1);
    // Token cookies and cookies of another host are dropped. Both sides pass through CookieDomain,
    // so they compare in the same form; the leading dot is removed only for this test, and the
    // store receives ADomain as it came.
    if (!ACookies || TOrviCookies::IsTokenCookie(ACookie) || domain.isEmpty() || CookieDomain(domain) != APageHost)
        return;
    ACookies->SetValue(ADomain, APath, ACookie, AValue);
}

// The browser's current address wins, since the page may have moved on from AUrl; AUrl counts only
// while the current address has no host.
QString DudedododPageHost(const TWkeWebbrowser &AWebbrowser, const QString &AUrl)
{
    const QString shown = QUrl(AWebbrowser.LocationURL()).host();
    return CookieDomain(shown.isEmpty() ? QUrl(AUrl).host() : shown);
}

TOrviDudedododQueryView::TOrviDudedododQueryView(QWidget *AParent, TOrviPageService *APageService)
    : FPageService(APageService), FWebbrowser(new TWkeWebbrowser(AParent))
{
    if (FPageService)
        FCookies = FPageService->GetRemoteCookies(QString());
    if (AParent) {
        // A layout the parent already has is reused with its margins; only a new one is set to
        // fill the parent edge to edge.
        if (!AParent->layout()) {
            auto *layout = new QVBoxLayout(AParent);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        AParent->layout()->addWidget(FWebbrowser);
    }
    FWebbrowser->show();
    FWebbrowser->SetUserAgent(GetUserAgent(DudedododView::WebKitAgent, TOrviAgentVersion::Without));
    // Bound before the first Navigate, so the handlers already see the first page's cookies and
    // windows.
    BindWebEvents();
}

TOrviDudedododQueryView::~TOrviDudedododQueryView()
{
    delete FWebbrowser.data();
}

TWkeWebbrowser &TOrviDudedododQueryView::Webbrowser() const
{
    return *FWebbrowser;
}

void TOrviDudedododQueryView::BindWebEvents()
{
    TWkeWebbrowser &web = *FWebbrowser;
    web.OnNewWindow = [this](TWkeWebbrowser &, wkeNavigationType, const QString &AURL, TWkeWebbrowser *&) {
        if (FPageService && !AURL.isEmpty())
            FPageService->OpenUrl(AURL, QString(), QStringLiteral("_blank"), false);
    };
    web.OnWindowClosing = [](TWkeWebbrowser &, bool &ACancel) { ACancel = false; };
    web.OnFileDownload = [](TWkeWebbrowser &, const QString &, const QString &AFileName, QString &ASaveFile) {
        QString file;
        // A cancelled dialog leaves the save name empty.
        ASaveFile = TOrviFileDlg::GetSaveFile(QString(), QString(), AFileName, QString(), file) ? file : QString();
    };
    web.OnSetCookie = [this](TWkeWebbrowser &, const QString &ADomain, const QString &APath, const QString &ACookie,
                             const QString &AValue) {
        StoreDudedododPageCookie(FCookies.get(), DudedododPageHost(*FWebbrowser, FUrl), ADomain, APath, ACookie, AValue);
    };
}

void TOrviDudedododQueryView::Show(const QString &AParam)
{
    FWebbrowser->show();
    // Showing the same address again keeps the page as the user left it, without a reload.
    if (AParam == FUrl)
        return;
    // Set before navigating, because the cookie handler falls back to FUrl while the browser
    // reports no host.
    FUrl = AParam;
    FWebbrowser->Navigate(AParam);
}

void TOrviDudedododQueryView::Refresh()
{
    FWebbrowser->Refresh();
}

void TOrviDudedododQueryView::UpdateToolBar(TOrviToolbarManager &AToolBar)
{
    AToolBar.BeginUpdate();
    FToolBar = &AToolBar;
    FHideBtnList.clear();
    DudedododView::SetFuncBtn(AToolBar, QStringLiteral("数据列表"), DudedododView::DataListImage);
    for (int i = 0; i < AToolBar.BtnCount(); ++i) {
        TOrviToolBarBtn *btn = AToolBar.Btns(i);
        // Buttons already invisible are not recorded, so Hide does not reveal what the form itself
        // had hidden.
        if (!btn->Visible() || btn->Name() == DudedododView::FuncBtnName || btn->Name() == DudedododView::RefreshBtnName)
            continue;
        btn->SetVisible(false);
        btn->Update();
        FHideBtnList.push_back(btn);
    }
    AToolBar.EndUpdate();
}

void TOrviDudedododQueryView::Hide()
{
    if (FToolBar) {
        // Walks the toolbar's present buttons and only compares the remembered pointers, so a
        // button removed in the meantime is not touched.
        for (int i = 0; i < FToolBar->BtnCount(); ++i) {
            TOrviToolBarBtn *btn = FToolBar->Btns(i);
            if (std::ranges::find(FHideBtnList, btn) == FHideBtnList.end())
                continue;
            btn->SetVisible(true);
            btn->Update();
        }
        FHideBtnList.clear();
        DudedododView::SetFuncBtn(*FToolBar, QStringLiteral("DudeDodod"), DudedododView::DudedododImage);
    }
    FWebbrowser->hide();
}
