#include "OrviBizViewDlg.h"

#include "ErrorView.h"
#include "OrviBizContentProcess.h"
#include "OrviBizView.h"
#include "OrviBizView_p.h"
#include "OrviDisPositionHandler.h"
#include "OrviFormActionExecutor.h"
#include "OrviMessageLayer.h"
#include "OrviNetResponse.h"
#include "OrviPageService.h"

#include <QtCore/QBuffer>
#include <QtGui/QCloseEvent>

namespace OrviBizViewDlgModule {

constexpr plat::UINT WM_ORVI_BIZVIEWDLG_REPAINT = 3029;

// The answer is an attachment, saved (or refused) by the user.
bool IsAttachment(TOrviStringResponse &AResponse)
{
    QBuffer content;
    content.setData(AResponse.ContentBytes());
    content.open(QIODevice::ReadOnly);
    return TOrviDisPositionHandler::Handle(AResponse, content);
}

} // namespace OrviBizViewDlgModule

TOrviBizViewDlg::TOrviBizViewDlg(QWidget *AOwner)
    : TApiView(AOwner), FHandle(plat::AllocateHWnd([this](plat::TMessage &AMessage) { Dispatch(AMessage); }))
{
}

TOrviBizViewDlg::~TOrviBizViewDlg()
{
    plat::DeallocateHWnd(FHandle);
}

void TOrviBizViewDlg::Dispatch(plat::TMessage &AMessage)
{
    if (AMessage.Msg == WM_ORVI_BIZVIEW_RELOAD)
        DoDeferredNavigation(AMessage.WParam != 0);
    else if (AMessage.Msg == OrviBizViewDlgModule::WM_ORVI_BIZVIEWDLG_REPAINT)
        update();
}

void TOrviBizViewDlg::Navatage(TOrviPageService *APageService, IOrviBizViewManager *AManager,
                               IOrviFormReturnDataReservoir *AFormReturnDataReservoir, const QString &AUrl,
                               const QString &AHeaders, bool AIsUseLocalBuffer)
{
    if (!APageService)
        throw EOrviNullParamException(QStringLiteral("TOrviBizViewDlg.Navatage"), QStringLiteral("APageService"));
    const QString fullUrl = APageService->GetFullTargetUrl(AUrl);
    bool isUseLocalBuffer = AIsUseLocalBuffer;
    TOrviPageViewBuffer &buffer = APageService->GetPageViewBuffer();
    if (TOrviStringResponse *kept = isUseLocalBuffer ? buffer.GetViewBuffer(fullUrl) : nullptr) {
        kept->UpdateUrl(fullUrl);
        try {
            ShowResponse(*APageService, AManager, AFormReturnDataReservoir, *kept, isUseLocalBuffer);
        } catch (const EOrviClosePageException &) {
            throw;
        } catch (const std::exception &E) {
            TOrviGetFormExecutor::RaiseOpenFailed(AUrl, E);
        }
        return;
    }
    auto response = std::make_unique<TOrviStringResponse>();
    TOrviGetFormExecutor::ExecutePage(*APageService, AUrl, fullUrl, AHeaders, *response);
    ShowResponse(*APageService, AManager, AFormReturnDataReservoir, *response, isUseLocalBuffer);
    if (isUseLocalBuffer)
        buffer.SaveViewBuffer(fullUrl, std::move(response));
}

void TOrviBizViewDlg::ShowResponse(TOrviPageService &APageService, IOrviBizViewManager *AManager,
                                   IOrviFormReturnDataReservoir *AFormReturnDataReservoir,
                                   TOrviStringResponse &AResponse, bool &AIsUseLocalBuffer)
{
    if (OrviBizViewDlgModule::IsAttachment(AResponse))
        RaiseClosePage(mrOk);
    const QPointer<TOrviBizView> view = CreateView(AResponse.ContentType());
    try {
        LoadView(*view, APageService, AManager, AFormReturnDataReservoir, AResponse, AIsUseLocalBuffer);
        if (!view || FIsViewDesotry)
            RaiseClosePage(mrCancel);
    } catch (const EOrviClosePageException &) {
        delete view.data();
        throw;
    } catch (std::exception &E) {
        const QString caption = view ? view->GetCaption() : QString();
        delete view.data();
        ReraiseWithContextFmt(QStringLiteral("打开视图[%1]出错"), E, TOrviAppend::NoAppend, caption);
    }
    PlaceView(*view);
}

TOrviBizView *TOrviBizViewDlg::CreateView(const QString &AContentType)
{
    const TOrviViewClass *viewClass = TOrviContentTypeMapViewRegister::FindViewClass(AContentType);
    TOrviBaseView *view = viewClass ? viewClass->Create(this) : nullptr;
    auto *bizView = dynamic_cast<TOrviBizView *>(view);
    if (!bizView) {
        delete view;
        RaiseOrviErrorFmt(QStringLiteral("无法找到ContentType[%1]对应的窗体,请联系开发人员检查!"), AContentType);
    }
    return bizView;
}

