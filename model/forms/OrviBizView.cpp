#include "OrviBizView.h"

#include "ErrorView.h"
#include "FileLog.h"
#include "OrviBizView_p.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviBizViewDlg.h"
#include "OrviBizViewUrl.h"
#include "OrviCodeBlockContext.h"
#include "OrviControlUtils.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormCtrlCenterIntf.h"
#include "OrviMessageLayer.h"
#include "OrviPageEvent.h"
#include "OrviPageService.h"
#include "OrviParamValueList.h"
#include "OrviPlatformSettings.h"
#include "OrviProtocol.h"
#include "OrviServiceIntent.h"
#include "OrviSession.h"
#include "OrviTextUtils.h"
#include "OrviThreadPool.h"
#include "OrviUpdateController.h"

#include <GxFormulaValue.h>
#include <JsonNode.h>

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

namespace OrviBizViewModule {

// The navigation skin's splitter of the left bar.
constexpr int DefSplitterWidth = 5;
const plat::TColor DefSplitterColor = HtmlToColor(QStringLiteral("#31A66B"), 0);

TOrviFormCtrlCenterMaker &FormCtrlCenterMaker()
{
    static TOrviFormCtrlCenterMaker maker;
    return maker;
}

// The pool every business view's background tasks share, joined when the
// program ends.
class TSharedPool
{
public:
    TSharedPool() : FPool(spNew<TOrviThreadPool>(4)) {}
    ~TSharedPool() { FPool->Join(); }
    TOrviThreadPool &Pool() { return *FPool; }

private:
    TspRef<TOrviThreadPool> FPool;
};

TOrviThreadPool &SharedPool()
{
    static TSharedPool pool;
    return pool.Pool();
}

// The hourglass while the view loads; the loading flag and the cursor come
// back however the load ends.
class TLoadingScope
{
public:
    explicit TLoadingScope(bool &AIsLoading) : FIsLoading(AIsLoading)
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        FIsLoading = true;
    }
    ~TLoadingScope()
    {
        FIsLoading = false;
        QGuiApplication::restoreOverrideCursor();
    }
    TLoadingScope(const TLoadingScope &) = delete;
    TLoadingScope &operator=(const TLoadingScope &) = delete;

private:
    bool &FIsLoading;
};

plat::JsonPtr ParseContent(TOrviStringResponse &AData, const QString &AClassName)
{
    const plat::JsonPtr content = plat::TJsonNode::Parse(AData.GetContent());
    if (!content || !content->IsKind(plat::TJsonKind::Object))
        throw EOrviException::CreateWithDetail(QStringLiteral("视图%1加载数据时发生错误").arg(AClassName),
                                               QStringLiteral("返回的数据不是JSON对象"));
    return content;
}

QString LoginText(const QString &AAccount, const QString &AUser)
{
    if (!AAccount.isEmpty() && !AUser.isEmpty())
        return QStringLiteral("登录用户:%1(%2)").arg(AAccount, AUser);
    if (!AUser.isEmpty())
        return AUser;
    return AAccount.isEmpty() ? QStringLiteral("匿名") : AAccount;
}

bool IsTarget(const QString &ATarget, QStringView AName)
{
    return ATarget.compare(AName, Qt::CaseInsensitive) == 0;
}

} // namespace OrviBizViewModule

TOrviFormCtrlCenterMaker SetFormCtrlCenterMaker(TOrviFormCtrlCenterMaker AMaker)
{
    return std::exchange(OrviBizViewModule::FormCtrlCenterMaker(), std::move(AMaker));
}

TOrviBizView::TOrviBizView(QWidget *AOwner)
    : TOrviBaseView(AOwner), FViewMsger(TOrviProxy::Create<TOrviViewMsger>(*this)), FLink(FViewMsger->Link())
{
    InstallBizViewKeyFilter();
}

TOrviBizView::~TOrviBizView()
{
    FLink->Close();
    UnhookAppEvents();
    FClipboardChangedExecutor.reset();
    FAssignValueTaskList.clear();
    RemoveClientRegistration();
    FFormCtrlCenter.reset();
    FViewMsger.reset();
}

