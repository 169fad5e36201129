#include "KypBizContentType.h"

#include <array>

bool TKypBizContentTypeHelper::IsKypContentType(const QString &AContentType)
{
    return AContentType.contains(u"application/x-Kyp");
}

bool TKypBizContentTypeHelper::IsErrorType(const QString &AContentType)
{
    static constexpr std::array<QStringView, 3> errorTypes
        = {u"application/x-Kyp-error+json", u"application/x-orvi-error+json", u"application/json"};
    for (const QStringView type : errorTypes) {
        if (AContentType.compare(type, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TKypBizContentTypeHelper::IsSameContentType(const QString &AResponseContentType, const QString &AContentType)
{
    return AResponseContentType.compare(AContentType, Qt::CaseInsensitive) == 0;
}
