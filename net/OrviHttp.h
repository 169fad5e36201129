#pragma once
// The one synchronous entry of a process's HTTP commands. On the main
// thread a request runs on a thread of its own while the main thread keeps
// its event loop going and the page window is disabled; on any other thread
// it runs directly. The running main-thread requests are listed so that a
// closing page can stop them all (AllStop).

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class TOrviHttpRequest;
class TOrviMultiPartParamList;
class TOrviStreamResponse;
class TOrviStringResponse;
class TOrviSyn;

class TOrviHttp
{
public:
    // The process's instance, made at the first call.
    static TOrviHttp &GetHttp();
    ~TOrviHttp();

    void PostForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, const TOrviMultiPartParamList &AParamList,
                  TOrviStringResponse *AResponse);
    void PostForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, const QStringList &AParamList,
                  TOrviStringResponse *AResponse);
    void PostFile(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, const TOrviMultiPartParamList &AParamList,
                  TOrviStringResponse *AResponse);
    void GetForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, TOrviStringResponse *AResponse);
    void DelForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, TOrviStringResponse *AResponse);
    // Sends nothing.
    void Head(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, TOrviStringResponse *AResponse);
    void GetFile(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, TOrviStreamResponse *AResponse);

    // The common runner: AAction runs the request itself (direct) or starts
    // the thread that runs it.
    using TAction = std::function<std::unique_ptr<TOrviSyn>()>;
    void ExecuteAction(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, bool IsDirectExecute,
                       const TAction &AHttpAction);

    // Stops every running main-thread request, newest first; they end
    // silently.
    void AllStop();
    bool HasRuningRequest() const { return !FList.empty(); }

private:
    TOrviHttp() = default;
    // Runs AWork on the calling thread or on a request thread.
    void Run(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, std::function<void()> AWork);

    std::vector<TOrviHttpRequest *> FList;
};

