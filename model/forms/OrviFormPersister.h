#pragma once
// The one place where forms, form lists and templates travel between the
// client and the platform server. Stateless classes: each operation builds
// its address from the view's resource rules (TOrviFormUrl), sends through
// the page service with the form-action executors, hands the answer to the
// form or template object and returns; it runs on the caller's thread and
// blocks until the answer is there. Request failures are the page
// service's HTTP exceptions and pass unchanged, except where a style file
// says otherwise.
//
// Template names and form ids fill the rules percent-encoded as one path
// segment each, so a name holding "/" or ".." never reaches another path.

#include "OrviDataAccessType.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class IOrviBizView;
class QIODevice;
class TGxCustomDataGrid;
class TOrviBaseTemplate;
class TOrviForm;
class TOrviPageService;
class TOrviRangeForm;
class TOrviStringResponse;
struct TOrviBizPageService;
struct TOrviNetWorkObserver;

// One path segment of a request address: every character outside the
// unreserved ones percent-encoded, a segment of dots alone spelled "%2E".
QString OrviUrlPathSegment(const QString &AValue);

class TOrviFormSaver
{
public:
    TOrviFormSaver() = delete;

    // The form's JSON as the one text part "formJson"; the answer is
    // applied to the form (UpdateJsonStrAfterSave), AContentType is its type.
    static void SaveForm(IOrviBizView &ABizView, const QString &AFormUrl, TOrviForm &AForm, QString &AContentType);
    static void SaveForm(IOrviBizView &ABizView, const QString &AFormUrl, TOrviForm &AForm);
    static void SaveForm(TOrviPageService &APageService, const QString &AFormUrl, TOrviForm &AForm,
                         QString &AContentType);
    // AFormJson goes out as "formJson" and comes back as the answer's text.
    static void SaveForm(IOrviBizView &ABizView, const QString &ATemplateName, const QString &AFormID,
                         QString &AFormJson, QString &AContentType);
    static void SaveForm(IOrviBizView &ABizView, const QString &AFormUrl, QString &AFormJson, QString &AContentType);
    static void SaveForm(TOrviPageService &APageService, const QString &AFormUrl, QString &AFormJson,
                         QString &AContentType);
    static void SaveRangeForm(IOrviBizView &ABizView, const QString &AFormUrl, TOrviRangeForm &AForm,
                              QString &AContentType);
    // "formJson" (the commit JSON) and the local file as "file"; with
    // IsApplyAnswer the answer is applied as a delta (no content type).
    static void SaveFileForm(IOrviBizView &ABizView, const QString &AFormUrl, TOrviRangeForm &AForm,
                             const QString &AFileName, bool IsApplyAnswer);
    static void SaveFileForm(IOrviBizView &ABizView, const QString &AFormUrl, TOrviRangeForm &AForm,
                             const QString &AFileName, const TOrviNetWorkObserver &ANetWorkObserver,
                             bool IsApplyAnswer);
    static void SaveFileForm(TOrviPageService &APageService, const QString &AFormUrl, TOrviRangeForm &AForm,
                             const QString &AFileName, const TOrviNetWorkObserver &ANetWorkObserver,
                             bool IsApplyAnswer);
    // DELETE of the "form" address; the answer is dropped.
    static void DelForm(IOrviBizView &ABizView, const QString &ATemplateName, const QString &AFormID);
    // "optionsJson" to the "formOption" address; the answer is the state
    // properties' JSON.
    static void SetFormOptions(IOrviBizView &ABizView, const QString &ATemplateName, const QString &AFormID,
                               const QString &AOptionsJson, QString &AStatePropsJson);
    // The same for a whole list, to the "formListState" address.
    static void BatchSetFormOptions(IOrviBizView &ABizView, const QString &ATemplateName,
                                    const QString &AOptionsJson, QString &AStatePropsJson);
    // A multipart POST to the view's own address of what the view answers
    // for "x-orvi-form-data" (part "formJson") and of its "x-orvi-form-style"
    // stream (part "file"); the answer is read into ATemplate.
    static void SaveTemplate(IOrviBizView &ABizView, TOrviForm &ATemplate);
};

class TOrviFormReader
{
public:
    TOrviFormReader() = delete;

