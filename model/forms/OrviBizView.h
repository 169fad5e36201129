#pragma once
// The base of every business page: sheet forms, lists, folders, file lists,
// statistics, designers and administration views. It keeps the page
// address and bookmark, the server's resource rules, the side bars and
// status bar of the browser tab, a queue of GUI tasks that background work
// hands back to the main thread, an update bracket, the running
// assign-value tasks, closing and navigating, exception handling, and the
// shortcut, clipboard and device hooks of the form's client logic. Other
// code holds it as IOrviBizView; the concrete views fill in the many
// virtual operations, whose base behaviour is the one documented here.
//
// The creator calls, in this order, InitPageService, InitView with the
// answer and bookmark, and InitPageEvents. Main thread, except the
// thread-safe AddGUITask, ClearGUITasks and AddSyncTask.

#include "ApiView.h"
#include "OrviBizViewIntf.h"
#include "OrviDataAccessType.h"
#include "OrviResourceRule.h"

#include <Window.h>

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class IOrviClipboardCtrl;
class IOrviDeviceProxy;
class IOrviFormCtrlCenter;
class QKeyEvent;
class QTimer;
class TOrviBizViewBroadcastMsg;
class TOrviBizViewDlg;
class TOrviBizViewLink;
class TOrviClientIntent;
class TOrviProxy;
class TOrviShortCut;
class TOrviStringResponse;
class TOrviUpdateController;
struct TOrviPageEvents;

enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };

// Tasks of the client logic that assign values register while they run.
class IOrviAssignValueTaskHost
{
public:
    virtual ~IOrviAssignValueTaskHost() = default;
    virtual void AddAssignValueTask(const TspRef<IInterface> &ATask) = 0;
    virtual void RemoveAssignValueTask(const TspRef<IInterface> &ATask) = 0;
};

// A page routing a key up through the forms around the focus stops at the
// first that answers true.
class IOrviKeyRouteStop
{
public:
    virtual ~IOrviKeyRouteStop() = default;
    virtual bool StopKeyRouting() = 0;
};

