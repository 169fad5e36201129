/*
 * Runs the tasks behind a clicked message directly and reads what the main client's proxy window
 * receives. One test gives the URL task several kinds of address and expects just the web ones to
 * pass. The other lets an action name an application by its OpenID, which the login resolves to an
 * address, and follows it into the message that is sent. Sending is asynchronous, so both wait for
 * the proxy's count before reading.
 */
#include "OrviTaskMsgOpenURL.h"

#include "JsonValues.h"
#include "MainClientLink.h"
#include "NotifyLines.h"
#include "OrviLoginInfo.h"
#include "OrviService.h"
#include "spJsonObject.h"
#include "spSvcTask.h"

#include <ProxyWindow.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

TEST(TOrviTaskMsgOpenURL, the_main_client_is_handed_only_web_addresses)
{
    TProxyWindow proxy;
    const TspRef<TspSvcTask> pool = spNew<TspSvcTask>(nullptr, 2);
    qputenv(TOrviService::ProxyWindowVariable, QByteArray::number(proxy.Handle()));
    TspRef<TOrviService> link = spNew<TOrviService>(pool.get(), nullptr);
    qunsetenv(TOrviService::ProxyWindowVariable);

    for (const char *url : {"ftp://h/a", "HTTPS://h/b", "file:///etc/passwd", "javascript:x", "http://h/c", "x"})
        spNew<TOrviTaskMsgOpenURL>(url, link.get())->Execute(pool.get());

    ASSERT_TRUE(quilltest::WaitFor([&] { return proxy.Count() == 2; }));
    // A wrongly forwarded third address could arrive after the first two, so it is given some
    // rounds to show up.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QStringList opened;
    for (const TProxyMessage &m : proxy.Received())
        opened.append(TspJsonObject::ParseJsonStr(m.Text())->AsObject()->GetO("data")->GetS("URL"));
    // The order of arrival is not part of what is tested.
    opened.sort();
    EXPECT_EQ(opened, (QStringList{"HTTPS://h/b", "http://h/c"}));
    link.reset();
    pool->Terminate();
}

TEST(TOrviTaskMsgAction, an_open_form_action_reaches_the_main_client_as_a_quillgrid_address)
{
    TMainClientLink client;
    const TspRef<TOrviLoginInfo> login = spNew<TOrviLoginInfo>(spNew<TNotifyLines>().get());
    login->Login(nullptr, nullptr, nullptr, Obj(R"({"appList":[{"OpenID":"A","访问地址":"https://h/app"}]})").get());

    spNew<TOrviTaskMsgAction>(
        R"({"action":{"cmd":"OPENFORM","appOpenID":"A","templateName":"销售订单","formId":"7"}})", client.Link.get(),
        login.get())
        ->Execute(client.Pool.get());

    ASSERT_TRUE(quilltest::WaitFor([&] { return client.Proxy.Count() == 1; }));
    const TProxyMessage sent = client.Proxy.Received().front();
    EXPECT_EQ(sent.Kind, 1030u);
    const TspRef<IDataObject> message = Obj(sent.Text());
    EXPECT_EQ(message->GetI("code"), 1036);
    // The template name appears twice, before and after the application's address, and the form ID
    // comes last.
    EXPECT_EQ(message->GetO("data")->GetS("URL"), QStringLiteral("quillgrid://push/openform/销售订单/https://h/app/销售订单/7"));
    // Joined into one string, the three values need a single check that all of them are empty.
    EXPECT_EQ(message->GetO("data")->GetS("target") + message->GetO("data")->GetS("bookmark")
                  + message->GetO("data")->GetS("headers"),
              "");
}
