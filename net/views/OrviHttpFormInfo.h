#pragma once
// A form action: the JSON description of a server call bound
// to a button or a procedure. Its field list maps each request parameter to
// the view datum that fills it. TOrviFormActionExecutor runs it.
//
//   "action", "method", "formEnctype"   strings
//   "isAsynchronous"   boolean; a missing key keeps the value (true at first)
//   "setSavedFlag"     boolean; false when missing
//   "fieldList"        the field list's JSON: [{"name", "value"}]
//   "onRedirectType"   "page" (orsPage), anything else "data" (orsRetryData)
//   "target"           "_top", "dialog", "page", anything else "_self"

#include "OrviNameValueItem.h"

#include <QtCore/QString>

#include <memory>

namespace plat {
class JsonPtr;
}

// Whether the request's redirects are followed (orsRetryData) or left to
// the page.
enum TOrviOnRedirectStyle { orsPage, orsRetryData };
// Where a synchronous action opens its address: "_self", "" (the top),
// "dialog", "_blank".
enum TOrviActionTarget { latSelf, latTop, latDlg, latPage };

class TOrviFormActionInfo
{
public:
    TOrviFormActionInfo() = default;
    TOrviFormActionInfo(const TOrviFormActionInfo &) = delete;
    TOrviFormActionInfo &operator=(const TOrviFormActionInfo &) = delete;

    static std::unique_ptr<TOrviFormActionInfo> CreateAsynAction(const QString &AUrl, const QString &AMethd);
    static std::unique_ptr<TOrviFormActionInfo> CreateAsynGetAction(const QString &AUrl);
    static std::unique_ptr<TOrviFormActionInfo> CreateAsynPostAction(const QString &AUrl,
                                                                     TOrviOnRedirectStyle AOnRedirect);
    static std::unique_ptr<TOrviFormActionInfo> CreateGetAction(const QString &AUrl);

    // Through a JSON round trip.
    std::unique_ptr<TOrviFormActionInfo> Clone() const;
    bool HasField() const { return FFieldList.Count() > 0; }
    void ReadJosn(const plat::JsonPtr &AServerActionJso);
    // Writes the keys into the given object, in the table's order.
    void SaveToJson(const plat::JsonPtr &AServerActionJso) const;

    TOrviNameValueItemManager &FieldList() { return FFieldList; }
    const TOrviNameValueItemManager &FieldList() const { return FFieldList; }
    TOrviOnRedirectStyle OnRedirectStyle() const { return FOnRedirectStyle; }
    void SetOnRedirectStyle(TOrviOnRedirectStyle AValue) { FOnRedirectStyle = AValue; }

    QString Action;
    QString Method;
    QString FormEnctype;
    TOrviActionTarget Target = latSelf;
    bool IsAsynchronous = true;
    bool SetSavedFlag = false;

private:
    TOrviNameValueItemManager FFieldList;
    TOrviOnRedirectStyle FOnRedirectStyle = orsRetryData;
};

class TOrviFormDataHelper
{
public:
    TOrviFormDataHelper() = delete;

    // "multipart/form-data", case ignored.
    static bool IsMultipartEnctype(const QString &AEnctype);
    // A view datum sent as a file: "x-orvi-form-style" or "x-orvi-bpmn2.0",
    // case ignored.
    static bool IsStyleData(const QString &s);
};
