/*
 * Keeps borrowed record pointers in a vector behind one recursive mutex, changed on the main
 * thread and read by other threads. Add registers the list as delete observer of the record; a
 * dying record comes back through BizObjectDeleting into Remove, which takes its pointer out.
 */
#include "OrviBizObjectThreadList.h"

#include "OrviControlUtils.h"

#include <algorithm>

TOrviBizObjectThreadList::~TOrviBizObjectThreadList()
{
    Q_ASSERT(IsMainThread());
    const std::lock_guard guard(FLock);
    for (TOrviBizObject *bizObject : FList)
        bizObject->FreeRegiesterDeleteObserver(this);
}

void TOrviBizObjectThreadList::Add(TOrviBizObject *ABizObject)
{
    Q_ASSERT(IsMainThread());
    const std::lock_guard guard(FLock);
    if (std::find(FList.begin(), FList.end(), ABizObject) != FList.end())
        return;
    FList.push_back(ABizObject);
    ABizObject->RegiesterDeleteObserver(this);
    // The record is already listed and watched, and the recursive lock lets the handler call
    // Count, Items or Contains.
    if (OnAddEvent)
        OnAddEvent(ABizObject->OwnerSet(), ABizObject);
}

void TOrviBizObjectThreadList::Remove(TOrviBizObject *ABizObject)
{
    Q_ASSERT(IsMainThread());
    ABizObject->FreeRegiesterDeleteObserver(this);
    const std::lock_guard guard(FLock);
    const auto found = std::find(FList.begin(), FList.end(), ABizObject);
    if (found != FList.end())
        FList.erase(found);
}

int TOrviBizObjectThreadList::Count() const
{
    const std::lock_guard guard(FLock);
    return int(FList.size());
}

TOrviBizObject *TOrviBizObjectThreadList::Items(int AIndex) const
{
    const std::lock_guard guard(FLock);
    // at() throws std::out_of_range for a bad index, a negative one included, since it converts to
    // a huge size_t.
    return FList.at(std::size_t(AIndex));
}

bool TOrviBizObjectThreadList::Contains(const TOrviBizObject *ABizObject) const
{
    const std::lock_guard guard(FLock);
    return std::find(FList.begin(), FList.end(), ABizObject) != FList.end();
}
