#pragma once
// Executes open-API requests: at most five tries of one request, a response
// checker deciding after each whether to repeat it (after a relogin) or what
// to raise instead.

#include "KypCore.h"
#include "KypRequest.h"

#include <spInterface.h>

#include <exception>

class IKypResponseChecker : public virtual IInterface
{
public:
    // Whether a successful answer must be fetched again.
    virtual bool CheckNeedRetry(const TspRef<TKypResponse> &AResponse) = 0;
    // Called inside the handler of AError: raises, or sets IsNeedRetry.
    virtual void CheckError(TKypRequest &ARequest, const std::exception_ptr &AError, bool &IsNeedRetry) = 0;
};

class TKypHttpClient : public TKypCoreObject
{
public:
    static constexpr int MaxTries = 5;

    // The response of the last try. Without a checker a failure is raised as
    // the core EKypException (its message kept) unless it is one already.
    TspRef<TKypResponse> Execute(TKypRequest &ARequest);
    void SetResponseChecker(const TspRef<IKypResponseChecker> &AChecker) { FResponseChecker = AChecker; }

protected:
    virtual TspRef<TKypResponse> DoPost(TKypRequest &ARequest) = 0;
    virtual TspRef<TKypResponse> DoPut(TKypRequest &ARequest) = 0;
    virtual TspRef<TKypResponse> DoGet(TKypRequest &ARequest) = 0;
    virtual TspRef<TKypResponse> DoDelete(TKypRequest &ARequest) = 0;

private:
    TspRef<TKypResponse> Dispatch(TKypRequest &ARequest);

    TspRef<IKypResponseChecker> FResponseChecker;
};

// The client over the system's transfer engine (the original ran on Indy,
// hence the name).
class TKypIndyHttpClient : public TKypHttpClient
{
protected:
    TspRef<TKypResponse> DoPost(TKypRequest &ARequest) override;
    TspRef<TKypResponse> DoPut(TKypRequest &ARequest) override;
    TspRef<TKypResponse> DoGet(TKypRequest &ARequest) override;
    TspRef<TKypResponse> DoDelete(TKypRequest &ARequest) override;
};

class TKypHttpClientFactory
{
public:
    TKypHttpClientFactory() = delete;
    static TspRef<TKypHttpClient> CreateDefaulHttpClient();
};
