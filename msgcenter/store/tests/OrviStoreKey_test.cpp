#include "OrviStoreKey.h"

#include "OrviMsgDBService.h"
#include "OrviPath.h"

#include <IniFile.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <filesystem>

TEST(TOrviStoreKey, the_old_shared_password_is_a_setting_with_its_old_default)
{
    const QString conf = TOrviPath::GetPathObj().GetAllUsersServiceConf();
    QFile::remove(conf);

    const QByteArray byDefault = TOrviStoreKey::LegacyPassword();
    plat::TIniFile(conf).WriteString("OrviCenter", "StorePassword", "other");
    const QByteArray set = TOrviStoreKey::LegacyPassword();
    QFile::remove(conf);

    EXPECT_EQ(byDefault, "qmHivePx");
    EXPECT_EQ(set, "other");
}

namespace {

// Starts each case without a key file and leaves none behind.
class TOrviStoreKeyFile : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(TOrviStoreKey::KeyFileName()); }
    void TearDown() override { QFile::remove(TOrviStoreKey::KeyFileName()); }

    static QByteArray KeyFileText()
    {
        QFile file(TOrviStoreKey::KeyFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
    }
};

} // namespace

TEST_F(TOrviStoreKeyFile, the_own_key_is_made_once_and_kept_sealed_for_the_user_alone)
{
    const QByteArray first = TOrviStoreKey::OwnKey();
    const QByteArray second = TOrviStoreKey::OwnKey();

    ASSERT_EQ(first.size(), 67);
    EXPECT_TRUE(first.startsWith("x'") && first.endsWith("'"));
    EXPECT_EQ(second, first);
    EXPECT_TRUE(KeyFileText().startsWith("QGP1:"));
    EXPECT_FALSE(KeyFileText().contains(first.mid(2, 64)));
    EXPECT_EQ(std::filesystem::status(TOrviStoreKey::KeyFileName().toStdString()).permissions()
                  & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(TOrviStoreKey::StoreKeys().Keys, (std::vector<QByteArray>{first, "qmHivePx"}));
}

TEST_F(TOrviStoreKeyFile, a_key_file_that_cannot_be_read_is_never_replaced)
{
    QFile file(TOrviStoreKey::KeyFileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("QGP1:damaged");
    file.close();

    const TDBKeys keys = TOrviStoreKey::StoreKeys();

    EXPECT_EQ(keys.Keys, std::vector<QByteArray>{"qmHivePx"});
    EXPECT_EQ(KeyFileText(), "QGP1:damaged");
}

TEST_F(TOrviStoreKeyFile, a_store_of_the_shared_password_opens_and_is_rekeyed_to_the_own_key)
{
    const QString folder = quilltest::MakeEmptyTempDir("rekeyed");
    TOrviMsgDBService::Create(folder, TDBKeys{{"qmHivePx"}})->ExecSQL("CREATE TABLE kept (a TEXT)");

    TspRef<TOrviMsgDBService> store = TOrviMsgDBService::Create(folder, TOrviStoreKey::StoreKeys());
    const bool kept = bool(store->QueryFromSQL("SELECT * FROM kept"));
    const TDBKeys keys = TOrviStoreKey::StoreKeys();

    store.reset();

    EXPECT_TRUE(kept);
    EXPECT_FALSE(spNew<TOrviMsgDBService>(folder, TDBKeys{{"qmHivePx"}})->Connected());
    EXPECT_TRUE(spNew<TOrviMsgDBService>(folder, TDBKeys{{keys.Keys.front()}})->Connected());
}
