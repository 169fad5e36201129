#include "OrviClientEventAnalyser.h"

#include "ApiView.h"
#include "ErrorView.h"
#include "FileLog.h"
#include "OrviBizClass.h"
#include "OrviBizView.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientEventInfo.h"
#include "OrviClientEventTask.h"
#include "OrviCodeBlockContext.h"
#include "OrviCtrlEventHandler.h"
#include "OrviDataInterchangeArgs.h"
#include "OrviException.h"
#include "OrviFormCtrlCenter.h"
#include "OrviFormCtrlDefine.h"
#include "OrviMessageLayer.h"
#include "OrviModelExceptions.h"
#include "OrviParamBindManager.h"
#include "OrviPropDefine.h"
#include "OrviProcedureHandler.h"
#include "OrviQuillgridMsgDataFormat.h"
#include "ResourceManager.h"

#include <QtWidgets/QMenu>

TOrviClientEventAnalyser::TOrviClientEventAnalyser(TOrviBizView &AViewAccess)
    : FViewAccess(AViewAccess), FCtrlCenter(dynamic_cast<TOrviFormCtrlCenter *>(AViewAccess.FormCtrlCenter())),
      FHandlerObserver(std::make_unique<TOrviComponentObserver>())
{
    if (FCtrlCenter)
        FToolBarManager = &FCtrlCenter->ToolBarManager();
    FHandlerObserver->OnComponentNotifyEvent = [this](TOrviComponent *AComponent, TOperation AOperation) {
        if (AOperation == TOperation::opRemove)
            HandlerFreed(AComponent);
    };
}

TOrviClientEventAnalyser::~TOrviClientEventAnalyser()
{
    if (FCtrlCenter)
        FCtrlCenter->TimerManager().Clear();
}

void TOrviClientEventAnalyser::FollowHandler(TOrviComponent *AHandler)
{
    FHandlerObserver->RegistNotification(AHandler);
}

void TOrviClientEventAnalyser::AddToolBtnClickEvent(TOrviToolBtnClickEventHandler *AHandler)
{
    Follow(FToolBtnClickEventList, AHandler);
}

void TOrviClientEventAnalyser::AddTimerEvent(TOrviTimerEventHandler *AHandler)
{
    Follow(FTimerEventList, AHandler);
}

void TOrviClientEventAnalyser::AddShortCutEvent(TOrviShortCutEventHandler *AHandler)
{
    Follow(FShortCutEventList, AHandler);
}

void TOrviClientEventAnalyser::AddClipboardEvent(TOrviClipboardChangedEventHandler *AHandler)
{
    Follow(FClipboardEventList, AHandler);
}

void TOrviClientEventAnalyser::AddDeviceNotifyEvent(TOrviDeviceNotifyEventHandler *AHandler)
{
    Follow(FDeviceNotifyEventList, AHandler);
}

void TOrviClientEventAnalyser::ClearControlEvents()
{
    FToolBtnClickEventList.Clear();
    FTimerEventList.Clear();
    FShortCutEventList.Clear();
    FClipboardEventList.Clear();
    FDeviceNotifyEventList.Clear();
}

// A freed handler's timer keeps no definition, which is gone with it, and
// the later timers' tags follow the shorter list.
void TOrviClientEventAnalyser::HandlerFreed(TOrviComponent *AHandler)
{
    std::erase(FToolBtnClickEventList.FItems, AHandler);
    std::erase(FShortCutEventList.FItems, AHandler);
    std::erase(FClipboardEventList.FItems, AHandler);
    std::erase(FDeviceNotifyEventList.FItems, AHandler);
    const int timerIndex = FTimerEventList.IndexOf(AHandler);
    if (timerIndex < 0)
        return;
    FTimerEventList.FItems.erase(FTimerEventList.FItems.begin() + timerIndex);
    if (!FCtrlCenter)
        return;
    TOrviTimerManager &timers = FCtrlCenter->TimerManager();
    for (int i = 0; i < timers.Count(); ++i) {
        TOrviTimer &timer = *timers.Items(i);
        if (timer.Tag == timerIndex) {
            timer.SetEnabled(false);
            timer.SetTimerDefine(nullptr);
            timer.Tag = -1;
        } else if (timer.Tag > timerIndex) {
            --timer.Tag;
        }
    }
}

