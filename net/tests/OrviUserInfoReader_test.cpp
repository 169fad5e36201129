#include "OrviUserInfoReader.h"

#include "NetTestFiles.h"
#include "OrviDes.h"
#include "OrviPath.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <CodePage.h>
#include <Protect.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using nettest::WriteText;

namespace {

class TOrviUserInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FServer = QStringLiteral("http://srv-%1/app/").arg(::testing::UnitTest::GetInstance()->current_test_info()->name());
        FFileName = UserInfoFileName(FServer);
    }
    void TearDown() override { QFile::remove(AllUsersFile()); }

    static QString AllUsersFile() { return TOrviPath::GetPathObj().GetAllUsersServiceConf(); }

    void Write(const char *AJson) { CreateUserInfoWriter(FServer)->SetJson(plat::TJsonNode::Parse(AJson)); }

    QString FServer;
    QString FFileName;
};

} // namespace

TEST_F(TOrviUserInfoTest, the_file_lies_in_the_servers_user_folder)
{
    EXPECT_EQ(FFileName, TOrviPath::GetPathObj().GetCustomConf("http://srv-the_file_lies_in_the_servers_user_folder/app/"));
    EXPECT_EQ(UserInfoFileName("QUILLGRID://srv-x/app/y?z"), UserInfoFileName("http://srv-x/app/"));
}

TEST_F(TOrviUserInfoTest, logins_round_trip_with_sealed_passwords)
{
    Write(R"([{"account":"张三","password":"p1"},{"account":"li"},{"password":"x"}])");

    const QByteArray bytes = quilltest::ReadFileBytes(FFileName);
    // A sealed text is Base64, which may hold "p1" by chance, never after "=".
    EXPECT_FALSE(bytes.contains("=p1"));
    EXPECT_TRUE(bytes.contains("张三=张三"));
    EXPECT_TRUE(bytes.contains("li=li"));
    const auto reader = CreateUserInfoReader(FServer);
    EXPECT_EQ(reader->GetCount(), 2);
    EXPECT_EQ(reader->GetPassword("张三"), "p1");
    EXPECT_TRUE(reader->GetRemember("张三"));
    EXPECT_FALSE(reader->GetRemember("li"));
    EXPECT_EQ(reader->GetJson()->AsJson(), R"([{"account":"张三","password":"p1"},{"account":"li","password":""}])");
    EXPECT_TRUE(nettest::IsPrivateFile(FFileName));
    EXPECT_TRUE(nettest::IsPrivateFolder(QFileInfo(FFileName).absolutePath()));
}

TEST_F(TOrviUserInfoTest, blank_keys_are_skipped_and_lookups_find_the_later_account)
{
    WriteText(FFileName, "[User]\n   =   \nLi=Li\nli=li\nWang=Wang\n[Li]\nPwd=old\n[Wang]\nPwd=\n");

    const auto reader = CreateUserInfoReader(FServer);

    EXPECT_EQ(reader->GetCount(), 3);
    EXPECT_EQ(reader->IndexOfAccount("LI"), 1);
    EXPECT_EQ(reader->IndexOfAccount("nobody"), -1);
    EXPECT_EQ(reader->GetPassword("nobody"), "");
    EXPECT_FALSE(reader->GetRememberFromIndex(2));
    QStringList accounts;
    reader->EnumAccounts(accounts);
    EXPECT_EQ(accounts, QStringList({"Wang", "li", "Li"}));
}

TEST_F(TOrviUserInfoTest, a_damaged_or_foreign_password_reads_empty)
{
    QString sealed = *plat::Protect("secret");
    sealed[12] = sealed[12] == u'A' ? u'B' : u'A';
    WriteText(FFileName, "[User]\na=a\nb=b\n[a]\nPwd=" + sealed.toUtf8() + "\n[b]\nPwd=0123ABCD0123ABCD\n");

    const auto reader = CreateUserInfoReader(FServer);

    EXPECT_EQ(reader->GetPassword("a"), "");
    EXPECT_EQ(reader->GetPassword("b"), "");
}

TEST_F(TOrviUserInfoTest, older_des_passwords_read_with_the_legacy_key_and_are_sealed_when_written)
{
    const QByteArray legacy = DesEncryptAnsiToHex(plat::ToAnsi("旧密码"), "1A2B3C4D");
    WriteText(FFileName, "[User]\na=a\n[a]\nPwd=" + legacy + "\n");
    EXPECT_EQ(CreateUserInfoReader(FServer)->GetPassword("a"), "");

    WriteText(AllUsersFile(), "[Platform]\nLegacyPasswordKey=1A2B3C4D\n");
    const auto reader = CreateUserInfoReader(FServer);
    EXPECT_EQ(reader->GetPassword("a"), "旧密码");

    CreateUserInfoWriter(FServer)->SetJson(reader->GetJson());
    EXPECT_FALSE(quilltest::ReadFileBytes(FFileName).contains(legacy));
    QFile::remove(AllUsersFile());
    EXPECT_EQ(CreateUserInfoReader(FServer)->GetPassword("a"), "旧密码");
}

TEST_F(TOrviUserInfoTest, writing_no_logins_removes_the_file)
{
    for (const char *json : {"[]", R"([{"password":"x"}])", R"({"account":"a"})"}) {
        SCOPED_TRACE(json);
        Write(R"([{"account":"a","password":"p"}])");
        ASSERT_TRUE(QFile::exists(FFileName));

        Write(json);

        EXPECT_FALSE(QFile::exists(FFileName));
    }
}
