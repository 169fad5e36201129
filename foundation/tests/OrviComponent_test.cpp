#include "OrviComponent.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Keeps a pointer to another component and drops it when told.
class TWatcher : public TOrviComponent
{
public:
    using TOrviComponent::TOrviComponent;

    void Watch(TOrviComponent *AOther)
    {
        FWatched = AOther;
        FreeNotification(AOther);
    }

    TOrviComponent *FWatched = nullptr;
    QStringList FHeard;
    // Freed when the watched component goes, to show that receivers may free others.
    std::unique_ptr<TOrviComponent> FFreeOnRemove;

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override
    {
        FHeard << AComponent->Name();
        if (AOperation == TOperation::opRemove && AComponent == FWatched)
            FWatched = nullptr;
        FFreeOnRemove.reset();
    }
};

} // namespace

TEST(TOrviComponent, each_linked_component_hears_of_the_other_being_freed_once)
{
    TWatcher watcher(QStringLiteral("watcher"));
    auto watched = std::make_unique<TWatcher>(QStringLiteral("watched"));
    watcher.Watch(watched.get());
    watcher.Watch(watched.get());

    watched.reset();

    EXPECT_EQ(watcher.FWatched, nullptr);
    EXPECT_EQ(watcher.FHeard, QStringList{QStringLiteral("watched")});
}

TEST(TOrviComponent, removed_links_and_links_to_itself_bring_no_notice)
{
    TWatcher watcher(QStringLiteral("watcher"));
    auto watched = std::make_unique<TOrviComponent>(QStringLiteral("watched"));
    watcher.FreeNotification(watched.get());
    watcher.FreeNotification(&watcher);

    watcher.RemoveFreeNotification(watched.get());
    watched.reset();

    EXPECT_TRUE(watcher.FHeard.isEmpty());
}

TEST(TOrviComponent, freeing_the_watcher_first_leaves_no_dangling_link)
{
    auto watcher = std::make_unique<TWatcher>(QStringLiteral("watcher"));
    TWatcher watched(QStringLiteral("watched"));
    watcher->Watch(&watched);

    watcher.reset();

    EXPECT_EQ(watched.FHeard, QStringList{QStringLiteral("watcher")});
}

TEST(TOrviComponent, a_receiver_may_free_another_linked_component_while_told)
{
    auto freed = std::make_unique<TWatcher>(QStringLiteral("freed"));
    TWatcher receiver(QStringLiteral("receiver"));
    auto other = std::make_unique<TWatcher>(QStringLiteral("other"));
    other->Watch(freed.get());
    receiver.Watch(freed.get());
    // The receiver is told first and frees "other" before its turn comes.
    receiver.FFreeOnRemove = std::move(other);

    freed.reset();

    EXPECT_EQ(receiver.FHeard, QStringList{QStringLiteral("freed")});
}
