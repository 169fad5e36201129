/*
 * Seals texts and opens them again, and checks the key file that this rests on. Every case starts
 * without a key file; the first Protect makes one, and later calls use it. Opening gives nullopt
 * for a text that was altered or sealed under another key, and sealing gives nullopt when the key
 * file is unusable.
 */
#include "Protect.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <thread>
#include <vector>

namespace {

class TProtectTest : public ::testing::Test
{
protected:
    void SetUp() override { QFile::remove(plat::ProtectKeyFileName()); }

    static QByteArray KeyBytes()
    {
        QFile file(plat::ProtectKeyFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(TProtectTest, sealed_texts_open_again_and_never_hold_the_plain_text)
{
    for (const QString &plain : {QString(), QStringLiteral("secret"), QStringLiteral("密码 with blanks =;[]")}) {
        SCOPED_TRACE(plain.toStdString());

        const std::optional<QString> sealed = plat::Protect(plain);

        ASSERT_TRUE(sealed);
        EXPECT_TRUE(sealed->startsWith("QGP1:"));
        // Every text contains the empty one, so the empty case is left out of this check.
        EXPECT_TRUE(plain.isEmpty() || !sealed->contains(plain));
        EXPECT_EQ(plat::Unprotect(*sealed), plain);
    }
}

TEST_F(TProtectTest, each_seal_uses_a_fresh_nonce)
{
    EXPECT_NE(plat::Protect("same"), plat::Protect("same"));
}

TEST_F(TProtectTest, damaged_or_foreign_texts_do_not_open)
{
    const QString sealed = *plat::Protect("secret");
    QString changed = sealed;
    // Index 10 lies behind the five characters of QGP1:, so the prefix stays valid. Choosing
    // between A and B makes sure that the character does change.
    changed[10] = changed[10] == u'A' ? u'B' : u'A';
    const struct
    {
        const char *Name;
        QString Text;
        bool Protected;
    } cases[] = {
        {"one changed character", changed, true},
        {"cut short", sealed.left(sealed.size() - 4), true},
        {"not Base64", "QGP1:***", true},
        {"too short for nonce and tag", "QGP1:AAAA", true},
        {"plain text", "secret", false},
        {"empty", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);

        EXPECT_EQ(plat::IsProtected(c.Text), c.Protected);
        EXPECT_EQ(plat::Unprotect(c.Text), std::nullopt);
    }
}

TEST_F(TProtectTest, the_key_file_is_private_to_the_user)
{
    ASSERT_TRUE(plat::Protect("x"));

    const QFileInfo key(plat::ProtectKeyFileName());
    EXPECT_EQ(key.size(), 32);
    // On Unix Qt reports the rights of the current user beside those of the owner; here both are
    // the same user, so mode 0600 shows as four flags.
    EXPECT_EQ(key.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    const QFileInfo folder(key.absolutePath());
    EXPECT_FALSE(folder.permissions().testAnyFlags(QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther));
}

TEST_F(TProtectTest, a_text_sealed_under_another_key_does_not_open)
{
    const QString sealed = *plat::Protect("secret");
    QFile::remove(plat::ProtectKeyFileName());

    EXPECT_EQ(plat::Unprotect(sealed), std::nullopt);
    EXPECT_TRUE(plat::Protect("y"));
}

TEST_F(TProtectTest, an_unusable_key_file_is_kept_and_sealing_fails)
{
    ASSERT_TRUE(plat::Protect("x"));
    QFile file(plat::ProtectKeyFileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("short");
    file.close();

    EXPECT_EQ(plat::Protect("secret"), std::nullopt);
    EXPECT_EQ(KeyBytes(), "short");
}

TEST_F(TProtectTest, threads_sealing_at_first_use_agree_on_one_key)
{
    // Sized in full before the threads start, as each keeps a reference to its own element.
    std::vector<std::optional<QString>> sealed(8);
    std::vector<std::thread> threads;
    for (auto &result : sealed)
        threads.emplace_back([&result] { result = plat::Protect("shared"); });
    for (auto &thread : threads)
        thread.join();

    for (const auto &result : sealed) {
        ASSERT_TRUE(result);
        // Only one key is left in the file, so a text that a thread had sealed under a different
        // one would not open.
        EXPECT_EQ(plat::Unprotect(*result), "shared");
    }
}
