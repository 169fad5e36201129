/*
 * Turns template names, form ids and rule addresses into requests and hands the answer's text back
 * or reads it into a form. Overloads narrow step by step: those given a view take its page service
 * through PageServiceOf and end in the helpers Get, Post and PostOptions or in a form-action
 * executor. Style files take a longer path: an address is chosen, DownloadStyle fetches it with a
 * possible second attempt by id, and ReadStyle puts the stream into the grid. The state kept here
 * between calls is the installed XML style reader, which must be set before an "xml" style is
 * loaded into a grid. TOrviTemplateLoader puts the local cache in front of the template request.
 */
#include "OrviFormPersister.h"

#include "GxCustomDataGrid.h"
#include "OrviBizViewIntf.h"
#include "OrviBizViewUrl.h"
#include "OrviException.h"
#include "OrviForm.h"
#include "OrviFormActionExecutor.h"
#include "OrviHttpException.h"
#include "OrviHttpFormInfo.h"
#include "OrviMultiPartParamList.h"
#include "OrviPageService.h"
#include "OrviProtocol.h"
#include "OrviRangeForm.h"
#include "OrviResourceRule.h"
#include "OrviTemporaryResourseDB.h"

#include <Exception.h>

#include <QtCore/QBuffer>

// Apply it once to a raw value. "a/b" becomes "a%2Fb"; a second pass would encode the percent sign
// again and address another name.
QString OrviUrlPathSegment(const QString &AValue)
{
    QString segment = TOrviProtocol::StringEncode(AValue, UrlNameSafeChars);
    // Dots are unreserved, so the encoding leaves them alone, yet "." and ".." as whole segments
    // mean "here" and "one level up" in a URL. ".." therefore becomes "%2E%2E", while a name such
    // as "v1.2" keeps its dot.
    if (segment == u"." || segment == u"..")
        segment.replace(u'.', QStringLiteral("%2E"));
    return segment;
}

namespace OrviFormPersisterModule {

// TemplateName and FormId are the parameter names filled into the resource rules, FormJson the
// name of a request part. The server reads these spellings, so they change only together with it.
const QString TemplateName = QStringLiteral("templateName");
const QString FormId = QStringLiteral("formId");
const QString FormJson = QStringLiteral("formJson");

QString Segment(const QString &AValue)
{
    return OrviUrlPathSegment(AValue);
}

// The template name is encoded here, but the form id must arrive encoded already. StyleUrlById
// depends on this: it passes "style/" plus an id, and the slash between them has to survive.
QString FormUrl(IOrviBizView &ABizView, const QString &ATemplateName, const QString &AEncodedFormId)
{
    return TOrviFormUrl::GetFormUri(nullptr, ABizView, Segment(ATemplateName), AEncodedFormId);
}

QString TemplateUrl(IOrviBizView &ABizView, const QString &ATemplateName)
{
    return TOrviFormUrl::GetTemplateUri(ABizView, Segment(ATemplateName));
}

// ARuleUrl is a rule whose templateName is still open, not a finished address; only the name is
// encoded, the rule's own text is passed on as it is.
QString FillTemplateName(const QString &ARuleUrl, const QString &ATemplateName)
{
    return TOrviFormUrl::GetUri(ARuleUrl, TemplateName, Segment(ATemplateName));
}

// Turns a view without a page service into an exception, so the callers can work with a reference
// and need no null check. The service still belongs to whoever the view got it from.
TOrviPageService &PageServiceOf(IOrviBizView &ABizView)
{
    TOrviPageService *service = ABizView.GetPageService();
    if (!service)
        throw EOrviNullParamException(QStringLiteral("TOrviFormPersister"), QStringLiteral("PageService"));
    return *service;
}

// A failed request leaves by exception before anything is returned. Callers that write
// ReadFromJsonStr(Get(...)) thus never start reading, and their form keeps its former content.
QString Get(TOrviPageService &APageService, const QString &AUrl)
{
    TOrviStringResponse response;
    TOrviGetFormExecutor::Execute(APageService, AUrl, QString(), response);
    return response.GetContent();
}

// AFormJson is both input and output: the text sent is replaced by the text answered. Both output
// values are assigned after the request has succeeded, so after an exception they still hold what
// the caller put in.
void Post(TOrviPageService &APageService, const QString &AUrl, QString &AFormJson, QString &AContentType)
{
    TOrviStringResponse response;
    TOrviPostFormExecutor::SaveForm(APageService, AUrl, AFormJson, response);
    AFormJson = response.GetContent();
    AContentType = response.ContentType();
}

void PostOptions(IOrviBizView &ABizView, const QString &AUrl, const QString &AOptionsJson,
                 QString &AStatePropsJson)
{
    TOrviStringResponse response;
    TOrviPostFormExecutor::QueryData(PageServiceOf(ABizView), AUrl, QStringLiteral("optionsJson"), AOptionsJson,
                                     response);
    AStatePropsJson = response.GetContent();
}

} // namespace OrviFormPersisterModule

