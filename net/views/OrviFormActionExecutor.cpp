#include "OrviFormActionExecutor.h"

#include "OrviBizViewIntf.h"
#include "OrviBizViewUrl.h"
#include "OrviException.h"
#include "OrviHttpException.h"
#include "OrviHttpFormInfo.h"
#include "OrviMultiPartParamList.h"
#include "OrviPageService.h"
#include "OrviProtocol.h"
#include "OrviPropValueConvert.h"

#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>

namespace OrviActionExec {

enum class TMethodKind { Post, Get, Unsupported };

// POST and PUT send a body, GET and DELETE only the address.
TMethodKind KindOf(const QString &AMethod)
{
    const QString method = AMethod.toUpper();
    if (method == u"POST" || method == u"PUT")
        return TMethodKind::Post;
    if (method == u"GET" || method == u"DELETE")
        return TMethodKind::Get;
    return TMethodKind::Unsupported;
}

QString TargetOf(TOrviActionTarget ATarget)
{
    switch (ATarget) {
    case latSelf: return QStringLiteral("_self");
    case latDlg: return QStringLiteral("dialog");
    case latPage: return QStringLiteral("_blank");
    case latTop: break;
    }
    return QString();
}

TOrviPageService &PageServiceOf(IOrviBizView &ABizView)
{
    TOrviPageService *service = ABizView.GetPageService();
    if (!service)
        throw EOrviNullParamException(QStringLiteral("TOrviFormActionExecutor.Execute"),
                                      QStringLiteral("PageService"));
    return *service;
}

void PrepareRequest(TOrviNetRequest &ARequest, const TOrviFormActionInfo &AActionInfo)
{
    ARequest.Method = AActionInfo.Method;
    ARequest.IsHandleRedirect = AActionInfo.OnRedirectStyle() == orsRetryData;
}

// Each field a text part of the view's datum, or a file part of its style
// data.
void BuildMultipart(IOrviBizView &ABizView, const TOrviNameValueItemManager &AFieldList,
                    TOrviMultiPartParamList &AParamList)
{
    for (int i = 0; i < AFieldList.Count(); ++i) {
        const TOrviNameValueItem &field = AFieldList.Items(i);
        if (!TOrviFormDataHelper::IsStyleData(field.Value)) {
            AParamList.AddTextStreamField(field.Name, TOrviPropValueConvert::ToStr(ABizView.GetData(field.Value)));
            continue;
        }
        QString contentType, fileName;
        const std::unique_ptr<QIODevice> stream = ABizView.GetStyleStream(field.Value, contentType, fileName);
        AParamList.AddStreamField(field.Name, stream ? stream->readAll() : QByteArray(), contentType, fileName);
    }
}

void Post(IOrviBizView &ABizView, const TOrviFormActionInfo &AActionInfo, TOrviStringResponse &AResponse)
{
    TOrviNetRequest request;
    PrepareRequest(request, AActionInfo);
    TOrviPageService &service = PageServiceOf(ABizView);
    if (TOrviFormDataHelper::IsMultipartEnctype(AActionInfo.FormEnctype)) {
        TOrviMultiPartParamList params;
        BuildMultipart(ABizView, AActionInfo.FieldList(), params);
        service.QueryData(AActionInfo.Action, request, params, AResponse);
        return;
    }
    TOrviUrlParamList values;
    TOrviBizViewFormParamListHelper::SaveFormByUrlencodeList(ABizView, AActionInfo.FieldList(), values);
    service.QueryData(AActionInfo.Action, request, values.Lines(), AResponse);
}

void Get(IOrviBizView &ABizView, const TOrviFormActionInfo &AActionInfo, TOrviStringResponse &AResponse)
{
    TOrviNetRequest request;
    PrepareRequest(request, AActionInfo);
    const QString url = TOrviCombinParamToUrl::Combin(AActionInfo.Action, ABizView, AActionInfo.FieldList());
    PageServiceOf(ABizView).QueryData(url, request, AResponse);
}

void Open(IOrviBizView &ABizView, const TOrviFormActionInfo &AActionInfo)
{
    const QString url = TOrviCombinParamToUrl::Combin(AActionInfo.Action, ABizView, AActionInfo.FieldList());
    PageServiceOf(ABizView).OpenUrl(url, QString(), TargetOf(AActionInfo.Target), true);
}

void PreparePost(TOrviNetRequest &ARequest, const TOrviNetWorkObserver &ANetWorkObserver, TOrviConsole IsConsole)
{
    ARequest.Method = QStringLiteral("POST");
    ARequest.NetWorkObserver = ANetWorkObserver;
    ARequest.IsConsole = IsConsole == TOrviConsole::Yes;
}

// The file part, then the template name, through the file post.
void PostFileParts(TOrviPageService &APageService, const TOrviNetWorkObserver &ANetWorkObserver,
                   TOrviConsole IsConsole, const QString &AUrl, TOrviMultiPartParamList &AParamList,
                   const QString &ATemplateName, TOrviPostFileResponse &AResponse)
{
    AParamList.AddTextStreamField(QStringLiteral("templateName"), ATemplateName);
    TOrviNetRequest request;
    PreparePost(request, ANetWorkObserver, IsConsole);
    APageService.PostFile(AUrl, request, AParamList, AResponse);
}

} // namespace OrviActionExec

