#include "OrviProxy.h"

#include "FileLog.h"
#include "OrviError.h"

#include "Exception.h"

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