plat::HWND TOrviBizView::Handle() const
{
    return FViewMsger->Handle();
}

QString TOrviBizView::ViewClassName() const
{
    return QString::fromLatin1(metaObject()->className()).section(QStringLiteral("::"), -1);
}

TOrviBizView *TOrviBizView::GetRandomBizView()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *view = qobject_cast<TOrviBizView *>(window))
            return view;
        if (auto *view = window->findChild<TOrviBizView *>())
            return view;
    }
    return nullptr;
}

void TOrviBizView::RaiseNoImp(const QString &AMethodName) const
{
    throw EOrviDevMethodNoImpException(ViewClassName(), AMethodName);
}

IOrviFormCtrlCenter *TOrviBizView::FormCtrlCenter()
{
    if (std::exchange(FIsFormCtrlCenterMade, true))
        return FFormCtrlCenter.get();
    if (const TOrviFormCtrlCenterMaker &maker = OrviBizViewModule::FormCtrlCenterMaker())
        FFormCtrlCenter = maker(*this);
    if (QWidget *toolBar = GetMainToolBarCtrl(); toolBar && FFormCtrlCenter)
        FFormCtrlCenter->AddToolBar(*toolBar);
    return FFormCtrlCenter.get();
}

TOrviUpdateController &TOrviBizView::GetUpdateCtrl()
{
    if (!FUpdateCtrl)
        FUpdateCtrl = std::make_unique<TOrviUpdateController>();
    return *FUpdateCtrl;
}

// Loading.

void TOrviBizView::InitView(const QByteArray &AViewData, const QString &ABookmark)
{
    TOrviStringResponse response;
    TOrviPageService *service = GetPageService();
    response.Update(service ? service->FullUrl() : QString(), QString(), QString::fromUtf8(AViewData));
    InitView(response, ABookmark);
}

void TOrviBizView::InitView(TOrviStringResponse &AData, const QString &ABookmark)
{
    WriteLog(QStringLiteral("BizView.InitView"), TLogLevel::Info);
    FIsLoad = true;
    const OrviBizViewModule::TLoadingScope loading(FIsLoading);
    SetUrl(TOrviProtocol::UrlDecode(AData.Url()));
    const plat::JsonPtr content = OrviBizViewModule::ParseContent(AData, ViewClassName());
    ShowLoginInfo();
    WriteLog(QStringLiteral("BizView.InitResRule"), TLogLevel::Info);
    FResourceRule.ReadFromJson(content->Get(QStringLiteral("resourceRule")));
    TOrviPageService *service = GetPageService();
    QString caption, url;
    if (service && !GetIsDlg() && FResourceRule.FindResInfo(QStringLiteral("about"), caption, url))
        service->SetAbout(caption, url);
    if (service && FNeedLoadExtendLinksInfo && !GetIsDlg())
        service->SetExtendLinks(content->GetString(QStringLiteral("extLinkList")));
    if (service)
        service->SetStateBarVisible(true);
    LoadContent(AData, content, ABookmark);
    FBookmark = ABookmark;
    FFirstAccessType = datComm;
}

void TOrviBizView::LoadContent(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark)
{
    try {
        WriteLog(QStringLiteral("BizView.RenderSideBars"), TLogLevel::Info);
        RenderSideBars(AContent);
        WriteLog(QStringLiteral("BizView.InitBizView"), TLogLevel::Info);
        InitBizView(AData, AContent, ABookmark);
        if (TOrviPageService *service = GetPageService())
            service->UpdatePageIcon(PageImageIndex());
    } catch (std::exception &E) {
        ReraiseWithContextFmt(QStringLiteral("视图%1加载数据时发生错误"), E, TOrviAppend::NoAppend, ViewClassName());
    }
}

void TOrviBizView::ReLoadInitView(TOrviStringResponse &AData, const QString &ABookmark)
{
    InitView(AData, ABookmark);
}

