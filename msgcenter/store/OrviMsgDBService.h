#pragma once
// One member account's message store: the conversations, the
// synchronisation bookmarks and the received messages, with the mark of
// which messages the page has already been handed.
//
// Tables: bookmark (ID = a conversation's server ID or "sesssion" for the
// conversation list, bookmark, state), conversation (ID = the local
// conversation ID, session_id = the server's, session_caption with one
// blank appended, type, icon, unread_count, updated_at) and msgRec (ID =
// the local message ID and paging bookmark, conversation_id = the local
// conversation ID as text or "0", type, title, desc = the whole message as
// JSON, content, state 1 until handed to the page, created_at). Indexes keep
// every read off whole-table scans.
//
// Every value is bound as a parameter. Operations of several statements
// hold the store's lock and run in one transaction, so a failure leaves the
// store as it was.

#include "DBSQLiteService.h"

#include <cstdint>

class IOrviNotify;
class ITaskService;

class IMsgDBService : public virtual IDBService
{
public:
    virtual QString GetListBookmark() = 0;
    // Rows (ID, bookmark) of the bookmarks with state 1.
    virtual TspRef<IDataArray> GetBookmarks() = 0;
    virtual QString GetBookmark(const QString &ASessionID) = 0;
    virtual void UpdateSessionInfos(const QString &ABookmark, IDataArray *ASessions) = 0;
    // The conversation row when messages were stored, else none.
    virtual TspRef<IDataObject> UpdateMsgs(const QString &ASessionID, const QString &AOldBookmark,
                                           const QString &ANewBookmark, IDataArray *AMsgs) = 0;
    virtual TspRef<IDataObject> GetSessionInfo(const QString &AID) = 0;
    // The unread messages, newest first, now marked handed; none when there are none.
    virtual TspRef<IDataArray> GetSessionMsgs(const QString &AID) = 0;
    // As above; without unread ones, the newest ACount messages, unchanged.
    virtual TspRef<IDataArray> GetSessionMsgs(const QString &AID, std::int32_t ACount) = 0;
    // The newest ACount messages older than the message ABookmark.
    virtual TspRef<IDataArray> GetSessionMsgs(const QString &AID, std::int32_t ABookmark, std::int32_t ACount) = 0;
    // Hands every conversation to the notify, last row first.
    virtual void GetMsgs(ITaskService *ATaskService, IOrviNotify *ANotify, std::int32_t ACount) = 0;
};

class TOrviMsgDBService final : public TDBSQLiteService, public IErrorSupport, public IMsgDBService
{
public:
    // Opens AFolder + "push.data"; raises when it cannot be opened.
    static TspRef<TOrviMsgDBService> Create(const QString &AFolder, const TDBKeys &AKeys);

    TOrviMsgDBService(const QString &AFolder, const TDBKeys &AKeys);

    // Raises the error it is handed.
    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override;

    QString GetListBookmark() override;
    TspRef<IDataArray> GetBookmarks() override;
    QString GetBookmark(const QString &ASessionID) override;
    void UpdateSessionInfos(const QString &ABookmark, IDataArray *ASessions) override;
    TspRef<IDataObject> UpdateMsgs(const QString &ASessionID, const QString &AOldBookmark,
                                   const QString &ANewBookmark, IDataArray *AMsgs) override;
    TspRef<IDataObject> GetSessionInfo(const QString &AID) override;
    TspRef<IDataArray> GetSessionMsgs(const QString &AID) override;
    TspRef<IDataArray> GetSessionMsgs(const QString &AID, std::int32_t ACount) override;
    TspRef<IDataArray> GetSessionMsgs(const QString &AID, std::int32_t ABookmark, std::int32_t ACount) override;
    void GetMsgs(ITaskService *ATaskService, IOrviNotify *ANotify, std::int32_t ACount) override;

    // UTC milliseconds as local time "YYYY-MM-DD hh:nn:ss.zzz".
    static QString LocalTimeText(std::int64_t AUTC);

    static constexpr char ListBookmarkID[] = "sesssion";
    static constexpr char FileName[] = "push.data";

private:
    class TTransaction;

    void UpsertBookmark(const QString &AID, const QString &ABookmark, int AState);
    void UpsertConversation(const QString &ASessionID, const QString &ACaption, const QString &ATime,
                            const QString &AType);
    void StoreSession(IDataObject *ASession);
    TspRef<IDataObject> SessionRowOf(const QString &ASessionID);
    void InsertMsg(const QString &AConversationID, IDataObject *AMsg);
    // Unlocked; the caller holds the lock inside a transaction.
    TspRef<IDataArray> TakeUnread(const QString &AID);
    TspRef<IDataArray> Newest(const QString &AID, std::int32_t ACount);
};
