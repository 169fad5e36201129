#pragma once
// The executors that turn server actions into requests, all
// through the page service: a form action of a business view, and the thin
// GET, POST, DELETE and file posts of the form persister and other views.
// Requests run on the calling thread (the page service decides where the
// transfer runs); request failures are those of the page service. The
// answer arrives in the caller's response.

#include "OrviNetResponse.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

class IOrviBizView;
class QIODevice;
class TOrviFormActionInfo;
class TOrviMultiPartParamList;
class TOrviPageService;

// The answer to a file post; FileSize is the size of the file being
// posted, set before the request is sent.
class TOrviPostFileResponse : public TOrviStringResponse
{
public:
    using TOrviStringResponse::TOrviStringResponse;

    std::int64_t FileSize = 0;
};

// Whether a post is marked as the console's.
enum class TOrviConsole { No, Yes };

class TOrviFormActionExecutor
{
public:
    TOrviFormActionExecutor() = delete;

    // Through the view's page service. A synchronous action opens its
    // address (the fields as query parameters) as a page at its target,
    // ending the caller silently (EOrviIgnoreException) when that replaces
    // the page itself. An asynchronous POST or PUT sends the fields as a
    // multipart body (style data as file parts) or as URL-encoded pairs, a
    // GET or DELETE as query parameters. Raises EOrviException without a
    // view ("提交表单时，业务视图对象为空，请联系开发人员检查！") and for any other
    // method ("不支持的Http方法[<method>], 联系开发人员检查!").
    static void Execute(IOrviBizView *ABizView, const TOrviFormActionInfo &AActionInfo,
                        TOrviStringResponse &AResponse);
};

// Multipart POSTs; the observer is copied into the request. (The Part's
// thread argument is left out: requests here do not record the thread that
// runs them.)
class TOrviPostFormExecutor
{
public:
    TOrviPostFormExecutor() = delete;

    // One text part.
    static void QueryData(TOrviPageService &APageService, const TOrviNetWorkObserver &ANetWorkObserver,
                          const QString &AUrl, const QString &AParamName, const QString &AParamValue,
                          TOrviStringResponse &AResponse, TOrviConsole IsConsole);
    static void QueryData(TOrviPageService &APageService, const QString &AUrl, const QString &AParamName,
                          const QString &AParamValue, TOrviStringResponse &AResponse,
                          TOrviConsole IsConsole = TOrviConsole::No);
    static void PostData(TOrviPageService &APageService, const TOrviNetWorkObserver &ANetWorkObserver,
                         TOrviConsole IsConsole, TOrviStringResponse &AResponse,
                         const TOrviMultiPartParamList &AParamList, const QString &AUrl);
    // The one text part "formJson".
    static void SaveForm(TOrviPageService &APageService, const QString &AUrl, const QString &AFormJson,
                         TOrviStringResponse &AResponse);
    // The text part "optionsJson" to the view's "formOption" address (form id
    // and template name), or for a whole list to its "formListState" address
    // (template name); the answer is the state properties' JSON.
    static void SetFormOptions(IOrviBizView &ABizView, const QString &ATemplateName, const QString &AFormID,
                               const QString &AOptionsJson, TOrviStringResponse &AResponse);
    static void BatchSetFormOptions(IOrviBizView &ABizView, const QString &ATemplateName,
                                    const QString &AOptionsJson, TOrviStringResponse &AResponse);
};

class TOrviGetFormExecutor
{
public:
    TOrviGetFormExecutor() = delete;

    // AHeaders: header lines separated by CR LF.
    static void Execute(TOrviPageService &APageService, const QString &AUrl, const QString &AHeaders,
                        TOrviStringResponse &AResponse);
    // The "name=value" lines added to the address as query parameters first.
    static void Execute(TOrviPageService &APageService, const QString &AUrl, const QString &AHeaders,
                        const QStringList &AParamList, TOrviStringResponse &AResponse);
    // The GET of a page that opens AUrl (AFullUrl resolved), counting its
    // redirects itself, each target made absolute against the address
    // before: 4 are followed, the fifth raises
    // "目前只支持跳转4次, 目前跳转到Url[<address>]"; any other failure
    // raises "加载<AUrl>时打开失败, 原因<message>".
    static void ExecutePage(TOrviPageService &APageService, const QString &AUrl, const QString &AFullUrl,
                            const QString &AHeaders, TOrviStringResponse &AResponse);
    // "加载<AUrl>时打开失败, 原因<the message of E>".
    [[noreturn]] static void RaiseOpenFailed(const QString &AUrl, const std::exception &E);

    static constexpr int MaxPageRedirects = 4;
};

class TOrviDelFormExecutor
{
public:
    TOrviDelFormExecutor() = delete;

    static void Execute(TOrviPageService &APageService, const QString &AUrl, TOrviStringResponse &AResponse);
    // The answer is dropped.
    static void Execute(TOrviPageService &APageService, const QString &AUrl);
};

// The parts "file" (the file, under AFileName) and then "templateName",
// through the page service's file post.
class TOrviPostFileExecutor
{
public:
    TOrviPostFileExecutor() = delete;

    // A file on disk, read while the body is sent; AFileName empty sends
    // the file's own name. A file that cannot be opened raises
    // EOrviException before anything is sent.
    static void PostFile(TOrviPageService &APageService, const TOrviNetWorkObserver &ANetWorkObserver,
                         const QString &AUrl, const QString &AFile, const QString &AFileName,
                         const QString &ATemplateName, TOrviPostFileResponse &AResponse,
                         TOrviConsole IsConsole = TOrviConsole::No);
    // The caller's stream, read whole from its start.
    static void PostFile(TOrviPageService &APageService, const TOrviNetWorkObserver &ANetWorkObserver,
                         const QString &AUrl, const QString &AFileName, QIODevice &AFileData,
                         const QString &ATemplateName, TOrviPostFileResponse &AResponse,
                         TOrviConsole IsConsole = TOrviConsole::No);
};