void TOrviBizView::ShowLoginInfo()
{
    TOrviPageService *service = GetPageService();
    if (GetIsDlg() || !FIsLoad || !service)
        return;
    const QString url = GetFullUrl();
    const QString consoleList = TOrviPlatformSettings::Current().ConsoleSite() + QStringLiteral("/console/applist");
    // A designer or an administration page of the server lies outside its
    // application's path: it names the login of its server.
    const QString session = TOrviSession::SessionUrl(url);
    const QString text = url.startsWith(consoleList, Qt::CaseInsensitive)
                             ? QString()
                             : OrviBizViewModule::LoginText(TOrviSession::GetAccount(session),
                                                            TOrviSession::GetUser(session));
    service->SetStateBar(1, text);
}

// Side bars.

void TOrviBizView::RenderSideBars(const plat::JsonPtr &AContent)
{
    if (FIsForbidSideBar || GetIsDlg() || !AContent || !GetPageService())
        return;
    FHasLeftBar = false;
    FHasTopBar = false;
    if (AContent->Contains(QStringLiteral("publicSideBar"))) {
        const plat::JsonPtr publicSideBar = AContent->Get(QStringLiteral("publicSideBar"));
        if (publicSideBar->IsNull())
            return;
        RenderPublicSideBar(publicSideBar);
    } else {
        const plat::JsonPtr panels = AContent->Get(QStringLiteral("sharedGlobalPanel"));
        if (!panels || !panels->IsKind(plat::TJsonKind::Array))
            return;
        RenderSharedGlobalPanel(panels);
    }
    if (!FHasLeftBar)
        GetPageService()->SetSideBarVisible(QStringLiteral("leftBar"), false);
    if (!FHasTopBar)
        GetPageService()->SetSideBarVisible(QStringLiteral("topBar"), false);
}

void TOrviBizView::RenderPublicSideBar(const plat::JsonPtr &APublicSideBar)
{
    if (!APublicSideBar->IsKind(plat::TJsonKind::Object))
        return;
    for (const plat::TJsonMember &bar : APublicSideBar->Members()) {
        if (bar.Value->IsKind(plat::TJsonKind::String)) {
            PlaceBar(bar.Key, bar.Value->AsString(), QString(), QString(), plat::JsonPtr());
        } else if (bar.Value->IsKind(plat::TJsonKind::Array) && bar.Value->Count() > 0) {
            const plat::JsonPtr first = bar.Value->At(0);
            if (first->IsKind(plat::TJsonKind::Object))
                PlaceBar(bar.Key, first->GetString(QStringLiteral("url")), first->GetString(QStringLiteral("width")),
                         first->GetString(QStringLiteral("height")), first->Get(QStringLiteral("splitter")));
        }
    }
}

void TOrviBizView::RenderSharedGlobalPanel(const plat::JsonPtr &APanels)
{
    for (const plat::JsonPtr &panel : APanels->Elements()) {
        if (!panel->IsKind(plat::TJsonKind::Object))
            continue;
        const QString align = panel->GetString(QStringLiteral("align"));
        const QString bar = align == u"left" ? QStringLiteral("leftBar")
                            : align == u"top" ? QStringLiteral("topBar")
                                              : QString();
        if (!bar.isEmpty())
            PlaceBar(bar, panel->GetString(QStringLiteral("url")), panel->GetString(QStringLiteral("width")),
                     panel->GetString(QStringLiteral("height")), panel->Get(QStringLiteral("splitter")));
    }
}

void TOrviBizView::PlaceBar(const QString &ABarName, const QString &AUrl, const QString &AWidth,
                            const QString &AHeight, const plat::JsonPtr &ASplitter)
{
    using namespace OrviBizViewModule;
    if (AUrl.isEmpty())
        return;
    TOrviPageService &service = *GetPageService();
    service.SetSideBar(ABarName, TOrviProtocol::GetFullUrl(GetFullUrl(), AUrl), AWidth.toInt(), AHeight.toInt());
    if (ABarName == u"topBar")
        FHasTopBar = true;
    if (ABarName != u"leftBar")
        return;
    FHasLeftBar = true;
    if (IsCustomSplitter())
        return;
    if (!ASplitter || !ASplitter->IsKind(plat::TJsonKind::Object)) {
        service.SetSplitter(ABarName, DefSplitterWidth, int(DefSplitterColor));
        return;
    }
    const int width = int(ASplitter->GetInteger(QStringLiteral("width")));
    const plat::TColor color =
        width >= 1 ? HtmlToColor(ASplitter->GetString(QStringLiteral("color")), DefSplitterColor) : DefSplitterColor;
    service.SetSplitter(ABarName, width, int(color));
}