class TOrviBizView : public TOrviBaseView,
                     public IOrviBizView,
                     public IOrviAssignValueTaskHost,
                     public IOrviKeyRouteStop
{
    Q_OBJECT
public:
    using TOnLog = std::function<void(TOrviBizView &ASender, TOrviMsgType ALogType, const QString &AMsg)>;
    using TOnCloseViewEvent = std::function<void(TOrviBizView &ASender, bool &IsHandled)>;
    using TOnDataChanged = std::function<void(TOrviBizView &ASender)>;

    explicit TOrviBizView(QWidget *AOwner = nullptr);
    ~TOrviBizView() override;

    const QString &Url() const { return FUrl; }
    bool IsLoad() const { return FIsLoad; }
    void SetIsLoad(bool AValue) { FIsLoad = AValue; }
    bool IsLoadingView() const { return FIsLoading; }
    bool IsActivate() const { return FIsActivate; }
    bool IsForbidSideBar() const { return FIsForbidSideBar; }
    void SetIsForbidSideBar(bool AValue) { FIsForbidSideBar = AValue; }
    bool IsUseLocalBuffer() const { return FIsUserLocalBuffer; }
    void SetIsUseLocalBuffer(bool AValue) { FIsUserLocalBuffer = AValue; }
    bool IsSilentMode() const { return FIsSilentMode; }
    void SetIsSilentMode(bool AValue) { FIsSilentMode = AValue; }
    bool NeedLoadExtendLinksInfo() const { return FNeedLoadExtendLinksInfo; }
    void SetNeedLoadExtendLinksInfo(bool AValue) { FNeedLoadExtendLinksInfo = AValue; }
    const QString &Bookmark() const { return FBookmark; }
    // What the page shows of its address: a view that moves inside its page sets it.
    void SetBookmark(const QString &AValue) { FBookmark = AValue; }
    TOrviDataAccessType FirstAccessType() const { return FFirstAccessType; }
    void SetFirstAccessType(TOrviDataAccessType AValue) { FFirstAccessType = AValue; }
    const TOrviResourceRule &ResourceRule() const { return FResourceRule; }
    IOrviBizViewManager *ManagerView() const { return FManagerView; }
    IOrviFormReturnDataReservoir *ReturnDataReservoir() const { return FFormReturnDataReservoir; }
    bool HasLeftBar() const { return FHasLeftBar; }
    bool HasTopBar() const { return FHasTopBar; }
    // The client logic's controls, made on first use (with the main toolbar
    // handed over); none without an installed maker.
    IOrviFormCtrlCenter *FormCtrlCenter();
    // The link through which other threads reach this view.
    const std::shared_ptr<TOrviBizViewLink> &Link() const { return FLink; }
    // The window of the view's messages.
    plat::HWND Handle() const;

    TOnLog OnLog;
    TOnCloseViewEvent OnCloseViewEvent;
    TOnDataChanged OnDataChanged;

    // The page and the dialog host drive the view.
    void InitView(const QByteArray &AViewData, const QString &ABookmark) override;
    virtual void InitView(TOrviStringResponse &AData, const QString &ABookmark);
    void InitPageEvents(TOrviPageEvents &APageEvents) override;
    void SetDlgOwner(TOrviBizViewDlg *ADlgOwner) { FDlgOwner = ADlgOwner; }
    TOrviBizViewDlg *DlgOwner() const { return FDlgOwner; }

    bool GetIsDlg() const override;
    void SetCaption(const QString &AValue) override;
    // In a dialog host a result ends the host too.
    void SetModalResult(int AValue) override;
    void CloseDlg(int AModalResult) override;

    // The operations that concrete views fill in, with their base behaviour.
    virtual void DoClose(TCloseAction &AAction);
    // CanClose of the view base.
    virtual void DoCloseQuery(bool &ACanClose);
    // The form's caption, and the dialog host's or the page's.
    virtual void UpdateCaption(const QString &ACaption);
    // True fires OnDataChanged.
    virtual void SetIsChanged(bool AValue);
    virtual bool GetIsChanged();
    virtual void StopFormEdit() {}
    virtual void DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg);
    // The logged-in user in status panel 1.
    virtual void ShowLoginInfo();
    virtual QWidget *GetMainToolBarCtrl() { return nullptr; }
    virtual void ShortCutAction(TOrviShortCut &AShortCut);
    virtual void DoShortCut(const QKeyEvent &AEvent, bool &AHandled);
    virtual void ClipboardAction(IOrviClipboardCtrl &AClipboardCtrl, const QString &AClipboardData);
    virtual void DeviceEventAction(IOrviDeviceProxy &ADevice, const QString &AEventData);
    virtual bool CanRefreshPage() { return true; }
    // The picture the page's tab shows once the view loaded (a page image
    // index); -1, none, unless the view shows a form with a picture.
    virtual int PageImageIndex() { return -1; }
    bool StopKeyRouting() override { return true; }
    virtual void RenderSideBars(const plat::JsonPtr &AContent);
    virtual void HideSideBars();
    // True leaves the left bar's splitter to the view.
    virtual bool IsCustomSplitter() { return false; }
    virtual void DoReLoadView();
    virtual void SetUrl(const QString &AValue) { FUrl = AValue; }
    TOrviBizPageService CreateBizPageService() override;
    TspRef<IOrviSessionInfo> GetSessionInfo() override;
    TOrviExtraObjectList &GetExtraObjectList(const QString &AName) override;
    void DoStartAssignValueToBizTable(TOrviBizObjectSet *) override {}
    void DoAssignValueChanged(TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *, bool) override {}
    void DoEndAssignValueToBizTable(TOrviBizObjectSet *) override {}
    void Refresh() override {}
    virtual void ReLoadView();
    virtual void ReLoadInitView(TOrviStringResponse &AData, const QString &ABookmark);
    bool FindData(const QString &, TGxFormulaValue &) override { return false; }
    // Raises "当前表单不支持读取<name>类型数据,请联系开发人员检查!".
    std::unique_ptr<QIODevice> GetStyleStream(const QString &AName, QString &AContentType,
                                              QString &AFileName) override;
    bool SetData(const QString &, const TGxFormulaValue &) override { return false; }
    void SetOwnerBizView(IOrviBizViewManager *ABizView) override { FManagerView = ABizView; }
    virtual void SetReturnDataReservoir(IOrviFormReturnDataReservoir *AReservoir);
    IOrviFormCtrl *FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName) override;
    QString TemplateName() override { return QString(); }
    bool GetFormData(const QString &, plat::JsonPtr &) override { return false; }
    void UpdateFormData(const QString &, const plat::JsonPtr &) override {}
    bool GetContentViewAreaCaption(const QString &, QString &) override { return false; }
    // A view without areas prints nothing.
    void Print(IOrviCodeBlockContext *, const QString &, const std::vector<TOrviRunTimePrintItem> &, bool) override {}
    void Preview(IOrviCodeBlockContext *, const QString &, const QString &) override {}
    std::unique_ptr<TOrviParamValueList> GetDefulatParamList() override;
    virtual bool ReNew() { return false; }
    void QuickEdit() override {}
    void SaveToExcel(bool, const TspRef<IOrviExportExcelContentParams> &) override {}
    // Raises "还不支持在当前视图新建表单, 请联系开发人员！".
    void NewForm() override;
    bool NextForm() override { return false; }
    bool PreForm() override { return false; }
    bool CheckForm() override { return true; }
    void SetSavedFlag() override {}
    // Clears the page events the view filled.
    virtual void UnhookAppEvents();
    // Loaded: the page's image service wakes; not loaded: the view loads.
    virtual void ActivateView();
    virtual void DeActivateView();
    QString GetResourceRule(const QString &ARuleName) override;
    bool Save() override { return true; }
    void FinishEdit() override {}
    bool IsActiveForm() override;
    virtual bool CanUseLocalBuffer() { return true; }
    // The not-implemented error of the view's class and the method.
    bool BuildSrcDataTable(IOrviBizObjectExceuteContext &, TOrviDataSrcDefine &, TOrviDataTable &) override;
    std::unique_ptr<TOrviDataTable> BuildSrcDataTable(const QString &ABizClassName,
                                                      const IOrviFitlerInfo &AFitlerInfo) override;
    // Nothing to add to: true.
    bool AddAttachment(const QString &, const QString &) override { return true; }
    // No form: nothing to save or load.
    void SaveToFile(const QString &, const TOrviImportMapConfigItem *) override {}
    void LoadFromFile(const QString &, const TOrviImportMapConfigItem *) override {}
    IOrviBizClass *FindBizClassByField(const TOrviField *AField) override;
    IOrviBizClass *FindBizClass(const QString &ABizClassName) override;
    TOrviBizObjectSet *GetMainBizObjectSet() override { return nullptr; }
    TOrviBizObjectSet *ActiveBizObjectSet() override;
    TOrviBizObjectSet *FindBizObjectSet(const QString &ABizClassName) override;
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs) override;
    virtual void BuildReturnData() {}

    // IOrviBizView's other operations.
    TOrviBizView *GetView() override { return this; }
    // The named datum (FindData); an unknown name raises
    // EOrviBizViewPropFindException "视图属性[<name>]还不支持,请联系开发人员!".
    TGxFormulaValue GetData(const QString &AName) override;
    void OpenCatalogView(const QString &, const QString &) override {}
    void SetIsOpen(bool AIsOpen) override { FIsOpen = AIsOpen; }
    bool IsOpen() const { return FIsOpen; }
    void ClosePopupDlg() override;
    // Makes the clipboard watcher once; it watches while the view is shown.
    void InitClipboardSpy() override;
    // Every device proxy reports to DeviceEventAction and is activated.
    void InitDeviceProxy() override;
    void AddSyncTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask) override;
    void AddGUITask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::uint32_t ATaskType) override;
    // Drops the pending GUI tasks and the running assign-value tasks. Any thread.
    void ClearGUITasks();
    // While inactive the GUI tasks wait in their queue and run once it is
    // active again. Main thread.
    bool GUITasksActive() const;
    void SetGUITasksActive(bool AValue);
    void CloseView() override;
    // OnCloseViewEvent may take the close over; else the tasks are cleared
    // and the close runs from the view's next message.
    void CloseView(int AModalResult) override;
    QString GetUrl() override { return FUrl; }
    QString GetFullUrl() override;
    QString GetFullUrl(const QString &ASubUrl) override;
    QString GetRootUrl() override;
    TOrviPageService *GetPageService() const override { return TOrviBaseView::GetPageService(); }
    // "_self" inside a dialog host reloads the dialog; "dlg" shows the
    // address in a modal dialog host; any other target goes to the page.
    void Navatage(const QString &AUrl, const QString &AHeaders, const QString &ATarget,
                  bool AIsUseLocalBuffer) override;
    // A close or navigate exception closes or navigates; any other is shown,
    // or in silent mode logged (OnLog), so that a batch of views driven at
    // once does not stack up a box per view.
    void HandleException(const std::exception &E) override;
    void HandleException(const QString &AMsg, const std::exception &E) override;
    // In silent mode the text goes to OnLog; otherwise a hint layer.
    void ShowMsg(TOrviMsgType AMsgType, const QString &AText) override;
    void LogException(const std::exception *E) override;
    void LogException(const QString &AText, const std::exception *E) override;
    void Log(TOrviMsgType AMsgType, const QString &AText) override;

    // IOrviAssignValueTaskHost: the page shows state 1 while one runs, 2 after.
    void AddAssignValueTask(const TspRef<IInterface> &ATask) override;
    void RemoveAssignValueTask(const TspRef<IInterface> &ATask) override;
    bool HasAssignValueTask() const { return !FAssignValueTaskList.empty(); }

    // Created on first use.
    TOrviUpdateController &GetUpdateCtrl();
    // The address is kept and the view's next activation loads it.
    void DelayLoadView(const QString &AUrl);
    // Decodes and keeps the address; a view of its own page shows it there.
    void UpdateUrl(const QString &AUrl);
    void RefreshView();
    void DoShowStatusInfo(const QString &AText, int AStatusPnlIndex);
    // Marks the view changed once AInterval ms after the last call.
    void ChangedByTimer(int AInterval);
    void Changed() { SetIsChanged(true); }
    // The intent for the local services, sent by this view (the voice
    // service's connect intent by the page application) for this view's
    // application.
    template <class T>
    std::unique_ptr<T> CreateClientIntent()
    {
        auto intent = std::make_unique<T>(IntentSender(IsVoipConnectIntent<T>()));
        PrepareClientIntent(*intent);
        return intent;
    }

    // Hands the view window's WM_COPYDATA and its messages WM_USER+104 to
    // WM_USER+237 (the call-centre intents and notices) to AReceiver,
    // borrowed, in place of the view; none gives them back to the view.
    void SetIntentReceiver(TOrviProxy *AReceiver) { FIntentReceiver = AReceiver; }

    // The message handlers of the view's window.
    void DoMsgCloseNotice();
    void DoMsgCloseView(int AModalResult);
    void DoMsgReloadView();
    // The close of the view: a dialog takes the result, a hosted view closes
    // its host, a page view its page (with the page's question unless the
    // result is Cancel).
    virtual void DoCloseView(int AModalResult);

    // The view's class name, without namespaces.
    QString ViewClassName() const;
    // The first business view of the application's windows, or none.
    static TOrviBizView *GetRandomBizView();

