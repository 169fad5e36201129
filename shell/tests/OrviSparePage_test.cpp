#include "OrviSparePage.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace {

// Hands out spares 1, 2, ... (window and process id alike); the first start
// lasts until the test lets it end.
class TSpareStarts
{
public:
    TOrviProcessInfo Start()
    {
        const int number = ++FStarted;
        if (number == 1)
            while (!FRelease)
                std::this_thread::yield();
        return {plat::HWND(number), pid_t(number)};
    }
    int Started() const { return FStarted; }
    void Release() { FRelease = true; }

private:
    std::atomic<int> FStarted{0};
    std::atomic<bool> FRelease{false};
};

} // namespace

TEST(TOrviSparePage, a_spare_that_ends_while_it_is_being_started_is_replaced)
{
    TSpareStarts starts;
    TOrviSparePage spare([&] { return starts.Start(); });
    spare.Prepare();
    ASSERT_TRUE(quilltest::WaitFor([&] { return starts.Started() == 1; }));

    EXPECT_FALSE(spare.Forget(1));
    starts.Release();

    EXPECT_TRUE(quilltest::WaitFor([&] { return spare.SpareWindow() == 2; }));
    EXPECT_EQ(spare.Take()->dwProcessId, 2);
    EXPECT_FALSE(spare.Take());
}

TEST(TOrviSparePage, a_waiting_spare_that_ends_is_forgotten_and_others_are_not_its_concern)
{
    TSpareStarts starts;
    starts.Release();
    TOrviSparePage spare([&] { return starts.Start(); });
    spare.Prepare();
    ASSERT_TRUE(quilltest::WaitFor([&] { return spare.SpareWindow() == 1; }));

    EXPECT_FALSE(spare.Forget(7));
    EXPECT_TRUE(spare.Forget(1));

    EXPECT_EQ(spare.SpareWindow(), 0u);
    spare.Prepare();
    EXPECT_TRUE(quilltest::WaitFor([&] { return spare.SpareWindow() == 2; }));
}

// A tab asking while the spare is on its way gets that spare: it is ready
// sooner than a process started now.
TEST(TOrviSparePage, a_take_right_after_prepare_waits_for_the_spare_on_its_way)
{
    TSpareStarts starts;
    starts.Release();
    TOrviSparePage spare([&] { return starts.Start(); });

    spare.Prepare();
    const std::optional<TOrviProcessInfo> taken = spare.Take();

    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->dwProcessId, 1);
    EXPECT_EQ(spare.SpareWindow(), 0u);
    EXPECT_FALSE(spare.Take());
    EXPECT_EQ(starts.Started(), 1);
}

// A spare whose process ends while it starts is begun again, but a tab waits
// only for the start that was on its way: spares that keep dying never hold
// it, it starts a page process of its own.
TEST(TOrviSparePage, a_take_waits_for_the_start_on_its_way_alone_when_spares_keep_dying)
{
    std::atomic<int> started{0};
    TOrviSparePage *self = nullptr;
    TOrviSparePage spare([&] {
        const int number = ++started;
        self->Forget(number);
        return TOrviProcessInfo{plat::HWND(number), pid_t(number)};
    });
    self = &spare;
    spare.Prepare();

    std::future<std::optional<TOrviProcessInfo>> taken = std::async(std::launch::async, [&] { return spare.Take(); });

    const std::future_status status = taken.wait_for(std::chrono::seconds(30));
    spare.Stop();

    ASSERT_EQ(status, std::future_status::ready) << "the tab waited on";
    EXPECT_FALSE(taken.get());
}
