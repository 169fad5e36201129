#pragma once
// Exceptions of the template model that name data interfaces, and the observers
// through which a non-visual object learns that a component it points to is
// being destroyed, so that it drops the pointer before it dangles.

#include "OrviComponent.h"
#include "OrviException.h"

#include <QtCore/QString>

#include <exception>
#include <functional>

// A data interface that a template or the catalogue does not hold.
class EOrviTemplateFuncNotFoundException
    : public TOrviRaisable<EOrviTemplateFuncNotFoundException, EOrviException>
{
public:
    // "数据接口(内部名称[<name>]), 没有找到!"
    explicit EOrviTemplateFuncNotFoundException(const QString &AFuncName);
    // "模板[<owner>]的数据接口[<caption>](内部名称[<name>]), 没有找到!"
    EOrviTemplateFuncNotFoundException(const QString &AOwnerName, const QString &AFuncCaption,
                                       const QString &AFuncName);

    const QString &FuncCaption() const { return FFuncCaption; }
    const QString &FuncName() const { return FFuncName; }
    const QString &OwnerName() const { return FOwnerName; }
    std::unique_ptr<EOrviException> Clone() const override;

private:
    QString FOwnerName;
    QString FFuncName;
    QString FFuncCaption;
};

// Loading the data interface headers failed; the cause's message is kept, not the cause.
class EOrviDataSpecHeadListHttpException
    : public TOrviRaisable<EOrviDataSpecHeadListHttpException, EOrviException>
{
public:
    explicit EOrviDataSpecHeadListHttpException(const std::exception &AException);
    std::unique_ptr<EOrviException> Clone() const override;
};

// A value that a data table conversion cannot take; the raiser writes the message.
class EOrviFiledTypeConvertException : public TOrviRaisable<EOrviFiledTypeConvertException, EOrviException>
{
public:
    using TOrviRaisable::TOrviRaisable;
    std::unique_ptr<EOrviException> Clone() const override;
};

using TOrviComponentNotifyEvent = std::function<void(TOrviComponent *AComponent, TOperation AOperation)>;

// Passes on every notification it receives.
class TOrviComponentObserver : public TOrviComponent
{
public:
    void RegistNotification(TOrviComponent *AComponent);
    void RemoveRegistNotification(TOrviComponent *AComponent);

    TOrviComponentNotifyEvent OnComponentNotifyEvent;

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;
};

// Watches at most one component and calls OnDelete when it is destroyed;
// registering another one moves the watch.
class TOrviComponentDeleteObserver : public TOrviComponent
{
public:
    using TNotifyEvent = std::function<void(TOrviComponent *ASender)>;

    explicit TOrviComponentDeleteObserver(TOrviComponent *AObserveComponent = nullptr);
    static std::unique_ptr<TOrviComponentDeleteObserver> BuildObserver(TOrviComponent *AObserveComponent,
                                                                       TNotifyEvent AOnDelete);

    void RegistNotification(TOrviComponent *AComponent);
    void RemoveRegistNotification();
    TOrviComponent *ObserverComponent() const { return FObserverComponent; }

    TNotifyEvent OnDelete;

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    TOrviComponent *FObserverComponent = nullptr;
};
