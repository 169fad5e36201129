/*
 * Turns address templates with names in braces into finished addresses, and adds query parameters
 * to addresses. Nearly all template filling ends in one loop, Fill, which tries the caller's
 * callback or list first, then the view, then the trigger object. The form operations supply the
 * rule name and parameter pairs and go through a view; the page-service operations take the
 * template straight from the record's rules and fill it without a view, so unmatched names there
 * become empty instead of raising. The query side is separate: it encodes pairs and joins them to
 * the end of an address, so templates must be filled before parameters are added, and a bookmark
 * comes last.
 */
#include "OrviBizViewUrl.h"

#include "OrviBizObject.h"
#include "OrviBizViewIntf.h"
#include "OrviException.h"
#include "OrviHttpFormInfo.h"
#include "OrviNameValueItem.h"
#include "OrviParamValueList.h"
#include "OrviPropValueConvert.h"
#include "OrviProtocol.h"
#include "OrviResourceRule.h"
#include "OrviSession.h"

namespace OrviBizViewUrlModule {

// These two spellings must match the placeholders used in the rule templates. The parameter list
// compares names ignoring case, so "{TemplateName}" is also met by this pair.
const QString TemplateName = QStringLiteral("templateName");
const QString FormId = QStringLiteral("formId");

// Where a placeholder's value comes from before the view is asked: the
// caller's callback or list. False when it does not know the name.
using TExplicitValue = std::function<bool(const QString &AName, QString &AValue)>;

// The fallback for a name the caller did not supply. The view wins over the trigger object when
// both know the name.
QString ViewOrObjectValue(TOrviBizObject *ATriggerBizObject, IOrviBizView *AView, const QString &AName)
{
    // Tested before the trigger object, so without a view the object is not asked either and an
    // unknown name does not raise.
    if (!AView)
        return QString();
    TGxFormulaValue value;
    if (AView->FindData(AName, value))
        return TOrviPropValueConvert::ToStr(value);
    if (ATriggerBizObject && ATriggerBizObject->FindPropValue(AName, value))
        return TOrviPropValueConvert::ToStr(value);
    RaiseOrviErrorFmt(QStringLiteral("属性[%1]未找到!"), AName);
}

// The name between the "{" at AOpen and the first "}" of the rest.
QString PlaceholderName(const QString &AExpression, const QString &ARest, qsizetype AOpen, qsizetype AClose)
{
    // Both messages quote the whole expression, not the unread rest, so that the faulty template
    // can be recognised.
    if (AClose < 0)
        throw Exception(QStringLiteral("表达式\"%1\"中{}未成对出现，请联系开发人员检查!").arg(AExpression));
    // A "}" before the "{" would give mid a negative length; the test turns that case into an
    // empty name, which raises below. Blanks around a name are dropped, so "{ formId }" equals
    // "{formId}", and "{ }" counts as empty.
    const QString name = AClose > AOpen ? ARest.mid(AOpen + 1, AClose - AOpen - 1).trimmed() : QString();
    if (name.isEmpty())
        throw Exception(QStringLiteral("表达式\"%1\"中{}中是空的，请联系开发人员检查!").arg(AExpression));
    return name;
}

// Moves finished text into result and keeps the unread part in rest. "{templateName}/{formId}"
// with Order and 7: the first pass finds braces at 0 and 13, leaving result "Order" and rest
// "/{formId}"; the second finds them at 1 and 8, giving "Order/7".
QString Fill(TOrviBizObject *ATriggerBizObject, IOrviBizView *AView, const QString &AExpression,
             const TExplicitValue &AExplicit)
{
    QString result;
    QString rest = AExpression;
    for (qsizetype open = rest.indexOf(u'{'); open >= 0; open = rest.indexOf(u'{')) {
        // Searched from the start of rest, not from open, so a stray "}" ahead of a placeholder is
        // noticed: "a}b{c}" gives open 3 and close 1, and PlaceholderName raises.
        const qsizetype close = rest.indexOf(u'}');
        const QString name = PlaceholderName(AExpression, rest, open, close);
        QString value;
        // A source that answers true ends the search even with an empty value; one that answers
        // false has anything it wrote to value overwritten.
        if (!AExplicit(name, value))
            value = ViewOrObjectValue(ATriggerBizObject, AView, name);
        // The value goes to result and is not scanned again, so braces inside a value stay plain
        // text and cannot start another round of filling.
        result += rest.left(open) + value;
        rest = rest.mid(close + 1);
    }
    // Holds the text after the last placeholder, or the whole expression when it has none. A "}"
    // left over here is kept as it is.
    return result + rest;
}

// The separator before the first added parameter.
QString QuerySeparator(const QString &AUrl)
{
    // "a" gives "?", "a?x=1" gives "&", and "a?" or "a?x=1&" give nothing, since the separator is
    // already there.
    if (!AUrl.contains(u'?'))
        return QStringLiteral("?");
    return AUrl.endsWith(u'?') || AUrl.endsWith(u'&') ? QString() : QStringLiteral("&");
}

QString Pair(const QString &AName, const QString &AValue)
{
    return TOrviProtocol::ParamEncode(AName) + u'=' + TOrviProtocol::ParamEncode(AValue);
}

// Expects pairs that are already encoded. With none, the address comes back without a dangling
// "?".
QString AppendQuery(const QString &AUrl, const QStringList &APairs)
{
    return APairs.isEmpty() ? AUrl : AUrl + QuerySeparator(AUrl) + APairs.join(u'&');
}

const TOrviResourceRule &RulesOf(const TOrviBizPageService &ABizPageService)
{
    // One shared empty rule set stands in for a missing one, so a reference can be returned in
    // both cases. Otherwise the reference leads to the record's own rules and must not be kept
    // longer than they live.
    static const TOrviResourceRule none;
    return ABizPageService.ResourceRule ? *ABizPageService.ResourceRule : none;
}

} // namespace OrviBizViewUrlModule

