#pragma once
// One HTTP exchange of the client's own stack, as pages, views and
// background tasks fill it: headers, cookies, content types, time-outs and
// the observer of the transfer. A TOrviHttpRequest is made per transfer from
// the caller's TOrviNetRequest and is stopped with it.

#include "OrviDataAccessType.h"
#include "OrviHttpCookieList.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// The kind of request that produced a response.
enum TOrviHttpMethod { lhmPost, lhmPut, lhmGet, lhmDelete };

using TOrviRequestWorkEvent = std::function<void(bool IsBegin, bool IsEnd, bool IsRead, std::int64_t AWorkCount)>;

// The observer of a transfer. OnWorkEvent hears sending (IsRead false) and
// receiving (IsRead true): a begin with the total, the counts, an end.
// OnObseveStopIO is asked, on the transfer's thread while the request is
// being sent, whether to stop; true stops it with the silent exception.
// OnObseveAbort is asked there in every phase, whenever the transfer looks
// at its stop flag (at least once a second, also while the server says
// nothing): true abandons the exchange with the silent exception. It is
// for exchanges that commit nothing, whose answer nobody waits for any more.
struct TOrviNetWorkObserver
{
    TOrviRequestWorkEvent OnWorkEvent;
    std::function<bool()> OnObseveStopIO;
    std::function<bool()> OnObseveAbort;
};

// Header lines "name:value" in order; names match ignoring case.
class TOrviHeaderList
{
public:
    // Sets every line of a CR LF separated text by its name (an existing
    // name is replaced); lines without ":" are skipped.
    void AddHeaders(const QString &AHeaders);
    // Replaces the line of that name or appends one.
    void SetValue(const QString &AName, const QString &AValue);
    // The value after the first ":" of the first line of that name, or "".
    QString Value(const QString &AName) const;
    void Remove(const QString &AName);
    void Assign(const TOrviHeaderList &ASrc) { FLines = ASrc.FLines; }
    void Clear() { FLines.clear(); }

    const QStringList &Lines() const { return FLines; }
    int Count() const { return int(FLines.size()); }
    QString Name(int AIndex) const;
    QString ValueFromIndex(int AIndex) const;

private:
    qsizetype IndexOfName(const QString &AName) const;

    QStringList FLines;
};

class TOrviNetRequest
{
public:
    TOrviNetRequest() = default;
    virtual ~TOrviNetRequest();
    TOrviNetRequest(const TOrviNetRequest &) = delete;
    TOrviNetRequest &operator=(const TOrviNetRequest &) = delete;

    TOrviHeaderList &GetHeaderList();
    TOrviHttpCookieList &GetCookieList();
    bool HasHeader() const { return FHeaderList && FHeaderList->Count() > 0; }
    bool HasCookies() const { return FCookieList && FCookieList->Count() > 0; }

    // Copies everything but IsCompress and the stop handler; lists the
    // source has no entries in are dropped here too.
    void Assign(const TOrviNetRequest &ASrc);
    // Tells whoever runs the transfer to stop it.
    virtual void StopIO();
    void SetOnStopingIO(std::function<void()> AHandler) { FOnStopingIO = std::move(AHandler); }

    QString Accept;
    QString ContentType;
    // Only "PUT" (posts), "DELETE" and the detail line of errors read it.
    QString Method;
    bool IsCompress = true;
    TOrviDataAccessType DataAccessType = datComm;
    TOrviNetWorkObserver NetWorkObserver;
    bool IsConsole = false;
    bool IsHandleRedirect = true;

private:
    std::unique_ptr<TOrviHeaderList> FHeaderList;
    std::unique_ptr<TOrviHttpCookieList> FCookieList;
    std::function<void()> FOnStopingIO;
};

class TOrviHttpRequest : public TOrviNetRequest
{
public:
    TOrviHttpRequest() = default;
    // Copies ANetRequest and makes stopping it stop this transfer; the
    // caller keeps ANetRequest alive while this request lives.
    explicit TOrviHttpRequest(TOrviNetRequest &ANetRequest);
    ~TOrviHttpRequest() override;

    virtual void SetUrl(const QString &AValue) { FUrl = AValue; }
    const QString &Url() const { return FUrl; }
    // Asked with the final answer's headers; false stops before the body.
    virtual void ObserverHeadersAvailable(const QString &AContentType, const TOrviHeaderList &AHeaders,
                                          bool &VContinue);
    // Safe from any thread: the transfer ends with the silent exception.
    void StopIO() override;
    bool HasStop() const { return FHasStop.load(); }
    const std::atomic<bool> &StopFlag() const { return FHasStop; }

    // Milliseconds; 0 means five minutes.
    std::int64_t ReadTimeout = 0;
    std::int64_t ConnectTimeout = 0;
    QString UserAgent;
    QString CharSet;

private:
    TOrviNetRequest *FSource = nullptr;
    QString FUrl;
    std::atomic<bool> FHasStop{false};
};
