#pragma once
// What a save sent: "orviClientId" → the record the row came from, and
// whether it went as new. The answer's rows find their records through it,
// so records inserted, deleted or moved while the save was under way do
// not misdirect them: a record freed meanwhile drops out of the map (it
// watches every record it holds until it forgets it). Main thread only.

#include "OrviBizObject.h"

#include <cstdint>
#include <functional>
#include <map>

class TOrviDataRow;
class TOrviDataTable;

class TOrviSentObjectMap : private IOrviBizObjectDeleteObserver
{
public:
    TOrviSentObjectMap() = default;
    ~TOrviSentObjectMap() override;
    TOrviSentObjectMap(const TOrviSentObjectMap &) = delete;
    TOrviSentObjectMap &operator=(const TOrviSentObjectMap &) = delete;

    // Forgets what the last save sent.
    void Begin() { Forget(); }
    void Add(std::int64_t AClientID, TOrviBizObject *ABizObject);
    // Null for an id the last save did not send or whose record is gone.
    TOrviBizObject *Find(std::int64_t AClientID) const;
    // Each answer row to the record its client id (the column
    // AClientIdColumn) was sent for; rows whose record was not sent or is
    // gone are skipped and logged.
    void ForAnswerRows(const TOrviDataTable &AAnswer, int AClientIdColumn,
                       const std::function<void(TOrviBizObject &, TOrviDataRow &)> &AProc) const;
    // Whether a record the last save sent as new still has no id; then
    // forgets what was sent.
    bool TakeLackingID();

private:
    struct TSentObject
    {
        TOrviBizObject *BizObject;
        bool IsNew;
    };

    void BizObjectDeleting(TOrviBizObject *ABizObject) override;
    void Forget();

    std::map<std::int64_t, TSentObject> FSentObjects;
};
