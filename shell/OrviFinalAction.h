#pragma once
// Addresses that pages register to be asked once when the main process
// ends (a server-side logout, say): each is requested with GET when the
// list goes, in the order added, with the cookies and the token stored for
// it; only the status and headers of an answer are read, and an address
// that fails costs at most its time-outs. Only addresses of configured
// platform servers are taken, so that no page can make the client call
// another host with its session. Main thread.

#include "OrviNetRequest.h"

#include <QtCore/QStringList>

// One final request: the kind-0 user agent, 1000 ms to read, 5000 ms to
// connect, and no body.
class TOrviFinalRequest : public TOrviHttpRequest
{
public:
    TOrviFinalRequest();

    // The address, with its stored cookies and "token" header in place of
    // any earlier ones.
    void UpdateUrl(const QString &AUrl);
    void ObserverHeadersAvailable(const QString &AContentType, const TOrviHeaderList &AHeaders,
                                  bool &VContinue) override;
};

class TOrviFinalAction
{
public:
    TOrviFinalAction() = default;
    // Requests every address; errors are ignored.
    ~TOrviFinalAction();
    TOrviFinalAction(const TOrviFinalAction &) = delete;
    TOrviFinalAction &operator=(const TOrviFinalAction &) = delete;

    // An empty address, one already listed (case ignored) and one of no
    // configured server are left out, the last with a log line.
    void AddUrl(const QString &AUrl);

private:
    QStringList FUrlList;
};
