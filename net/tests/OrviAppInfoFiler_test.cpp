#include "OrviAppInfoFiler.h"

#include "NetTestFiles.h"
#include "OrviException.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <Protect.h>
#include <Registry.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <atomic>
#include <thread>

using nettest::WriteText;

namespace {

class TOrviAppInfoFilerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString root = quilltest::MakeEmptyTempDir(
            QStringLiteral("filer-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir().mkpath(root + "user");
        QDir().mkpath(root + "common");
        FUserFile = root + "user/Service.ini";
        FCommonFile = root + "common/Service.ini";
        for (const char *name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            qunsetenv(name);
    }
    void TearDown() override
    {
        qunsetenv("https_proxy");
        plat::TRegistry registry;
        registry.SetRootKey(plat::HKEY_CURRENT_USER);
        registry.DeleteKey(kInternetSettings);
    }

    static inline const QString kInternetSettings =
        QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");

    TspRef<TOrviAppInfoFiler> Open() { return spNew<TOrviAppInfoFiler>(FUserFile, FCommonFile); }

    QString FUserFile;
    QString FCommonFile;
};

QString Describe(const TspRef<IOrviProxyInfo> &AInfo)
{
    if (!AInfo)
        return QStringLiteral("none");
    return QStringLiteral("%1 %2:%3").arg(AInfo->GetProxyType()).arg(AInfo->GetHost()).arg(AInfo->GetPort());
}

class TRecordingNotify : public TspInterfacedObject, public IOrviChangedNotify
{
public:
    TRecordingNotify(QStringList &ALog, QString AName, std::function<void()> AAction = {})
        : FLog(ALog), FName(std::move(AName)), FAction(std::move(AAction))
    {
    }
    void Changed(std::int32_t AEvent) override
    {
        FLog.append(FName + QString::number(AEvent));
        if (FAction)
            FAction();
    }

private:
    QStringList &FLog;
    QString FName;
    std::function<void()> FAction;
};

} // namespace

TEST_F(TOrviAppInfoFilerTest, the_user_file_overrides_the_all_users_file_key_by_key)
{
    WriteText(FCommonFile, "[Settings]\nHomeURL=http://a/\nKernelMode=1\nExoteric=1\n");
    const struct
    {
        const char *Name;
        QByteArray UserFile;
        QString HomeURL;
        int KernelMode;
        bool Exoteric;
    } cases[] = {
        {"no key", "[Settings]\nQueryCloseTab=1\n", "http://a/", 1, true},
        {"empty key", "[Settings]\nHomeURL=\n", "", 1, true},
        {"kernel 0 reads 2", "[Settings]\nKernelMode=0\nExoteric=0\n", "http://a/", 2, false},
        {"no number keeps the earlier value", "[Settings]\nKernelMode=fast\n", "http://a/", 1, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteText(FUserFile, c.UserFile);

        const auto filer = Open();

        EXPECT_EQ(filer->GetHomeURL(), c.HomeURL);
        EXPECT_EQ(filer->GetKernelMode(), c.KernelMode);
        EXPECT_EQ(filer->GetExoteric(), c.Exoteric);
    }
}

TEST_F(TOrviAppInfoFilerTest, a_fresh_object_shows_only_an_empty_proxy)
{
    EXPECT_EQ(Open()->GetJson()->AsJson(), R"({"proxy":{}})");
}

TEST_F(TOrviAppInfoFilerTest, server_lines_are_normalised_and_a_repeated_address_keeps_the_later_alias_and_place)
{
    WriteText(FUserFile, "[Server]\nhttp://SRV/app/x=first\nhttp://other/=o\nhttp://srv/app/=second\n?x=empty\n");

    const auto filer = Open();

    QStringList lines;
    filer->EnumAPPInfos(lines);
    EXPECT_EQ(lines, QStringList({"http://other/=o", "http://srv/app/=second"}));
    EXPECT_EQ(filer->IndexOf("second"), 1);
    EXPECT_EQ(filer->IndexOf("HTTP://OTHER/"), 0);
    EXPECT_EQ(filer->GetAlias("http://srv/app/"), "second");
    EXPECT_EQ(filer->IndexOfAlias(""), -1);
}

TEST_F(TOrviAppInfoFilerTest, memory_only_changes_wait_for_the_end_of_a_bracket)
{
    const auto filer = Open();

    filer->SetProxyType(2);
    filer->SetKernelMode(1);

    EXPECT_FALSE(QFile::exists(FUserFile));
    filer->BeginUpdate();
    filer->SetHomeURL("http://h/");
    EXPECT_FALSE(QFile::exists(FUserFile));
    filer->EndUpdate();
    const auto reread = Open();
    EXPECT_EQ(reread->GetProxyType(), 2);
    EXPECT_EQ(reread->GetKernelMode(), 1);
    EXPECT_EQ(reread->GetHomeURL(), "http://h/");
}

TEST_F(TOrviAppInfoFilerTest, the_configured_list_prefers_the_kinds_own_entry)
{
    const auto filer = Open();
    filer->SetProxyType(2);
    filer->SetProxy(pkSOCKS5, 1080, "s5", "", "");
    EXPECT_EQ(Describe(filer->GetProxy(pkHTTP)), "5 s5:1080");

    filer->SetProxy(pkHTTP, 8080, "h", "", "");
    EXPECT_EQ(Describe(filer->GetProxy(pkHTTP)), "2 h:8080");

    filer->SetProxy(pkHTTP, 0, "h", "", "");
    EXPECT_EQ(Describe(filer->GetProxy(pkHTTP)), "5 s5:1080");
    filer->SetProxyType(1);
    EXPECT_EQ(Describe(filer->GetProxy(pkHTTP)), "none");
}

TEST_F(TOrviAppInfoFilerTest, the_system_type_reads_the_environment_and_then_the_registry)
{
    plat::TRegistry registry;
    registry.SetRootKey(plat::HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKey(kInternetSettings, plat::TRegOpen::CanCreate));
    registry.WriteValue("ProxyEnable", plat::TRegValue::DWord(1));
    registry.WriteValue("ProxyServer", plat::TRegValue::String("http=h1:8080;https=h2"));
    const auto filer = Open();

    EXPECT_EQ(Describe(filer->GetProxy(pkHTTPS)), "3 h2:80");
    qputenv("https_proxy", "http://p:3128");
    EXPECT_EQ(Describe(filer->GetProxy(pkHTTPS)), "3 p:3128");
}

TEST_F(TOrviAppInfoFilerTest, passwords_are_sealed_in_the_file_and_read_back)
{
    const auto filer = Open();

    filer->BeginUpdate();
    filer->SetProxyType(2);
    filer->SetProxy(pkHTTP, 8080, "h", "u", "secret");
    filer->SetFullScreenPW("screen-secret");
    filer->EndUpdate();

    const QByteArray bytes = quilltest::ReadFileBytes(FUserFile);
    EXPECT_FALSE(bytes.contains("secret"));
    EXPECT_TRUE(bytes.contains("Password=QGP1:"));
    const auto reread = Open();
    EXPECT_EQ(reread->GetProxy(pkHTTP)->GetPassword(), "secret");
    EXPECT_EQ(reread->GetProxy(pkHTTP)->GetUsername(), "u");
    EXPECT_EQ(reread->GetFullScreenPW(), "screen-secret");
    EXPECT_TRUE(nettest::IsPrivateFile(FUserFile));
    EXPECT_TRUE(nettest::IsPrivateFolder(QFileInfo(FUserFile).absolutePath()));
}

TEST_F(TOrviAppInfoFilerTest, a_plain_password_is_accepted_and_sealed_at_the_next_write)
{
    WriteText(FUserFile, "[Settings]\nProxyType=2\n[ProxyHTTP]\nHost=h\nPort=x\nPassword=plain\n");
    const auto filer = Open();
    EXPECT_EQ(Describe(filer->GetProxy(pkHTTP)), "2 h:80");
    EXPECT_EQ(filer->GetProxy(pkHTTP)->GetPassword(), "plain");

    filer->SetHomeURL("http://x/");

    EXPECT_FALSE(quilltest::ReadFileBytes(FUserFile).contains("plain"));
    EXPECT_EQ(Open()->GetProxy(pkHTTP)->GetPassword(), "plain");
}

TEST_F(TOrviAppInfoFilerTest, a_damaged_sealed_password_reads_empty)
{
    QString sealed = *plat::Protect("secret");
    sealed[12] = sealed[12] == u'A' ? u'B' : u'A';
    WriteText(FUserFile, "[Settings]\nProxyType=2\n[ProxyHTTP]\nHost=h\nPort=1\nPassword=" + sealed.toUtf8() + "\n");

    EXPECT_EQ(Open()->GetProxy(pkHTTP)->GetPassword(), "");
}

TEST_F(TOrviAppInfoFilerTest, the_json_view_round_trips_through_the_file)
{
    const auto filer = Open();
    const plat::JsonPtr json = plat::TJsonNode::Parse(QStringLiteral(
        R"({"HomeURL":"http://h/","Exoteric":true,"KernelMode":1,)"
        R"("APPList":[{"serviceURL":"QUILLGRID://Srv/app/x","alias":"S"},{"serviceURL":"","alias":"none"}],)"
        R"("proxy":{"type":2,"HTTP":{"host":"h","port":8080,"username":"u","password":"p"},"Socks5":{"port":1}}})"));

    filer->SetJson(json);

    const QString expected = QStringLiteral(
        R"({"HomeURL":"http:\/\/h\/","Exoteric":true,"KernelMode":1,)"
        R"("APPList":[{"serviceURL":"http:\/\/srv\/app\/","alias":"S"}],)"
        R"("proxy":{"type":2,"HTTP":{"host":"h","port":8080,"username":"u","password":"p"}}})");
    EXPECT_EQ(filer->GetJson()->AsJson(), expected);
    EXPECT_EQ(Open()->GetJson()->AsJson(), expected);
}

TEST_F(TOrviAppInfoFilerTest, server_list_changes_save_at_once)
{
    const auto filer = Open();

    filer->AddService("srv/app/x", "A");
    filer->AddService("http://other", "B");
    filer->SetServiceURL(1, "http://srv/app/");
    filer->SetAliasFromIndex(0, "A2");
    filer->Delete(1);

    QStringList lines;
    Open()->EnumAPPInfos(lines);
    EXPECT_EQ(lines, QStringList({"http://srv/app/=A2"}));
    filer->Clear();
    EXPECT_EQ(Open()->GetCount(), 0);
}

TEST_F(TOrviAppInfoFilerTest, a_failing_write_reaches_the_caller_and_ends_the_bracket)
{
    const auto filer = Open();
    QDir().mkpath(FUserFile); // a folder where the file should be

    EXPECT_THROW(filer->SetHomeURL("http://h/"), EOrviException);
    EXPECT_THROW(filer->Clear(), EOrviException);

    std::thread other([&] { filer->SetKernelMode(1); });
    other.join();
    EXPECT_EQ(filer->GetKernelMode(), 1);
}

TEST_F(TOrviAppInfoFilerTest, listeners_run_newest_first_outside_the_lock)
{
    const auto filer = Open();
    QStringList log;
    filer->AddNotify(spNew<TRecordingNotify>(log, "first"));
    filer->AddNotify(spNew<TRecordingNotify>(log, "second", [&] {
        std::thread writer([&] { filer->AddService("http://late/", "L"); });
        writer.join();
    }));

    filer->Refresh(IOrviChangedNotify::SettingsSaved);

    EXPECT_EQ(log, QStringList({"second1", "first1"}));
    EXPECT_EQ(filer->IndexOfAlias("L"), 0);
}
