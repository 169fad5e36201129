#pragma once
// How the open-API application reads failed answers: the server's error body
// becomes an exception, and "session gone" (code 1) logs the application in
// again and asks for the request once more, a second later, with the new
// token.

#include "KypHttpClient.h"

#include <spInterfacedObject.h>

class TKypBaseApp;
class EKypStdServerInnerException;

class TKypBizResponseChecker : public TspInterfacedObject, public IKypResponseChecker
{
public:
    // AApp relogs in; it is not owned and may be none.
    explicit TKypBizResponseChecker(TKypBaseApp *AApp) : FApp(AApp) { }

    // A successful answer is final.
    bool CheckNeedRetry(const TspRef<TKypResponse> &) override { return false; }
    void CheckError(TKypRequest &ARequest, const std::exception_ptr &AError, bool &IsNeedRetry) override;

private:
    void CheckServerError(TKypRequest &ARequest, const EKypStdServerInnerException &E, bool &IsNeedRetry);
    void Relogin(TKypRequest &ARequest, const QString &AMsg, bool &IsNeedRetry);

    TKypBaseApp *FApp;
};