bool TOrviClientEventAnalyser::RunEventHandler(TOrviClientEventHandler &AHandler, const TOrviEventArgs *AEventArgs)
{
    const std::unique_ptr<TOrviProcedureHandler> procedureHandler = CreateProcedureHandler();
    QString blockCaption;
    try {
        for (int i = 0; i < AHandler.GetCount(); ++i) {
            const TspRef<IOrviCodeBlockContext> context = FViewAccess.CreateExceuteContext(AEventArgs);
            TOrviClientCodeBlock &block = *AHandler.GetCodeBlock(i);
            blockCaption = block.Caption;
            if (!block.Execute(*procedureHandler, *context))
                return false;
        }
    } catch (std::exception &E) {
        ReraiseWithContextFmt(QStringLiteral("执行[%1]事件的[%2]处理时出错"), E, TOrviAppend::NoAppend,
                              TOrviClientEventInfoList::Instance().GetEventCaption(&AHandler), blockCaption);
    }
    return true;
}

std::unique_ptr<TOrviParamBindManager> TOrviClientEventAnalyser::GetSiblingFormParamBinds()
{
    return nullptr;
}

std::unique_ptr<TOrviParamBindManager> TOrviClientEventAnalyser::GetChildFormParamBinds()
{
    return nullptr;
}

std::unique_ptr<TOrviParamBindManager> TOrviClientEventAnalyser::GetSysParaBindListProc(const QString &ASysParamId)
{
    if (ASysParamId == u"siblingForm")
        return GetSiblingFormParamBinds();
    if (ASysParamId == u"childForm")
        return GetChildFormParamBinds();
    return nullptr;
}

std::unique_ptr<TOrviParamBindManager> TOrviClientEventAnalyser::TreeParamBinds(const IOrviBizClass *ATreeClass,
                                                                               TTreeRelative ARelative)
{
    if (!ATreeClass || !ATreeClass->GetIsTreeStruct())
        return nullptr;
    const TOrviField *value =
        ARelative == TTreeRelative::Sibling ? ATreeClass->GetTreeParentKeyField() : ATreeClass->GetTreeKeyField();
    auto result = std::make_unique<TOrviParamBindManager>();
    result->AddParamBind(ATreeClass->GetTreeParentKeyField()->Name(), QStringLiteral("本表单.") + value->Caption(),
                         false);
    return result;
}

void TOrviClientEventAnalyser::InitView()
{
    InitToolBar();
    InitShortCuts();
    InitTimers();
    InitClipboardCtrls();
    InitDeviceProxies();
}

// Toolbar.

void TOrviClientEventAnalyser::UpdateToolBar()
{
    if (!FToolBarManager)
        return;
    for (int i = 0; i < FToolBarManager->BtnCount(); ++i) {
        TOrviToolBarBtn &btn = *FToolBarManager->Btns(i);
        UpdateToolBarBtn(btn);
        btn.Update();
    }
}

namespace OrviClientEventAnalyserModule {

// Marks on the buttons while the toolbar is built.
class TStaleBtns
{
public:
    explicit TStaleBtns(const TOrviToolbarManager &AManager)
    {
        for (int i = 0; i < AManager.BtnCount(); ++i)
            FStale.push_back(AManager.Btns(i));
    }
    void Fresh(const TOrviToolBarBtn *ABtn) { std::erase(FStale, ABtn); }
    bool IsStale(const TOrviToolBarBtn *ABtn) const
    {
        return std::find(FStale.begin(), FStale.end(), ABtn) != FStale.end();
    }

private:
    std::vector<const TOrviToolBarBtn *> FStale;
};

} // namespace OrviClientEventAnalyserModule

