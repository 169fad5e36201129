#include "OrviNetRequest.h"

void TOrviHeaderList::AddHeaders(const QString &AHeaders)
{
    for (const QString &line : AHeaders.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0)
            SetValue(line.left(colon), line.mid(colon + 1));
    }
}

qsizetype TOrviHeaderList::IndexOfName(const QString &AName) const
{
    for (qsizetype i = 0; i < FLines.size(); ++i) {
        if (Name(int(i)).compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TOrviHeaderList::SetValue(const QString &AName, const QString &AValue)
{
    const QString line = AName + u':' + AValue;
    if (const qsizetype index = IndexOfName(AName); index >= 0)
        FLines[index] = line;
    else
        FLines.append(line);
}

QString TOrviHeaderList::Value(const QString &AName) const
{
    const qsizetype index = IndexOfName(AName);
    return index < 0 ? QString() : ValueFromIndex(int(index));
}

void TOrviHeaderList::Remove(const QString &AName)
{
    if (const qsizetype index = IndexOfName(AName); index >= 0)
        FLines.removeAt(index);
}

QString TOrviHeaderList::Name(int AIndex) const
{
    const QString &line = FLines.at(AIndex);
    return line.left(line.indexOf(u':'));
}

QString TOrviHeaderList::ValueFromIndex(int AIndex) const
{
    const QString &line = FLines.at(AIndex);
    const qsizetype colon = line.indexOf(u':');
    return colon < 0 ? QString() : line.mid(colon + 1);
}

TOrviNetRequest::~TOrviNetRequest() = default;

TOrviHeaderList &TOrviNetRequest::GetHeaderList()
{
    if (!FHeaderList)
        FHeaderList = std::make_unique<TOrviHeaderList>();
    return *FHeaderList;
}

TOrviHttpCookieList &TOrviNetRequest::GetCookieList()
{
    if (!FCookieList)
        FCookieList = std::make_unique<TOrviHttpCookieList>();
    return *FCookieList;
}

void TOrviNetRequest::Assign(const TOrviNetRequest &ASrc)
{
    Accept = ASrc.Accept;
    ContentType = ASrc.ContentType;
    Method = ASrc.Method;
    DataAccessType = ASrc.DataAccessType;
    NetWorkObserver = ASrc.NetWorkObserver;
    IsConsole = ASrc.IsConsole;
    IsHandleRedirect = ASrc.IsHandleRedirect;
    if (ASrc.HasHeader())
        GetHeaderList().Assign(*ASrc.FHeaderList);
    else
        FHeaderList.reset();
    if (ASrc.HasCookies())
        GetCookieList().Assign(*ASrc.FCookieList);
    else
        FCookieList.reset();
}

void TOrviNetRequest::StopIO()
{
    if (FOnStopingIO)
        FOnStopingIO();
}

TOrviHttpRequest::TOrviHttpRequest(TOrviNetRequest &ANetRequest) : FSource(&ANetRequest)
{
    Assign(ANetRequest);
    ANetRequest.SetOnStopingIO([this] { StopIO(); });
}

TOrviHttpRequest::~TOrviHttpRequest()
{
    // The caller's request outlives this one; it must not call into it later.
    if (FSource)
        FSource->SetOnStopingIO({});
}

void TOrviHttpRequest::ObserverHeadersAvailable(const QString &, const TOrviHeaderList &, bool &VContinue)
{
    VContinue = true;
}

void TOrviHttpRequest::StopIO()
{
    FHasStop.store(true);
}