void TOrviFormSaver::SaveForm(IOrviBizView &ABizView, const QString &AFormUrl, TOrviForm &AForm,
                              QString &AContentType)
{
    SaveForm(OrviFormPersisterModule::PageServiceOf(ABizView), AFormUrl, AForm, AContentType);
}

// For callers that don't need the answer's content type; it is received and dropped, but the form
// has still been updated with it.
void TOrviFormSaver::SaveForm(IOrviBizView &ABizView, const QString &AFormUrl, TOrviForm &AForm)
{
    QString contentType;
    SaveForm(ABizView, AFormUrl, AForm, contentType);
}

void TOrviFormSaver::SaveForm(TOrviPageService &APageService, const QString &AFormUrl, TOrviForm &AForm,
                              QString &AContentType)
{
    // The JSON goes into a local string because Post overwrites it with the answer. The form
    // itself changes only in the last step, so a failed save leaves its pending content as it was.
    QString json = AForm.SaveToJsonStr();
    OrviFormPersisterModule::Post(APageService, AFormUrl, json, AContentType);
    AForm.UpdateJsonStrAfterSave(json, AContentType);
}

void TOrviFormSaver::SaveForm(IOrviBizView &ABizView, const QString &ATemplateName, const QString &AFormID,
                              QString &AFormJson, QString &AContentType)
{
    const QString url =
        OrviFormPersisterModule::FormUrl(ABizView, ATemplateName, OrviFormPersisterModule::Segment(AFormID));
    // The QString argument selects the overload that works on plain JSON text. No form object is
    // involved, so applying the answer is left to the caller.
    SaveForm(ABizView, url, AFormJson, AContentType);
}

void TOrviFormSaver::SaveForm(IOrviBizView &ABizView, const QString &AFormUrl, QString &AFormJson,
                              QString &AContentType)
{
    SaveForm(OrviFormPersisterModule::PageServiceOf(ABizView), AFormUrl, AFormJson, AContentType);
}

void TOrviFormSaver::SaveForm(TOrviPageService &APageService, const QString &AFormUrl, QString &AFormJson,
                              QString &AContentType)
{
    OrviFormPersisterModule::Post(APageService, AFormUrl, AFormJson, AContentType);
}

// A range form is saved here through the general form overload, that is with SaveToJsonStr and an
// answer that is always applied. SaveFileForm sends ToCommitJsonStr instead and applies the answer
// on request.
void TOrviFormSaver::SaveRangeForm(IOrviBizView &ABizView, const QString &AFormUrl, TOrviRangeForm &AForm,
                                   QString &AContentType)
{
    SaveForm(ABizView, AFormUrl, AForm, AContentType);
}

void TOrviFormSaver::SaveFileForm(IOrviBizView &ABizView, const QString &AFormUrl, TOrviRangeForm &AForm,
                                  const QString &AFileName, bool IsApplyAnswer)
{
    // The temporary observer lives until the whole call has returned, which covers the blocking
    // transfer, so handing it on by reference is enough.
    SaveFileForm(ABizView, AFormUrl, AForm, AFileName, TOrviNetWorkObserver(), IsApplyAnswer);
}

