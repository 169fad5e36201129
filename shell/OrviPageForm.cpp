#include "OrviPageForm.h"

#include "ApiView.h"
#include "ErrorView.h"
#include "FileLog.h"
#include "OrviApp.h"
#include "OrviCmdLine.h"
#include "OrviDlgStyle.h"
#include "OrviErrorForm.h"
#include "OrviExceptionMessage.h"
#include "OrviHttp.h"
#include "OrviHttpException.h"
#include "OrviKeyHandler.h"
#include "OrviLocalForm.h"
#include "OrviMessages.h"
#include "OrviModalForm.h"
#include "OrviNetInfo.h"
#include "OrviPage.h"
#include "OrviPageApp.h"
#include "OrviPageAppLink.h"
#include "OrviPageEvent.h"
#include "OrviPageService.h"
#include "OrviProtocol.h"
#include "OrviRoleForms.h"
#include "OrviRoute.h"
#include "OrviShellStart.h"
#include "OrviSyn.h"
#include "OrviViewEngine.h"
#include "OrviViewHooks.h"
#include "ProxyDlg.h"
#include "WkeWebbrowser.h"

#include <Folders.h>
#include <WindowWidget.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtGui/QKeyEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtOpenGLWidgets/QOpenGLWidget>
#include <QtWidgets/QApplication>

#include <unistd.h>

#include <algorithm>
#include <utility>

namespace OrviPageFormImpl {

// The page window retries a navigation that a modal wait postponed.
enum : plat::UINT { RetryNavigateMsg = 3045 };

constexpr int WebKernelMode = 2;

TOrviPageForm *GPageForm = nullptr;

const char LayerAlignProperty[] = "layerAlign";

void PageFormLog(const QString &AText)
{
    WriteLog(AText, TLogLevel::Info);
}

bool IsShellMessage(plat::UINT AMsg)
{
    return AMsg == plat::WM_COPYDATA || (AMsg >= OrviShellMessageFirst && AMsg <= OrviShellMessageLast);
}

// 0 when the window is larger than the screen on that axis.
int CentredOffset(int AScreen, int AWindow)
{
    return AWindow > AScreen ? 0 : (AScreen - AWindow) / 2;
}

// A layer held inside the window below cannot disable that whole window,
// itself with it: the window's own form and close button are disabled
// instead, until the window shows again as the top layer.
void DisableBelow(TProxyDlg &ABelow, const TProxyDlg &AFrame)
{
    if (ABelow.isAncestorOf(&AFrame))
        ABelow.DisableView();
    else
        ABelow.setEnabled(false);
}

} // namespace OrviPageFormImpl

using OrviPageFormImpl::PageFormLog;

void SetFormAlign(QWidget &AForm, TOrviFormAlign AAlign)
{
    AForm.setProperty(OrviPageFormImpl::LayerAlignProperty, int(AAlign));
}

TOrviFormAlign FormAlign(const QWidget &AForm)
{
    return TOrviFormAlign(AForm.property(OrviPageFormImpl::LayerAlignProperty).toInt());
}

