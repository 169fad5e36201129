#include "KypRequest.h"

#include <spInterfacedObject.h>

TKypResponse::TKypResponse(const QString &AUrl, const QString &AHost, const QString &AContentType, std::int32_t ACode,
                           const QByteArray &AContent)
    : FUrl(AUrl), FHost(AHost), FContentType(AContentType), FCode(ACode), FContent(AContent)
{
}

TKypHttpDomainCookies &TKypResponse::Cookies()
{
    if (!FCookies)
        FCookies = std::make_unique<TKypHttpDomainCookies>(FHost);
    return *FCookies;
}

TKypRequest::TKypRequest(TKypRequestMethod AMethod) : FMethod(AMethod)
{
}

TKypRequest::~TKypRequest() = default;

TKypMultiPartParamList &TKypRequest::GetMultiPartParamList()
{
    if (!FMultiPartParamList) {
        FUrlencodedParamList.reset();
        FMultiPartParamList = std::make_unique<TKypMultiPartParamList>();
    }
    return *FMultiPartParamList;
}

TKypUrlencodedParamList &TKypRequest::GetUrlencodedParamList()
{
    if (!FUrlencodedParamList) {
        FMultiPartParamList.reset();
        FUrlencodedParamList = std::make_unique<TKypUrlencodedParamList>();
    }
    return *FUrlencodedParamList;
}

TKypHeaderList &TKypRequest::GetHeaderList()
{
    if (!FHeaderList)
        FHeaderList = std::make_unique<TKypHeaderList>();
    return *FHeaderList;
}

TKypHttpCookieList &TKypRequest::GetCookieList()
{
    if (!FCookieList)
        FCookieList = std::make_unique<TKypHttpCookieList>();
    return *FCookieList;
}

void TKypRequest::DoRequestProgress(bool IsBegin, bool IsEnd, bool IsRead, std::int64_t AWorkCount)
{
    if (FOnRequestProgressEvent)
        FOnRequestProgressEvent(IsBegin, IsEnd, IsRead, AWorkCount);
}

void TKypRequest::ObserverHeadersAvailable(const QString &, const QStringList &, bool &IsContinue)
{
    IsContinue = true;
}

void TKypRequest::SendContent(const QString &AUrl, const QString &AHost, const QString &AContentType,
                              std::int32_t ACode, const QStringList &ARawHeaders, const QByteArray &AContent)
{
    FResponseContent = spNew<TKypResponse>(AUrl, AHost, AContentType, ACode, AContent);
    if (FAllowGetCookies)
        FResponseContent->Cookies().LoadFromHeaders(ARawHeaders);
}
