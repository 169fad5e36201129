#pragma once
// Resource-rule addresses: the server's resource rules map
// rule names ("form", "formList", "blankForm", "template", "file",
// "fileList", "query", ...) to address templates whose placeholders in
// braces ("{templateName}/{formId}") these class operations fill, from
// explicit parameters, a callback, the business view or the business object
// that triggered the action. Values go in as they are, unencoded (a barcode
// file id carries its own query); callers encode the finished address when
// they send it. Query parameters added with TOrviCombinParamToUrl are
// encoded one by one. Main thread; nothing here keeps state.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class IOrviBizView;
class TOrviBizObject;
class TOrviNameValueItemManager;
class TOrviParamValueList;
struct TOrviBizPageService;

// A string list of name=value lines, names compared ignoring case, the first
// line of a name counting. Setting a name to the empty value removes its
// line, so a placeholder given an empty value is resolved as if none had
// been given, and a form field with an empty value is not sent.
class TOrviUrlParamList
{
public:
    static TOrviUrlParamList CreateList(const QString &AName, const QString &AValue);
    static TOrviUrlParamList CreateList(const QString &AName1, const QString &AValue1, const QString &AName2,
                                        const QString &AValue2);

    // False, leaving AValue alone, when no line has that name.
    bool Find(const QString &AName, QString &AValue) const;
    QString Value(const QString &AName) const;
    void SetValue(const QString &AName, const QString &AValue);

    const QStringList &Lines() const { return FLines; }
    int Count() const { return int(FLines.size()); }

private:
    qsizetype IndexOfName(const QString &AName) const;

    QStringList FLines;
};

// Asked for a placeholder's value; false when it does not know the name.
using TOrviGetUrlParamValue = std::function<bool(const QString &AParam, QString &AValue)>;

class TOrviBizViewUrl
{
public:
    TOrviBizViewUrl() = delete;

    // The view's template of the rule, filled by GetUri.
    static QString GetRuleUri(TOrviBizObject *ATriggerBizObject, IOrviBizView &AViewAccess, const QString &ARuleName,
                              const TOrviGetUrlParamValue &AGetUrlParamValueProc);
    static QString GetRuleUri(TOrviBizObject *ATriggerBizObject, IOrviBizView &AViewAccess, const QString &ARuleName,
                              const TOrviUrlParamList &AGetUrlParamList);
    // Fills the placeholders of AExpression. A placeholder's value comes from
    // the callback (or the list, where "id" is looked up as "formId") when
    // it knows the name; else, with a view, from its FindData, then from the
    // trigger object's FindPropValue, else EOrviException "属性[<name>]未找到!";
    // without a view it is empty. A "{" without a later "}" raises Exception
    // "表达式"<template>"中{}未成对出现，请联系开发人员检查!", an empty
    // placeholder (or a "}" before the "{") "表达式"<template>"中{}中是空的，
    // 请联系开发人员检查!".
    static QString GetUri(TOrviBizObject *ATriggerBizObject, IOrviBizView *AViewAccess, const QString &AExpression,
                          const TOrviGetUrlParamValue &AGetUrlParamValueProc);
    static QString GetUri(TOrviBizObject *ATriggerBizObject, IOrviBizView *AViewAccess, const QString &AExpression,
                          const TOrviUrlParamList &AGetUrlParamList);

    // AUrl, then "#" and the bookmark when there is one.
    static QString CombineUrl(const QString &AUrl, const QString &ABookmark);
    // AUrl with "t=" and the application token of its site (the session
    // cookie of TOrviSession::GetAppToken) after "?", or "&" when AUrl has a
    // query; AUrl itself without a token. Log such addresses only through
    // WriteLog, which masks the token.
    static QString GetCacheUrl(const QString &AUrl);
    // The two addresses have the same application token (or both none).
    static bool IsSameAppUrl(const QString &AUrl1, const QString &AUrl2);
};

// The rules of the form records: "form", "formList", "blankForm" and
// "template", filled with the template name and form id.
class TOrviFormUrl : public TOrviBizViewUrl
{
public:
    using TOrviBizViewUrl::GetRuleUri;
    using TOrviBizViewUrl::GetUri;