bool TOrviClientEventAnalyser::InitToolBar()
{
    if (!FToolBarManager)
        return false;
    try {
        FToolBarManager->BeginInit();
        try {
            OrviClientEventAnalyserModule::TStaleBtns stale(*FToolBarManager);
            for (int i = 0; i < FToolBarManager->Count(); ++i)
                FToolBarManager->ToolBars(i)->InsertPosition = 0;
            for (TOrviToolBtnClickEventHandler *handler : FToolBtnClickEventList)
                if (TOrviToolBarBtnDefine *define = handler->Btn(); define && IsToolBarBtnAllowed(*define)) {
                    PlaceToolBarBtn(*define);
                    stale.Fresh(FToolBarManager->FindBtn(define->Name()));
                }
            for (int i = FToolBarManager->BtnCount() - 1; i >= 0; --i)
                if (stale.IsStale(FToolBarManager->Btns(i)))
                    FToolBarManager->DeleteBtn(i);
        } catch (...) {
            FToolBarManager->EndInit();
            throw;
        }
        FToolBarManager->EndInit();
    } catch (std::exception &E) {
        ReraiseWithContext(QStringLiteral("初始化工具栏时出错"), E);
    }
    return true;
}

void TOrviClientEventAnalyser::PlaceToolBarBtn(const TOrviToolBarBtnDefine &ADefine)
{
    TOrviToolBar &toolBar = FToolBarManager->GetToolBar(ADefine.ToolBar);
    const int position = toolBar.InsertPosition;
    TOrviToolBarBtn *btn = toolBar.FindBtn(ADefine.Name());
    if (btn) {
        toolBar.MoveTo(btn, position);
    } else {
        std::unique_ptr<TOrviToolBarBtn> made = toolBar.CreateBtn();
        made->SetName(ADefine.Name());
        made->SetPrivilegeName(ADefine.PrivilegeName());
        made->SetOnClick([this](TOrviToolBarBtn &ASender) { DoToolBarBtnClick(ASender); });
        btn = toolBar.Insert(position, std::move(made));
    }
    btn->SetVisible(ADefine.Visible);
    btn->SetEnabled(ADefine.Enabled);
    btn->SetCaption(ADefine.Caption());
    btn->SetGroup(ADefine.Group);
    btn->SetAutoCheck(ADefine.AutoCheck);
    btn->SetImageIndex(ADefine.ImageIndex());
    toolBar.InsertPosition = position + 1;
}

TOrviToolBarBtnDefine *TOrviClientEventAnalyser::FindToolBarBtnDefine(const QString &AName) const
{
    for (TOrviToolBtnClickEventHandler *handler : FToolBtnClickEventList)
        if (TOrviToolBarBtnDefine *define = handler->Btn(); define && define->Name() == AName)
            return define;
    return nullptr;
}

void TOrviClientEventAnalyser::DoToolBarBtnClick(TOrviToolBarBtn &ABtn)
{
    FViewAccess.FinishEdit();
    const QString name = ABtn.Name();
    const QString caption = ABtn.Caption();
    const auto found = std::find_if(FToolBtnClickEventList.begin(), FToolBtnClickEventList.end(),
                                    [&](TOrviToolBtnClickEventHandler *handler) {
                                        return handler->Btn() && handler->Btn()->Name() == name;
                                    });
    if (found == FToolBtnClickEventList.end())
        return;
    try {
        RunEventHandler(**found, nullptr);
    } catch (const EOrviClosePageException &E) {
        FViewAccess.CloseView(E.FModelResult);
    } catch (const EOrviNavigateUrlException &E) {
        FViewAccess.Navatage(E.NavigateUrl, QString(), QStringLiteral("_self"), false);
    } catch (const std::exception &E) {
        ShowExceptionWithTextFmt(QStringLiteral("%1出错!"), false, E, caption);
    }
}

void TOrviClientEventAnalyser::GetPopupMenu(QMenu &AMenu)
{
    if (!FToolBarManager)
        return;
    bool added = false;
    for (int i = 0; i < FToolBarManager->BtnCount(); ++i) {
        TOrviToolBarBtn *btn = FToolBarManager->Btns(i);
        const TOrviToolBarBtnDefine *define = btn->Visible() ? FindToolBarBtnDefine(btn->Name()) : nullptr;
        if (!define || !define->IsAddToMenu)
            continue;
        AddPopupMenuItem(AMenu, *btn);
        added = true;
    }
    if (added)
        AMenu.addAction(QStringLiteral("-"))->setSeparator(true);
}