// A local page's window is reached only through the handle its page record
// hands out; a page process's window is listed for the other processes.
TOrviPageForm::TOrviPageForm(TOrviPageFormKind AKind)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      FKind(AKind),
      FHandle(plat::AllocateHWnd([this](plat::TMessage &AMessage) { WndProc(AMessage); },
                                 AKind == TOrviPageFormKind::LocalPage ? plat::TWindowKind::Link
                                                                       : plat::TWindowKind::Enumerable))
{
    if (FKind == TOrviPageFormKind::PageProcess)
        CreateEmbeddableWindow();
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(573, 427);
    plat::AttachWidget(FHandle, this);
    SetBrowserEmulation(plat::ProgramFileName(), GetIEVersion());

    FPageApp = TOrviProxy::Create<TOrviPageApp>(FHandle);
    FPageApp->OnNavigate = [this](QObject *Sender, const QString &AUrl, const QString &ABookmark,
                                  const QString &AHeaders, TOrviDataAccessType AType) {
        DoOnNavigate(Sender, AUrl, ABookmark, AHeaders, AType);
    };
    FPageApp->OnFloat = [this](QObject *Sender, const QString &AUrl, const QString &ABookmark) {
        DoOnFloat(Sender, AUrl, ABookmark);
    };
    FPageApp->OnStop = [this](QObject *Sender) { DoOnStop(Sender); };
    // What the page showed may be lost with its process: the user is told,
    // and "刷新" loads it again.
    FPageApp->OnPageEnded = [this](const QString &AUrl, const QString &ABookmark) {
        ShowError(AUrl, EOrviException(QStringLiteral("页面进程意外结束，未保存的内容已丢失。点击“刷新”重新打开页面。")), ABookmark);
    };
    FPageApp->OnDlgQuery = [this](QObject *, bool &AHasDlg) { AHasDlg = HasLayer(); };
    FPageApp->OnFloatCaption = [this](const QString &ACaption) {
        setWindowTitle(ACaption);
        if (FDlgStyle)
            FDlgStyle->UpdateTitleCaption(ACaption);
    };
    FRoute = std::make_unique<TOrviRoute>();
    FRoute->InitPageApp(FPageApp.get());
    auto defEngine = std::make_unique<TOrviDefViewEngine>();
    defEngine->InitPageApp(FPageApp.get());
    FRoute->InitDefViewEngine(std::move(defEngine));
    auto productEngine = std::make_unique<TOrviQuillgridViewEngine>();
    productEngine->InitPageApp(FPageApp.get());
    FRoute->Regeist(QStringLiteral("quillgrid://"), std::move(productEngine));
    auto fileEngine = std::make_unique<TOrviFileEngine>();
    fileEngine->InitPageApp(FPageApp.get());
    FRoute->Regeist(QStringLiteral("file://"), std::move(fileEngine));
    FWebPageServices = std::make_unique<TOrviPageServiceManager>();
    FWebPageServices->InitPageApp(FPageApp.get());

    if (FKind == TOrviPageFormKind::PageProcess)
        InstallProcessHooks();
    else
        FilterKeysOf(*this);
}

// Web views draw with OpenGL, and a window without an OpenGL surface is made
// again, as a new X window, when the first of them joins it: the browser
// would lose the page it embeds. An OpenGL widget present while the window
// is made gives it that surface from the start. Web views that Qt Quick's
// software renderer draws need no such surface.
void TOrviPageForm::CreateEmbeddableWindow()
{
    setAttribute(Qt::WA_NativeWindow);
    if (QGuiApplication::platformName() != u"xcb" || !WkeDrawsWithOpenGL())
        return;
    const std::unique_ptr<QOpenGLWidget> surface = std::make_unique<QOpenGLWidget>(this);
    winId();
}

void TOrviPageForm::InstallProcessHooks()
{
    OrviPageFormImpl::GPageForm = this;
    // A close query that arrives while the page waits is answered after it.
    TOrviSyn::SetCloseQueryHook([app = FPageApp.get()](bool ARaise) {
        if (ARaise)
            app->IncrementCloseQuery();
        else
            app->DecrementCloseQuery();
    });
    // A page process hands the update the server demands to the main process.
    FFormerUpdateRequest = std::exchange(
        OrviResponseHooks().UpdateRequest,
        [app = FPageApp.get()](const QString &AUpdateUrl, const QString &AVersion, const QString &ACmd) {
            app->UpdateApp(AUpdateUrl, AVersion, ACmd);
        });
    // Modal forms of a page process are layers of its page; its requests
    // disable the page while they run.
    SetShowModalForm([this](QDialog &AForm) { return ShowLayer(AForm); });
    SetOrviPageHost(this);
    // The page's logins are the main application's to run.
    SetOrviMainAppLink(CreatePageAppLink(*FPageApp));
    qApp->installEventFilter(this);
}

// A local page sees the keys of its own widgets only, those built later
// included: each widget that joins the tree is watched as it arrives.
void TOrviPageForm::FilterKeysOf(QObject &AObject)
{
    AObject.installEventFilter(this);
    for (QWidget *child : AObject.findChildren<QWidget *>())
        child->installEventFilter(this);
}

