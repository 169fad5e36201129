#pragma once
// A dialog that loads a business page from an address and shows, inside
// itself, the view that the answer's content type asks for (the view
// register's). It serves the navigation target "dlg", the reload of a view
// that lives in a dialog, and the open-dialog procedures, which show it
// modally and collect what the view returns. The shown view is owned and
// freed when another replaces it; a view that fails keeps the previous one
// on show. Main thread.

#include "ApiView.h"

#include <Window.h>

#include <QtCore/QPointer>

#include <memory>

class IOrviBizViewManager;
class IOrviFormReturnDataReservoir;
class TOrviBizView;
class TOrviPageService;
class TOrviStringResponse;

class TOrviBizViewDlg : public TApiView
{
    Q_OBJECT
public:
    explicit TOrviBizViewDlg(QWidget *AOwner);
    ~TOrviBizViewDlg() override;

    // Shows AUrl's view. With AIsUseLocalBuffer the page's view buffer
    // serves a kept answer without a request, and a fetched answer is kept
    // when its view allows it. Follows 4 redirects; the fifth raises
    // "目前只支持跳转4次, 目前跳转到Url[<address>]". An attachment answer
    // raises the close-page exception with OK, a view that closes itself
    // while loading the one with Cancel; an unregistered content type
    // raises "无法找到ContentType[<type>]对应的窗体,请联系开发人员检查!",
    // a failed request "加载<address>时打开失败, 原因<message>".
    void Navatage(TOrviPageService *APageService, IOrviBizViewManager *AManager,
                  IOrviFormReturnDataReservoir *AFormReturnDataReservoir, const QString &AUrl,
                  const QString &AHeaders, bool AIsUseLocalBuffer);
    // A hosted view's navigation to "_self", run on message 3028 (wParam 1
    // when the local buffer may be used).
    void DeferNavigation(const QString &AUrl, const QString &AHeaders, TOrviPageService *APageService,
                         IOrviBizViewManager *AManager);
    // The view being set up asked to close.
    void ViewDestroying() { FIsViewDesotry = true; }
    // The window of the dialog's messages.
    plat::HWND Handle() const { return FHandle; }
    TOrviBizView *LastView() const { return FLastView.get(); }

    bool GetIsDlg() const override { return true; }
    // The shown view's, else the dialog's.
    int GetModalResult() const override;
    void SetModalResult(int AValue) override;
    // The hosted view ended with a result: so does the dialog.
    void ViewModalResult(int AValue);
    void UpdateProxyDlg(IOrviProxyDlg *AProxy) override;
    // The shown view forgets the frame too: it goes before the view does.
    void FinalizeDlg() override;
    void BuildReturnData();

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void Dispatch(plat::TMessage &AMessage);
    void DoDeferredNavigation(bool AIsUseLocalBuffer);
    void ShowResponse(TOrviPageService &APageService, IOrviBizViewManager *AManager,
                      IOrviFormReturnDataReservoir *AFormReturnDataReservoir, TOrviStringResponse &AResponse,
                      bool &AIsUseLocalBuffer);
    TOrviBizView *CreateView(const QString &AContentType);
    void LoadView(TOrviBizView &AView, TOrviPageService &APageService, IOrviBizViewManager *AManager,
                  IOrviFormReturnDataReservoir *AFormReturnDataReservoir, TOrviStringResponse &AResponse,
                  bool &AIsUseLocalBuffer);
    void PlaceView(TOrviBizView &AView);

    plat::HWND FHandle = 0;
    bool FIsViewDesotry = false;
    QString FNavigateUrl;
    QString FNavigateHeaders;
    TOrviPageService *FPageService = nullptr;
    IOrviBizViewManager *FManagerView = nullptr;
    IOrviProxyDlg *FProxy = nullptr;
    std::unique_ptr<TOrviBizView> FLastView;
};
