#include "spException.h"

#include "spInterfacedObject.h"

namespace {

// An object its owner made may end while the exception still travels (a
// buffer on the stack of a frame the exception leaves): the exception then
// keeps none, since a reference would outlive it.
IErrorObject *Keepable(IErrorObject *AErrObj)
{
    const auto *object = dynamic_cast<const TspInterfacedObject *>(AErrObj);
    return !object || object->IsShared() ? AErrObj : nullptr;
}

} // namespace

spException::spException(IErrorObject *AErrObj, std::int32_t AErrCode, const QString &AError)
    : Exception(AError), FErrObj(Keepable(AErrObj)), FErrCode(AErrCode)
{
}
