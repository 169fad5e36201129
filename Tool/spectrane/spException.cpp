#include "spException.h"

spException::spException(IErrorObject *AErrObj, std::int32_t AErrCode, const QString &AError)
    : Exception(AError), FErrObj(AErrObj), FErrCode(AErrCode)
{
}
