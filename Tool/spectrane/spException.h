#pragma once
// The base library's exception: a message, a code and the object that
// reported it, held by reference when references keep that object alive
// (made by spNew), else none: an object its owner made may end while the
// exception still travels.

#include "Exception.h"
#include "spCustomObject.h"

class spException : public Exception
{
public:
    spException(IErrorObject *AErrObj, std::int32_t AErrCode, const QString &AError);

    IErrorObject *ErrorObject() const { return FErrObj.get(); }
    std::int32_t ErrorCode() const { return FErrCode; }

private:
    TspRef<IErrorObject> FErrObj;
    std::int32_t FErrCode;
};
