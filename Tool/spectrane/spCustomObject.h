#pragma once
// The error-reporting root of the library's services, tasks and buffers.
// An object records its last error (code, message, purpose) and reports it
// either by raising spException or by handing it to a receiver that
// implements IErrorSupport, which is how work on worker threads reports.

#include "spInterfacedObject.h"

#include <QtCore/QString>

#include <exception>
#include <functional>

namespace plat {
struct TMessage;
}

class IErrorObject : public virtual IInterface
{
public:
    // The object whose failure caused this object's error, or none.
    virtual TspRef<IErrorObject> GetInnerError() = 0;
    virtual QString GetClassName() = 0;
    // "0x" and the object's address as 16 upper-case hexadecimal digits.
    virtual QString GetObjectAddress() = 0;
    virtual QString GetLastPurpose() = 0;
    virtual std::int32_t GetLastErrorCode() = 0;
    virtual QString GetLastErrorMsg() = 0;
};

class IErrorSupport : public virtual IInterface
{
public:
    // Called synchronously on the reporting thread; what it raises reaches the reporter.
    virtual void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) = 0;
};

class TspCustomObject : public TspInterfacedObject, public IErrorObject
{
public:
    TspRef<IErrorObject> GetInnerError() override;
    QString GetClassName() override;
    QString GetObjectAddress() override;
    QString GetLastPurpose() override { return FLastPurpose; }
    std::int32_t GetLastErrorCode() override { return FLastErrorCode; }
    QString GetLastErrorMsg() override { return FLastErrorMsg; }

    // Told of an exception that a window-message handler of the object raised;
    // the exception is discarded afterwards.
    virtual void HandleException(std::exception_ptr E);

    // Runs the object's handler for the message number; numbers without a
    // handler go to DefaultHandler. Descendants override with a switch on
    // the number and call the inherited Dispatch for the rest.
    virtual void Dispatch(plat::TMessage &AMessage);
    virtual void DefaultHandler(plat::TMessage &AMessage);

    // Class name + "->" + the object's address text.
    QString GetSelfInfo();
    static QString GetTaskInfo(IInterface *ATask);
    static bool IsSameInterface(IInterface *AObj1, IInterface *AObj2);

    void SetLastError(std::int32_t ACode, const QString &AMsg, const QString &APurpose);
    [[noreturn]] void RaiseLastError(std::int32_t ACode, const QString &AMsg, const QString &APurpose);
    // Hands the error to AReceiver when it supports IErrorSupport, else raises.
    void HandleError(IInterface *AReceiver, std::int32_t ACode, const QString &AMsg, const QString &APurpose);
    // As HandleError, but without a receiver the error is only recorded.
    void NotifyError(IInterface *AReceiver, std::int32_t ACode, const QString &AMsg, const QString &APurpose);

protected:
    TspCustomObject() = default;

    // Runs a call into a notify receiver: an spException it raises goes to
    // ANotify's IErrorSupport as it is, any other exception is recorded
    // under APurpose and reported to ANotify with code -1.
    void GuardedNotify(IInterface *ANotify, const QString &APurpose, const std::function<void()> &ACall);

private:
    std::int32_t FLastErrorCode = 0;
    QString FLastErrorMsg;
    QString FLastPurpose;
};

// Helpers that pass errors between objects that know each other only by
// these interfaces.
[[noreturn]] void RaiseSpException(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg);
void NotifyErrorSupport(IInterface *AReceiver, IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg);
void NotifyException(IInterface *AObj, const QString &AMsg);
void NotifyObjectError(IInterface *AObj, std::int32_t ACode, const QString &AMsg);
void ForwardLastError(IInterface *AReceiver, IInterface *AErrObj);
void NotifyReceiverError(IInterface *AReceiver, IInterface *AObj, std::int32_t ACode, const QString &AMsg);

// "0x" and the address as 16 upper-case hexadecimal digits.
QString spAddressText(const void *AAddress);