void TOrviFormSaver::SaveFileForm(IOrviBizView &ABizView, const QString &AFormUrl, TOrviRangeForm &AForm,
                                  const QString &AFileName, const TOrviNetWorkObserver &ANetWorkObserver,
                                  bool IsApplyAnswer)
{
    SaveFileForm(OrviFormPersisterModule::PageServiceOf(ABizView), AFormUrl, AForm, AFileName, ANetWorkObserver,
                 IsApplyAnswer);
}

void TOrviFormSaver::SaveFileForm(TOrviPageService &APageService, const QString &AFormUrl, TOrviRangeForm &AForm,
                                  const QString &AFileName, const TOrviNetWorkObserver &ANetWorkObserver,
                                  bool IsApplyAnswer)
{
    TOrviMultiPartParamList params;
    params.AddTextStreamField(OrviFormPersisterModule::FormJson, AForm.ToCommitJsonStr());
    params.AddFileFiled(QStringLiteral("file"), AFileName);
    TOrviStringResponse response;
    TOrviPostFormExecutor::PostData(APageService, ANetWorkObserver, TOrviConsole::No, response, params, AFormUrl);
    // Without the flag the answer is dropped: the server has taken the data, but the form object
    // still shows its state from before the upload.
    if (IsApplyAnswer)
        AForm.UpdateJsonStrAfterSave(response.GetContent(), QString());
}

void TOrviFormSaver::DelForm(IOrviBizView &ABizView, const QString &ATemplateName, const QString &AFormID)
{
    const QString url =
        OrviFormPersisterModule::FormUrl(ABizView, ATemplateName, OrviFormPersisterModule::Segment(AFormID));
    TOrviDelFormExecutor::Execute(OrviFormPersisterModule::PageServiceOf(ABizView), url);
}

void TOrviFormSaver::SetFormOptions(IOrviBizView &ABizView, const QString &ATemplateName, const QString &AFormID,
                                    const QString &AOptionsJson, QString &AStatePropsJson)
{
    using namespace OrviFormPersisterModule;
    // After the rule name the arguments come in pairs, parameter name first and encoded value
    // second. Swapping two of them would put the form id where the template name belongs.
    const QString url = TOrviFormUrl::GetRuleUri(nullptr, ABizView, QStringLiteral("formOption"), FormId,
                                                 Segment(AFormID), TemplateName, Segment(ATemplateName));
    PostOptions(ABizView, url, AOptionsJson, AStatePropsJson);
}

void TOrviFormSaver::BatchSetFormOptions(IOrviBizView &ABizView, const QString &ATemplateName,
                                         const QString &AOptionsJson, QString &AStatePropsJson)
{
    using namespace OrviFormPersisterModule;
    // This rule takes the template name alone; no form id is part of the address.
    const QString url = TOrviFormUrl::GetRuleUri(nullptr, ABizView, QStringLiteral("formListState"), TemplateName,
                                                 Segment(ATemplateName));
    PostOptions(ABizView, url, AOptionsJson, AStatePropsJson);
}

void TOrviFormSaver::SaveTemplate(IOrviBizView &ABizView, TOrviForm &ATemplate)
{
    // The action posts to the address the view itself was loaded from, not to one built from a
    // resource rule, so no template name is needed here.
    const std::unique_ptr<TOrviFormActionInfo> action =
        TOrviFormActionInfo::CreateAsynPostAction(ABizView.GetFullUrl(), orsRetryData);
    action->FormEnctype = QStringLiteral("multipart/form-data");
    // Each item pairs the name of a request part with the key under which the view is asked for
    // its content. The executor gets the view below so that it can collect both values.
    action->FieldList().AddItem(OrviFormPersisterModule::FormJson, QStringLiteral("x-orvi-form-data"));
    action->FieldList().AddItem(QStringLiteral("file"), QStringLiteral("x-orvi-form-style"));
    TOrviStringResponse response;
    TOrviFormActionExecutor::Execute(&ABizView, *action, response);
    // The answer is read as a complete form JSON, not applied as a delta as after SaveForm. When
    // the request throws, this line isn't reached and ATemplate stays as it was.
    ATemplate.ReadFromJsonStr(response.GetContent());
}

