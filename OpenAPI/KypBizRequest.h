#pragma once
// A request of the open-API application: it carries the application's name,
// the request signature (made from the application key, which is never sent
// itself) and the session token, accepts JSON, and can report its progress on
// the main thread.

#include "KypRequest.h"

class QThread;
class TKypBaseApp;
class IKypResponseChecker;

class TKypBizRequest : public TKypRequest
{
public:
    // Raises EKypSdkException "AppName 不可为空." or "AppKey 不可为空." when
    // one is missing.
    TKypBizRequest(TKypRequestMethod AMethod, const QString &AAppName, const QString &AAppKey, const QString &AToken);

    // Sets the application name and a fresh signature, then the token.
    void InitHeadInfo(const QString &AAppName, const QString &AAppKey, const QString &AToken);
    // An empty token leaves the header as it is.
    void UpdateToken(const QString &AToken);
    // Progress then runs on AThread when that is the main thread: queued to
    // its loop while the transfer waits, so the main thread must keep its
    // loop running meanwhile (as TOrviSyn's waits do). With any other thread
    // it runs where the transfer runs.
    void SetObserveProgress(QThread *AThread, TKypRequestProgressEvent ARequestProgressEvent);
    // A checker that relogs in through AApp.
    TspRef<IKypResponseChecker> CreateChecker(TKypBaseApp *AApp) const;

    void DoRequestProgress(bool IsBegin, bool IsEnd, bool IsRead, std::int64_t AWorkCount) override;
    // Only answers of the open API's own types are read.
    void ObserverHeadersAvailable(const QString &AContentType, const QStringList &AHeaders, bool &IsContinue) override;

private:
    void SetHeader(const QString &AName, const QString &AValue);

    QThread *FThread = nullptr;
};
