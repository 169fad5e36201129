/*
 * Keeps a messaging client's conversations, messages and bookmarks in one keyed SQLite file.
 * Session lists and message batches are written in one transaction together with their bookmark,
 * so a stored bookmark never runs ahead of the data that came with it. Reading a conversation's
 * unread messages also marks them read, so they are handed out once; after that, readers fall back
 * to the newest stored rows. Messages refer to a conversation by its local row ID, while sessions
 * and their bookmarks are looked up by the server's session ID. SQLite does not nest BEGIN, so a
 * method that opens a transaction must not call another that does.
 */
#include "OrviMsgDBService.h"

#include "OrviNotify.h"
#include "spDateTime.h"
#include "spException.h"
#include "spJsonObject.h"

#include <QtCore/QFile>

namespace {

struct TOrviMsgTable
{
    const char *Name;
    const char *Create;
};

// No constraint ties these tables together or keeps session_id and bookmark.ID unique; the upserts
// below do that by probing first. AUTOINCREMENT makes IDs grow in insertion order, which is why
// "newest" means highest ID. In msgRec, state 1 is unread and 0 is already handed out; in
// bookmark, state 1 is an active session bookmark.
const TOrviMsgTable kMsgTables[] = {
    {"bookmark", "CREATE TABLE bookmark ([ID] VARCHAR(100) NOT NULL, [bookmark] VARCHAR(1000) NOT NULL, "
                 "[state] INTEGER DEFAULT 0)"},
    {"conversation", "CREATE TABLE conversation ([ID] INTEGER PRIMARY KEY AUTOINCREMENT, "
                     "[session_id] VARCHAR(100) NOT NULL, [session_caption] VARCHAR(100) NOT NULL, "
                     "[type] VARCHAR(50) NOT NULL, [icon] INTEGER DEFAULT 0, [unread_count] INTEGER DEFAULT 0, "
                     "[updated_at] DATETIME)"},
    {"msgRec", "CREATE TABLE msgRec ([ID] INTEGER PRIMARY KEY AUTOINCREMENT, [conversation_id] VARCHAR(100) NOT NULL, "
               "[type] VARCHAR(50) NOT NULL, [title] VARCHAR(500) NOT NULL, [desc] VARCHAR(2000), "
               "[content] VARCHAR(1000) NOT NULL, [state] INTEGER DEFAULT 0, [created_at] DATETIME)"},
};

// The msgRec pairs serve the unread lookup and the paging by ID; the other two serve the probes
// made before each upsert.
const char *const kMsgIndexes[] = {
    "CREATE INDEX IF NOT EXISTS msgRec_conversation_state ON msgRec (conversation_id, state)",
    "CREATE INDEX IF NOT EXISTS msgRec_conversation_id ON msgRec (conversation_id, ID)",
    "CREATE INDEX IF NOT EXISTS conversation_session ON conversation (session_id)",
    "CREATE INDEX IF NOT EXISTS bookmark_id ON bookmark (ID)",
};

// Creates the store's tables that the file lacks, and their indexes.
class TOrviMsgDBSupport final : public TspInterfacedObject, public IDBSupport
{
public:
    void InitTables(IDBService *ADatabase, const QStringList &ATables) override
    {
        for (const TOrviMsgTable &table : kMsgTables)
            if (!ATables.contains(QLatin1String(table.Name)))
                ADatabase->CreateTable(QLatin1String(table.Create));
        // Indexes come after the tables they name. They run at each opening, also for a file whose
        // tables already exist, and IF NOT EXISTS makes the repeat a no-op.
        for (const char *index : kMsgIndexes)
            ADatabase->ExecSQL(QLatin1String(index));
    }
};

bool HasItems(IDataArray *AArray)
{
    return AArray && AArray->Length() > 0;
}

// Folds an empty result into null, so callers can choose a fallback with a plain pointer test.
TspRef<IDataArray> NoneWhenEmpty(TspRef<IDataArray> ARows)
{
    return HasItems(ARows.get()) ? ARows : nullptr;
}

void LimitStoreFileModes(const QString &AFolder)
{
    // The owner needs the execute bit too: on Unix, a folder without it cannot be entered to open
    // files inside.
    QFile::setPermissions(AFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

// One transaction under the store's lock: rolled back unless committed.
class TOrviMsgDBService::TTransaction
{
public:
    // The lock member is set up before this body runs, so BEGIN is already issued under the lock.
    // If BEGIN raises, the destructor does not run, but the lock member is still released.
    explicit TTransaction(TOrviMsgDBService &AStore) : FStore(AStore), FLocked(AStore)
    {
        FStore.ExecSQLUnlocked(QStringLiteral("BEGIN"));
    }
    ~TTransaction()
    {
        if (FOpen) {
            // A destructor that lets an exception out ends the program, so a failing ROLLBACK is
            // swallowed here.
            try {
                FStore.ExecSQLUnlocked(QStringLiteral("ROLLBACK"));
            } catch (const spException &) {
                // The failure that got us here is the one reported.
            }
        }
    }
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;

    void Commit()
    {
        FStore.ExecSQLUnlocked(QStringLiteral("COMMIT"));
        // Reached only when COMMIT succeeded; if it raised, the destructor still tries to roll
        // back.
        FOpen = false;
    }

private:
    TOrviMsgDBService &FStore;
    // Members are destroyed after the destructor's body, so the lock is still held while ROLLBACK
    // runs.
    TLocked FLocked;
    bool FOpen = true;
};

TspRef<TOrviMsgDBService> TOrviMsgDBService::Create(const QString &AFolder, const TDBKeys &AKeys)
{
    LimitStoreFileModes(AFolder);
    const TspRef<TOrviMsgDBService> store = spNew<TOrviMsgDBService>(AFolder, AKeys);
    // The constructor only records an opening failure. With no support to hand it to, this raises
    // it, so the caller gets either a connected store or an exception.
    store->CheckOpened(nullptr);
    return store;
}

// The support is a temporary that lives until the base constructor has returned, long enough for
// the table creation done while opening. Folder and file name are joined without adding a
// separator.
TOrviMsgDBService::TOrviMsgDBService(const QString &AFolder, const TDBKeys &AKeys)
    : TDBSQLiteService(AFolder + QLatin1String(FileName), spNew<TOrviMsgDBSupport>().get(), AKeys)
{
}

void TOrviMsgDBService::OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg)
{
    RaiseSpException(AErrObj, ACode, AMsg);
}

QString TOrviMsgDBService::GetListBookmark()
{
    return GetBookmark(QLatin1String(ListBookmarkID));
}

// The session list's own bookmark is stored with state 0 and so stays out of this result, as do
// session bookmarks that UpdateMsgs has retired.
TspRef<IDataArray> TOrviMsgDBService::GetBookmarks()
{
    return QueryFromSQL(QStringLiteral("SELECT ID, bookmark FROM bookmark WHERE state = 1"));
}

// Ignores state, so a retired bookmark is still returned; an unknown ID gives an empty string.
QString TOrviMsgDBService::GetBookmark(const QString &ASessionID)
{
    const TspRef<IDataArray> rows =
        QueryFromSQL(QStringLiteral("SELECT bookmark FROM bookmark WHERE ID = ? LIMIT 1"), {ASessionID});
    return HasItems(rows.get()) ? rows->GetO(0)->GetS(QStringLiteral("bookmark")) : QString();
}

void TOrviMsgDBService::UpdateSessionInfos(const QString &ABookmark, IDataArray *ASessions)
{
    TTransaction transaction(*this);
    // Walks backwards so that the first session gets the highest new ID. For new sessions A, B, C
    // the IDs become C=1, B=2, A=3, and GetMsgs, which goes from the highest ID down, reports A,
    // B, C again. A null array starts at -1 and stores only the bookmark.
    for (int i = ASessions ? ASessions->Length() - 1 : -1; i >= 0; --i)
        if (const TspDataRef item = ASessions->GetItem(i); item && item->GetDataType() == dtObject)
            StoreSession(item->AsObject().get());
    UpsertBookmark(QLatin1String(ListBookmarkID), ABookmark, 0);
    transaction.Commit();
}

// Returns the conversation row the messages were filed under, or null when the session ID is empty
// or there are no messages. Messages of an unknown session are still stored, under conversation ID
// "0". Array order becomes ID order, so the last message counts as the newest.
TspRef<IDataObject> TOrviMsgDBService::UpdateMsgs(const QString &ASessionID, const QString &AOldBookmark,
                                                  const QString &ANewBookmark, IDataArray *AMsgs)
{
    if (ASessionID.isEmpty())
        return nullptr;
    TTransaction transaction(*this);
    TspRef<IDataObject> row;
    if (HasItems(AMsgs)) {
        row = SessionRowOf(ASessionID);
        const QString conversationID = row->GetS(QStringLiteral("ID"));
        for (int i = 0; i < AMsgs->Length(); ++i)
            if (const TspDataRef item = AMsgs->GetItem(i); item && item->GetDataType() == dtObject)
                InsertMsg(conversationID, item->AsObject().get());
    }
    // Without a new bookmark the old one is retired, but only if it is still the stored one: with
    // "b2" stored and "b1" passed as old, the row stays active.
    if (!ANewBookmark.isEmpty())
        UpsertBookmark(ASessionID, ANewBookmark, 1);
    else if (!AOldBookmark.isEmpty())
        ExecSQLUnlocked(QStringLiteral("UPDATE bookmark SET state = 0 WHERE ID = ? AND bookmark = ?"),
                        {ASessionID, AOldBookmark});
    transaction.Commit();
    return row;
}

TspRef<IDataObject> TOrviMsgDBService::GetSessionInfo(const QString &AID)
{
    const TspRef<IDataArray> rows =
        QueryFromSQL(QStringLiteral("SELECT * FROM conversation WHERE ID = ? LIMIT 1"), {AID});
    return HasItems(rows.get()) ? rows->GetO(0) : nullptr;
}

TspRef<IDataArray> TOrviMsgDBService::GetSessionMsgs(const QString &AID)
{
    TTransaction transaction(*this);
    TspRef<IDataArray> unread = TakeUnread(AID);
    transaction.Commit();
    return unread;
}

// ACount limits only the fallback: with 30 unread and ACount 20 all 30 are returned; with none
// unread, the newest 20.
TspRef<IDataArray> TOrviMsgDBService::GetSessionMsgs(const QString &AID, std::int32_t ACount)
{
    TTransaction transaction(*this);
    TspRef<IDataArray> msgs = TakeUnread(AID);
    transaction.Commit();
    return msgs ? msgs : Newest(AID, ACount);
}

// Pages back through history without touching the read state. ABookmark is a msgRec ID and is
// itself excluded: with IDs 1 to 10, ABookmark 8 and ACount 3 give 7, 6, 5.
TspRef<IDataArray> TOrviMsgDBService::GetSessionMsgs(const QString &AID, std::int32_t ABookmark, std::int32_t ACount)
{
    return NoneWhenEmpty(QueryFromSQL(
        QStringLiteral("SELECT * FROM msgRec WHERE conversation_id = ? AND ID < ? ORDER BY ID DESC LIMIT ?"),
        {AID, ABookmark, ACount}));
}

// The callbacks run inside the open transaction with the lock held, so a slow one delays other
// users of the store. If one raises, the rollback makes the messages unread again, including those
// already passed on. A conversation without messages causes no call.
void TOrviMsgDBService::GetMsgs(ITaskService *ATaskService, IOrviNotify *ANotify, std::int32_t ACount)
{
    TTransaction transaction(*this);
    const TspRef<IDataArray> rows = QueryFromSQLUnlocked(QStringLiteral("SELECT * FROM conversation ORDER BY ID"));
    for (int i = rows ? rows->Length() - 1 : -1; i >= 0; --i) {
        const TspRef<IDataObject> row = rows->GetO(i);
        const QString id = row->GetS(QStringLiteral("ID"));
        if (const TspRef<IDataArray> unread = TakeUnread(id))
            ANotify->OnAddMsgs(ATaskService, row.get(), unread.get());
        else if (const TspRef<IDataArray> newest = Newest(id, ACount))
            ANotify->OnPrevMsgs(ATaskService, row.get(), newest.get(), 0);
    }
    transaction.Commit();
}

// Zero padding gives fixed widths, as in "2024-03-05 07:08:09.045", so comparing the texts also
// compares the clock times.
QString TOrviMsgDBService::LocalTimeText(std::int64_t AUTC)
{
    const std::int64_t local = TspDateTime::DateTimeToMilliseconds(TspDateTime::UTCToLocal(AUTC));
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    TspDateTime::DecodeDate(local, year, month, day);
    TspDateTime::DecodeTime(local, hour, minute, second, msec);
    return QStringLiteral("%1-%2-%3 %4:%5:%6.%7")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(second, 2, 10, QLatin1Char('0'))
        .arg(msec, 3, 10, QLatin1Char('0'));
}

// An empty bookmark leaves the stored one as it is. The caller must hold the lock, or two writers
// could both miss the row and insert it twice.
void TOrviMsgDBService::UpsertBookmark(const QString &AID, const QString &ABookmark, int AState)
{
    if (AID.isEmpty() || ABookmark.isEmpty())
        return;
    const TspRef<IDataArray> found =
        QueryFromSQLUnlocked(QStringLiteral("SELECT ID FROM bookmark WHERE ID = ? LIMIT 1"), {AID});
    if (HasItems(found.get()))
        ExecSQLUnlocked(QStringLiteral("UPDATE bookmark SET bookmark = ?, state = ? WHERE ID = ?"),
                        {ABookmark, AState, AID});
    else
        ExecSQLUnlocked(QStringLiteral("INSERT INTO bookmark (ID, bookmark, state) VALUES (?, ?, ?)"),
                        {AID, ABookmark, AState});
}

void TOrviMsgDBService::UpsertConversation(const QString &ASessionID, const QString &ACaption, const QString &ATime,
                                           const QString &AType)
{
    if (ASessionID.isEmpty())
        return;
    // Columns and values grow in step, since the statements below pair them by position. With an
    // empty time, updated_at is left out and an existing row keeps its old one.
    QStringList columns{QStringLiteral("session_caption"), QStringLiteral("type")};
    TDBParams values{ACaption, AType};
    if (!ATime.isEmpty()) {
        columns.append(QStringLiteral("updated_at"));
        values.append(ATime);
    }
    const TspRef<IDataArray> found = QueryFromSQLUnlocked(
        QStringLiteral("SELECT ID FROM conversation WHERE session_id = ? LIMIT 1"), {ASessionID});
    if (HasItems(found.get())) {
        // The join puts " = ?, " between the columns and the template adds the last " = ?", giving
        // "session_caption = ?, type = ?, updated_at = ?"; the session ID is therefore bound last.
        ExecSQLUnlocked(QStringLiteral("UPDATE conversation SET %1 = ? WHERE session_id = ?")
                            .arg(columns.join(QStringLiteral(" = ?, "))),
                        values + TDBParams{ASessionID});
        return;
    }
    // Three columns give ", ?, ?, ?" after the session ID's own mark: four marks for four values,
    // session ID first.
    const QString marks = QStringLiteral(", ?").repeated(columns.size());
    ExecSQLUnlocked(QStringLiteral("INSERT INTO conversation (session_id, %1) VALUES (?%2)")
                        .arg(columns.join(QStringLiteral(", ")), marks),
                    TDBParams{ASessionID} + values);
}

void TOrviMsgDBService::StoreSession(IDataObject *ASession)
{
    const QString sessionID = ASession->GetS(QStringLiteral("sessionID"));
    // The appended space is stored with the caption, so the NOT NULL column never gets a null
    // text. A session without an ID is skipped by both upserts.
    UpsertConversation(sessionID, ASession->GetS(QStringLiteral("caption")) + QLatin1Char(' '),
                       LocalTimeText(ASession->GetI(QStringLiteral("updatedAt"))),
                       ASession->GetS(QStringLiteral("type")));
    UpsertBookmark(sessionID, ASession->GetS(QStringLiteral("bookmark")), 1);
}

// The first conversation row of the server ID, or the stand-in "未知" with ID "0".
TspRef<IDataObject> TOrviMsgDBService::SessionRowOf(const QString &ASessionID)
{
    const TspRef<IDataArray> rows = QueryFromSQLUnlocked(
        QStringLiteral("SELECT * FROM conversation WHERE session_id = ? ORDER BY ID LIMIT 1"), {ASessionID});
    if (HasItems(rows.get()))
        return rows->GetO(0);
    // Exists only in memory and is not added to the conversation table; only these two fields are
    // set.
    const TspRef<IDataObject> unknown = TspJsonSupport::CreateObject();
    unknown->SetS(QStringLiteral("ID"), QStringLiteral("0"));
    unknown->SetS(QStringLiteral("session_caption"), QStringLiteral("未知"));
    return unknown;
}

// The literal 1 files the message as unread. The whole message goes into desc as JSON, which keeps
// fields that have no column of their own. Unlike updated_at, createdAt is stored as received.
void TOrviMsgDBService::InsertMsg(const QString &AConversationID, IDataObject *AMsg)
{
    ExecSQLUnlocked(QStringLiteral("INSERT INTO msgRec (conversation_id, type, title, desc, content, state, "
                                   "created_at) VALUES (?, ?, ?, ?, ?, 1, ?)"),
                    {AConversationID, AMsg->GetS(QStringLiteral("type")), AMsg->GetS(QStringLiteral("title")),
                     AMsg->AsJSON(), AMsg->GetS(QStringLiteral("content")), AMsg->GetS(QStringLiteral("createdAt"))});
}

// Needs the caller's transaction: a message inserted between the SELECT and the UPDATE would be
// marked read without being returned. The returned rows were read before the update, so they still
// show state 1.
TspRef<IDataArray> TOrviMsgDBService::TakeUnread(const QString &AID)
{
    const TspRef<IDataArray> unread = NoneWhenEmpty(QueryFromSQLUnlocked(
        QStringLiteral("SELECT * FROM msgRec WHERE conversation_id = ? AND state = 1 ORDER BY ID DESC"), {AID}));
    if (unread)
        ExecSQLUnlocked(QStringLiteral("UPDATE msgRec SET state = 0 WHERE conversation_id = ? AND state = 1"), {AID});
    return unread;
}

// Takes read and unread rows alike and changes neither. An ACount of 0 gives null; SQLite treats a
// negative LIMIT as no limit.
TspRef<IDataArray> TOrviMsgDBService::Newest(const QString &AID, std::int32_t ACount)
{
    return NoneWhenEmpty(QueryFromSQL(
        QStringLiteral("SELECT * FROM msgRec WHERE conversation_id = ? ORDER BY ID DESC LIMIT ?"), {AID, ACount}));
}
