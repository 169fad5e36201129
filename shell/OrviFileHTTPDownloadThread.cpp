/*
 * Fetches one address into a local file on a background thread. Start() launches Execute(), which
 * clears the target path, lets Transfer() do the request and then reports on the main thread.
 * Transfer() steers the request through callbacks: the headers decide whether to go on, each body
 * block goes to the file, and progress is passed to the listener. The stop flag is shared between
 * the caller and the worker, and the finished flag is set last.
 */
#include "OrviFileHTTPDownloadThread.h"

#include "OrviHttpBase.h"
#include "OrviNetInfo.h"

#include <HttpTransfer.h>
#include <MainThreadCall.h>

#include <QtCore/QFile>

#include <thread>

namespace OrviFileHTTPDownloadThreadImpl {

// A package is far larger than any page answer.
constexpr std::int64_t MaxPackageBytes = std::int64_t(2) << 30;

// A missing header parses as no number and gives -1, as do "abc", "-5" and a value too large for
// 64 bits; "1500" gives 1500 and "0" stays 0.
std::int64_t ContentLength(const plat::THttpAnswer &AAnswer)
{
    bool isNumber = false;
    const std::int64_t length = AAnswer.Header("Content-Length").trimmed().toLongLong(&isNumber);
    return isNumber && length >= 0 ? length : -1;
}

} // namespace OrviFileHTTPDownloadThreadImpl

std::shared_ptr<TOrviFileHTTPDownloadThread> TOrviFileHTTPDownloadThread::Create(const QString &AURL,
                                                                                 const QString &ALocalFileName)
{
    // The constructor is private, so make_shared cannot reach it. A shared_ptr must own the object
    // before Start() calls shared_from_this().
    return std::shared_ptr<TOrviFileHTTPDownloadThread>(new TOrviFileHTTPDownloadThread(AURL, ALocalFileName));
}

TOrviFileHTTPDownloadThread::TOrviFileHTTPDownloadThread(const QString &AURL, const QString &ALocalFileName)
    : FURL(AURL), FLocalFileName(ALocalFileName)
{
}

void TOrviFileHTTPDownloadThread::Start()
{
    // exchange() returns the old value, so of two simultaneous calls just one goes on.
    if (FStarted.exchange(true))
        return;
    // The captured pointer keeps the object alive until Execute() returns, as nobody joins the
    // thread.
    std::thread([self = shared_from_this()] { self->Execute(); }).detach();
}

void TOrviFileHTTPDownloadThread::Detach()
{
    OnDownloadProgress = nullptr;
    OnDownloadEnd = nullptr;
}

void TOrviFileHTTPDownloadThread::Execute()
{
    FLastError.clear();
    QFile::remove(FLocalFileName);
    const TOrviFileHTTPDownloadReturn result = Transfer();
    // Stored before the end event, so that its handler can already read the result and the error
    // text.
    FDownloadResult = result;
    plat::RunOnMainThread([this, result] {
        if (OnDownloadEnd)
            OnDownloadEnd(result);
    });
    // Transfer() has closed the file by now. It is removed before the flag below is set, so
    // whoever sees Finished() will not find a partial file.
    if (result != drSuccessful)
        QFile::remove(FLocalFileName);
    FFinished = true;
}

TOrviFileHTTPDownloadReturn TOrviFileHTTPDownloadThread::Transfer()
{
    QFile file(FLocalFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        FLastError = file.errorString();
        return drErrorOccored;
    }
    plat::THttpRequestData request;
    request.URL = FURL;
    request.Headers = {{"Accept", "application/x-orvi"},
                       {"User-Agent", GetUserAgent(0, TOrviAgentVersion::With).toUtf8()}};
    request.Proxy = OrviSettingsProxy(FURL);
    request.MaxBodyBytes = OrviFileHTTPDownloadThreadImpl::MaxPackageBytes;
    QString refused;
    plat::THttpEvents events;
    events.Stop = &FStop;
    events.OnHeaders = [&](const plat::THttpAnswer &AAnswer) {
        FContentLength = OrviFileHTTPDownloadThreadImpl::ContentLength(AAnswer);
        // Integer division keeps the class of the status: 204 gives 2 and passes, 404 gives 4 and
        // its status line becomes the error text.
        if (AAnswer.Status / 100 != 2)
            refused = QString::fromLatin1(AAnswer.StatusLine);
        return refused.isEmpty();
    };
    events.OnBody = [&file](const char *AData, qsizetype ASize) { return file.write(AData, ASize) == ASize; };
    events.OnProgress = [this](std::int64_t AReceived, std::int64_t) {
        if (FStop)
            return false;
        Progress(AReceived);
        return true;
    };
    const plat::THttpResult result = plat::THttpTransfer::Perform(request, events);
    // Both conditions count: a stop that comes after the last block leaves a complete download
    // successful, and an abort by a callback without a stop is an error.
    if (FStop && result.Failure == plat::THttpFailure::Aborted) {
        FLastError = CanceledText.toString();
        return drCanceled;
    }
    // Buffered bytes may fail to reach the disk only now, so flush() is part of success.
    if (result.Failure != plat::THttpFailure::None || !refused.isEmpty() || !file.flush()) {
        // A file error comes first, since a failed write also ends the transfer.
        FLastError = file.error() != QFileDevice::NoError ? file.errorString()
                     : refused.isEmpty()                  ? result.ErrorText
                                                          : refused;
        return drErrorOccored;
    }
    return drSuccessful;
}

void TOrviFileHTTPDownloadThread::Progress(std::int64_t AWorkCount)
{
    const std::int64_t total = FContentLength;
    plat::RunOnMainThread([this, AWorkCount, total] {
        // Tested on the main thread, because Detach() may have cleared it since the worker posted
        // the call.
        if (OnDownloadProgress)
            OnDownloadProgress(AWorkCount, total);
    });
}