// An unsupported method is named whether or not a view is given; every other
// action reaches the server or the page through the view's page service.
void TOrviFormActionExecutor::Execute(IOrviBizView *ABizView, const TOrviFormActionInfo &AActionInfo,
                                      TOrviStringResponse &AResponse)
{
    const OrviActionExec::TMethodKind kind = OrviActionExec::KindOf(AActionInfo.Method);
    if (AActionInfo.IsAsynchronous && kind == OrviActionExec::TMethodKind::Unsupported)
        RaiseOrviErrorFmt(QStringLiteral("不支持的Http方法[%1], 联系开发人员检查!"), AActionInfo.Method);
    if (!ABizView)
        RaiseOrviError(QStringLiteral("提交表单时，业务视图对象为空，请联系开发人员检查！"));
    if (!AActionInfo.IsAsynchronous)
        OrviActionExec::Open(*ABizView, AActionInfo);
    else if (kind == OrviActionExec::TMethodKind::Post)
        OrviActionExec::Post(*ABizView, AActionInfo, AResponse);
    else
        OrviActionExec::Get(*ABizView, AActionInfo, AResponse);
}

void TOrviPostFormExecutor::QueryData(TOrviPageService &APageService, const TOrviNetWorkObserver &ANetWorkObserver,
                                      const QString &AUrl, const QString &AParamName, const QString &AParamValue,
                                      TOrviStringResponse &AResponse, TOrviConsole IsConsole)
{
    const std::unique_ptr<TOrviMultiPartParamList> params = TOrviMultiPartParamList::Build(AParamName, AParamValue);
    PostData(APageService, ANetWorkObserver, IsConsole, AResponse, *params, AUrl);
}

void TOrviPostFormExecutor::QueryData(TOrviPageService &APageService, const QString &AUrl, const QString &AParamName,
                                      const QString &AParamValue, TOrviStringResponse &AResponse,
                                      TOrviConsole IsConsole)
{
    QueryData(APageService, TOrviNetWorkObserver(), AUrl, AParamName, AParamValue, AResponse, IsConsole);
}

void TOrviPostFormExecutor::PostData(TOrviPageService &APageService, const TOrviNetWorkObserver &ANetWorkObserver,
                                     TOrviConsole IsConsole, TOrviStringResponse &AResponse,
                                     const TOrviMultiPartParamList &AParamList, const QString &AUrl)
{
    TOrviNetRequest request;
    OrviActionExec::PreparePost(request, ANetWorkObserver, IsConsole);
    APageService.QueryData(AUrl, request, AParamList, AResponse);
}

void TOrviPostFormExecutor::SaveForm(TOrviPageService &APageService, const QString &AUrl, const QString &AFormJson,
                                     TOrviStringResponse &AResponse)
{
    QueryData(APageService, AUrl, QStringLiteral("formJson"), AFormJson, AResponse);
}

void TOrviPostFormExecutor::SetFormOptions(IOrviBizView &ABizView, const QString &ATemplateName,
                                           const QString &AFormID, const QString &AOptionsJson,
                                           TOrviStringResponse &AResponse)
{
    const QString url = TOrviFormUrl::GetRuleUri(nullptr, ABizView, QStringLiteral("formOption"),
                                                 QStringLiteral("formId"), AFormID, QStringLiteral("templateName"),
                                                 ATemplateName);
    QueryData(OrviActionExec::PageServiceOf(ABizView), url, QStringLiteral("optionsJson"), AOptionsJson,
              AResponse);
}