void TOrviClientEventAnalyser::AddPopupMenuItem(QMenu &AMenu, const TOrviToolBarBtn &ABtn)
{
    QAction *item = AMenu.addAction(ABtn.Caption());
    item->setProperty("imageIndex", ABtn.ImageIndex());
    item->setIcon(TResourceManager::BizViewIcon(ABtn.ImageIndex()));
    item->setEnabled(ABtn.Enabled());
    QObject::connect(item, &QAction::triggered, &AMenu, [this, name = ABtn.Name()] {
        if (FToolBarManager)
            if (TOrviToolBarBtn *target = FToolBarManager->FindBtn(name))
                DoToolBarBtnClick(*target);
    });
}

// Shortcuts.

void TOrviClientEventAnalyser::InitShortCuts()
{
    if (!FCtrlCenter)
        return;
    TOrviShortCutManager &shortCuts = FCtrlCenter->ShortCutManager();
    shortCuts.Clear();
    for (TOrviShortCutEventHandler *handler : FShortCutEventList)
        if (handler->FormCtrlDefine()) {
            const TOrviShortCutDefine &define = handler->ShortCutDefine();
            shortCuts.Add(std::make_unique<TOrviShortCut>(define.Name(), define.ShortCut));
        }
}

void TOrviClientEventAnalyser::RunShortCut(TOrviShortCut &AShortCut)
{
    const QString name = AShortCut.GetName();
    for (auto handler = FShortCutEventList.FItems.rbegin(); handler != FShortCutEventList.FItems.rend(); ++handler) {
        if (!(*handler)->FormCtrlDefine() || (*handler)->FormCtrlDefine()->Name() != name)
            continue;
        try {
            RunEventHandler(**handler, nullptr);
        } catch (const std::exception &E) {
            FViewAccess.HandleException(E);
        }
        return;
    }
}

// Timers.

void TOrviClientEventAnalyser::InitTimers()
{
    if (!FCtrlCenter)
        return;
    FCtrlCenter->TimerManager().Clear();
    for (int i = 0; i < FTimerEventList.Count(); ++i)
        if (FTimerEventList.Items(i)->FormCtrlDefine())
            InitTimer(i, *FTimerEventList.Items(i));
}

void TOrviClientEventAnalyser::InitTimer(int AIndex, TOrviTimerEventHandler &AHandler)
{
    TOrviTimerDefine &define = AHandler.Timer();
    auto timer = std::make_unique<TOrviTimer>();
    try {
        timer->SetComponentName(define.Name());
    } catch (const std::exception &) {
        ShowHintMsgFmt(QStringLiteral("初始化定时器[%1]的Name属性值[%2]时出错, 请联系设计人员检查模板中定时器设置!"),
                       QStringLiteral("提示"), define.Caption(), define.Name());
        return;
    }
    timer->SetEnabled(false);
    timer->SetInterval(TOrviTimer::IntervalOf(double(define.Interval)));
    timer->Tag = AIndex;
    timer->OnTimer = [this](TOrviTimer &ASender) { DoTimer(ASender); };
    timer->SetTimerDefine(&define);
    FCtrlCenter->TimerManager().Add(std::move(timer));
}

void TOrviClientEventAnalyser::ExecuteTimer()
{
    if (!FCtrlCenter)
        return;
    TOrviTimerManager &timers = FCtrlCenter->TimerManager();
    for (int i = 0; i < timers.Count(); ++i)
        if (const TOrviTimerDefine *define = timers.Items(i)->TimerDefine(); define && define->IsAutoRunOnFormShow)
            timers.Items(i)->SetEnabled(true);
}

void TOrviClientEventAnalyser::DoTimer(TOrviTimer &ATimer)
{
    const auto context = spNew<TOrviBizViewTaskContext>(FViewAccess, QStringLiteral("定时器:%1").arg(ATimer.Name()));
    const auto task = spNew<TOrviTimerEventTask>(context, *this, ATimer);
    FViewAccess.AddGUITask(task, TOrviGuiTaskList::gtReplaceLast | TOrviGuiTaskList::gtSkipRunning);
}