void TOrviBizView::HideSideBars()
{
    FHasLeftBar = false;
    FHasTopBar = false;
    if (TOrviPageService *service = GetPageService()) {
        service->SetSideBarVisible(QStringLiteral("leftBar"), false);
        service->SetSideBarVisible(QStringLiteral("topBar"), false);
    }
}

// Page events.

void TOrviBizView::InitPageEvents(TOrviPageEvents &APageEvents)
{
    if (GetIsDlg())
        return;
    FIsFormCloseQueryBound = false;
    FPageEvents = &APageEvents;
    APageEvents.FOnCloseQuery = [this](QObject *, bool, bool &ACanClose) { DoPageCloseQuery(ACanClose); };
    APageEvents.FOnActivate = [this](QObject *, bool AIsActivate) { DoPageActivate(AIsActivate); };
    APageEvents.FOnRefreshUrl = [this](QObject *, TOrviDataAccessType) { DoPageRefresh(); };
    APageEvents.FOnMessage = [this](QObject *, const QString &AMsg) { DoPageMessage(AMsg); };
}

void TOrviBizView::UnhookAppEvents()
{
    if (!FPageEvents)
        return;
    FPageEvents->FOnCloseQuery = nullptr;
    FPageEvents->FOnActivate = nullptr;
    FPageEvents->FOnRefreshUrl = nullptr;
    FPageEvents->FOnMessage = nullptr;
    FPageEvents = nullptr;
}

void TOrviBizView::DoPageCloseQuery(bool &ACanClose)
{
    ACanClose = CanClose();
    if (!ACanClose)
        return;
    TCloseAction action = caFree;
    DoClose(action);
}

void TOrviBizView::DoPageActivate(bool AIsActivate)
{
    FIsActivate = AIsActivate;
    if (AIsActivate)
        ActivateView();
    else
        DeActivateView();
}

void TOrviBizView::DoPageRefresh()
{
    const auto context = spNew<TOrviBizViewTaskContext>(*this, QStringLiteral("刷新页面"));
    AddGUITask(spNew<TOrviGuiRefreshPageTask>(context, false), TOrviGuiTaskList::gtAppend);
}

void TOrviBizView::DoPageMessage(const QString &AMsg)
{
    std::unique_ptr<TOrviBizViewBroadcastMsg> message;
    if (TOrviBizViewBroadcastMsgHelper::TryToMsg(AMsg, message)
        && TOrviBizViewUrl::IsSameAppUrl(message->FUrl, GetFullUrl()))
        DoObserveViewMsg(*message);
}

void TOrviBizView::DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg)
{
    Q_UNUSED(AMsg);
}

void TOrviBizView::ActivateView()
{
    if (!FIsLoad) {
        ReLoadView();
        return;
    }
    if (TOrviPageService *service = GetPageService())
        service->GetImageService().Activate(true);
}

void TOrviBizView::DeActivateView()
{
    if (TOrviPageService *service = GetPageService())
        service->GetImageService().Activate(false);
}

// GUI and background tasks.

void TOrviBizView::AddGUITask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::uint32_t ATaskType)
{
    FViewMsger->Push(ATask, ATaskType);
}

void TOrviBizView::ClearGUITasks()
{
    if (!IsMainThread()) {
        FLink->Post([this] { ClearGUITasks(); });
        return;
    }
    if (!FAssignValueTaskList.empty())
        if (TOrviPageService *service = GetPageService())
            service->UpdateState(2);
    FAssignValueTaskList.clear();
    FViewMsger->GuiTasks().ClearAll();
}

bool TOrviBizView::GUITasksActive() const
{
    return FViewMsger->GuiTasks().Active();
}

void TOrviBizView::SetGUITasksActive(bool AValue)
{
    FViewMsger->GuiTasks().SetActive(AValue);
}

