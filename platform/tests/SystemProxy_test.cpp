#include "SystemProxy.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QScopeGuard>

using plat::TProxyProtocol;
using plat::TProxyTarget;

namespace {

void ClearProxyVariables()
{
    for (const char *name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        qunsetenv(name);
}

} // namespace

TEST(SystemProxy, values_give_protocol_host_port_and_credentials)
{
    struct TCase
    {
        QString Value;
        TProxyProtocol Protocol;
        QString Host;
        int Port;
        QString User, Password;
    };
    const TCase cases[] = {
        {"proxy:3128", TProxyProtocol::Http, "proxy", 3128, "", ""},
        {"http://u%40x:p%3Aw@proxy:8080/", TProxyProtocol::Http, "proxy", 8080, "u@x", "p:w"},
        {"socks5h://s:1080", TProxyProtocol::Socks5, "s", 1080, "", ""},
        {"socks4://s", TProxyProtocol::Socks4, "s", 0, "", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Value.toStdString());

        const auto proxy = plat::ParseProxyValue(c.Value);

        ASSERT_TRUE(proxy);
        EXPECT_EQ(proxy->Protocol, c.Protocol);
        EXPECT_EQ(proxy->Host, c.Host);
        EXPECT_EQ(proxy->Port, c.Port);
        EXPECT_EQ(proxy->Username, c.User);
        EXPECT_EQ(proxy->Password, c.Password);
    }
    EXPECT_FALSE(plat::ParseProxyValue(""));
    EXPECT_FALSE(plat::ParseProxyValue("ftp://p:21"));
}

TEST(SystemProxy, each_target_reads_its_own_variable_before_all_proxy)
{
    ClearProxyVariables();
    const auto restore = qScopeGuard(ClearProxyVariables);
    EXPECT_FALSE(plat::EnvironmentProxy(TProxyTarget::Http));

    qputenv("HTTPS_PROXY", "secure:1");
    qputenv("all_proxy", "socks5://any:2");

    EXPECT_EQ(plat::EnvironmentProxy(TProxyTarget::Https)->Host, "secure");
    EXPECT_EQ(plat::EnvironmentProxy(TProxyTarget::Http)->Host, "any");
    EXPECT_EQ(plat::EnvironmentProxy(TProxyTarget::Http)->Protocol, TProxyProtocol::Socks5);
}