// AUrl is requested exactly as given, so any name or id in it must have been encoded by the
// caller.
void TOrviFormReader::LoadForm(TOrviPageService &APageService, const QString &AUrl, QString &AFormJson)
{
    AFormJson = OrviFormPersisterModule::Get(APageService, AUrl);
}

void TOrviFormReader::LoadForm(IOrviBizView &ABizView, const QString &ATemplateName, const QString &AFormID,
                               TOrviForm &AForm)
{
    using namespace OrviFormPersisterModule;
    AForm.ReadFromJsonStr(Get(PageServiceOf(ABizView), FormUrl(ABizView, ATemplateName, Segment(AFormID))));
}

void TOrviFormReader::LoadForm(const TOrviBizPageService &ABizPageService, const QString &ATemplateName,
                               const QString &AFormID, TOrviForm &AForm)
{
    using namespace OrviFormPersisterModule;
    // There is no view here, so PageServiceOf can't make this check; the pointer in the record is
    // tested before it is dereferenced below.
    if (!ABizPageService.PageService)
        throw EOrviNullParamException(QStringLiteral("TOrviFormReader.LoadForm"), QStringLiteral("PageService"));
    const QString url = TOrviBizPageServiceUrl::GetFormUri(ABizPageService, Segment(ATemplateName), Segment(AFormID));
    AForm.ReadFromJsonStr(Get(*ABizPageService.PageService, url));
}

void TOrviFormReader::LoadNewForm(IOrviBizView &ABizView, const QString &ATemplateName, TOrviForm &AForm)
{
    using namespace OrviFormPersisterModule;
    const QString url = TOrviFormUrl::GetNewFormUri(nullptr, ABizView, Segment(ATemplateName));
    AForm.ReadFromJsonStr(Get(PageServiceOf(ABizView), url));
}

void TOrviFormReader::LoadFormList(TOrviPageService &APageService, const QString &AFormListRuleUrl,
                                   const QString &ATemplateName, QString &AFormListJson)
{
    using namespace OrviFormPersisterModule;
    AFormListJson = Get(APageService, FillTemplateName(AFormListRuleUrl, ATemplateName));
}

// Two things share a name here: AViewForm.TemplateUrl() is the address stored in the form, while
// TemplateUrl(ABizView, ...) is the helper that builds one from a template name. The stored
// address wins when both are available, and it may be relative.
void TOrviFormReader::LoadTemplate(IOrviBizView &ABizView, const TOrviForm &AViewForm, QString &ATemplateJson)
{
    using namespace OrviFormPersisterModule;
    QString url;
    if (!AViewForm.TemplateUrl().isEmpty())
        url = TOrviProtocol::GetFullUrl(ABizView.GetFullUrl(), AViewForm.TemplateUrl());
    else if (!AViewForm.ClassTemplateName().isEmpty())
        url = TemplateUrl(ABizView, AViewForm.ClassTemplateName());
    else
        RaiseOrviError(QStringLiteral("表单的TemplateUrl属性为空，请联系开发人员检查!"));
    ATemplateJson = Get(PageServiceOf(ABizView), url);
}

void TOrviFormReader::LoadTemplate(IOrviBizView &ABizView, const TOrviForm &AViewForm, TOrviForm &ATemplate)
{
    QString json;
    LoadTemplate(ABizView, AViewForm, json);
    ATemplate.ReadFromJsonStr(json);
}

void TOrviFormReader::LoadTemplate(IOrviBizView &ABizView, const QString &ATemplateName, QString &ATemplateJson)
{
    using namespace OrviFormPersisterModule;
    ATemplateJson = Get(PageServiceOf(ABizView), TemplateUrl(ABizView, ATemplateName));
}

void TOrviFormReader::LoadTemplate(IOrviBizView &ABizView, const QString &ATemplateName, TOrviForm &ATemplate)
{
    QString json;
    LoadTemplate(ABizView, ATemplateName, json);
    ATemplate.ReadFromJsonStr(json);
}

