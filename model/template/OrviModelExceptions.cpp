/*
 * Composes the messages of the data interface exceptions and implements two observers over the
 * components' free notifications. The general observer keeps no record of what it watches and
 * hands each notification to its event. The delete observer remembers a single component, and its
 * registration, removal and notification methods keep that pointer in step with the registration,
 * so that it is null whenever nothing is watched.
 */
#include "OrviModelExceptions.h"

#include "Exception.h"

EOrviTemplateFuncNotFoundException::EOrviTemplateFuncNotFoundException(const QString &AFuncName)
    : TOrviRaisable(QStringLiteral("数据接口(内部名称[%1]), 没有找到!").arg(AFuncName)), FFuncName(AFuncName)
{
}

// The three texts are filled in by one arg call, so a "%2" inside an owner name stays as it is and
// is not taken for the next placeholder.
EOrviTemplateFuncNotFoundException::EOrviTemplateFuncNotFoundException(const QString &AOwnerName,
                                                                       const QString &AFuncCaption,
                                                                       const QString &AFuncName)
    : TOrviRaisable(
          QStringLiteral("模板[%1]的数据接口[%2](内部名称[%3]), 没有找到!").arg(AOwnerName, AFuncCaption, AFuncName)),
      FOwnerName(AOwnerName), FFuncName(AFuncName), FFuncCaption(AFuncCaption)
{
}

// Copies the concrete type, so a holder that knows only EOrviException keeps the names as well as
// the message.
std::unique_ptr<EOrviException> EOrviTemplateFuncNotFoundException::Clone() const
{
    return std::make_unique<EOrviTemplateFuncNotFoundException>(*this);
}

namespace OrviModelExceptionsP {

// The library's own exceptions give their text directly as a QString; for others, what() is read
// as UTF-8.
QString MessageOf(const std::exception &AException)
{
    if (const auto *own = dynamic_cast<const Exception *>(&AException))
        return own->Message();
    return QString::fromUtf8(AException.what());
}

} // namespace OrviModelExceptionsP

EOrviDataSpecHeadListHttpException::EOrviDataSpecHeadListHttpException(const std::exception &AException)
    : TOrviRaisable(QStringLiteral("加载数据接口头部信息出错，错误原因:%1")
                        .arg(OrviModelExceptionsP::MessageOf(AException)))
{
}

std::unique_ptr<EOrviException> EOrviDataSpecHeadListHttpException::Clone() const
{
    return std::make_unique<EOrviDataSpecHeadListHttpException>(*this);
}

std::unique_ptr<EOrviException> EOrviFiledTypeConvertException::Clone() const
{
    return std::make_unique<EOrviFiledTypeConvertException>(*this);
}

void TOrviComponentObserver::RegistNotification(TOrviComponent *AComponent)
{
    if (AComponent)
        AComponent->FreeNotification(this);
}

void TOrviComponentObserver::RemoveRegistNotification(TOrviComponent *AComponent)
{
    if (AComponent)
        AComponent->RemoveFreeNotification(this);
}

void TOrviComponentObserver::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviComponent::Notification(AComponent, AOperation);
    if (OnComponentNotifyEvent)
        OnComponentNotifyEvent(AComponent, AOperation);
}

TOrviComponentDeleteObserver::TOrviComponentDeleteObserver(TOrviComponent *AObserveComponent)
{
    RegistNotification(AObserveComponent);
}

std::unique_ptr<TOrviComponentDeleteObserver> TOrviComponentDeleteObserver::BuildObserver(
    TOrviComponent *AObserveComponent, TNotifyEvent AOnDelete)
{
    auto result = std::make_unique<TOrviComponentDeleteObserver>(AObserveComponent);
    result->OnDelete = std::move(AOnDelete);
    return result;
}

void TOrviComponentDeleteObserver::RegistNotification(TOrviComponent *AComponent)
{
    // The old watch ends first, even when the new component is null, so passing null simply stops
    // watching.
    RemoveRegistNotification();
    if (!AComponent)
        return;
    AComponent->FreeNotification(this);
    FObserverComponent = AComponent;
}

void TOrviComponentDeleteObserver::RemoveRegistNotification()
{
    if (!FObserverComponent)
        return;
    FObserverComponent->RemoveFreeNotification(this);
    FObserverComponent = nullptr;
}

void TOrviComponentDeleteObserver::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviComponent::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove || AComponent != FObserverComponent)
        return;
    // Cleared before the callback, so OnDelete already sees no observed component and may register
    // another one without RemoveRegistNotification calling into the component that is being
    // destroyed.
    FObserverComponent = nullptr;
    if (OnDelete)
        OnDelete(AComponent);
}