// Built through SetValue, so an empty value yields an empty list rather than a line "name=".
TOrviUrlParamList TOrviUrlParamList::CreateList(const QString &AName, const QString &AValue)
{
    TOrviUrlParamList list;
    list.SetValue(AName, AValue);
    return list;
}

// The pairs are set in order: if both names are equal ignoring case, the second replaces the
// first, or removes it when its value is empty.
TOrviUrlParamList TOrviUrlParamList::CreateList(const QString &AName1, const QString &AValue1,
                                                const QString &AName2, const QString &AValue2)
{
    TOrviUrlParamList list = CreateList(AName1, AValue1);
    list.SetValue(AName2, AValue2);
    return list;
}

// The name is the text before the first "=", so a name must not contain "=" itself: it would be
// stored but not found again under its full name.
qsizetype TOrviUrlParamList::IndexOfName(const QString &AName) const
{
    for (qsizetype i = 0; i < FLines.size(); ++i)
        if (FLines[i].section(u'=', 0, 0).compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TOrviUrlParamList::Find(const QString &AName, QString &AValue) const
{
    const qsizetype index = IndexOfName(AName);
    if (index < 0)
        return false;
    // Cuts at the first "=" only, so a value may hold more of them: the line "a=b=c" gives "b=c".
    AValue = FLines[index].mid(FLines[index].indexOf(u'=') + 1);
    return true;
}

// Empty for a missing name. As SetValue stores no empty values, an empty result means that the
// name is absent.
QString TOrviUrlParamList::Value(const QString &AName) const
{
    QString value;
    Find(AName, value);
    return value;
}

// Keeps at most one line for a name without "=".
void TOrviUrlParamList::SetValue(const QString &AName, const QString &AValue)
{
    const qsizetype index = IndexOfName(AName);
    if (AValue.isEmpty()) {
        if (index >= 0)
            FLines.removeAt(index);
    } else if (index >= 0) {
        // The line keeps its place in the order but takes the new spelling of the name: setting
        // "ID" over "id=1" leaves "ID=2" in the same position.
        FLines[index] = AName + u'=' + AValue;
    } else {
        FLines.append(AName + u'=' + AValue);
    }
}

QString TOrviBizViewUrl::GetRuleUri(TOrviBizObject *ATriggerBizObject, IOrviBizView &AViewAccess,
                                    const QString &ARuleName, const TOrviGetUrlParamValue &AGetUrlParamValueProc)
{
    return GetUri(ATriggerBizObject, &AViewAccess, AViewAccess.GetResourceRule(ARuleName), AGetUrlParamValueProc);
}

QString TOrviBizViewUrl::GetRuleUri(TOrviBizObject *ATriggerBizObject, IOrviBizView &AViewAccess,
                                    const QString &ARuleName, const TOrviUrlParamList &AGetUrlParamList)
{
    return GetUri(ATriggerBizObject, &AViewAccess, AViewAccess.GetResourceRule(ARuleName), AGetUrlParamList);
}

QString TOrviBizViewUrl::GetUri(TOrviBizObject *ATriggerBizObject, IOrviBizView *AViewAccess,
                                const QString &AExpression, const TOrviGetUrlParamValue &AGetUrlParamValueProc)
{
    return OrviBizViewUrlModule::Fill(ATriggerBizObject, AViewAccess, AExpression,
                                      [&](const QString &AName, QString &AValue) {
                                          // An empty callback is allowed and knows no names;
                                          // calling it untested would throw. Unlike the list, a
                                          // callback can force an empty value by answering true.
                                          return AGetUrlParamValueProc && AGetUrlParamValueProc(AName, AValue);
                                      });
}

QString TOrviBizViewUrl::GetUri(TOrviBizObject *ATriggerBizObject, IOrviBizView *AViewAccess,
                                const QString &AExpression, const TOrviUrlParamList &AGetUrlParamList)
{
    return OrviBizViewUrlModule::Fill(ATriggerBizObject, AViewAccess, AExpression,
                                      [&](const QString &AName, QString &AValue) {
                                          const bool isId = AName.compare(u"id", Qt::CaseInsensitive) == 0;
                                          // Only the list lookup is redirected: when there is no
                                          // "formId" line, the view and the trigger object are
                                          // asked for "id" itself. A list line named "id" is
                                          // therefore not reached by "{id}".
                                          return AGetUrlParamList.Find(isId ? OrviBizViewUrlModule::FormId : AName,
                                                                       AValue);
                                      });
}

// Apply this after all query parameters: the Combin operations and GetCacheUrl append at the end,
// which would put them behind the "#".
QString TOrviBizViewUrl::CombineUrl(const QString &AUrl, const QString &ABookmark)
{
    return ABookmark.isEmpty() ? AUrl : AUrl + u'#' + ABookmark;
}

QString TOrviBizViewUrl::GetCacheUrl(const QString &AUrl)
{
    const QString token = TOrviSession::GetAppToken(AUrl);
    if (token.isEmpty())
        return AUrl;
    // An existing "t" parameter is not looked for, so calling this twice on an address adds the
    // token twice.
    return AUrl + (AUrl.contains(u'?') ? QStringLiteral("&t=") : QStringLiteral("?t=")) + token;
}

bool TOrviBizViewUrl::IsSameAppUrl(const QString &AUrl1, const QString &AUrl2)
{
    return TOrviSession::GetAppToken(AUrl1) == TOrviSession::GetAppToken(AUrl2);
}

QString TOrviFormUrl::GetRuleUri(TOrviBizObject *ATriggerBizObject, IOrviBizView &ABizView, const QString &ARuleName,
                                 const QString &AParamName, const QString &AParamValue)
{
    return TOrviBizViewUrl::GetRuleUri(ATriggerBizObject, ABizView, ARuleName,
                                       TOrviUrlParamList::CreateList(AParamName, AParamValue));
}

QString TOrviFormUrl::GetRuleUri(TOrviBizObject *ATriggerBizObject, IOrviBizView &ABizView, const QString &ARuleName,
                                 const QString &AParamName1, const QString &AParamValue1, const QString &AParamName2,
                                 const QString &AParamValue2)
{
    return TOrviBizViewUrl::GetRuleUri(
        ATriggerBizObject, ABizView, ARuleName,
        TOrviUrlParamList::CreateList(AParamName1, AParamValue1, AParamName2, AParamValue2));
}

QString TOrviFormUrl::GetFormUri(TOrviBizObject *ATriggerBizObject, IOrviBizView &ABizView,
                                 const QString &ATemplateName, const QString &AFormID)
{
    using namespace OrviBizViewUrlModule;
    // Both values are explicit, so they win over the view's own data of the same names. With an
    // empty AFormID the view is asked instead, which suits a template for the current form but
    // raises if neither source knows the name.
    return GetRuleUri(ATriggerBizObject, ABizView, QStringLiteral("form"), TemplateName, ATemplateName, FormId,
                      AFormID);
}

QString TOrviFormUrl::GetFormListUri(TOrviBizObject *ATriggerBizObject, IOrviBizView &ABizView,
                                     const QString &ATemplateName)
{
    return GetRuleUri(ATriggerBizObject, ABizView, QStringLiteral("formList"), OrviBizViewUrlModule::TemplateName,
                      ATemplateName);
}

QString TOrviFormUrl::GetNewFormUri(TOrviBizObject *ATriggerBizObject, IOrviBizView &ABizView,
                                    const QString &ATemplateName)
{
    return GetRuleUri(ATriggerBizObject, ABizView, QStringLiteral("blankForm"), OrviBizViewUrlModule::TemplateName,
                      ATemplateName);
}

QString TOrviFormUrl::GetTemplateUri(IOrviBizView &ABizView, const QString &ATemplateName)
{
    // There is no trigger object here, so any placeholder besides the template name must be known
    // to the view.
    return GetRuleUri(nullptr, ABizView, QStringLiteral("template"), OrviBizViewUrlModule::TemplateName,
                      ATemplateName);
}

QString TOrviFormUrl::GetUri(const QString &AUrl, const QString &AParamName, const QString &AParamValue)
{
    // Without a view nothing is looked up elsewhere: "{templateName}/{formId}" with only the
    // template name Order becomes "Order/".
    return TOrviBizViewUrl::GetUri(nullptr, nullptr, AUrl, TOrviUrlParamList::CreateList(AParamName, AParamValue));
}

QString TOrviFormUrl::GetUri(const QString &AUrl, const QString &AParamName1, const QString &AParamValue1,
                             const QString &AParamName2, const QString &AParamValue2)
{
    return TOrviBizViewUrl::GetUri(
        nullptr, nullptr, AUrl, TOrviUrlParamList::CreateList(AParamName1, AParamValue1, AParamName2, AParamValue2));
}

QString TOrviBizPageServiceUrl::GetTemplateRuleUri(const TOrviBizPageService &ABizPageService)
{
    return OrviBizViewUrlModule::RulesOf(ABizPageService).GetRuleUrl(QStringLiteral("template"));
}

QString TOrviBizPageServiceUrl::GetQueryRuleUri(const TOrviBizPageService &ABizPageService)
{
    return OrviBizViewUrlModule::RulesOf(ABizPageService).GetRuleUrl(QStringLiteral("query"));
}

QString TOrviBizPageServiceUrl::GetFormListRuleUri(const TOrviBizPageService &ABizPageService)
{
    return OrviBizViewUrlModule::RulesOf(ABizPageService).GetRuleUrl(QStringLiteral("formList"));
}

QString TOrviBizPageServiceUrl::GetNewFormUri(const TOrviBizPageService &ABizPageService,
                                              const QString &ATemplateName)
{
    using namespace OrviBizViewUrlModule;
    return TOrviFormUrl::GetUri(RulesOf(ABizPageService).GetRuleUrl(QStringLiteral("blankForm")), TemplateName,
                                ATemplateName);
}

QString TOrviBizPageServiceUrl::GetFormUri(const TOrviBizPageService &ABizPageService, const QString &ATemplateName,
                                           const QString &AFormID)
{
    using namespace OrviBizViewUrlModule;
    return TOrviFormUrl::GetUri(RulesOf(ABizPageService).GetRuleUrl(QStringLiteral("form")), TemplateName,
                                ATemplateName, FormId, AFormID);
}

QString TOrviBizPageServiceUrl::GetFileUri(const TOrviBizPageService &ABizPageService,
                                           const QString &AFileSysTemplateName, const QString &AFileID)
{
    return GetFormUri(ABizPageService, AFileSysTemplateName, AFileID);
}

QString TOrviBizPageServiceUrl::GetAttchmentUri(const TOrviBizPageService &ABizPageService,
                                                const QString &ATemplateName, const QString &AFileID)
{
    using namespace OrviBizViewUrlModule;
    // The id is passed as "fileId" only. A "{formId}" or "{id}" placeholder in this rule would
    // come out empty, because "id" is looked up as "formId".
    return TOrviFormUrl::GetUri(RulesOf(ABizPageService).GetRuleUrl(QStringLiteral("file")), TemplateName,
                                ATemplateName, QStringLiteral("fileId"), AFileID);
}

QString TOrviBizPageServiceUrl::GetPostFileUri(const TOrviBizPageService &ABizPageService,
                                               const QString &ATemplateName)
{
    using namespace OrviBizViewUrlModule;
    return TOrviFormUrl::GetUri(RulesOf(ABizPageService).GetRuleUrl(QStringLiteral("fileList")), TemplateName,
                                ATemplateName);
}

// The pairs do not pass through TOrviUrlParamList, so repeated names and empty values are all
// kept, in the order of the list.
QString TOrviCombinParamToUrl::Combin(const QString &AUrl, const TOrviNameValueItemManager &ANameValueList)
{
    QStringList pairs;
    for (int i = 0; i < ANameValueList.Count(); ++i)
        pairs.append(OrviBizViewUrlModule::Pair(ANameValueList.Items(i).Name, ANameValueList.Items(i).Value));
    return OrviBizViewUrlModule::AppendQuery(AUrl, pairs);
}

QString TOrviCombinParamToUrl::Combin(const QString &AUrl, const QStringList &ANameValueList)
{
    QStringList pairs;
    for (const QString &line : ANameValueList) {
        // Only the first "=" separates: "a=b=c" is the name "a" with the value "b=c". The lines
        // must hold plain text, since text encoded beforehand would be encoded a second time.
        const qsizetype equals = line.indexOf(u'=');
        pairs.append(equals < 0 ? OrviBizViewUrlModule::Pair(line, QString())
                                : OrviBizViewUrlModule::Pair(line.left(equals), line.mid(equals + 1)));
    }
    return OrviBizViewUrlModule::AppendQuery(AUrl, pairs);
}

QString TOrviCombinParamToUrl::Combin(const QString &AUrl, IOrviBizView &ABizView,
                                      const TOrviNameValueItemManager &AFormFieldList)
{
    if (AFormFieldList.Count() == 0)
        return AUrl;
    TOrviUrlParamList values;
    TOrviBizViewFormParamListHelper::SaveFormByUrlencodeList(ABizView, AFormFieldList, values);
    // The list holds raw texts; the overload for lines encodes them. If every field turned out
    // empty there are no lines, and the address is returned unchanged.
    return Combin(AUrl, values.Lines());
}

QString TOrviCombinParamToUrl::Combin(const QString &AUrl, const TOrviParamValueList *AParamValueList)
{
    const QString suffix = AParamValueList ? AParamValueList->GetParamUrl() : QString();
    if (suffix.isEmpty())
        return AUrl;
    // The suffix brings its own leading separator, which is dropped in favour of the one that
    // suits AUrl: "?a=1" added to "x?b=2" gives "x?b=2&a=1". The rest is appended without encoding
    // it here.
    return AUrl + OrviBizViewUrlModule::QuerySeparator(AUrl) + suffix.mid(1);
}

// AFieldValueList is not cleared first, so lines already in it stay unless a field sets the same
// name.
void TOrviBizViewFormParamListHelper::SaveFormByUrlencodeList(IOrviBizView &ABizView,
                                                              const TOrviNameValueItemManager &AFormFieldList,
                                                              TOrviUrlParamList &AFieldValueList)
{
    for (int i = 0; i < AFormFieldList.Count(); ++i) {
        const TOrviNameValueItem &field = AFormFieldList.Items(i);
        // Checked by the datum's name before the view is asked for it. Raising stops the loop, and
        // values of earlier fields remain in the list.
        if (TOrviFormDataHelper::IsStyleData(field.Value))
            RaiseOrviErrorFmt(QStringLiteral("formEnctype属性如果要提交非文本数据，请设置为[%1]"),
                              QStringLiteral("multipart/form-data"));
        // GetData raises for a name the view does not know, so a misspelt field is not dropped
        // silently. When two fields share a parameter name the later one decides, and if its text
        // is empty it removes the earlier value.
        AFieldValueList.SetValue(field.Name, TOrviPropValueConvert::ToStr(ABizView.GetData(field.Value)));
    }
}