    static QString GetRuleUri(TOrviBizObject *ATriggerBizObject, IOrviBizView &ABizView, const QString &ARuleName,
                              const QString &AParamName, const QString &AParamValue);
    static QString GetRuleUri(TOrviBizObject *ATriggerBizObject, IOrviBizView &ABizView, const QString &ARuleName,
                              const QString &AParamName1, const QString &AParamValue1, const QString &AParamName2,
                              const QString &AParamValue2);
    static QString GetFormUri(TOrviBizObject *ATriggerBizObject, IOrviBizView &ABizView, const QString &ATemplateName,
                              const QString &AFormID);
    static QString GetFormListUri(TOrviBizObject *ATriggerBizObject, IOrviBizView &ABizView,
                                  const QString &ATemplateName);
    static QString GetNewFormUri(TOrviBizObject *ATriggerBizObject, IOrviBizView &ABizView,
                                 const QString &ATemplateName);
    static QString GetTemplateUri(IOrviBizView &ABizView, const QString &ATemplateName);
    // A given template filled with the pairs alone: any other placeholder,
    // and one given an empty value, becomes empty.
    static QString GetUri(const QString &AUrl, const QString &AParamName, const QString &AParamValue);
    static QString GetUri(const QString &AUrl, const QString &AParamName1, const QString &AParamValue1,
                          const QString &AParamName2, const QString &AParamValue2);
};

// The same rules for code outside a view, from the rules of a business
// page-service record (none counts as a page without rules).
class TOrviBizPageServiceUrl
{
public:
    TOrviBizPageServiceUrl() = delete;

    // Unfilled templates.
    static QString GetTemplateRuleUri(const TOrviBizPageService &ABizPageService);
    static QString GetQueryRuleUri(const TOrviBizPageService &ABizPageService);
    static QString GetFormListRuleUri(const TOrviBizPageService &ABizPageService);

    static QString GetNewFormUri(const TOrviBizPageService &ABizPageService, const QString &ATemplateName);
    static QString GetFormUri(const TOrviBizPageService &ABizPageService, const QString &ATemplateName,
                              const QString &AFormID);
    // A file is a form record of the file-system template: the "form" rule
    // with the file id as form id.
    static QString GetFileUri(const TOrviBizPageService &ABizPageService, const QString &AFileSysTemplateName,
                              const QString &AFileID);
    static QString GetAttchmentUri(const TOrviBizPageService &ABizPageService, const QString &ATemplateName,
                                   const QString &AFileID);
    // A page without a "fileList" rule posts to "<template name>/file".
    static QString GetPostFileUri(const TOrviBizPageService &ABizPageService, const QString &ATemplateName);
};

// Query parameters added to an address: after "?", or after "&" when the
// address has a query already; each name and value encoded with
// TOrviProtocol::ParamEncode, so a value holding "&" or "=" stays one value.
class TOrviCombinParamToUrl
{
public:
    TOrviCombinParamToUrl() = delete;

    static QString Combin(const QString &AUrl, const TOrviNameValueItemManager &ANameValueList);
    // Lines "name=value"; a line without "=" is a name with an empty value.
    static QString Combin(const QString &AUrl, const QStringList &ANameValueList);
    // The fields' values from the view (SaveFormByUrlencodeList); AUrl itself
    // for no fields.
    static QString Combin(const QString &AUrl, IOrviBizView &ABizView, const TOrviNameValueItemManager &AFormFieldList);
    // The list's own address suffix (TOrviParamValueList::GetParamUrl); AUrl
    // itself without a list.
    static QString Combin(const QString &AUrl, const TOrviParamValueList *AParamValueList);
};

class TOrviBizViewFormParamListHelper
{
public:
    TOrviBizViewFormParamListHelper() = delete;

    // For each field in order (name: the parameter; value: the view datum
    // that fills it) sets the datum's text under the parameter's name. A
    // field naming style data raises EOrviException "formEnctype属性如果要提交
    // 非文本数据，请设置为[multipart/form-data]".
    static void SaveFormByUrlencodeList(IOrviBizView &ABizView, const TOrviNameValueItemManager &AFormFieldList,
                                        TOrviUrlParamList &AFieldValueList);
};
