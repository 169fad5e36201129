#pragma once
// The message centre asking the main client to open an address: a plain
// address from the application page, or the open-form action of a message.

#include "spCustomTask.h"

#include <QtCore/QString>

class IOrviLoginInfo;
class IOrviService;

class TOrviTaskMsgOpenURL : public TspCustomTask
{
public:
    TOrviTaskMsgOpenURL(QString AURL, IOrviService *AService);
    // Hands on http and https addresses only.
    void Execute(ITaskService *ATaskService) override;

protected:
    TspRef<IOrviService> FService;
    QString FURL;
};

// The details link of a message card: an "openForm" action in the message's
// description becomes a quillgrid:// address of the form in its application.
// The action's texts cannot move the address: query names and values are
// percent-encoded, a template name or form ID holding "/", "?" or "#" is
// refused, and only applications at http or https addresses are opened.
class TOrviTaskMsgAction final : public TOrviTaskMsgOpenURL
{
public:
    TOrviTaskMsgAction(QString AData, IOrviService *AService, IOrviLoginInfo *ALoginInfo);
    void Execute(ITaskService *ATaskService) override;

    // The address the action opens; empty, with the error sent to the
    // login, when it opens none.
    QString ActionURL();

private:
    TspRef<IOrviLoginInfo> FLoginInfo;
    QString FData;
};
