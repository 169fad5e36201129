// The business view's messenger, its clipboard watcher, and the shortcuts
// and devices of the form's client logic.

#include "OrviBizView_p.h"

#include "ErrorView.h"
#include "FileLog.h"
#include "OrviControlUtils.h"
#include "OrviFormCtrlCenterIntf.h"
#include "OrviPageService.h"
#include "OrviQuillgridMsgDataFormat.h"

#include <VclKeys.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtCore/QMimeData>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

TOrviBizView::TOrviViewMsger::TOrviViewMsger(TOrviBizView &AOwner)
    : TOrviMsgReceiver(TOrviMsgDelivery::ASync), FOwner(AOwner),
      FGuiTasks(std::make_shared<TOrviGuiTaskList>(Handle())),
      FLink(std::make_shared<TOrviBizViewLink>(AOwner, Handle()))
{
}

TOrviBizView::TOrviViewMsger::~TOrviViewMsger()
{
    FLink->Close();
    FGuiTasks->ClearAll();
}

void TOrviBizView::TOrviViewMsger::Push(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::uint32_t ATaskType)
{
    if (IsMainThread())
        FGuiTasks->Push(this, ATask, ATaskType);
    else
        FLink->Post([this, ATask, ATaskType] { FGuiTasks->Push(this, ATask, ATaskType); });
}

void TOrviBizView::TOrviViewMsger::Dispatch(plat::TMessage &AMessage)
{
    switch (AMessage.Msg) {
    case WM_ORVI_BIZVIEW_POSTED: {
        // Kept here: an action may free the view and this messenger with it.
        const std::shared_ptr<TOrviBizViewLink> link = FLink;
        link->RunPosted();
        return;
    }
    case WM_ORVI_GUI_TASK: RunGuiTask(); return;
    case WM_ORVI_BIZVIEW_CLEAR_ALL: FOwner.ClearGUITasks(); return;
    case WM_ORVI_BIZVIEW_CLEAR_OWN: FGuiTasks->Clear(this); return;
    case WM_ORVI_BIZVIEW_CLOSE_NOTICE: FOwner.DoMsgCloseNotice(); return;
    case WM_ORVI_BIZVIEW_CLOSE: Close(int(AMessage.WParam)); return;
    case WM_ORVI_BIZVIEW_RELOAD: FOwner.DoMsgReloadView(); return;
    default: break;
    }
    const bool isIntent = AMessage.Msg == plat::WM_COPYDATA
                          || (AMessage.Msg >= plat::WM_USER + 104 && AMessage.Msg <= plat::WM_USER + 237);
    if (isIntent && FOwner.FIntentReceiver)
        FOwner.FIntentReceiver->WndProc(AMessage);
    else
        TOrviMsgReceiver::Dispatch(AMessage);
}

// The queue and the link stay while the task runs, even when the view goes
// meanwhile; a close that came in the meantime runs once the task is done.
void TOrviBizView::TOrviViewMsger::RunGuiTask()
{
    const std::shared_ptr<TOrviBizViewLink> link = FLink;
    const std::shared_ptr<TOrviGuiTaskList> tasks = FGuiTasks;
    std::exception_ptr error;
    try {
        tasks->Execute();
    } catch (...) {
        error = std::current_exception();
    }
    if (link->IsClosed()) {
        if (error)
            WriteLog(QStringLiteral("BizView: a GUI task of a freed view failed"), TLogLevel::Error);
        return;
    }
    if (const std::optional<int> close = std::exchange(FPendingClose, std::nullopt)) {
        FOwner.DoMsgCloseView(*close);
        return;
    }
    if (error)
        std::rethrow_exception(error);
}

void TOrviBizView::TOrviViewMsger::Close(int AModalResult)
{
    if (FGuiTasks->Running())
        FPendingClose = AModalResult;
    else
        FOwner.DoMsgCloseView(AModalResult);
}

// The clipboard watcher.

void TOrviBizView::TOrviClipboardChangedExecutor::Join()
{
    if (std::exchange(FIsJoined, true))
        return;
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ClipboardChanged(); });
}

void TOrviBizView::TOrviClipboardChangedExecutor::ClipboardChanged()
{
    WriteLog(QStringLiteral("Clipboard.Execute"), TLogLevel::Info);
    if (FIsClosed || FIsInError)
        return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText())
        return;
    WriteLog(QStringLiteral("GetClipboardText"), TLogLevel::Info);
    const QString text = data->text();
    if (text.size() > MaxClipboardTextSize)
        return;
    try {
        Enqueue(text.trimmed());
    } catch (const std::exception &E) {
        if (FIsProcessing)
            return;
        FIsInError = true;
        ShowException(E);
        FIsInError = false;
    }
}

void TOrviBizView::TOrviClipboardChangedExecutor::Enqueue(const QString &AText)
{
    TOrviClipboardDataParam param;
    if (!TOrviQuillgridMsgDataFormat::IsOrviText(AText, param.Version, param.DataName)) {
        WriteLog(QStringLiteral("Clipboard text is no data of the client"), TLogLevel::Debug);
        return;
    }
    param.ClipboardData = AText;
    FClipboardDataQuene.push_back(std::move(param));
    ProcessQuene();
}

