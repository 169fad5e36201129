/*
 * Records an object's last error and carries errors between objects that know each other through
 * interfaces. The members store code, message and purpose before they raise or call OnError, so
 * whoever receives the error can query the object for details. The free functions differ in who
 * receives the error and which object is named as its source; apart from RaiseSpException, they do
 * nothing when no receiver supports IErrorSupport.
 */
#include "spCustomObject.h"

#include "spCustomTask.h"
#include "spException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

QString Demangle(const std::type_info &AType)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence the free deleter. If demangling fails,
    // the mangled name is returned.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(AType.name(), nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 ? name.get() : AType.name());
}

} // namespace

QString spAddressText(const void *AAddress)
{
    // Upper-casing covers the digits but not the prefix: 0x7ffd10 becomes 0x00000000007FFD10.
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(AAddress), 16).rightJustified(16, u'0').toUpper();
}

TspRef<IErrorObject> TspCustomObject::GetInnerError()
{
    return nullptr;
}

QString TspCustomObject::GetClassName()
{
    return Demangle(typeid(*this));
}

QString TspCustomObject::GetObjectAddress()
{
    // The cast to void yields the start of the complete object, so the text is the same whichever
    // base class the call came through.
    return spAddressText(dynamic_cast<const void *>(this));
}

void TspCustomObject::HandleException(std::exception_ptr)
{
}

void TspCustomObject::Dispatch(plat::TMessage &AMessage)
{
    DefaultHandler(AMessage);
}

void TspCustomObject::DefaultHandler(plat::TMessage &)
{
}

QString TspCustomObject::GetSelfInfo()
{
    return GetClassName() + QStringLiteral("->") + GetObjectAddress();
}

void TspCustomObject::GuardedNotify(IInterface *ANotify, const QString &APurpose, const std::function<void()> &ACall)
{
    try {
        ACall();
    } catch (const spException &e) {
        // The exception's own error object is passed on, and this object's last error stays
        // untouched. Anything OnError raises from either handler leaves this method.
        NotifyErrorSupport(ANotify, e.ErrorObject(), e.ErrorCode(), e.Message());
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        SetLastError(-1, text, APurpose);
        NotifyReceiverError(ANotify, this, -1, text);
    }
}

QString TspCustomObject::GetTaskInfo(IInterface *ATask)
{
    if (auto *err = Supports<IErrorObject>(ATask))
        return err->GetClassName() + QStringLiteral("->") + err->GetObjectAddress();
    // Without IErrorObject the address is given in decimal, with no class name.
    return QString::number(reinterpret_cast<quintptr>(ATask));
}

bool TspCustomObject::IsSameInterface(IInterface *AObj1, IInterface *AObj2)
{
    if (AObj1 == AObj2)
        return true;
    if (!AObj1 || !AObj2)
        return false;
    // One object can have different addresses for its interfaces, so unequal pointers are settled
    // by the object itself. Without IObjectSupport they count as different.
    auto *obj = Supports<IObjectSupport>(AObj1);
    return obj && obj->IsSame(AObj2);
}

void TspCustomObject::SetLastError(std::int32_t ACode, const QString &AMsg, const QString &APurpose)
{
    FLastErrorCode = ACode;
    FLastErrorMsg = AMsg;
    FLastPurpose = APurpose;
}

void TspCustomObject::RaiseLastError(std::int32_t ACode, const QString &AMsg, const QString &APurpose)
{
    SetLastError(ACode, AMsg, APurpose);
    throw spException(this, ACode, AMsg);
}

void TspCustomObject::HandleError(IInterface *AReceiver, std::int32_t ACode, const QString &AMsg,
                                  const QString &APurpose)
{
    SetLastError(ACode, AMsg, APurpose);
    auto *receiver = Supports<IErrorSupport>(AReceiver);
    if (!receiver)
        throw spException(this, ACode, AMsg);
    receiver->OnError(this, ACode, AMsg);
}

void TspCustomObject::NotifyError(IInterface *AReceiver, std::int32_t ACode, const QString &AMsg,
                                  const QString &APurpose)
{
    SetLastError(ACode, AMsg, APurpose);
    if (auto *receiver = Supports<IErrorSupport>(AReceiver))
        receiver->OnError(this, ACode, AMsg);
}

void RaiseSpException(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg)
{
    throw spException(AErrObj, ACode, AMsg);
}

void NotifyErrorSupport(IInterface *AReceiver, IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg)
{
    // The receiver takes precedence; the failing object hears of its own error just when the
    // receiver cannot take it.
    if (auto *receiver = Supports<IErrorSupport>(AReceiver))
        receiver->OnError(AErrObj, ACode, AMsg);
    else if (auto *self = Supports<IErrorSupport>(AErrObj))
        self->OnError(AErrObj, ACode, AMsg);
}

void NotifyException(IInterface *AObj, const QString &AMsg)
{
    auto *receiver = Supports<IErrorSupport>(AObj);
    if (!receiver)
        return;
    auto *err = Supports<IErrorObject>(AObj);
    // A recorded code of 0 means no error, so -1 is sent in its place; a recorded 5 is sent as 5.
    const std::int32_t code = err && err->GetLastErrorCode() != 0 ? err->GetLastErrorCode() : -1;
    receiver->OnError(err, code, AMsg);
}

void NotifyObjectError(IInterface *AObj, std::int32_t ACode, const QString &AMsg)
{
    if (auto *receiver = Supports<IErrorSupport>(AObj))
        receiver->OnError(Supports<IErrorObject>(AObj), ACode, AMsg);
}

void ForwardLastError(IInterface *AReceiver, IInterface *AErrObj)
{
    auto *err = Supports<IErrorObject>(AErrObj);
    auto *receiver = Supports<IErrorSupport>(AReceiver);
    // Nothing is forwarded while the source's code is 0, even if it has a message.
    if (err && receiver && err->GetLastErrorCode() != 0)
        receiver->OnError(err, err->GetLastErrorCode(), err->GetLastErrorMsg());
}

void NotifyReceiverError(IInterface *AReceiver, IInterface *AObj, std::int32_t ACode, const QString &AMsg)
{
    if (auto *receiver = Supports<IErrorSupport>(AReceiver))
        receiver->OnError(Supports<IErrorObject>(AObj), ACode, AMsg);
}
