#pragma once
// The business thread actions of form lists: one multipart text part
// posted to an address through a page service, on the worker thread of a
// TOrviActionHttpThread, with that thread's observer.

#include "OrviHttpThread.h"

class TOrviPageService;

class TOrviBizHttpThreadAction : public TOrviHttpThreadActionAction
{
public:
    // APageService is borrowed and must outlive the action's run.
    TOrviBizHttpThreadAction(TOrviPageService *APageService, const QString &AUrl, const QString &ADataJson)
        : FDataJson(ADataJson), FUrl(AUrl), FPageService(APageService)
    {
    }

protected:
    // The decoded answer of posting FDataJson as the part AParamName.
    QString Post(const QString &AParamName, const TOrviNetWorkObserver &AObserver, QString &AResultContentType);

private:
    QString FDataJson;
    QString FUrl;
    TOrviPageService *FPageService;
};

// A list query: the part "queryParams".
class TOrviQueryFormListAction : public TOrviBizHttpThreadAction
{
public:
    using TOrviBizHttpThreadAction::TOrviBizHttpThreadAction;
    QString Execute(const TOrviNetWorkObserver &AObserver, QString &AResultContentType) override;
};

// The save step of a batch form list: the part "formJson".
class TOrviBatchSaveAction : public TOrviBizHttpThreadAction
{
public:
    using TOrviBizHttpThreadAction::TOrviBizHttpThreadAction;
    QString Execute(const TOrviNetWorkObserver &AObserver, QString &AResultContentType) override;
};
