#include "OrviNotRefIntfObject.h"

#include <gtest/gtest.h>

namespace {

class IProbe : public virtual IInterface
{
public:
    virtual int Answer() = 0;
};

class TProbe : public TOrviNotRefIntfObject, public IProbe
{
public:
    explicit TProbe(bool *ADestroyed) : FDestroyed(ADestroyed) {}
    ~TProbe() override { *FDestroyed = true; }
    int Answer() override { return 42; }

private:
    bool *FDestroyed;
};

class TProbeComponent : public TOrviNotRefIntfComponent, public IProbe
{
public:
    using TOrviNotRefIntfComponent::TOrviNotRefIntfComponent;
    int Answer() override { return 7; }
};

} // namespace

TEST(TOrviNotRefIntfObject, without_counting_every_add_and_release_answers_minus_one_and_the_object_survives)
{
    bool destroyed = false;
    auto probe = std::make_unique<TProbe>(&destroyed);
    IProbe *intf = Supports<IProbe>(probe.get());

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(intf->_AddRef(), -1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(intf->_Release(), -1);

    EXPECT_FALSE(destroyed);
    EXPECT_EQ(intf->Answer(), 42);
}

TEST(TOrviNotRefIntfObject, with_counting_switched_on_after_construction_the_last_release_frees_it)
{
    bool destroyed = false;
    TProbe *probe = spNew<TProbe>(&destroyed).get();
    probe->SetHasRef(true);

    {
        TspRef<IProbe> first(probe);
        TspRef<IProbe> second = first;
        EXPECT_EQ(first->Answer(), 42);
    }

    EXPECT_TRUE(destroyed);
}

TEST(TOrviNotRefIntfObject, query_for_an_interface_it_does_not_implement_gives_nothing)
{
    TOrviNotRefIntfComponent plain;

    EXPECT_EQ(Supports<IProbe>(&plain), nullptr);
}

TEST(TOrviNotRefIntfComponent, never_counts_and_stays_owned_by_its_parent)
{
    QObject owner;
    auto *component = new TProbeComponent(&owner);

    for (const bool hasRef : {false, true}) {
        SCOPED_TRACE(hasRef);
        component->SetHasRef(hasRef);
        IProbe *intf = Supports<IProbe>(component);
        EXPECT_EQ(intf->_AddRef(), -1);
        EXPECT_EQ(intf->_Release(), -1);
        EXPECT_EQ(intf->_Release(), -1);
    }

    EXPECT_EQ(owner.findChildren<TProbeComponent *>().size(), 1);
}