void TOrviBizView::AddSyncTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask)
{
    OrviBizViewModule::SharedPool().PushTask(ATask, 0);
}

void TOrviBizView::AddAssignValueTask(const TspRef<IInterface> &ATask)
{
    if (FAssignValueTaskList.empty())
        if (TOrviPageService *service = GetPageService())
            service->UpdateState(1);
    FAssignValueTaskList.push_back(ATask);
}

void TOrviBizView::RemoveAssignValueTask(const TspRef<IInterface> &ATask)
{
    const auto found = std::find(FAssignValueTaskList.begin(), FAssignValueTaskList.end(), ATask);
    if (found == FAssignValueTaskList.end())
        return;
    FAssignValueTaskList.erase(found);
    if (FAssignValueTaskList.empty())
        if (TOrviPageService *service = GetPageService())
            service->UpdateState(2);
}

// Reloading and navigating.

void TOrviBizView::ReLoadView()
{
    WriteLog(QStringLiteral("ReLoadView"), TLogLevel::Info);
    TOrviPageService *service = GetPageService();
    if (service && !GetIsDlg()) {
        service->GetPageViewBuffer().Clear();
        if (service->HasPageDlg()) {
            WriteLog(QStringLiteral("HasPageDlg need close popup dlg"), TLogLevel::Info);
            service->CloseAllPopupDlg();
            plat::PostMessage(Handle(), WM_ORVI_BIZVIEW_RELOAD);
            return;
        }
    }
    DoReLoadView();
}

