#include "OrviShowFloatPageProcessor.h"

#include "FileLog.h"
#include "OrviMessages.h"
#include "OrviShellStart.h"
#include "OrviShowFloatUrl.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

namespace {

// Keeps the messages flowing for AMs.
void PumpMessages(int AMs)
{
    const QDeadlineTimer deadline(AMs);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(std::max<qint64>(1, deadline.remainingTime())));
        QThread::msleep(10);
    }
}

} // namespace

TOrviShowFloatPageProcessor::TOrviShowFloatPageProcessor()
    : TOrviMsgReceiver(TOrviMsgDelivery::ASync), FStore(std::make_unique<TOrviShowFloatUrl>())
{
}

TOrviShowFloatPageProcessor::~TOrviShowFloatPageProcessor() = default;

void TOrviShowFloatPageProcessor::Dispatch(plat::TMessage &AMessage)
{
    if (AMessage.Msg != orviMsg::FloatCanShow) {
        TOrviMsgReceiver::Dispatch(AMessage);
        return;
    }
    FHanderBroswer = plat::HWND(AMessage.LParam);
    WriteLog(QStringLiteral("Get Broswer:") + QString::number(FHanderBroswer), TLogLevel::Info);
}

bool TOrviShowFloatPageProcessor::ShowFloatPage(const QString &AUrl)
{
    FHanderBroswer = 0;
    if (!FStore->Save(AUrl)) {
        WriteLog(QStringLiteral("Broswer:0"), TLogLevel::Info);
        return false;
    }
    plat::PostMessage(plat::HWND_BROADCAST, ShellMessages().FloatPage, 0, plat::LPARAM(Handle()));
    for (int wait = 0; wait < Waits && FHanderBroswer == 0; ++wait)
        PumpMessages(WaitMs);
    if (FHanderBroswer == 0) {
        WriteLog(QStringLiteral("Broswer:0"), TLogLevel::Info);
        return false;
    }
    WriteLog(QStringLiteral("ShowFloatPage in Broswer:") + QString::number(FHanderBroswer), TLogLevel::Info);
    SendDataTimeout(FHanderBroswer, orviMsg::ShowFloat, WaitMs, plat::LPARAM(Handle()));
    return true;
}
