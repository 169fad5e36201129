#include "spDocumentArena_p.h"

#include "spCustomDataObject.h"
#include "spDataObjectAry.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// An array of ACount integers made in a scope of its own, and the address
// of its first integer.
TspRef<TspDataObjectAry> MadeInScope(int ACount, const void *&AFirst)
{
    const TspDocumentArena::TScope scope;
    TspRef<TspDataObjectAry> items = spNew<TspDataObjectAry>();
    for (int i = 0; i < ACount; ++i)
        items->SetI(i, i);
    AFirst = items->GetItem(0).get();
    return items;
}

} // namespace

TEST(TspDocumentArena, objects_of_a_scope_lie_one_after_the_other)
{
    const TspDocumentArena::TScope scope;

    const TspDataRef first = spNew<TspDataObjectInt>(1);
    const TspDataRef second = spNew<TspDataObjectInt>(2);

    const auto distance = reinterpret_cast<const char *>(second.get()) - reinterpret_cast<const char *>(first.get());
    EXPECT_EQ(std::size_t(distance), (sizeof(TspDataObjectInt) + 15) / 16 * 16);
}

TEST(TspDocumentArena, chunks_come_back_only_when_every_object_is_freed)
{
    const void *first = nullptr;
    TspRef<TspDataObjectAry> items = MadeInScope(10000, first);
    TspDataRef kept = items->GetItem(0);
    items.reset();

    const void *whileKept = nullptr;
    MadeInScope(10, whileKept);
    std::thread([&kept] { kept.reset(); }).join();
    const void *afterwards = nullptr;
    const TspRef<TspDataObjectAry> again = MadeInScope(10, afterwards);

    EXPECT_NE(whileKept, first);
    EXPECT_EQ(afterwards, first);
    EXPECT_EQ(again->GetI(9), 9);
}

TEST(TspDocumentArena, objects_made_outside_a_scope_come_from_the_pools)
{
    const TspDataRef outside = spNew<TspDataObjectInt>(1);

    EXPECT_FALSE(TspDocumentArena::Allocate(16));
    EXPECT_EQ(outside->AsInt(), 1);
}