    static void LoadForm(TOrviPageService &APageService, const QString &AUrl, QString &AFormJson);
    static void LoadForm(IOrviBizView &ABizView, const QString &ATemplateName, const QString &AFormID,
                         TOrviForm &AForm);
    static void LoadForm(const TOrviBizPageService &ABizPageService, const QString &ATemplateName,
                         const QString &AFormID, TOrviForm &AForm);
    static void LoadNewForm(IOrviBizView &ABizView, const QString &ATemplateName, TOrviForm &AForm);
    // AFormListRuleUrl with its templateName filled.
    static void LoadFormList(TOrviPageService &APageService, const QString &AFormListRuleUrl,
                             const QString &ATemplateName, QString &AFormListJson);
    // The template of AViewForm: its template address resolved against the
    // view's, else the "template" address of its class template name; with
    // neither EOrviException "表单的TemplateUrl属性为空，请联系开发人员检查!".
    static void LoadTemplate(IOrviBizView &ABizView, const TOrviForm &AViewForm, QString &ATemplateJson);
    static void LoadTemplate(IOrviBizView &ABizView, const TOrviForm &AViewForm, TOrviForm &ATemplate);
    static void LoadTemplate(IOrviBizView &ABizView, const QString &ATemplateName, QString &ATemplateJson);
    static void LoadTemplate(IOrviBizView &ABizView, const QString &ATemplateName, TOrviForm &ATemplate);
    static void LoadTemplate(TOrviPageService &APageService, const QString &ATemplateRuleUrl,
                             const QString &ATemplateName, TOrviForm &ATemplate);
    static void LoadTemplate(TOrviPageService &APageService, const QString &ATemplateUrl, QString &ATemplateJson);
};

// Whether a query is the console's.
enum class TOrviConsole;
struct TOrviNetWorkObserver;

class TOrviQueryer
{
public:
    TOrviQueryer() = delete;

    // A POST of the one text part "queryParams".
    static void QueryData(TOrviPageService &APageService, const QString &AUrl, const QString &AQueryParams,
                          QString &AAnswer, TOrviConsole IsConsole);
    static void QueryData(TOrviPageService &APageService, const QString &AUrl, const QString &AQueryParams,
                          TOrviStringResponse &AResponse, TOrviConsole IsConsole);
    // With an observer that may stop the transfer.
    static void QueryData(TOrviPageService &APageService, const TOrviNetWorkObserver &AObserver, const QString &AUrl,
                          const QString &AQueryParams, QString &AAnswer, TOrviConsole IsConsole);
};

// Reads a style file of type "xml" into a grid for a template.
using TOrviXmlStyleReader =
    std::function<void(TOrviBaseTemplate &ATemplate, TGxCustomDataGrid &AGrid, QIODevice &AStream)>;

class TOrviFileLoader
{
public:
    TOrviFileLoader() = delete;

    // Nothing for an empty style address; otherwise the address, resolved
    // against AFormUrl when one is given, is downloaded into AStream.
    static void LoadStyleFile(TOrviPageService &APageService, const QString &AFormUrl, const QString &AStyleFileUrl,
                              QIODevice &AStream, TOrviDataAccessType ALoadType);
    // The template's style file: its address, else the "form" address of
    // "style/" and its style file id; nothing without either (an id "0"
    // counts as none). An address answered 404 is tried once more by the
    // id. Exceptions outside the client's families become EOrviException
    // "加载样式文件出错:<message>". Answers the full address the file came
    // from; empty when there was nothing to load.
    static QString LoadStyleFile(IOrviBizView &ABizView, TOrviBaseTemplate &ATemplate, QIODevice &AStream,
                                 TOrviDataAccessType ALoadType);
    // The full addresses LoadStyleFile may fetch from, the first it tries
    // first, then the id's when that is another; none without a style
    // address or id.
    static QStringList StyleFileAddresses(IOrviBizView &ABizView, const TOrviBaseTemplate &ATemplate);
    // The same into a grid: a style file of type "xml" through the installed
    // reader, any other as the grid's own workbook.
    static void LoadStyleFile(IOrviBizView &ABizView, TOrviBaseTemplate &ATemplate, TGxCustomDataGrid &AGrid,
                              TOrviDataAccessType ALoadType);

    // Installed by the form runtime at start-up; none raises when an "xml"
    // style file is to be read.
    static void SetXmlStyleReader(TOrviXmlStyleReader AReader);
};

class TOrviTemplateLoader
{
public:
    TOrviTemplateLoader() = delete;

    // With a template id, the local template cache's text of that id and
    // version when it holds one; otherwise the server's template of that
    // name, kept in the cache when an id is given. Always true.
    static bool Load(IOrviBizView &ABizView, const QString &ATemplateId, const QString &ATemplateName,
                     const QString &AVersion, QString &ATemplateJson);
};
