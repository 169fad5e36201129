#include "spProxyService.h"

#include <QuillTest.h>
#include <Registry.h>

#include <gtest/gtest.h>

namespace {

const QString kSettingsKey = QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");

void WriteInternetSettings(std::uint32_t AEnable, const QString &AServer)
{
    plat::TRegistry registry;
    registry.SetRootKey(plat::HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKey(kSettingsKey, plat::TRegOpen::CanCreate));
    registry.WriteValue("ProxyEnable", plat::TRegValue::DWord(AEnable));
    registry.WriteValue("ProxyServer", plat::TRegValue::String(AServer));
}

QString Describe(const TspRef<IHTTPProxyInfo> &AInfo)
{
    if (!AInfo)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2:%3").arg(AInfo->GetProxyType()).arg(AInfo->GetHost()).arg(AInfo->GetPort());
}

class TspProxyServiceSystem : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            qunsetenv(name);
    }
    void TearDown() override { SetUp(); }
};

} // namespace

TEST(TspProxyService, list_mode_prefers_the_kinds_own_entry_then_socks5_then_socks)
{
    const auto service = spNew<TspProxyService>(pmList);
    service->SetProxy(pkHTTP, 8080, "web", "u", "p");
    service->SetProxy(pkSOCKS5, 1080, "socks5", "", "");
    service->SetProxy(pkSOCKS, 1081, "socks4", "", "");

    EXPECT_EQ(Describe(service->GetProxyInfo(pkHTTP)), "2 web:8080");
    EXPECT_EQ(Describe(service->GetProxyInfo(pkHTTPS)), "5 socks5:1080");
    EXPECT_EQ(Describe(service->GetProxyInfo(pkSOCKS5)), "5 socks5:1080");
    EXPECT_EQ(service->GetProxyInfo(pkHTTP)->GetUsername(), "u");
    EXPECT_EQ(service->GetProxyInfo(pkHTTP)->GetPassword(), "p");
}

TEST(TspProxyService, a_lone_socks_entry_serves_every_kind)
{
    const auto service = spNew<TspProxyService>(pmList);
    service->SetProxy(pkSOCKS, 1081, "s", "", "");

    for (std::int32_t kind : {pkHTTP, pkHTTPS, pkSOCKS, pkSOCKS5}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Describe(service->GetProxyInfo(kind)), "4 s:1081");
    }
}

TEST(TspProxyService, zero_port_removes_the_entry_and_mode_none_gives_no_proxy)
{
    const auto service = spNew<TspProxyService>(pmList);
    service->SetProxy(pkHTTP, 8080, "web", "", "");
    service->SetProxy(pkHTTP, 8081, "web2", "", "");
    EXPECT_EQ(Describe(service->GetProxyInfo(pkHTTP)), "2 web2:8081");

    service->SetProxy(pkHTTP, 0, "web", "", "");
    EXPECT_EQ(Describe(service->GetProxyInfo(pkHTTP)), "none");

    service->SetProxy(pkHTTP, 8080, "web", "", "");
    service->SetProxyType(pmNone);
    EXPECT_EQ(Describe(service->GetProxyInfo(pkHTTP)), "none");
}

TEST_F(TspProxyServiceSystem, registry_settings_answer_by_kind)
{
    struct TCase
    {
        QString Server;
        std::int32_t Kind;
        QString Expected;
    };
    const TCase cases[] = {
        {"p:3128", pkHTTP, "2 p:3128"},
        {"p:3128", pkSOCKS5, "5 p:3128"},
        {"p", pkHTTPS, "3 p:80"},
        {"p:x", pkHTTP, "2 p:80"},
        {"https=s:443", pkHTTP, "none"},
        {"https=s:443", pkHTTPS, "3 s:443"},
        {"https=s:443;socks=k:1080", pkHTTP, "4 k:1080"},
        {"http=h:1;socks5=k5:1080", pkHTTPS, "5 k5:1080"},
        {"", pkHTTP, "none"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Server.toStdString());
        WriteInternetSettings(1, c.Server);

        EXPECT_EQ(Describe(spNew<TspProxyService>(pmSystem)->GetProxyInfo(c.Kind)), c.Expected);
    }
    WriteInternetSettings(0, "p:3128");
    EXPECT_EQ(Describe(TspProxyInfo::GetIEProxyInfo(pkHTTP)), "none");
}

TEST_F(TspProxyServiceSystem, environment_variables_come_before_the_registry)
{
    WriteInternetSettings(1, "reg:1");
    qputenv("https_proxy", "http://user:pw@env:3129");
    qputenv("all_proxy", "socks5://any:1080");

    const auto https = TspProxyInfo::GetIEProxyInfo(pkHTTPS);

    EXPECT_EQ(Describe(https), "3 env:3129");
    EXPECT_EQ(https->GetUsername(), "user");
    EXPECT_EQ(https->GetPassword(), "pw");
    EXPECT_EQ(Describe(TspProxyInfo::GetIEProxyInfo(pkHTTP)), "5 any:1080");
}