void TOrviBizView::DoReLoadView()
{
    WriteLog(QStringLiteral("Start ReLoadView data"), TLogLevel::Info);
    try {
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*GetPageService(), TOrviBizViewUrl::CombineUrl(FUrl, FBookmark), QString(),
                                      response);
        ReLoadInitView(response, QString());
    } catch (const EOrviNavigateUrlException &E) {
        OpenNavigateUrl(E.NavigateUrl, E.IsFocusPageNavigate);
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

void TOrviBizView::DoMsgReloadView()
{
    ReLoadView();
}

void TOrviBizView::OpenNavigateUrl(const QString &AUrl, bool IsFocusPageNavigate)
{
    if (!GetIsDlg() || IsFocusPageNavigate)
        GetPageService()->OpenUrl(AUrl, QString(), QStringLiteral("_self"), false);
    else
        Navatage(AUrl, QString(), QStringLiteral("_self"), false);
}

void TOrviBizView::RefreshView()
{
    if (FDlgOwner) {
        FDlgOwner->Navatage(GetPageService(), FManagerView, FFormReturnDataReservoir, FUrl, QString(),
                            FIsUserLocalBuffer);
        return;
    }
    GetPageService()->OpenUrl(TOrviBizViewUrl::CombineUrl(FUrl, FBookmark), QString(), QStringLiteral("_self"),
                              false);
}

void TOrviBizView::Navatage(const QString &AUrl, const QString &AHeaders, const QString &ATarget,
                            bool AIsUseLocalBuffer)
{
    using OrviBizViewModule::IsTarget;
    if (IsTarget(ATarget, u"_self") && FDlgOwner) {
        FDlgOwner->DeferNavigation(AUrl, AHeaders, GetPageService(), FManagerView);
        plat::PostMessage(FDlgOwner->Handle(), WM_ORVI_BIZVIEW_RELOAD, AIsUseLocalBuffer ? 1 : 0);
        return;
    }
    if (!IsTarget(ATarget, u"dlg")) {
        GetPageService()->OpenUrl(AUrl, AHeaders, ATarget, true);
        return;
    }
    const std::unique_ptr<TOrviBizViewDlg> dialog = std::make_unique<TOrviBizViewDlg>(this);
    dialog->Navatage(GetPageService(), nullptr, nullptr, AUrl, AHeaders, AIsUseLocalBuffer);
    dialog->ShowDlg();
}

void TOrviBizView::DelayLoadView(const QString &AUrl)
{
    SetUrl(AUrl);
    FIsLoad = false;
}

void TOrviBizView::UpdateUrl(const QString &AUrl)
{
    SetUrl(TOrviProtocol::UrlDecode(AUrl));
    if (!FManagerView && !FDlgOwner)
        if (TOrviPageService *service = GetPageService())
            service->SetAddress(FUrl);
}

QString TOrviBizView::GetFullUrl()
{
    TOrviPageService *service = GetPageService();
    return service ? service->GetFullTargetUrl(FUrl) : FUrl;
}

QString TOrviBizView::GetFullUrl(const QString &ASubUrl)
{
    return TOrviProtocol::GetFullUrl(GetFullUrl(), ASubUrl);
}

QString TOrviBizView::GetRootUrl()
{
    TOrviPageService *service = GetPageService();
    return service ? service->FullUrl() : QString();
}

// Closing.

void TOrviBizView::CloseView()
{
    CloseView(mrCancel);
}

void TOrviBizView::CloseView(int AModalResult)
{
    if (OnCloseViewEvent) {
        bool handled = false;
        OnCloseViewEvent(*this, handled);
        if (handled)
            return;
    }
    if (FDlgOwner)
        FDlgOwner->ViewDestroying();
    ClearGUITasks();
    if (plat::PostMessage(Handle(), WM_ORVI_BIZVIEW_CLOSE, plat::WPARAM(AModalResult)))
        return;
    try {
        DoCloseView(AModalResult);
    } catch (const std::exception &) {
        RaiseClosePage(AModalResult);
    }
}

void TOrviBizView::DoMsgCloseView(int AModalResult)
{
    DoCloseView(AModalResult);
}

void TOrviBizView::DoCloseView(int AModalResult)
{
    if (TApiView::GetIsDlg())
        SetModalResult(AModalResult);
    else if (FDlgOwner)
        FDlgOwner->SetModalResult(AModalResult);
    else
        TOrviBaseView::CloseView(AModalResult != mrCancel);
}

void TOrviBizView::CloseDlg(int AModalResult)
{
    ClearGUITasks();
    if (GetIsDlg())
        TOrviBaseView::CloseDlg(AModalResult);
    else
        TOrviBaseView::CloseView(AModalResult != mrCancel);
}

void TOrviBizView::DoMsgCloseNotice()
{
    TCloseAction action = caFree;
    DoClose(action);
}

void TOrviBizView::DoClose(TCloseAction &AAction)
{
    Q_UNUSED(AAction);
}

void TOrviBizView::DoCloseQuery(bool &ACanClose)
{
    ACanClose = CanClose();
}

void TOrviBizView::closeEvent(QCloseEvent *AEvent)
{
    bool canClose = true;
    if (FIsFormCloseQueryBound)
        DoCloseQuery(canClose);
    if (!canClose) {
        AEvent->ignore();
        return;
    }
    TCloseAction action = caHide;
    DoClose(action);
    TOrviBaseView::closeEvent(AEvent);
}

void TOrviBizView::ClosePopupDlg()
{
    if (TOrviPageService *service = GetPageService())
        service->CloseAllPopupDlg();
}

// Exceptions, messages and the log.

void TOrviBizView::HandleException(const std::exception &E)
{
    if (const auto *close = dynamic_cast<const EOrviClosePageException *>(&E))
        CloseView(close->FModelResult);
    else if (const auto *navigate = dynamic_cast<const EOrviNavigateUrlException *>(&E))
        OpenNavigateUrl(navigate->NavigateUrl, navigate->IsFocusPageNavigate);
    else if (FIsSilentMode)
        LogException(&E);
    else
        ShowException(E);
}

void TOrviBizView::HandleException(const QString &AMsg, const std::exception &E)
{
    if (dynamic_cast<const EOrviClosePageException *>(&E) || dynamic_cast<const EOrviNavigateUrlException *>(&E))
        HandleException(E);
    else if (FIsSilentMode)
        LogException(AMsg + QStringLiteral("出错"), &E);
    else
        ShowExceptionWithText(AMsg + QStringLiteral("出错"), E, false);
}

void TOrviBizView::ShowMsg(TOrviMsgType AMsgType, const QString &AText)
{
    if (FIsSilentMode) {
        Log(AMsgType, AText);
        return;
    }
    ShowHintMsg(AText, QStringLiteral("提示"));
}

void TOrviBizView::Log(TOrviMsgType AMsgType, const QString &AText)
{
    if (OnLog)
        OnLog(*this, AMsgType, AText);
}

void TOrviBizView::LogException(const std::exception *E)
{
    LogException(QString(), E);
}

void TOrviBizView::LogException(const QString &AText, const std::exception *E)
{
    if (!E || !OnLog || dynamic_cast<const EOrviIgnoreException *>(E))
        return;
    const auto *error = dynamic_cast<const Exception *>(E);
    const QString message = error ? error->Message() : QString::fromLocal8Bit(E->what());
    Log(lmtError, AText.isEmpty() ? message : AText + u',' + message);
    QString detail;
    if (const auto *orviError = dynamic_cast<const EOrviException *>(E); orviError && orviError->GetDetailMsgStr(detail))
        Log(lmtError, detail);
}

// The form.

void TOrviBizView::UpdateCaption(const QString &ACaption)
{
    SetCaption(ACaption);
    if (!GetIsDlg())
        if (TOrviPageService *service = GetPageService())
            service->SetCaption(ACaption);
}

void TOrviBizView::SetCaption(const QString &AValue)
{
    TOrviBaseView::SetCaption(AValue);
    if (FDlgOwner)
        FDlgOwner->SetCaption(AValue);
}

void TOrviBizView::SetModalResult(int AValue)
{
    TOrviBaseView::SetModalResult(AValue);
    if (FDlgOwner && AValue != 0)
        FDlgOwner->ViewModalResult(AValue);
}

bool TOrviBizView::GetIsDlg() const
{
    return FDlgOwner || TOrviBaseView::GetIsDlg();
}

void TOrviBizView::SetIsChanged(bool AValue)
{
    FIsChanged = AValue;
    if (AValue && OnDataChanged)
        OnDataChanged(*this);
}

bool TOrviBizView::GetIsChanged()
{
    return FIsChanged;
}

void TOrviBizView::ChangedByTimer(int AInterval)
{
    if (!FChangedTimer) {
        FChangedTimer = std::make_unique<QTimer>();
        FChangedTimer->setSingleShot(true);
        QObject::connect(FChangedTimer.get(), &QTimer::timeout, this, [this] { SetIsChanged(true); });
    }
    FChangedTimer->stop();
    FChangedTimer->setInterval(AInterval);
    FChangedTimer->start();
}

void TOrviBizView::DoShowStatusInfo(const QString &AText, int AStatusPnlIndex)
{
    if (TOrviPageService *service = GetPageService())
        service->SetStateBar(AStatusPnlIndex, AText);
}

bool TOrviBizView::IsActiveForm()
{
    const QWidget *active = QApplication::activeWindow();
    return active && (active == this || (active == window() && !active->isMinimized()));
}

void TOrviBizView::SetReturnDataReservoir(IOrviFormReturnDataReservoir *AReservoir)
{
    FFormReturnDataReservoir = AReservoir;
}

// Data and classes.

TGxFormulaValue TOrviBizView::GetData(const QString &AName)
{
    TGxFormulaValue value;
    if (!FindData(AName, value))
        throw EOrviBizViewPropFindException(QStringLiteral("视图属性[%1]还不支持,请联系开发人员!").arg(AName));
    return value;
}

std::unique_ptr<QIODevice> TOrviBizView::GetStyleStream(const QString &AName, QString &AContentType,
                                                        QString &AFileName)
{
    Q_UNUSED(AContentType);
    AFileName.clear();
    RaiseOrviErrorFmt(QStringLiteral("当前表单不支持读取%1类型数据,请联系开发人员检查!"), AName);
}

QString TOrviBizView::GetResourceRule(const QString &ARuleName)
{
    return FResourceRule.GetRuleUrl(ARuleName);
}

TOrviBizPageService TOrviBizView::CreateBizPageService()
{
    TOrviBizPageService record;
    record.Init(GetFullUrl(), &FResourceRule, GetPageService());
    return record;
}

TspRef<IOrviSessionInfo> TOrviBizView::GetSessionInfo()
{
    TOrviPageService *service = GetPageService();
    return service ? service->CreateSessionInfo(GetFullUrl()) : TOrviSessionInfo::CreateSessionInfo(GetFullUrl());
}

IOrviFormCtrl *TOrviBizView::FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName)
{
    IOrviFormCtrlCenter *center = FormCtrlCenter();
    return center ? center->FindCtrl(ACtrlClassName, ACtrlName) : nullptr;
}