protected:
    // Every concrete view builds itself from its content here.
    virtual void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) = 0;
    [[noreturn]] void RaiseNoImp(const QString &AMethodName) const;

    void closeEvent(QCloseEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    class TOrviViewMsger;
    class TOrviClipboardChangedExecutor;
    friend class TOrviClipboardChangedExecutor;

    template <class T>
    static constexpr bool IsVoipConnectIntent();
    plat::HWND IntentSender(bool AIsVoipConnect) const;
    void PrepareClientIntent(TOrviClientIntent &AIntent);
    std::int64_t AppId();
    void DoPageCloseQuery(bool &ACanClose);
    void DoPageActivate(bool AIsActivate);
    void DoPageRefresh();
    void DoPageMessage(const QString &AMsg);
    void PlaceBar(const QString &ABarName, const QString &AUrl, const QString &AWidth, const QString &AHeight,
                  const plat::JsonPtr &ASplitter);
    void RenderPublicSideBar(const plat::JsonPtr &APublicSideBar);
    void RenderSharedGlobalPanel(const plat::JsonPtr &APanels);
    void LoadContent(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark);
    void OpenNavigateUrl(const QString &AUrl, bool IsFocusPageNavigate);
    void RemoveClientRegistration();

    std::vector<TspRef<IInterface>> FAssignValueTaskList;
    QString FUrl;
    std::unique_ptr<QTimer> FChangedTimer;
    std::int64_t FAppId = 0;
    bool FIsActivate = true;
    bool FIsChanged = false;
    bool FIsOpen = false;
    bool FIsLoad = false;
    bool FIsForbidSideBar = false;
    bool FIsLoading = false;
    bool FIsFormCloseQueryBound = true;
    std::unique_ptr<TOrviUpdateController> FUpdateCtrl;
    bool FNeedLoadExtendLinksInfo = true;
    std::unique_ptr<TOrviViewMsger> FViewMsger;
    std::shared_ptr<TOrviBizViewLink> FLink;
    std::unique_ptr<TOrviClipboardChangedExecutor> FClipboardChangedExecutor;
    bool FIsUserLocalBuffer = false;
    bool FIsSilentMode = false;
    TOrviPageEvents *FPageEvents = nullptr;
    bool FHasLeftBar = false;
    bool FHasTopBar = false;
    TOrviDataAccessType FFirstAccessType = datComm;
    bool FIsRegiestClient = false;
    QString FBookmark;
    TOrviResourceRule FResourceRule;
    IOrviBizViewManager *FManagerView = nullptr;
    IOrviFormReturnDataReservoir *FFormReturnDataReservoir = nullptr;
    std::unique_ptr<IOrviFormCtrlCenter> FFormCtrlCenter;
    bool FIsFormCtrlCenterMade = false;
    TOrviBizViewDlg *FDlgOwner = nullptr;
    TOrviProxy *FIntentReceiver = nullptr;
};

class TOrviVoipServiceConnectIntent;

template <class T>
constexpr bool TOrviBizView::IsVoipConnectIntent()
{
    return std::is_same_v<T, TOrviVoipServiceConnectIntent>;
}
