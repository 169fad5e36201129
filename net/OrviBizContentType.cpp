#include "OrviBizContentType.h"

bool TOrviBizContentTypeHelper::IsContentType(const QString &AResponseContentType, const QString &AContentType)
{
    return AResponseContentType.contains(AContentType);
}

bool TOrviBizContentTypeHelper::IsErrorType(const QString &AConstType)
{
    return AConstType.compare(OrviErrorContentType, Qt::CaseInsensitive) == 0;
}

bool TOrviBizContentTypeHelper::IsOrviContentType(const QString &AConstType)
{
    return AConstType.contains(u"application/x-orvi");
}

bool TOrviBizContentTypeHelper::IsSameContentType(const QString &AResponseContentType, const QString &AContentType)
{
    return AResponseContentType.compare(AContentType, Qt::CaseInsensitive) == 0;
}
