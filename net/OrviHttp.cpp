#include "OrviHttp.h"

#include "OrviControlUtils.h"

#include "FileLog.h"
#include "LogSecrets.h"
#include "OrviException.h"
#include "OrviHttpBase.h"
#include "OrviNetRequest.h"
#include "OrviNetResponse.h"
#include "OrviPageHost.h"
#include "OrviSyn.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <algorithm>

namespace {

// A request thread: exceptions of the client's family travel as their own
// clone, with class, fields and detail lines.
class TOrviHttpSyn : public TOrviSyn
{
public:
    explicit TOrviHttpSyn(std::function<void()> AWork) : FWork(std::move(AWork)) {}

protected:
    void DoWork() override { FWork(); }

    std::exception_ptr CopyException(std::exception_ptr AError) override
    {
        try {
            std::rethrow_exception(AError);
        } catch (const EOrviException &E) {
            try {
                E.Clone()->Raise();
            } catch (...) {
                return std::current_exception();
            }
        } catch (...) {
        }
        return AError;
    }

private:
    std::function<void()> FWork;
};

} // namespace

TOrviHttp &TOrviHttp::GetHttp()
{
    static TOrviHttp http;
    return http;
}

TOrviHttp::~TOrviHttp()
{
    AllStop();
}

// The page window belongs to the main thread: every other thread runs its
// requests directly, Head included, and never touches the page.
void TOrviHttp::Run(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, std::function<void()> AWork)
{
    const bool direct = !IsMainThread();
    ExecuteAction(AActionUrl, AHttpRequest, direct, [&AWork, direct]() -> std::unique_ptr<TOrviSyn> {
        if (direct) {
            AWork();
            return nullptr;
        }
        return TOrviSyn::Create<TOrviHttpSyn>(std::move(AWork));
    });
}

void TOrviHttp::ExecuteAction(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, bool IsDirectExecute,
                              const TAction &AHttpAction)
{
    const QString shown = RedactSecrets(AActionUrl);
    LogInfoFmt(QStringLiteral("ExecuteAction Url:%1, IsDirectExecute:%2"),
               {shown, IsDirectExecute ? QStringLiteral("True") : QStringLiteral("False")});
    if (IsDirectExecute) {
        AHttpAction();
    } else {
        EnablePage(false);
        FList.push_back(&AHttpRequest);
        std::exception_ptr error;
        try {
            TOrviSyn::WaitExec(AHttpAction(), error);
        } catch (...) {
            error = std::current_exception();
        }
        std::erase(FList, &AHttpRequest);
        EnablePage(true);
        TOrviSyn::RaiseError(error);
    }
    LogInfoFmt(QStringLiteral("Executed Action Url:%1"), {shown});
}

void TOrviHttp::AllStop()
{
    try {
        for (auto it = FList.rbegin(); it != FList.rend(); ++it)
            (*it)->StopIO();
    } catch (...) {
    }
    FList.clear();
}

void TOrviHttp::PostForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest,
                         const TOrviMultiPartParamList &AParamList, TOrviStringResponse *AResponse)
{
    Run(AActionUrl, AHttpRequest,
        [&] { TOrviHttpBase::PostForm(AActionUrl, AHttpRequest, AParamList, AResponse); });
}

void TOrviHttp::PostForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, const QStringList &AParamList,
                         TOrviStringResponse *AResponse)
{
    Run(AActionUrl, AHttpRequest,
        [&] { TOrviHttpBase::PostForm(AActionUrl, AHttpRequest, AParamList, AResponse); });
}

void TOrviHttp::PostFile(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest,
                         const TOrviMultiPartParamList &AParamList, TOrviStringResponse *AResponse)
{
    Run(AActionUrl, AHttpRequest,
        [&] { TOrviHttpBase::PostFile(AActionUrl, AHttpRequest, AParamList, AResponse); });
}

void TOrviHttp::GetForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, TOrviStringResponse *AResponse)
{
    Run(AActionUrl, AHttpRequest, [&] {
        const QString shown = RedactSecrets(AActionUrl);
        LogInfoFmt(QStringLiteral("ExecSync Url:%1"), {shown});
        TOrviHttpBase::GetForm(AActionUrl, AHttpRequest, AResponse);
        LogInfoFmt(QStringLiteral("Execed Sync Url:%1"), {shown});
    });
}

void TOrviHttp::DelForm(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, TOrviStringResponse *AResponse)
{
    Run(AActionUrl, AHttpRequest, [&] { TOrviHttpBase::DelForm(AActionUrl, AHttpRequest, AResponse); });
}

void TOrviHttp::Head(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, TOrviStringResponse *AResponse)
{
    Run(AActionUrl, AHttpRequest, [&] { TOrviHttpBase::Head(AActionUrl, AHttpRequest, AResponse); });
}

void TOrviHttp::GetFile(const QString &AActionUrl, TOrviHttpRequest &AHttpRequest, TOrviStreamResponse *AResponse)
{
    Run(AActionUrl, AHttpRequest, [&] { TOrviHttpBase::GetFile(AActionUrl, AHttpRequest, AResponse); });
}