// ATemplateRuleUrl still needs its template name filled in; the next overload, which answers plain
// JSON, takes a finished address instead.
void TOrviFormReader::LoadTemplate(TOrviPageService &APageService, const QString &ATemplateRuleUrl,
                                   const QString &ATemplateName, TOrviForm &ATemplate)
{
    using namespace OrviFormPersisterModule;
    ATemplate.ReadFromJsonStr(Get(APageService, FillTemplateName(ATemplateRuleUrl, ATemplateName)));
}

void TOrviFormReader::LoadTemplate(TOrviPageService &APageService, const QString &ATemplateUrl,
                                   QString &ATemplateJson)
{
    ATemplateJson = OrviFormPersisterModule::Get(APageService, ATemplateUrl);
}

void TOrviQueryer::QueryData(TOrviPageService &APageService, const QString &AUrl, const QString &AQueryParams,
                             QString &AAnswer, TOrviConsole IsConsole)
{
    TOrviStringResponse response;
    QueryData(APageService, AUrl, AQueryParams, response, IsConsole);
    AAnswer = response.GetContent();
}

// Gives the caller the whole response object, for those who need more than its text. The string
// overload above is built on this one.
void TOrviQueryer::QueryData(TOrviPageService &APageService, const QString &AUrl, const QString &AQueryParams,
                             TOrviStringResponse &AResponse, TOrviConsole IsConsole)
{
    TOrviPostFormExecutor::QueryData(APageService, AUrl, QStringLiteral("queryParams"), AQueryParams, AResponse,
                                     IsConsole);
}

// Goes straight to the executor because the response overload has no observer to pass on. The part
// name "queryParams" therefore stands in two places and must stay the same in both.
void TOrviQueryer::QueryData(TOrviPageService &APageService, const TOrviNetWorkObserver &AObserver,
                             const QString &AUrl, const QString &AQueryParams, QString &AAnswer,
                             TOrviConsole IsConsole)
{
    TOrviStringResponse response;
    TOrviPostFormExecutor::QueryData(APageService, AObserver, AUrl, QStringLiteral("queryParams"), AQueryParams,
                                     response, IsConsole);
    AAnswer = response.GetContent();
}

