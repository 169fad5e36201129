/*
 * Checks that a container owning objects by name compares names without regard to case, destroys
 * an object when it is replaced and destroys the rest on Clear, by counting live instances.
 */
#include "GxNameObjects.h"

#include <gtest/gtest.h>

namespace {

class TTracked : public TGxObject
{
public:
    explicit TTracked(int &ALive) : FLive(ALive) { ++FLive; }
    ~TTracked() override { --FLive; }

private:
    int &FLive;
};

} // namespace

TEST(TGxNameObjects, a_name_added_again_in_other_case_frees_the_old_object)
{
    int live = 0;
    TGxNameObjects names;
    names.Add(QStringLiteral("Total"), std::make_unique<TTracked>(live));
    auto second = std::make_unique<TTracked>(live);
    // Taken before the move below, which leaves second empty.
    TTracked *b = second.get();

    names.Add(QStringLiteral("TOTAL"), std::move(second));

    EXPECT_EQ(live, 1);
    EXPECT_EQ(names.Count(), 1u);
    EXPECT_EQ(names.Find(QStringLiteral("total")), b);
    EXPECT_EQ(names.Find(QStringLiteral("other")), nullptr);
    names.Clear();
    EXPECT_EQ(live, 0);
}