std::unique_ptr<TOrviParamValueList> TOrviBizView::GetDefulatParamList()
{
    return nullptr;
}

void TOrviBizView::NewForm()
{
    RaiseOrviError(QStringLiteral("还不支持在当前视图新建表单, 请联系开发人员！"));
}

TOrviExtraObjectList &TOrviBizView::GetExtraObjectList(const QString &AName)
{
    Q_UNUSED(AName);
    RaiseNoImp(QStringLiteral("GetExtraDataList"));
}

bool TOrviBizView::BuildSrcDataTable(IOrviBizObjectExceuteContext &, TOrviDataSrcDefine &, TOrviDataTable &)
{
    RaiseNoImp(QStringLiteral("BuildSrcDataTable"));
}

std::unique_ptr<TOrviDataTable> TOrviBizView::BuildSrcDataTable(const QString &, const IOrviFitlerInfo &)
{
    RaiseNoImp(QStringLiteral("BuildSrcDataTable"));
}

IOrviBizClass *TOrviBizView::FindBizClassByField(const TOrviField *AField)
{
    Q_UNUSED(AField);
    RaiseNoImp(QStringLiteral("FindBizClassByField"));
}

IOrviBizClass *TOrviBizView::FindBizClass(const QString &ABizClassName)
{
    Q_UNUSED(ABizClassName);
    RaiseNoImp(QStringLiteral("FindBizClass"));
}

