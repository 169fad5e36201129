#include "OrviTaskMsgOpenURL.h"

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
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QStringList opened;
    for (const TProxyMessage &m : proxy.Received())
        opened.append(TspJsonObject::ParseJsonStr(m.Text())->AsObject()->GetO("data")->GetS("URL"));
    opened.sort();
    EXPECT_EQ(opened, (QStringList{"HTTPS://h/b", "http://h/c"}));
    link.reset();
    pool->Terminate();
}