TOrviPageForm::~TOrviPageForm()
{
    PageFormLog(QStringLiteral("PageForm Destroying"));
    try {
        if (FKind == TOrviPageFormKind::PageProcess) {
            qApp->removeEventFilter(this);
            SetOrviPageHost(nullptr);
            SetOrviMainAppLink({});
            SetShowModalForm({});
            TOrviSyn::SetCloseQueryHook({});
            OrviResponseHooks().UpdateRequest = std::move(FFormerUpdateRequest);
        }
        // The window goes first with the views inside it, which borrow the
        // page app: a web view still hands its tab over through it. Asked
        // again each time, since a view may take a sibling with it.
        while (QWidget *child = findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            delete child;
        PageFormLog(QStringLiteral("PageForm Objects"));
        FDlgStyle.reset();
        FSavedEnableControls.clear();
        FRoute.reset();
        FWebPageServices.reset();
        FLayerStack.clear();
        FPageApp.reset();
        plat::DeallocateHWnd(FHandle);
        PageFormLog(QStringLiteral("PageForm Destroied"));
    } catch (const std::exception &E) {
        PageFormLog(QStringLiteral("PageForm Destroy Error: ") + ExceptionMessage(E));
    }
    if (OrviPageFormImpl::GPageForm == this)
        OrviPageFormImpl::GPageForm = nullptr;
    if (FKind == TOrviPageFormKind::PageProcess && HasCmdSwitch(QStringLiteral("-page")))
        QCoreApplication::quit();
}

namespace OrviPageFormImpl {

// The record that owns a local page's window frees it; the end order (1224)
// only hides it until then.
class TLocalPageForm final : public TOrviPageForm, public IOrviLocalPageWindow
{
public:
    TLocalPageForm() : TOrviPageForm(TOrviPageFormKind::LocalPage) {}
    plat::HWND Handle() const override { return TOrviPageForm::Handle(); }
    QWidget &Widget() override { return *this; }
};

} // namespace OrviPageFormImpl

std::unique_ptr<IOrviLocalPageWindow> NewLocalPageForm()
{
    return std::make_unique<OrviPageFormImpl::TLocalPageForm>();
}

TOrviPageForm *TOrviPageForm::Instance()
{
    return OrviPageFormImpl::GPageForm;
}

void TOrviPageForm::HideAllSideBar(QObject *AOwner)
{
    if (auto *page = dynamic_cast<IOrviPageWindow *>(AOwner)) {
        page->PageApp().SetBarVisible(QStringLiteral("leftBar"), false);
        page->PageApp().SetBarVisible(QStringLiteral("topBar"), false);
    }
}

QRect TOrviPageForm::ViewRect() const
{
    QRect area = contentsRect();
    if (FDlgStyle)
        area.setTop(area.top() + FDlgStyle->GetTitleBarHeight());
    return area;
}

// ---- the page window's messages

void TOrviPageForm::WndProc(plat::TMessage &AMessage)
{
    try {
        if (!HandleMessage(AMessage) && FPageApp && OrviPageFormImpl::IsShellMessage(AMessage.Msg))
            FPageApp->WndProc(AMessage);
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

bool TOrviPageForm::HandleMessage(plat::TMessage &AMessage)
{
    using namespace OrviPageFormImpl;
    switch (AMessage.Msg) {
    case OrviFindRoleWindow: AMessage.Result = -1; return true;
    case orviMsg::Quit: close(); return true;
    case RetryNavigateMsg: RetryNavigate(); return true;
    case orviMsg::ResizePage:
        move(0, 0);
        resize(int(AMessage.WParam), int(AMessage.LParam));
        return true;
    case orviMsg::ShowLayer:
        // The form travels as a pointer: only this process may send it.
        if (plat::MessageSenderProcess() == ::getpid() && AMessage.LParam)
            AMessage.Result = ShowLayer(*reinterpret_cast<QWidget *>(AMessage.LParam));
        return true;
    case orviMsg::ClosePopupDlgs:
        if (HasLayer()) {
            FIsCloseAllPopupDlg = true;
            PageFormLog(QStringLiteral("CloseAllPopupDlg is set true"));
        }
        return true;
    case orviMsg::Activated: SetTopFormForcus(); return true;
    case orviMsg::ActivateOrder:
        setVisible(AMessage.WParam == plat::WPARAM(-1));
        return false;
    default: break;
    }
    if (AMessage.Msg == ShellMessages().CloseByExeName && TOrviApp::IsExeNameAtom(AMessage.WParam)) {
        close();
        return true;
    }
    return false;
}

// ---- navigation

void TOrviPageForm::DoOnNavigate(QObject *Sender, const QString &AUrl, const QString &ABookmark,
                                 const QString &AHeaders, TOrviDataAccessType ADataAccessType)
{
    PageFormLog(QStringLiteral("DoOnNavigate"));
    if (HasLayer()) {
        PageFormLog(QStringLiteral("LayerStack need updateCloseALlPopupDlg"));
        FIsCloseAllPopupDlg = true;
        PostponeNavigate(AUrl, ABookmark, AHeaders, ADataAccessType);
        return;
    }
    if (FIsOnNavigating) {
        PostponeNavigate(AUrl, ABookmark, AHeaders, ADataAccessType);
        return;
    }
    // A side-bar page asked again for the address it shows stays as it is.
    if (FPageApp->IsBarPage() && ADataAccessType != datF5AndCtrl && AUrl == FLastNavPageUrl)
        return;
    FIsOnNavigating = true;
    struct TNavigating
    {
        bool &Flag;
        ~TNavigating() { Flag = false; }
    } navigating{FIsOnNavigating};
    NavigatePage(Sender, AUrl, ABookmark, AHeaders, ADataAccessType);
}

void TOrviPageForm::PostponeNavigate(const QString &AUrl, const QString &ABookmark, const QString &AHeaders,
                                     TOrviDataAccessType ADataAccessType)
{
    FRetryNavigateData = {AUrl, ABookmark, AHeaders, ADataAccessType};
    plat::PostMessage(FHandle, OrviPageFormImpl::RetryNavigateMsg);
}

// The postponed navigation runs as a hard refresh.
void TOrviPageForm::RetryNavigate()
{
    const TRetryNavigateData data = FRetryNavigateData;
    DoOnNavigate(nullptr, data.Url, data.BookMark, data.Headers, datF5AndCtrl);
}

void TOrviPageForm::NavigatePage(QObject *Sender, const QString &AUrl, const QString &ABookmark,
                                 const QString &AHeaders, TOrviDataAccessType ADataAccessType)
{
    Q_UNUSED(Sender);
    FLastNavPageUrl = AUrl;
    FIsCloseAllPopupDlg = false;
    LogInfoFmt(QStringLiteral("Navigate Url:%1"), {AUrl});
    FPageApp->UpdateState(0);
    FPageApp->SetPageState(pasPaging);
    FreeAllViews();
    FPageApp->FreeEvents();
    if (IsBlankUrl(AUrl)) {
        hide();
        FPageApp->SetCaption(QStringLiteral("空白页"));
        FPageApp->SetUrl(QStringLiteral("about:blank"), false);
        FPageApp->UpdateState(2);
        return;
    }
    try {
        FRoute->Navigate(*this, AUrl, ABookmark, AHeaders, ADataAccessType);
        FPageApp->UpdateState(2);
        FPageApp->SetPageState(pasPaged);
        PageFormLog(QStringLiteral("Succ Navigated"));
    } catch (const EOrviNavigateUrlException &E) {
        PageFormLog(QStringLiteral("EOrviNavigateUrlException"));
        FollowNavigateException(AUrl, E.NavigateUrl, AHeaders, ADataAccessType);
    } catch (const EOrviClosePageException &) {
        FPageApp->ClosePage();
    } catch (const EOrviIgnoreException &) {
    } catch (const EOrviServerInnerException &E) {
        if (E.ErrorCode == 406) {
            FreeAllViews();
            FPageApp->FreeEvents();
            FLastNavPageUrl.clear();
            // A client address would come back through the web page's filter
            // and be asked for again, endlessly: the page shows its http(s) form.
            const QString url =
                TOrviProtocol::IsOrviUrlProtocol(AUrl) ? TOrviProtocol::AnalyzeUrlProtocol(AUrl, nullptr) : AUrl;
            TOrviHTMLSupport::Execute(*this, *FWebPageServices->GetPageService(url, this),
                                      OrviPageFormImpl::WebKernelMode, url);
        } else {
            ShowError(AUrl, E, ABookmark);
        }
    } catch (const std::exception &E) {
        ShowError(AUrl, E, ABookmark);
    }
    LogInfoFmt(QStringLiteral("Navigated Url:%1"), {AUrl});
    LogInfoFmt(QStringLiteral("PageForm Size[w:%1, h:%2]"), {QString::number(width()), QString::number(height())});
}

void TOrviPageForm::ShowError(const QString &AUrl, const std::exception &E, const QString &ABookmark)
{
    FreeAllViews();
    FPageApp->FreeEvents();
    FLastNavPageUrl.clear();
    TOrviErrorForm::Execute(*this, AUrl, E, ABookmark);
}

// A product-scheme target is taken as it is, any other resolved against the
// address that was loading.
void TOrviPageForm::FollowNavigateException(const QString &AUrl, const QString &ANavigateUrl,
                                            const QString &AHeaders, TOrviDataAccessType ADataAccessType)
{
    QString target = ANavigateUrl;
    if (!TOrviProtocol::IsOrviUrlProtocol(ANavigateUrl))
        TOrviProtocol::GetFullUrl(AUrl, ANavigateUrl, target);
    if (FPageApp->IsFloatPage())
        DoOnNavigate(nullptr, target, QString(), AHeaders, ADataAccessType);
    else
        FPageApp->Navigate(target, QString(), QString());
}

void TOrviPageForm::DoOnStop(QObject *Sender)
{
    Q_UNUSED(Sender);
    TOrviHttp::GetHttp().AllStop();
    FPageApp->UpdateState(2);
}

// Every child but the float frame's parts, the open layers and AKeep.
void TOrviPageForm::FreeAllViews(const QWidget *AKeep)
{
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child == AKeep)
            continue;
        const bool isLayer = std::any_of(FLayerStack.begin(), FLayerStack.end(),
                                         [child](const TLayer &ALayer) { return ALayer.Frame == child; });
        if (!isLayer && !(FDlgStyle && FDlgStyle->IsControlInStyle(child)))
            delete child;
    }
}

// ---- the container of views

// A view made with the page window as owner is a dialog window of its own
// until it is made a plain child here; setParent alone keeps a window that
// already has this parent.
void TOrviPageForm::AddView(TApiView &AView)
{
    const bool visible = AView.isVisibleTo(this);
    AView.setParent(this, Qt::Widget);
    AView.setVisible(visible);
}

void TOrviPageForm::AlignView(TApiView &AView)
{
    auto *dlgSize = dynamic_cast<IOrviDlgSize *>(&AView);
    if (!FPageApp->IsFloatPage() || !dlgSize) {
        AView.setGeometry(ViewRect());
        return;
    }
    int width = 0, height = 0;
    bool isClientSize = false;
    dlgSize->GetDlgSize(width, height, isClientSize);
    if (isClientSize) {
        const QMargins frame = contentsMargins();
        const int border = FDlgStyle ? FDlgStyle->BorderWidth() : 0;
        width += frame.left() + frame.right();
        height += frame.top() + frame.bottom() + border + (FDlgStyle ? FDlgStyle->GetTitleBarHeight() : 0);
    }
    resize(width, height);
    AView.setGeometry(ViewRect());
    setWindowTitle(AView.GetCaption());
    if (FDlgStyle)
        FDlgStyle->UpdateTitleCaption(AView.GetCaption());
}

TApiView *TOrviPageForm::CreateView(const std::function<TApiView *(QWidget *AOwner)> &AMake)
{
    TApiView *view = AMake(this);
    FreeAllViews(view);
    AddView(*view);
    return view;
}

void TOrviPageForm::EnumControls(const std::function<bool(QWidget &AControl)> &AEnum)
{
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!AEnum(*child))
            return;
}

