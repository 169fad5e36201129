#pragma once
// One download of an address into a local file, on a worker thread of its
// own: a GET with Accept "application/x-orvi", the client's user agent and
// the settings' proxy for the address's scheme, following redirects. Its
// events are raised on the main thread while the worker waits for them.
// Stop() may be called at any time from any thread: the worker looks at it
// on every block it receives (and at least once a second while the server
// is silent) and ends as canceled. A download that did not succeed leaves
// no file behind. The object lives as long as its worker or its last
// holder, whichever is longer.

#include <QtCore/QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

enum TOrviFileHTTPDownloadReturn { drSuccessful, drErrorOccored, drCanceled };

class TOrviFileHTTPDownloadThread : public std::enable_shared_from_this<TOrviFileHTTPDownloadThread>
{
public:
    // The work count is the bytes received; the total size is the answer's
    // Content-Length, -1 when it has none.
    using TProgressEvent = std::function<void(std::int64_t AWorkCount, std::int64_t ATotalSize)>;
    using TEndEvent = std::function<void(TOrviFileHTTPDownloadReturn ADownloadResult)>;

    static std::shared_ptr<TOrviFileHTTPDownloadThread> Create(const QString &AURL, const QString &ALocalFileName);

    // Starts the worker once. The events are set before and cleared by
    // Detach(), both on the main thread.
    void Start();
    void Stop() { FStop = true; }
    // The events are no longer raised.
    void Detach();
    // The worker has ended, its file gone unless it succeeded.
    bool Finished() const { return FFinished; }

    // Valid from the end event on.
    const QString &LastError() const { return FLastError; }
    TOrviFileHTTPDownloadReturn DownloadResult() const { return FDownloadResult; }

    TProgressEvent OnDownloadProgress;
    TEndEvent OnDownloadEnd;

    // The message of a stopped download.
    static constexpr QStringView CanceledText = u"用户取消下载";

private:
    TOrviFileHTTPDownloadThread(const QString &AURL, const QString &ALocalFileName);

    void Execute();
    TOrviFileHTTPDownloadReturn Transfer();
    void Progress(std::int64_t AWorkCount);

    const QString FURL;
    const QString FLocalFileName;
    QString FLastError;
    std::int64_t FContentLength = -1;
    std::atomic<TOrviFileHTTPDownloadReturn> FDownloadResult{drSuccessful};
    std::atomic<bool> FStop{false};
    std::atomic<bool> FStarted{false};
    std::atomic<bool> FFinished{false};
};
