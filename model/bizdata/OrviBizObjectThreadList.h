#pragma once
// A list of records that other threads may read: the one business-data
// container safe across threads. It watches the records it holds and drops
// a record by itself when the record is freed.
//
// Add, Remove and the destructor touch the records' observer lists, so they
// run on the main thread (asserted in debug builds) under the list's
// recursive lock; other threads only read, under the same lock. OnAddEvent
// runs while the lock is held: it must not block, nor wait for a thread
// that reads the list.

#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviNotRefIntfObject.h"

#include <mutex>
#include <vector>

class TOrviBizObjectThreadList : public TOrviNotRefIntfObject, private IOrviBizObjectDeleteObserver
{
public:
    TOrviBizObjectThreadList() = default;
    ~TOrviBizObjectThreadList() override;

    // Once per record: appends it, watches it and calls OnAddEvent.
    void Add(TOrviBizObject *ABizObject);
    void Remove(TOrviBizObject *ABizObject);

    int Count() const;
    TOrviBizObject *Items(int AIndex) const;
    bool Contains(const TOrviBizObject *ABizObject) const;
    // Holds the lock for reads that take several steps.
    std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(FLock); }

    TOrviBizObjectEvent OnAddEvent;

private:
    void BizObjectDeleting(TOrviBizObject *ABizObject) override { Remove(ABizObject); }

    mutable std::recursive_mutex FLock;
    std::vector<TOrviBizObject *> FList;
};