TOrviBizObjectSet *TOrviBizView::ActiveBizObjectSet()
{
    RaiseNoImp(QStringLiteral("ActiveBizObjectSet"));
}

TOrviBizObjectSet *TOrviBizView::FindBizObjectSet(const QString &ABizClassName)
{
    Q_UNUSED(ABizClassName);
    RaiseNoImp(QStringLiteral("FindBizObjectSet"));
}

TspRef<IOrviCodeBlockContext> TOrviBizView::CreateExceuteContext(const TOrviEventArgs *AEventArgs)
{
    Q_UNUSED(AEventArgs);
    RaiseNoImp(QStringLiteral("CreateExceuteContext"));
}

// Client intents.

plat::HWND TOrviBizView::IntentSender(bool AIsVoipConnect) const
{
    TOrviPageService *service = GetPageService();
    return AIsVoipConnect && service ? service->GetPageAppHandle() : Handle();
}

std::int64_t TOrviBizView::AppId()
{
    if (FAppId == 0)
        FAppId = ElfHashText(TOrviSession::GetDomainPath(GetFullUrl()));
    return FAppId;
}

void TOrviBizView::PrepareClientIntent(TOrviClientIntent &AIntent)
{
    if (auto *connect = dynamic_cast<TOrviVoipServiceConnectIntent *>(&AIntent))
        connect->FDomainPath = TOrviSession::GetDomainPath(GetFullUrl());
    if (dynamic_cast<TOrviClientRegistIntent *>(&AIntent))
        FIsRegiestClient = true;
    AIntent.UpdateApp(AppId());
}

// The local service forgets the view; nothing of that may stop the view going.
void TOrviBizView::RemoveClientRegistration()
{
    if (!FIsRegiestClient)
        return;
    try {
        const std::unique_ptr<TOrviRemoveClientRegistIntent> intent = CreateClientIntent<TOrviRemoveClientRegistIntent>();
        if (TOrviPageService *service = GetPageService())
            service->SetIntent(*intent);
    } catch (...) {
        WriteLog(QStringLiteral("RemoveClientRegist failed"), TLogLevel::Warn);
    }
}