// Views and local pages fill the page as it changes size; a maximised
// layer does too.
void TOrviPageForm::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (qobject_cast<TApiView *>(child) || qobject_cast<TOrviLocalForm *>(child))
            child->setGeometry(ViewRect());
    for (const TLayer &layer : FLayerStack)
        if (layer.FillsPage && layer.Frame)
            layer.Frame->setGeometry(ViewRect());
}

// ---- float pages

void TOrviPageForm::DoOnFloat(QObject *Sender, const QString &AUrl, const QString &ABookmark)
{
    Q_UNUSED(Sender);
    if (FIsShown) {
        LogInfoFmt(QStringLiteral("direct float :%1"), {AUrl});
        OpenFloat(AUrl, ABookmark);
        return;
    }
    FFloatUrl = AUrl;
    FFloatBookMark = ABookmark;
    LogInfoFmt(QStringLiteral("Save float Url:%1"), {AUrl});
    show();
}

void TOrviPageForm::showEvent(QShowEvent *AEvent)
{
    PageFormLog(QStringLiteral("PageForm DoShow"));
    QWidget::showEvent(AEvent);
    if (!FIsShown) {
        FIsShown = true;
        // The float address waits for the first show to have ended.
        if (!FFloatUrl.isEmpty())
            QMetaObject::invokeMethod(
                this, [this] { OpenFloat(std::exchange(FFloatUrl, {}), std::exchange(FFloatBookMark, {})); },
                Qt::QueuedConnection);
    }
    PageFormLog(QStringLiteral("PageForm DoShown"));
}