namespace OrviFormPersisterModule {

// A function-local static is built at first use, so a reader may be installed even during program
// start-up. The mutable reference serves both sides: SetXmlStyleReader assigns through it and
// ReadStyle calls through it.
TOrviXmlStyleReader &XmlStyleReader()
{
    static TOrviXmlStyleReader reader;
    return reader;
}

// An id of "0" stands for no style file; without the second test the address "style/0" would be
// requested.
bool HasStyleFileId(const TOrviBaseTemplate &ATemplate)
{
    return !ATemplate.StyleFileID.isEmpty() && ATemplate.StyleFileID != u"0";
}

// Only the id is encoded, so id "12" gives the form id part "style/12" with its slash intact.
QString StyleUrlById(IOrviBizView &ABizView, const TOrviBaseTemplate &ATemplate)
{
    return FormUrl(ABizView, ATemplate.GetName(), QStringLiteral("style/") + Segment(ATemplate.StyleFileID));
}

// Both addresses, resolved against the view's and decoded, are one.
bool IsSameAddress(IOrviBizView &ABizView, const QString &AUrl1, const QString &AUrl2)
{
    // Decoding makes different spellings equal: "a%20b" and "a b" count as one address. Otherwise
    // a 404 would be followed by a second request for the same file.
    const QString base = ABizView.GetFullUrl();
    return TOrviProtocol::UrlDecode(TOrviProtocol::GetFullUrl(base, AUrl1)) ==
           TOrviProtocol::UrlDecode(TOrviProtocol::GetFullUrl(base, AUrl2));
}

// Resolves AUrl against the view's address on the way, so relative and full addresses can both be
// passed.
void Download(IOrviBizView &ABizView, const QString &AUrl, QIODevice &AStream, TOrviDataAccessType ALoadType)
{
    TOrviFileLoader::LoadStyleFile(PageServiceOf(ABizView), ABizView.GetFullUrl(), AUrl, AStream, ALoadType);
}

// Call it only when the template has a style address or a usable id. With neither it would build
// an address from an empty or "0" id, which is why the public methods test for that first.
QString FirstStyleUrl(IOrviBizView &ABizView, const TOrviBaseTemplate &ATemplate)
{
    return ATemplate.StyleFileUrl().isEmpty() ? StyleUrlById(ABizView, ATemplate) : ATemplate.StyleFileUrl();
}

// The id's address when it is another than the first one; empty otherwise.
QString FallbackStyleUrl(IOrviBizView &ABizView, const TOrviBaseTemplate &ATemplate)
{
    // When the template has no style address of its own, the first address is already the one by
    // id; the two compare equal and the result is empty, so the same request isn't repeated.
    const QString byId = HasStyleFileId(ATemplate) ? StyleUrlById(ABizView, ATemplate) : QString();
    return byId.isEmpty() || IsSameAddress(ABizView, byId, FirstStyleUrl(ABizView, ATemplate)) ? QString() : byId;
}

// A view without an address gives nothing to resolve against, so AUrl is then returned unchanged.
QString FullStyleUrl(IOrviBizView &ABizView, const QString &AUrl)
{
    const QString formUrl = ABizView.GetFullUrl();
    return formUrl.isEmpty() ? AUrl : TOrviProtocol::GetFullUrl(formUrl, AUrl);
}

// The template's address; once more by its id when that address is gone.
// The address the file came from.
QString DownloadStyle(IOrviBizView &ABizView, const TOrviBaseTemplate &ATemplate, QIODevice &AStream,
                      TOrviDataAccessType ALoadType)
{
    const QString url = FirstStyleUrl(ABizView, ATemplate);
    // The failed attempt may already have moved the stream. Remembering the caller's position lets
    // the second attempt write from there instead of appending, so the stream has to be seekable.
    const qint64 start = AStream.pos();
    try {
        Download(ABizView, url, AStream, ALoadType);
        return url;
    } catch (const EOrviServerInnerException &E) {
        const QString byId = FallbackStyleUrl(ABizView, ATemplate);
        // Only a 404 with a different address by id leads to a second attempt. Any other code,
        // such as 500, passes on as the same exception object, and a failure of the second attempt
        // isn't caught here either.
        if (E.ErrorCode != 404 || byId.isEmpty())
            throw;
        AStream.seek(start);
        Download(ABizView, byId, AStream, ALoadType);
        return byId;
    }
}

// The client's own exceptions pass; any other becomes "加载样式文件出错:<message>".
template <class TAction>
void AsStyleError(const TAction &AAction)
{
    // Handlers are tried from top to bottom, so the client's own exceptions must be named first;
    // behind the wider handlers they could lose their type and details. Exceptions of other types
    // than these three pass through unchanged.
    try {
        AAction();
    } catch (const EOrviException &) {
        throw;
    } catch (const Exception &E) {
        RaiseOrviErrorFmt(QStringLiteral("加载样式文件出错:%1"), E.Message());
    } catch (const std::exception &E) {
        RaiseOrviErrorFmt(QStringLiteral("加载样式文件出错:%1"), QString::fromLocal8Bit(E.what()));
    }
}

void ReadStyle(TOrviBaseTemplate &ATemplate, TGxCustomDataGrid &AGrid, QIODevice &AStream)
{
    // The comparison is exact and case-sensitive: "xml" goes to the installed reader, while "XML"
    // or an empty type is loaded as a workbook.
    if (ATemplate.StyleFileType != u"xml") {
        AGrid.LoadFromStream(AStream, true);
        return;
    }
    // Calling an empty std::function would throw std::bad_function_call, which says nothing about
    // the cause; this names the method that has no implementation installed.
    if (!XmlStyleReader())
        throw EOrviDevMethodNoImpException(QStringLiteral("TOrviFileLoader"), QStringLiteral("LoadFromXml"));
    // The first pair of parentheses fetches the stored reader, the second one calls it.
    XmlStyleReader()(ATemplate, AGrid, AStream);
}

} // namespace OrviFormPersisterModule

