#include "OrviSentObjectMap.h"

#include "FileLog.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"

#include <algorithm>

TOrviSentObjectMap::~TOrviSentObjectMap()
{
    Forget();
}

void TOrviSentObjectMap::Add(std::int64_t AClientID, TOrviBizObject *ABizObject)
{
    // One registration per entry, so that forgetting it frees exactly one.
    const auto found = FSentObjects.find(AClientID);
    if (found != FSentObjects.end())
        found->second.BizObject->FreeRegiesterDeleteObserver(this);
    FSentObjects[AClientID] = {ABizObject, ABizObject->IsNew()};
    ABizObject->RegiesterDeleteObserver(this);
}

TOrviBizObject *TOrviSentObjectMap::Find(std::int64_t AClientID) const
{
    const auto found = FSentObjects.find(AClientID);
    return found == FSentObjects.end() ? nullptr : found->second.BizObject;
}

void TOrviSentObjectMap::ForAnswerRows(const TOrviDataTable &AAnswer, int AClientIdColumn,
                                       const std::function<void(TOrviBizObject &, TOrviDataRow &)> &AProc) const
{
    for (int i = 0; i < AAnswer.GetDataRowCount(); ++i) {
        TOrviDataRow &row = *AAnswer.DataRows(i);
        const std::int64_t clientId = row.GetAsInt64(AClientIdColumn);
        // A row without a client id was sent by no record, not by the first.
        if (TOrviBizObject *bizObject = row.IsNull(AClientIdColumn) ? nullptr : Find(clientId))
            AProc(*bizObject, row);
        else
            WriteLog(QStringLiteral("保存结果[%1]的记录orviClientId=%2没有对应的记录，已跳过")
                         .arg(AAnswer.GetTableCaption())
                         .arg(clientId),
                     TLogLevel::Warn);
    }
}

bool TOrviSentObjectMap::TakeLackingID()
{
    const bool lacking = std::any_of(FSentObjects.begin(), FSentObjects.end(), [](const auto &AEntry) {
        return AEntry.second.IsNew && AEntry.second.BizObject->IsNew();
    });
    Forget();
    return lacking;
}

void TOrviSentObjectMap::BizObjectDeleting(TOrviBizObject *ABizObject)
{
    std::erase_if(FSentObjects, [&](const auto &AEntry) { return AEntry.second.BizObject == ABizObject; });
}

void TOrviSentObjectMap::Forget()
{
    for (const auto &entry : FSentObjects)
        entry.second.BizObject->FreeRegiesterDeleteObserver(this);
    FSentObjects.clear();
}