void TOrviPageForm::OpenFloat(const QString &AUrl, const QString &ABookmark)
{
    LogInfoFmt(QStringLiteral("Float Url:%1"), {AUrl});
    if (!FDlgStyle) {
        FDlgStyle = std::make_unique<TOrviDlgStyle>();
        FDlgStyle->InitDlgForm(*this);
        FDlgStyle->FOnCloseBtnClick = [this] { FPageApp->ClosePage(); };
    }
    DoOnNavigate(nullptr, AUrl, ABookmark, QString(), datComm);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    CentreOnScreen();
}

void TOrviPageForm::CentreOnScreen()
{
    const QScreen *display = screen();
    if (!display)
        return;
    const QRect area = display->geometry();
    move(area.left() + OrviPageFormImpl::CentredOffset(area.width(), width()),
         area.top() + OrviPageFormImpl::CentredOffset(area.height(), height()));
}

// ---- layers

int TOrviPageForm::ShowLayer(QWidget &AForm)
{
    if (FPageApp->IsCloseQueryIng())
        FPageApp->Activate();
    const TLayer layer = CreateLayerFrame(AForm);
    TProxyDlg *frame = layer.Frame;
    TOrviMultiPageEventsCaster::Instance().DoModalBegin(&AForm);
    struct TLayerEnd
    {
        TOrviPageForm &Page;
        TProxyDlg *Frame;
        QWidget &Form;
        ~TLayerEnd() { Page.EndLayer(Frame, Form); }
    } layerEnd{*this, frame, AForm};
    PushLayer(layer);
    return RunLayer(*frame);
}