void TOrviFileLoader::LoadStyleFile(TOrviPageService &APageService, const QString &AFormUrl,
                                    const QString &AStyleFileUrl, QIODevice &AStream, TOrviDataAccessType ALoadType)
{
    // Returns with the stream untouched, so the caller can't tell this case from an empty file by
    // the stream alone.
    if (AStyleFileUrl.isEmpty())
        return;
    const QString url = AFormUrl.isEmpty() ? AStyleFileUrl : TOrviProtocol::GetFullUrl(AFormUrl, AStyleFileUrl);
    APageService.GetFile(url, AStream, ALoadType, QString());
}

QString TOrviFileLoader::LoadStyleFile(IOrviBizView &ABizView, TOrviBaseTemplate &ATemplate, QIODevice &AStream,
                                       TOrviDataAccessType ALoadType)
{
    using namespace OrviFormPersisterModule;
    // This guard is what allows FirstStyleUrl to be called further down. An empty result means
    // that no request was made.
    if (ATemplate.StyleFileUrl().isEmpty() && !HasStyleFileId(ATemplate))
        return {};
    QString loaded;
    // The lambda writes its result into loaded by reference, because AsStyleError returns nothing.
    // If the download fails, the exception leaves the method and the return below isn't reached.
    AsStyleError([&] { loaded = DownloadStyle(ABizView, ATemplate, AStream, ALoadType); });
    return FullStyleUrl(ABizView, loaded);
}

// Works out addresses without any request. It uses the same two helpers as DownloadStyle, so the
// list and the real download order agree. A template with address "a.xml" and id "12" gives two
// entries, one with the id alone gives one.
QStringList TOrviFileLoader::StyleFileAddresses(IOrviBizView &ABizView, const TOrviBaseTemplate &ATemplate)
{
    using namespace OrviFormPersisterModule;
    if (ATemplate.StyleFileUrl().isEmpty() && !HasStyleFileId(ATemplate))
        return {};
    QStringList addresses{FullStyleUrl(ABizView, FirstStyleUrl(ABizView, ATemplate))};
    if (const QString byId = FallbackStyleUrl(ABizView, ATemplate); !byId.isEmpty())
        addresses << FullStyleUrl(ABizView, byId);
    return addresses;
}

void TOrviFileLoader::LoadStyleFile(IOrviBizView &ABizView, TOrviBaseTemplate &ATemplate, TGxCustomDataGrid &AGrid,
                                    TOrviDataAccessType ALoadType)
{
    using namespace OrviFormPersisterModule;
    // The stream overload makes the same test, but it is needed here too: otherwise an empty
    // buffer would go on to ReadStyle. This way a template without style leaves the grid as it is.
    if (ATemplate.StyleFileUrl().isEmpty() && !HasStyleFileId(ATemplate))
        return;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    LoadStyleFile(ABizView, ATemplate, stream, ALoadType);
    // The download leaves the position behind the last byte written, so without going back the
    // reader would find nothing.
    stream.seek(0);
    // This step lies outside AsStyleError: errors while parsing the style reach the caller with
    // their own type, unlike download errors.
    ReadStyle(ATemplate, AGrid, stream);
}

// Replaces whatever reader was there before. An empty function removes it, after which an "xml"
// style raises again in ReadStyle.
void TOrviFileLoader::SetXmlStyleReader(TOrviXmlStyleReader AReader)
{
    OrviFormPersisterModule::XmlStyleReader() = std::move(AReader);
}

bool TOrviTemplateLoader::Load(IOrviBizView &ABizView, const QString &ATemplateId, const QString &ATemplateName,
                               const QString &AVersion, QString &ATemplateJson)
{
    TOrviTemporaryResourseDB &cache = TOrviTemporaryResourseDBInstance::Instance();
    // Without an id the cache is neither asked nor filled, and each call goes to the server. On a
    // hit ATemplateJson already holds the cached text.
    if (!ATemplateId.isEmpty() && cache.GetBizTemplate(ATemplateId, AVersion, ATemplateJson))
        return true;
    // The request goes by name alone; id and version serve only as the cache key. When it throws,
    // nothing is stored, so a failed load doesn't leave an entry behind.
    TOrviFormReader::LoadTemplate(ABizView, ATemplateName, ATemplateJson);
    if (!ATemplateId.isEmpty())
        cache.SaveBizTemplate(ATemplateId, ATemplateName, ATemplateJson, AVersion);
    return true;
}
