#include "OrviPageEvent.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A component that notes, under its tag, each modal bracket it hears of.
std::unique_ptr<TOrviPageAppEvents> Recorder(const QString &ATag, QStringList &ACalls)
{
    auto events = std::make_unique<TOrviPageAppEvents>();
    events->OnModalBegin = [ATag, &ACalls](QObject *Sender) { ACalls += ATag + ":begin:" + Sender->objectName(); };
    events->OnModalEnd = [ATag, &ACalls](QObject *Sender) { ACalls += ATag + ":end:" + Sender->objectName(); };
    return events;
}

} // namespace

TEST(TOrviPageEvent, components_hear_of_modal_views_the_last_made_first)
{
    QStringList calls;
    QObject view;
    view.setObjectName("dialog");
    const auto a = Recorder("a", calls);
    const auto b = Recorder("b", calls);
    const auto c = Recorder("c", calls);

    TOrviMultiPageEventsCaster::Instance().DoModalBegin(&view);
    TOrviMultiPageEventsCaster::Instance().DoModalEnd(&view);

    EXPECT_EQ(calls, QStringList({"c:begin:dialog", "b:begin:dialog", "a:begin:dialog", "c:end:dialog",
                                  "b:end:dialog", "a:end:dialog"}));
}

TEST(TOrviPageEvent, registering_a_component_again_keeps_one_entry)
{
    QStringList calls;
    QObject view;
    const auto a = Recorder("a", calls);
    const int before = TOrviMultiPageEventsCaster::Instance().Count();

    TOrviMultiPageEventsCaster::Instance().AddAppEvent(a.get());
    TOrviMultiPageEventsCaster::Instance().DoModalBegin(&view);

    EXPECT_EQ(TOrviMultiPageEventsCaster::Instance().Count(), before);
    EXPECT_EQ(calls, QStringList({"a:begin:"}));
}

TEST(TOrviPageEvent, freed_components_are_not_called)
{
    QStringList calls;
    QObject view;
    const auto a = Recorder("a", calls);
    auto b = Recorder("b", calls);
    auto d = Recorder("d", calls);
    const auto c = Recorder("c", calls);
    // c frees b while the modal begin is under way.
    c->OnModalBegin = [&](QObject *) { calls += "c"; b.reset(); };

    TOrviMultiPageEventsCaster::Instance().DoModalBegin(&view);
    d.reset();
    TOrviMultiPageEventsCaster::Instance().DoModalEnd(&view);

    EXPECT_EQ(calls, QStringList({"c", "d:begin:", "a:begin:", "c:end:", "a:end:"}));
    EXPECT_EQ(TOrviMultiPageEventsCaster::Instance().Count(), 2);
}

TEST(TOrviPageEvent, a_component_may_free_itself_in_its_handler)
{
    QStringList calls;
    QObject view;
    const auto a = Recorder("a", calls);
    auto self = Recorder("self", calls);
    self->OnModalBegin = [&](QObject *) { self.reset(); calls += "self freed"; };

    TOrviMultiPageEventsCaster::Instance().DoModalBegin(&view);

    EXPECT_EQ(calls, QStringList({"self freed", "a:begin:"}));
}