// A maximised form makes a frame that fills the page without borders and
// title; one larger than the page is a window over it; any other is placed
// by its alignment.
TOrviPageForm::TLayer TOrviPageForm::CreateLayerFrame(QWidget &AForm)
{
    TLayer layer;
    layer.FillsPage = AForm.windowState().testFlag(Qt::WindowMaximized);
    if (layer.FillsPage)
        AForm.setWindowState(AForm.windowState() & ~Qt::WindowMaximized);
    layer.Frame = new TProxyDlg(this);
    TProxyDlg &frame = *layer.Frame;
    frame.InitView(AForm);
    if (layer.FillsPage) {
        frame.UpdateTitleConfig(TOrviDlgTitle(0, 0));
        frame.UpdateBorderConfig(TOrviBorderOption());
        frame.setGeometry(ViewRect());
    } else if (frame.width() > width() || frame.height() > height() || HasWindowLayer()) {
        layer.HostFormer = PlaceOnScreen(frame);
    } else {
        PlaceLayer(frame);
    }
    return layer;
}

// A frame larger than the page would be cut off by it, its buttons out of
// reach: it becomes a window of its own over the page instead, placed as a
// layer would be and kept on the screen. Every layer above such a window,
// which the page itself would hide, is a child of the top window layer
// instead, which grows to hold it while it shows: on an X screen without a
// compositor, a further window that the page process maps while a window
// layer runs stays black, none of its drawing reaching the screen.
QRect TOrviPageForm::PlaceOnScreen(TProxyDlg &AFrame)
{
    PlaceLayer(AFrame);
    const QRect screen = this->screen()->availableGeometry();
    const QSize size = AFrame.size().boundedTo(screen.size());
    const QPoint place = plat::ScreenOrigin(*this) + AFrame.pos();
    const QRect rect(std::clamp(place.x(), screen.left(), screen.right() + 1 - size.width()),
                     std::clamp(place.y(), screen.top(), screen.bottom() + 1 - size.height()), size.width(),
                     size.height());
    TProxyDlg *host = TopWindowLayer();
    if (!host) {
        AFrame.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        AFrame.setGeometry(rect);
        return {};
    }
    const QRect former = host->geometry();
    if (!former.contains(rect))
        host->setGeometry(former | rect);
    AFrame.setParent(host);
    AFrame.setGeometry(rect.translated(-host->geometry().topLeft()));
    return host->geometry() == former ? QRect() : former;
}

bool TOrviPageForm::HasWindowLayer() const
{
    return TopWindowLayer() != nullptr;
}

TProxyDlg *TOrviPageForm::TopWindowLayer() const
{
    const auto found = std::find_if(FLayerStack.rbegin(), FLayerStack.rend(),
                                    [](const TLayer &ALayer) { return ALayer.Frame && ALayer.Frame->isWindow(); });
    return found == FLayerStack.rend() ? nullptr : found->Frame.data();
}

void TOrviPageForm::PlaceLayer(TProxyDlg &AFrame) const
{
    const TOrviFormAlign align = AFrame.View() ? FormAlign(*AFrame.View()) : TOrviFormAlign::alNone;
    switch (align) {
    case TOrviFormAlign::alBottom: AFrame.move(0, height() - AFrame.height()); return;
    case TOrviFormAlign::alRight: AFrame.move(width() - AFrame.width(), 0); return;
    case TOrviFormAlign::alTop:
    case TOrviFormAlign::alLeft:
    case TOrviFormAlign::alClient: AFrame.move(0, 0); return;
    case TOrviFormAlign::alNone: break;
    }
    AFrame.move(std::max(0, (width() - AFrame.width()) / 2), std::max(0, (height() - AFrame.height()) / 2));
}

