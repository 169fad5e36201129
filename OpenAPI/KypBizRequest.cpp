#include "KypBizRequest.h"

#include "KypBizContentType.h"
#include "KypBizResponseChecker.h"

#include <spInterfacedObject.h>
#include <spRequestSign.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

TKypBizRequest::TKypBizRequest(TKypRequestMethod AMethod, const QString &AAppName, const QString &AAppKey,
                               const QString &AToken)
    : TKypRequest(AMethod)
{
    InitHeadInfo(AAppName, AAppKey, AToken);
    SetAccept(QStringLiteral("application/json"));
}

void TKypBizRequest::InitHeadInfo(const QString &AAppName, const QString &AAppKey, const QString &AToken)
{
    if (AAppName.isEmpty())
        throw EKypSdkException(QStringLiteral("AppName 不可为空."));
    if (AAppKey.isEmpty())
        throw EKypSdkException(QStringLiteral("AppKey 不可为空."));
    SetHeader(QStringLiteral("X-Quillgrid-Application-Name"), AAppName);
    SetHeader(QStringLiteral("X-Quillgrid-Request-Sign"), BuildRequestSign(AAppKey));
    UpdateToken(AToken);
}

void TKypBizRequest::UpdateToken(const QString &AToken)
{
    if (!AToken.isEmpty())
        SetHeader(QStringLiteral("X-Quillgrid-Session-Token"), AToken);
}

void TKypBizRequest::SetHeader(const QString &AName, const QString &AValue)
{
    TKypHeaderList &headers = GetHeaderList();
    const QString prefix = AName + u'=';
    for (QString &line : headers) {
        if (line.startsWith(prefix, Qt::CaseInsensitive)) {
            line = prefix + AValue;
            return;
        }
    }
    headers.append(prefix + AValue);
}

void TKypBizRequest::SetObserveProgress(QThread *AThread, TKypRequestProgressEvent ARequestProgressEvent)
{
    FThread = AThread;
    SetOnRequestProgressEvent(std::move(ARequestProgressEvent));
}

TspRef<IKypResponseChecker> TKypBizRequest::CreateChecker(TKypBaseApp *AApp) const
{
    return spNew<TKypBizResponseChecker>(AApp);
}

void TKypBizRequest::DoRequestProgress(bool IsBegin, bool IsEnd, bool IsRead, std::int64_t AWorkCount)
{
    QCoreApplication *application = QCoreApplication::instance();
    const bool toMainThread
        = FThread && application && FThread == application->thread() && QThread::currentThread() != FThread;
    if (!toMainThread) {
        TKypRequest::DoRequestProgress(IsBegin, IsEnd, IsRead, AWorkCount);
        return;
    }
    // Nothing may unwind through the event loop: what the callback raises is
    // raised here, on the transfer's thread.
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        application,
        [&] {
            try {
                TKypRequest::DoRequestProgress(IsBegin, IsEnd, IsRead, AWorkCount);
            } catch (...) {
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (error)
        std::rethrow_exception(error);
}

void TKypBizRequest::ObserverHeadersAvailable(const QString &AContentType, const QStringList &, bool &IsContinue)
{
    IsContinue = TKypBizContentTypeHelper::IsKypContentType(AContentType);
}
