#pragma once
// A notify that records what reaches the page, one line per call: "clear",
// "empty <ID>", "add <conversation ID> <message IDs>", "prev <conversation
// ID> <message IDs> <bookmark>", "apps <OpenIDs>", "icon <OpenID>[ <index>]",
// "log <text>", "error <code> <message>".

#include "DataSupport.h"
#include "LineLog.h"
#include "OrviNotify.h"

class TNotifyLines final : public TspInterfacedObject, public IOrviNotify, public IErrorSupport
{
public:
    void ClearMsgs(ITaskService *) override { Add("clear"); }
    void OnEemptyMsg(ITaskService *, const QString &ASessionID) override { Add("empty " + ASessionID); }
    void OnAddMsgs(ITaskService *, IDataObject *ASession, IDataArray *AMsgs) override
    {
        Add("add " + ASession->GetS("ID") + " " + Ids(AMsgs));
    }
    void OnPrevMsgs(ITaskService *, IDataObject *ASession, IDataArray *AMsgs, std::int32_t ABookmark) override
    {
        Add(QString("prev %1 %2 %3").arg(ASession->GetS("ID"), Ids(AMsgs)).arg(ABookmark));
    }
    void OnLoadAPPList(ITaskService *, IDataArray *AAPPs) override
    {
        QStringList ids;
        for (int i = 0; i < AAPPs->Length(); ++i)
            ids.append(AAPPs->GetO(i)->GetS("OpenID"));
        Add("apps " + ids.join(','));
    }
    void OnLoadAPPIcon(ITaskService *, const QString &AOpenID, std::int32_t AIconIndex) override
    {
        Add(QString("icon %1 %2").arg(AOpenID).arg(AIconIndex));
    }
    void OnLoadAPPIcon(ITaskService *, const QString &AOpenID, IHTTPResponse *) override { Add("icon " + AOpenID); }
    void Log(ITaskService *, const QString &AStr, const QString &) override { Add("log " + AStr); }
    void OnError(IErrorObject *, std::int32_t ACode, const QString &AMsg) override
    {
        Add(QString("error %1 %2").arg(ACode).arg(AMsg));
    }

    QStringList Lines() const { return FLog.Lines(); }

    // The message IDs of rows, joined with ",".
    static QString Ids(IDataArray *AMsgs)
    {
        QStringList ids;
        for (int i = 0; AMsgs && i < AMsgs->Length(); ++i)
            ids.append(AMsgs->GetO(i)->GetS("ID"));
        return ids.join(',');
    }

private:
    void Add(const QString &ALine) { FLog.Add(ALine); }

    quilltest::TLineLog FLog;
};

