#include "OrviNetInfo.h"

#include "OrviDevHabit.h"
#include "QuillTest.h"

#include <Registry.h>

#include <gtest/gtest.h>

namespace {

class TOrviNetInfoTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        plat::TRegistry registry;
        registry.SetRootKey(plat::HKEY_LOCAL_MACHINE);
        registry.DeleteKey(QString::fromUtf8(kIEKey));
    }

    static void WriteIE(const char *AName, const QString &AValue)
    {
        plat::TRegistry registry;
        registry.SetRootKey(plat::HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.OpenKey(QString::fromUtf8(kIEKey), plat::TRegOpen::CanCreate));
        registry.WriteValue(QString::fromLatin1(AName), plat::TRegValue::String(AValue));
    }

    static constexpr const char *kIEKey = "\\SOFTWARE\\Microsoft\\Internet Explorer";
};

} // namespace

TEST_F(TOrviNetInfoTest, the_internet_explorer_version_comes_from_the_first_version_value)
{
    EXPECT_EQ(GetIEVersion(), 0);
    const struct
    {
        const char *Name;
        QString Value;
        std::int32_t Version;
    } cases[] = {
        {"svcVersion", "11.0.9600", 11000},
        {"W2kVersion", "6.0", 11000},   // svcVersion still comes first
        {"svcUpdateVersion", "9.1", 9000},
        {"Version", "6.0.2900", 0},
        {"Version", "x.1", -1},
        {"Version", "12.0", 11000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteIE(c.Name, c.Value);

        EXPECT_EQ(GetIEVersion(), c.Version);
    }
}

TEST_F(TOrviNetInfoTest, user_agents_by_kind)
{
    WriteIE("svcVersion", "11.0.9600");
    TOrviDevHabit::SetAllowUpdate(true);

    EXPECT_EQ(BuildUserAgent(1, TOrviAgentVersion::Without),
              "Mozilla/5.0 (Windows NT 6.1; MSIE 10.0; WOW64; rv:23.0) Quillgrid/");
    EXPECT_EQ(GetUserAgent(0, TOrviAgentVersion::Without),
              "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:23.0) Gecko/20100101 Quillgrid/");
    EXPECT_TRUE(BuildUserAgent(2, TOrviAgentVersion::Without).startsWith("Mozilla/5.0 (Windows NT 6.1; WOW64) WebKit/"));
    EXPECT_TRUE(BuildUserAgent(0, TOrviAgentVersion::With)
                    .startsWith("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:23.0) Gecko/20100101 Quillgrid/"));
    TOrviDevHabit::SetAllowUpdate(false);
    EXPECT_TRUE(BuildUserAgent(0, TOrviAgentVersion::With).endsWith("Quillgrid/"));
    TOrviDevHabit::SetAllowUpdate(true);
}

TEST_F(TOrviNetInfoTest, browser_emulation_is_written_and_deleted_per_program)
{
    WriteIE("Version", "9.0");
    const QString key =
        QStringLiteral("\\SOFTWARE\\Microsoft\\Internet Explorer\\MAIN\\FeatureControl\\FEATURE_BROWSER_EMULATION");
    plat::TRegistry registry;
    registry.SetRootKey(plat::HKEY_CURRENT_USER);

    SetBrowserEmulation("/opt/quillgrid/quillgrid", 11001);
    ASSERT_TRUE(registry.OpenKeyReadOnly(key));
    EXPECT_EQ(registry.ReadValue("quillgrid")->Number(), 11001u);

    SetBrowserEmulation("/opt/quillgrid/quillgrid", -1);
    EXPECT_FALSE(registry.ValueExists("quillgrid"));
}

TEST(OrviSSLLoader, the_loader_thread_ends_loaded)
{
    StartSSLLibraryLoad();

    EXPECT_TRUE(quilltest::WaitFor([] { return SSL_LibraryLoadState() == slsLoaded; }));
}