void TOrviBizView::TOrviClipboardChangedExecutor::ProcessQuene()
{
    if (std::exchange(FIsProcessing, true))
        return;
    while (!FClipboardDataQuene.empty() && !FIsClosed) {
        WriteLog(QStringLiteral("ClipboardDataQuene.Count:%1").arg(FClipboardDataQuene.size()), TLogLevel::Info);
        const TOrviClipboardDataParam param = std::move(FClipboardDataQuene.front());
        FClipboardDataQuene.pop_front();
        Process(param);
    }
    FIsProcessing = false;
}

void TOrviBizView::TOrviClipboardChangedExecutor::Process(const TOrviClipboardDataParam &AParam)
{
    WriteLog(QStringLiteral("FindByDataName:") + AParam.DataName, TLogLevel::Info);
    IOrviFormCtrlCenter *center = FOwner.FormCtrlCenter();
    IOrviClipboardCtrl *ctrl = center ? center->FindClipboardByDataName(AParam.DataName) : nullptr;
    if (!ctrl || !ctrl->Enabled() || (ctrl->IsActiveWhenFormIsActive() && !FOwner.IsActiveForm()))
        return;
    try {
        FOwner.ClipboardAction(*ctrl, AParam.ClipboardData);
    } catch (const EOrviClosePageException &E) {
        FIsClosed = true;
        FOwner.CloseView(E.FModelResult);
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

void TOrviBizView::InitClipboardSpy()
{
    if (FClipboardChangedExecutor)
        return;
    FClipboardChangedExecutor = std::make_unique<TOrviClipboardChangedExecutor>(*this);
    if (isVisible())
        FClipboardChangedExecutor->Join();
}

void TOrviBizView::showEvent(QShowEvent *AEvent)
{
    TOrviBaseView::showEvent(AEvent);
    if (FClipboardChangedExecutor)
        FClipboardChangedExecutor->Join();
}

void TOrviBizView::ClipboardAction(IOrviClipboardCtrl &AClipboardCtrl, const QString &AClipboardData)
{
    Q_UNUSED(AClipboardCtrl);
    Q_UNUSED(AClipboardData);
}

// Shortcuts.

namespace OrviBizViewMsgerModule {

// The key data of a key-down message: one press, Alt in bit 29.
plat::LPARAM KeyDataOf(const QKeyEvent &AEvent)
{
    return 1 | (AEvent.modifiers().testFlag(Qt::AltModifier) ? 0x20000000 : 0);
}

bool HasModifier(const QKeyEvent &AEvent)
{
    return (AEvent.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
}

} // namespace OrviBizViewMsgerModule

namespace OrviBizViewMsgerModule {

// The nearest business view around ATarget (ATarget itself included).
TOrviBizView *NearestView(QWidget *ATarget)
{
    QWidget *widget = ATarget;
    while (widget && !qobject_cast<TOrviBizView *>(widget))
        widget = widget->parentWidget();
    return static_cast<TOrviBizView *>(widget);
}

// The view sees a key before the control that has the focus, once: a key
// that the control passes on to its parents is not seen again, and a view
// inside the view sees its own keys.
class TKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() != QEvent::KeyPress)
            return false;
        auto *target = qobject_cast<QWidget *>(AWatched);
        TOrviBizView *view = target ? NearestView(target) : nullptr;
        const QWidget *focus = QApplication::focusWidget();
        if (!view || target != (focus ? focus : view))
            return false;
        bool handled = false;
        view->DoShortCut(static_cast<const QKeyEvent &>(*AEvent), handled);
        return handled;
    }
};

} // namespace OrviBizViewMsgerModule

void InstallBizViewKeyFilter()
{
    static QPointer<QObject> filter;
    if (filter)
        return;
    filter = new OrviBizViewMsgerModule::TKeyFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

void TOrviBizView::DoShortCut(const QKeyEvent &AEvent, bool &AHandled)
{
    using namespace OrviBizViewMsgerModule;
    try {
        TOrviPageService *service = GetPageService();
        if (HasModifier(AEvent) && service)
            service->PostShortCut(plat::VirtualKey(AEvent.key()), KeyDataOf(AEvent));
        IOrviFormCtrlCenter *center = FormCtrlCenter();
        if (!center || center->ShortCutCount() == 0)
            return;
        if (TOrviShortCut *shortCut = center->FindShortCut(plat::ShortCutOf(AEvent))) {
            ShortCutAction(*shortCut);
            AHandled = true;
        }
    } catch (const std::exception &E) {
        ShowExceptionWithText(windowTitle(), E, false);
    }
}

void TOrviBizView::ShortCutAction(TOrviShortCut &AShortCut)
{
    Q_UNUSED(AShortCut);
}

// Devices.

void TOrviBizView::InitDeviceProxy()
{
    IOrviFormCtrlCenter *center = FormCtrlCenter();
    if (!center)
        return;
    for (int i = 0; i < center->DeviceProxyCount(); ++i) {
        IOrviDeviceProxy &device = center->DeviceProxy(i);
        device.SetOnEvent([this](IOrviDeviceProxy &ADevice, const QString &AEventData) {
            try {
                DeviceEventAction(ADevice, AEventData);
            } catch (const std::exception &E) {
                HandleException(E);
            }
        });
        device.Activate();
    }
}

void TOrviBizView::DeviceEventAction(IOrviDeviceProxy &ADevice, const QString &AEventData)
{
    Q_UNUSED(ADevice);
    Q_UNUSED(AEventData);
}