TOrviTimerEventHandler *TOrviClientEventAnalyser::TimerHandlerOf(const TOrviTimer &ATimer) const
{
    if (!ATimer.TimerDefine() || ATimer.Tag < 0 || ATimer.Tag >= FTimerEventList.Count())
        return nullptr;
    return FTimerEventList.Items(ATimer.Tag);
}

// Clipboard watchers and devices.

bool TOrviClientEventAnalyser::IsActiveFor(bool AIsActiveWhenFormIsActive) const
{
    return !AIsActiveWhenFormIsActive || FViewAccess.IsActiveForm();
}

void TOrviClientEventAnalyser::InitClipboardCtrls()
{
    if (!FCtrlCenter)
        return;
    TOrviClipboardCtrlManager &watchers = FCtrlCenter->ClipboardManager();
    watchers.Clear();
    for (TOrviClipboardChangedEventHandler *handler : FClipboardEventList)
        if (handler->FormCtrlDefine() && !handler->ClipboardDefine().DataName.isEmpty()) {
            const TOrviClipboardDefine &define = handler->ClipboardDefine();
            watchers.Add(
                std::make_unique<TOrviClipboardCtrl>(define.Name(), define.ActiveWhenFormIsActive, define.DataName));
        }
    if (watchers.Count() > 0)
        FViewAccess.InitClipboardSpy();
}

void TOrviClientEventAnalyser::RunClipboardEvent(TOrviClipboardCtrl &AClipboard, const QString &ACliboardData)
{
    const QString name = AClipboard.GetName();
    for (auto handler = FClipboardEventList.FItems.rbegin(); handler != FClipboardEventList.FItems.rend(); ++handler) {
        if ((*handler)->GetObjName() != name)
            continue;
        const TOrviClipboardChangedEventArgs args(ACliboardData, AClipboard.DataName());
        WriteLog(QStringLiteral("Run ClipboardChangedEvent"), TLogLevel::Info);
        RunEventHandler(**handler, &args);
        WriteLog(QStringLiteral("Runed ClipboardChangedEvent"), TLogLevel::Info);
        return;
    }
}

void TOrviClientEventAnalyser::InitDeviceProxies()
{
    if (!FCtrlCenter)
        return;
    TOrviDeviceProxyManager &devices = FCtrlCenter->DeviceProxyManager();
    devices.Clear();
    for (TOrviDeviceNotifyEventHandler *handler : FDeviceNotifyEventList)
        if (handler->FormCtrlDefine() && !handler->DeviceDefine().DeviceName.isEmpty()) {
            const TOrviDeviceDefine &define = handler->DeviceDefine();
            devices.UniquneAdd(&FViewAccess, define.DeviceName)->AddAlias(define.Caption());
        }
    if (devices.Count() > 0)
        FViewAccess.InitDeviceProxy();
}

void TOrviClientEventAnalyser::RunDeviceNotifyEvent(TOrviDeviceProxy &ADevice, const QString &ADeviceEventData)
{
    std::int32_t version = 0;
    QString dataName;
    if (!TOrviQuillgridMsgDataFormat::IsOrviFormat(ADeviceEventData, version, dataName))
        RaiseOrviError(QStringLiteral("设备数据源格式不正确，请联系开发人员检查!"));
    const TOrviDeviceEventDataArgs args(ADevice.Name(), ADeviceEventData, dataName);
    // A handler may free others: the run works on a copy of the list and
    // passes over those gone meanwhile.
    const std::vector<TOrviDeviceNotifyEventHandler *> handlers = FDeviceNotifyEventList.FItems;
    for (TOrviDeviceNotifyEventHandler *handler : handlers) {
        if (FDeviceNotifyEventList.IndexOf(handler) < 0 || !handler->FormCtrlDefine())
            continue;
        const TOrviDeviceDefine &define = handler->DeviceDefine();
        if (define.DeviceName == ADevice.Name() && define.DataName == dataName &&
            IsActiveFor(define.ActiveWhenFormIsActive))
            RunEventHandler(*handler, &args);
    }
}