void TOrviBizViewDlg::LoadView(TOrviBizView &AView, TOrviPageService &APageService, IOrviBizViewManager *AManager,
                               IOrviFormReturnDataReservoir *AFormReturnDataReservoir, TOrviStringResponse &AResponse,
                               bool &AIsUseLocalBuffer)
{
    // A child widget of the dialog even when made with the dialog as its
    // owner (then setParent alone keeps the view a window of its own).
    AView.setParent(this, Qt::Widget);
    AView.setWindowFlag(Qt::FramelessWindowHint);
    AView.hide();
    FIsViewDesotry = false;
    setWindowTitle(AView.GetCaption());
    AView.SetDlgOwner(this);
    if (AView.CanUseLocalBuffer())
        AView.SetIsUseLocalBuffer(AIsUseLocalBuffer);
    else
        AIsUseLocalBuffer = false;
    AView.SetOwnerBizView(AManager);
    AView.SetReturnDataReservoir(AFormReturnDataReservoir);
    AView.InitPageService(APageService.CreatePageService(AResponse.Url(), &AView));
    AView.InitView(AResponse, QString());
}

void TOrviBizViewDlg::PlaceView(TOrviBizView &AView)
{
    AView.move(0, 0);
    int width = 0, height = 0;
    bool isClientRectSize = false;
    AView.GetDlgSize(width, height, isClientRectSize);
    if (isClientRectSize) {
        const int border = (frameGeometry().width() - geometry().width()) / 2;
        width += 2 * border;
        height += 2 * border;
    }
    resize(width, height);
    AView.setGeometry(rect());
    AView.show();
    FLastView.reset(&AView);
}

void TOrviBizViewDlg::resizeEvent(QResizeEvent *AEvent)
{
    TApiView::resizeEvent(AEvent);
    if (FLastView)
        FLastView->setGeometry(rect());
}

void TOrviBizViewDlg::DeferNavigation(const QString &AUrl, const QString &AHeaders, TOrviPageService *APageService,
                                      IOrviBizViewManager *AManager)
{
    FNavigateUrl = AUrl;
    FNavigateHeaders = AHeaders;
    FPageService = APageService;
    FManagerView = AManager;
}

void TOrviBizViewDlg::DoDeferredNavigation(bool AIsUseLocalBuffer)
{
    try {
        Navatage(FPageService, FManagerView, nullptr, FNavigateUrl, FNavigateHeaders, AIsUseLocalBuffer);
        if (FLastView)
            FLastView->UpdateProxyDlg(FProxy);
    } catch (const EOrviClosePageException &E) {
        SetModalResult(E.FModelResult);
    } catch (const EOrviNavigateUrlException &E) {
        if (E.IsFocusPageNavigate && FPageService) {
            FPageService->OpenUrl(E.NavigateUrl, QString(), QStringLiteral("_self"), false);
            return;
        }
        FNavigateUrl = E.NavigateUrl;
        DoDeferredNavigation(AIsUseLocalBuffer);
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("访问视图出错"), E, false);
    }
}

int TOrviBizViewDlg::GetModalResult() const
{
    return FLastView ? FLastView->GetModalResult() : TApiView::GetModalResult();
}

void TOrviBizViewDlg::SetModalResult(int AValue)
{
    if (FLastView)
        FLastView->SetModalResult(AValue);
    else
        TApiView::SetModalResult(AValue);
}

void TOrviBizViewDlg::ViewModalResult(int AValue)
{
    TApiView::SetModalResult(AValue);
}

void TOrviBizViewDlg::UpdateProxyDlg(IOrviProxyDlg *AProxy)
{
    FProxy = AProxy;
    TApiView::UpdateProxyDlg(AProxy);
    if (FLastView)
        FLastView->UpdateProxyDlg(AProxy);
}

void TOrviBizViewDlg::FinalizeDlg()
{
    FProxy = nullptr;
    if (FLastView)
        FLastView->UpdateProxyDlg(nullptr);
    TApiView::FinalizeDlg();
}

void TOrviBizViewDlg::BuildReturnData()
{
    if (FLastView)
        FLastView->BuildReturnData();
}

void TOrviBizViewDlg::closeEvent(QCloseEvent *AEvent)
{
    if (FLastView && !FLastView->CanClose()) {
        AEvent->ignore();
        return;
    }
    TCloseAction action = caHide;
    if (FLastView)
        FLastView->DoClose(action);
    TApiView::closeEvent(AEvent);
}