void TOrviPostFormExecutor::BatchSetFormOptions(IOrviBizView &ABizView, const QString &ATemplateName,
                                                const QString &AOptionsJson, TOrviStringResponse &AResponse)
{
    const QString url = TOrviFormUrl::GetRuleUri(nullptr, ABizView, QStringLiteral("formListState"),
                                                 QStringLiteral("templateName"), ATemplateName);
    QueryData(OrviActionExec::PageServiceOf(ABizView), url, QStringLiteral("optionsJson"), AOptionsJson,
              AResponse);
}

void TOrviGetFormExecutor::Execute(TOrviPageService &APageService, const QString &AUrl, const QString &AHeaders,
                                   TOrviStringResponse &AResponse)
{
    TOrviNetRequest request;
    request.Method = QStringLiteral("GET");
    request.GetHeaderList().AddHeaders(AHeaders);
    APageService.QueryData(AUrl, request, AResponse);
}

void TOrviGetFormExecutor::Execute(TOrviPageService &APageService, const QString &AUrl, const QString &AHeaders,
                                   const QStringList &AParamList, TOrviStringResponse &AResponse)
{
    Execute(APageService, TOrviCombinParamToUrl::Combin(AUrl, AParamList), AHeaders, AResponse);
}

void TOrviGetFormExecutor::ExecutePage(TOrviPageService &APageService, const QString &AUrl,
                                       const QString &AFullUrl, const QString &AHeaders,
                                       TOrviStringResponse &AResponse)
{
    QString url = AFullUrl;
    for (int redirects = 0; redirects <= MaxPageRedirects; ++redirects) {
        TOrviNetRequest request;
        request.Method = QStringLiteral("GET");
        request.IsHandleRedirect = false;
        request.GetHeaderList().AddHeaders(AHeaders);
        try {
            APageService.QueryData(url, request, AResponse);
            return;
        } catch (const EOrviRedirectException &E) {
            url = TOrviProtocol::GetFullUrl(url, E.RedirectUrl);
        } catch (const std::exception &E) {
            RaiseOpenFailed(AUrl, E);
        }
    }
    static_assert(MaxPageRedirects == 4, "the message names the count");
    RaiseOrviErrorFmt(QStringLiteral("目前只支持跳转4次, 目前跳转到Url[%1]"), url);
}

void TOrviGetFormExecutor::RaiseOpenFailed(const QString &AUrl, const std::exception &E)
{
    const auto *error = dynamic_cast<const Exception *>(&E);
    RaiseOrviErrorFmt(QStringLiteral("加载%1时打开失败, 原因%2"), AUrl,
                      error ? error->Message() : QString::fromLocal8Bit(E.what()));
}

void TOrviDelFormExecutor::Execute(TOrviPageService &APageService, const QString &AUrl,
                                   TOrviStringResponse &AResponse)
{
    TOrviNetRequest request;
    request.Method = QStringLiteral("DELETE");
    APageService.QueryData(AUrl, request, AResponse);
}

void TOrviDelFormExecutor::Execute(TOrviPageService &APageService, const QString &AUrl)
{
    TOrviStringResponse response;
    Execute(APageService, AUrl, response);
}

void TOrviPostFileExecutor::PostFile(TOrviPageService &APageService, const TOrviNetWorkObserver &ANetWorkObserver,
                                     const QString &AUrl, const QString &AFile, const QString &AFileName,
                                     const QString &ATemplateName, TOrviPostFileResponse &AResponse,
                                     TOrviConsole IsConsole)
{
    TOrviMultiPartParamList params;
    params.AddFileFiled(QStringLiteral("file"), AFile, AFileName.isEmpty() ? QFileInfo(AFile).fileName() : AFileName);
    AResponse.FileSize = QFileInfo(AFile).size();
    OrviActionExec::PostFileParts(APageService, ANetWorkObserver, IsConsole, AUrl, params, ATemplateName,
                                  AResponse);
}

void TOrviPostFileExecutor::PostFile(TOrviPageService &APageService, const TOrviNetWorkObserver &ANetWorkObserver,
                                     const QString &AUrl, const QString &AFileName, QIODevice &AFileData,
                                     const QString &ATemplateName, TOrviPostFileResponse &AResponse,
                                     TOrviConsole IsConsole)
{
    if (!AFileData.isSequential())
        AFileData.seek(0);
    const QByteArray data = AFileData.readAll();
    TOrviMultiPartParamList params;
    params.AddStreamField(QStringLiteral("file"), data, QString(), QFileInfo(AFileName).fileName());
    AResponse.FileSize = data.size();
    OrviActionExec::PostFileParts(APageService, ANetWorkObserver, IsConsole, AUrl, params, ATemplateName,
                                  AResponse);
}
