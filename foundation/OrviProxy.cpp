#include "OrviProxy.h"

#include "FileLog.h"
#include "OrviCopyData.h"
#include "OrviError.h"
#include "OrviSyn.h"
#include "spInterfacedObject.h"

#include "Exception.h"

#include <functional>

void TOrviProxy::WndProc(plat::TMessage &AMessage)
{
    try {
        Dispatch(AMessage);
    } catch (...) {
        HandleException(std::current_exception());
    }
}

void TOrviProxy::HandleException(std::exception_ptr E)
{
    QString text;
    try {
        std::rethrow_exception(E);
    } catch (const Exception &e) {
        text = e.Message();
    } catch (const std::exception &e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = QStringLiteral("unknown exception");
    }
    LogErrorFmt(QStringLiteral("%1.WndProc: %2"), {GetClassName(), text});
    PostAppError(ProxyMessageError);
}

namespace OrviProxyTasks {

class TOrviMsgStringTask final : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
{
public:
    explicit TOrviMsgStringTask(std::function<void()> ASend) : FSend(std::move(ASend)) {}
    void Execute() override { FSend(); }

private:
    std::function<void()> FSend;
};

} // namespace OrviProxyTasks

TspRef<OrviThreadIntfs::IThreadTask> MakeSendTask(std::function<void()> ASend)
{
    return spNew<OrviProxyTasks::TOrviMsgStringTask>(std::move(ASend));
}

bool TOrviProxy::SendDataTimeout(plat::HWND ADest, plat::UINT AMsgId, int ATimeoutMs, plat::LPARAM ALParam) const
{
    return plat::SendMessageTimeout(ADest, AMsgId, plat::WPARAM(FHandle), ALParam, ATimeoutMs).has_value();
}

bool TOrviProxy::SendDataTimeout(plat::HWND ADest, plat::UINT AMsgId, int ATimeoutMs, const QString &AText) const
{
    return SendCopyDataStringWithin(ADest, AMsgId, plat::WPARAM(FHandle), AText, ATimeoutMs).has_value();
}

plat::LRESULT TOrviProxy::DispatchData(plat::WPARAM ASender, plat::UINT AMsgId, TOrviSendWait AWait,
                                       const QString &AText)
{
    return SendToOwn(AWait, [own = FHandle, ASender, AMsgId, AText] {
        return SendCopyDataString(own, AMsgId, ASender, AText);
    });
}

plat::LRESULT TOrviProxy::DispatchData(plat::WPARAM ASender, plat::UINT AMsgId, TOrviSendWait AWait,
                                       const QStringList &ALines)
{
    return SendToOwn(AWait, [own = FHandle, ASender, AMsgId, ALines] {
        return SendCopyDataLines(own, AMsgId, ASender, ALines);
    });
}

plat::LRESULT TOrviProxy::SendToOwn(TOrviSendWait AWait, std::function<plat::LRESULT()> ASend)
{
    if (AWait == TOrviSendWait::Waited)
        return plat::LRESULT(TOrviSynSend::WaitSend(std::move(ASend)));
    if (FThreadPool)
        ExecuteTask(MakeSendTask([send = std::move(ASend)] { send(); }), 0);
    else
        TOrviSyn::DiscardSyn(TOrviSyn::Create<TOrviSynSend>([send = std::move(ASend)] { send(); }));
    return 0;
}

void TOrviProxy::ExecuteTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::int32_t AKind) const
{
    if (FThreadPool)
        FThreadPool->PushTask(ATask, AKind);
    else
        ATask->Execute();
}
