/*
 * Checks the two component observers and the messages of the template exceptions. Components live
 * in unique pointers, so a reset triggers the deletion notice at a chosen moment, and a callback
 * collects the names it hears. One observer follows a single component at a time, the other
 * several at once.
 */
#include "OrviModelExceptions.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(TOrviComponentDeleteObserver, reports_only_the_component_it_watches_now_once)
{
    auto first = std::make_unique<TOrviComponent>(QStringLiteral("first"));
    auto second = std::make_unique<TOrviComponent>(QStringLiteral("second"));
    std::vector<QString> deleted;
    const auto observer = TOrviComponentDeleteObserver::BuildObserver(
        first.get(), [&](TOrviComponent *ASender) { deleted.push_back(ASender->Name()); });

    // Registering the second component replaces the first, whose deletion then goes unreported.
    // The later removal runs when the watched component is already gone and must add no second
    // report.
    observer->RegistNotification(second.get());
    first.reset();
    second.reset();
    observer->RemoveRegistNotification();

    EXPECT_EQ(deleted, std::vector<QString>{QStringLiteral("second")});
    EXPECT_EQ(observer->ObserverComponent(), nullptr);
}

TEST(TOrviComponentObserver, passes_on_every_notification)
{
    TOrviComponentObserver observer;
    std::vector<QString> heard;
    observer.OnComponentNotifyEvent = [&](TOrviComponent *AComponent, TOperation AOperation) {
        // The name is read inside the callback, so the notice has to arrive while the component
        // can still answer.
        if (AOperation == TOperation::opRemove)
            heard.push_back(AComponent->Name());
    };
    auto a = std::make_unique<TOrviComponent>(QStringLiteral("a"));
    auto b = std::make_unique<TOrviComponent>(QStringLiteral("b"));

    observer.RegistNotification(a.get());
    observer.RegistNotification(b.get());
    observer.RemoveRegistNotification(a.get());
    a.reset();
    b.reset();

    EXPECT_EQ(heard, std::vector<QString>{QStringLiteral("b")});
}

TEST(EOrviTemplateFuncNotFoundException, names_the_template_the_caption_and_the_inner_name)
{
    // The long form fills template, caption and inner name; the short form knows the inner name
    // alone and returns an empty caption.
    const EOrviTemplateFuncNotFoundException full(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("n"));
    const EOrviTemplateFuncNotFoundException bare(QStringLiteral("n"));
    const EOrviDataSpecHeadListHttpException http(EPlainError(QStringLiteral("超时")));

    EXPECT_EQ(full.Message(), QStringLiteral("模板[T]的数据接口[C](内部名称[n]), 没有找到!"));
    EXPECT_EQ(full.FuncCaption(), QStringLiteral("C"));
    EXPECT_EQ(bare.Message(), QStringLiteral("数据接口(内部名称[n]), 没有找到!"));
    EXPECT_EQ(bare.FuncCaption(), QString());
    EXPECT_EQ(http.Message(), QStringLiteral("加载数据接口头部信息出错，错误原因:超时"));
    // The raised copy must keep its own exception type, or handlers written for that type would
    // miss it.
    EXPECT_THROW(full.Clone()->Raise(), EOrviTemplateFuncNotFoundException);
}