// The first layer disables the page's own controls and, until the last one
// closes, the browser window (its tabs, tool bar and address box would act
// behind the box's back); each further one the layer below it.
void TOrviPageForm::PushLayer(const TLayer &ALayer)
{
    if (FLayerStack.empty()) {
        FPageApp->BeginModal();
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child != ALayer.Frame && !child->testAttribute(Qt::WA_ForceDisabled)) {
                child->setEnabled(false);
                FSavedEnableControls.emplace_back(child);
            }
    } else if (TProxyDlg *below = FLayerStack.back().Frame) {
        OrviPageFormImpl::DisableBelow(*below, *ALayer.Frame);
    }
    FLayerStack.push_back(ALayer);
}

int TOrviPageForm::RunLayer(TProxyDlg &AFrame)
{
    AFrame.Show();
    AFrame.raise();
    // Show focused the form's active control; a frame of its own window
    // takes the keyboard too.
    if (AFrame.isWindow())
        AFrame.activateWindow();
    FModalResult = 0;
    AFrame.SetModalResult(0);
    while (AFrame.GetModalResult() == 0) {
        if (LayersCancelled()) {
            AFrame.SetModalResult(2);
            PageFormLog(QStringLiteral("CloseAllPopupDlg ProxyDlg Cancel"));
            break;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (LayersCancelled())
            continue;
        if (FModalResult != 0)
            AFrame.SetModalResult(std::exchange(FModalResult, 0));
        if (AFrame.GetModalResult() != 0)
            AFrame.CloseModal();
    }
    return AFrame.GetModalResult();
}

bool TOrviPageForm::LayersCancelled() const
{
    return FIsCloseAllPopupDlg || FIsTerminating || QCoreApplication::closingDown();
}

// A window layer that grew to hold the frame takes its former size again.
void TOrviPageForm::PopLayer(TProxyDlg &AFrame)
{
    for (const TLayer &layer : FLayerStack)
        if (layer.Frame == &AFrame && layer.HostFormer.isValid() && AFrame.parentWidget())
            AFrame.parentWidget()->setGeometry(layer.HostFormer);
    std::erase_if(FLayerStack, [&AFrame](const TLayer &ALayer) { return ALayer.Frame == &AFrame; });
    if (!FLayerStack.empty()) {
        if (TProxyDlg *top = FLayerStack.back().Frame) {
            top->setEnabled(true);
            top->Show();
        }
        return;
    }
    for (const QPointer<QWidget> &control : FSavedEnableControls)
        if (control)
            control->setEnabled(true);
    FSavedEnableControls.clear();
    FPageApp->EndModal();
}

void TOrviPageForm::EndLayer(TProxyDlg *AFrame, QWidget &AForm)
{
    const bool hadKeyboard = AFrame->isWindow() && AFrame->isActiveWindow();
    PopLayer(*AFrame);
    if (FLayerStack.empty())
        FIsCloseAllPopupDlg = false;
    PageFormLog(QStringLiteral("vProxyDlg.Free"));
    delete AFrame;
    PageFormLog(QStringLiteral("vProxyDlg.Freed"));
    SetTopFormForcus();
    if (hadKeyboard)
        ReturnKeyboard();
    TOrviMultiPageEventsCaster::Instance().DoModalEnd(&AForm);
    PageFormLog(QStringLiteral("SetTopFormForcus and DoModalEnd"));
    PageFormLog(QStringLiteral("ShowLayer End"));
}

// Without a window manager nothing takes the keyboard from a layer window
// that closes: the window of the layer below, or the page's, takes it back.
void TOrviPageForm::ReturnKeyboard()
{
    const TProxyDlg *top = FLayerStack.empty() ? nullptr : FLayerStack.back().Frame.data();
    (top ? top->window() : window())->activateWindow();
}

void TOrviPageForm::SetTopFormForcus()
{
    if (!FLayerStack.empty()) {
        if (TProxyDlg *top = FLayerStack.back().Frame)
            top->Show();
        return;
    }
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (qobject_cast<QDialog *>(child)) {
            child->setFocus();
            return;
        }
}

// ---- enabling

bool TOrviPageForm::EnabledPage(bool AEnabled)
{
    if (!AEnabled) {
        if (FEnabledLevel == 0)
            SetWindowEnabled(false);
        ++FEnabledLevel;
        return true;
    }
    if (FEnabledLevel == 0)
        return true;
    if (--FEnabledLevel != 0)
        return false;
    SetWindowEnabled(true);
    return true;
}

// Nests on its own; the tab shows the page loading while it is disabled.
// A disabled window keeps its focused control, as a disabled window of the
// class library did: Qt takes the focus from disabled widgets, so the
// control gets it back once the page is enabled again.
void TOrviPageForm::SetWindowEnabled(bool AEnabled)
{
    if (!AEnabled) {
        if (FEnableSetRefCount++ == 0) {
            FDisabledFocus = focusWidget();
            setEnabled(false);
            FPageApp->UpdateState(1);
        }
        return;
    }
    if (FEnableSetRefCount == 0 || --FEnableSetRefCount != 0)
        return;
    setEnabled(true);
    if (FDisabledFocus && FDisabledFocus->isEnabled() && !focusWidget())
        FDisabledFocus->setFocus(Qt::OtherFocusReason);
    FDisabledFocus = nullptr;
    FPageApp->UpdateState(2);
}

// ---- keys, closing

bool TOrviPageForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    const QEvent::Type type = AEvent->type();
    if (type == QEvent::ChildAdded && FKind == TOrviPageFormKind::LocalPage) {
        if (QObject *child = static_cast<QChildEvent *>(AEvent)->child(); child->isWidgetType())
            FilterKeysOf(*child);
        return QWidget::eventFilter(AWatched, AEvent);
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QWidget::eventFilter(AWatched, AEvent);
    // Keys alone are looked at: the application's filter also sees the web
    // engine's inner objects, whose classes carry no run-time type information.
    auto *receiver = qobject_cast<QWidget *>(AWatched);
    if (!receiver || !HoldsWidget(*receiver) || IsPropagationStep(AEvent, receiver))
        return QWidget::eventFilter(AWatched, AEvent);
    try {
        auto &key = static_cast<QKeyEvent &>(*AEvent);
        if (type == QEvent::KeyPress)
            return RouteKey(receiver, key);
        FormKeyUp(key);
    } catch (const std::exception &E) {
        ShowException(E);
        return true;
    }
    return false;
}

// The page's own widgets and those of its layers, the windowed ones included.
bool TOrviPageForm::HoldsWidget(const QWidget &AWidget) const
{
    for (const QWidget *widget = &AWidget; widget; widget = widget->parentWidget()) {
        if (widget == this)
            return true;
        if (widget->isWindow() && !qobject_cast<const TProxyDlg *>(widget))
            return false;
    }
    return false;
}

// An unaccepted key travels on to the parents of its receiver, passing the
// application's filter again each time: only its first receiver counts.
bool TOrviPageForm::IsPropagationStep(const QEvent *AEvent, QWidget *AReceiver)
{
    const auto *last = qobject_cast<QWidget *>(FRoutedKeyTarget.data());
    const bool step = AEvent == FRoutedKey && last && AReceiver->isAncestorOf(last);
    FRoutedKey = AEvent;
    FRoutedKeyTarget = AReceiver;
    return step;
}

// From the receiver's form outwards to the page window, each key handler is
// asked until one takes the key.
bool TOrviPageForm::RouteKey(QWidget *AReceiver, QKeyEvent &AKey)
{
    for (QWidget *form = AReceiver; form; form = form->parentWidget()) {
        if (auto *handler = dynamic_cast<IOrviKeyHandler *>(form); handler && handler->HandleKey(AKey))
            return true;
        if (form == this)
            break;
    }
    return false;
}

void TOrviPageForm::FormKeyUp(const QKeyEvent &AKey)
{
    const Qt::KeyboardModifiers modifiers = AKey.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::AltModifier && AKey.key() == Qt::Key_Left)
        FPageApp->GoBackPage();
    else if (modifiers == Qt::AltModifier && AKey.key() == Qt::Key_Right)
        FPageApp->GoForwardPage();
    else if (modifiers == Qt::NoModifier && AKey.key() == Qt::Key_F5)
        FPageApp->RefreshPage();
    else if (modifiers == Qt::NoModifier && AKey.key() == Qt::Key_F11)
        FPageApp->FullScreen(false, true);
}

// A page process ends with its page window; open layers are cancelled first.
void TOrviPageForm::closeEvent(QCloseEvent *AEvent)
{
    QWidget::closeEvent(AEvent);
    if (FKind != TOrviPageFormKind::PageProcess || !HasCmdSwitch(QStringLiteral("-page")))
        return;
    FIsTerminating = true;
    QCoreApplication::quit();
}
