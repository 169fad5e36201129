/*
 * Checks how platform values are read from a settings file: fallbacks when nothing is stored, an
 * identity with certificate pins, and a key that is created on first use. Each test works in a
 * temporary directory of its own. One test goes through TOrviAppInfoFiler instead, to see that
 * values of the common file stay out of the user's file.
 */
#include "OrviPlatformSettings.h"

#include "NetTestFiles.h"
#include "OrviAppInfoFiler.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <IniFile.h>

TEST(TOrviPlatformSettings, missing_values_give_the_defaults)
{
    // The file is not written here, so the getters have only their fallbacks to give.
    const TOrviPlatformSettings settings(quilltest::MakeTempDir("platform-none") + "Service.ini");

    EXPECT_EQ(settings.UserCipherKey(), "7E1F4A39");
    EXPECT_EQ(settings.AppKey(), "");
    EXPECT_EQ(settings.LegacyPasswordKey(), "");
    EXPECT_EQ(settings.SearchURL(), "");
    EXPECT_TRUE(settings.CertificatePins().empty());
}

TEST(TOrviPlatformSettings, the_test_identity_and_pins_are_read)
{
    const QString file = quilltest::MakeTempDir("platform-fixture") + "Service.ini";
    // Pins are separated by ";" and have three parts joined by commas. " broken " has no such
    // parts and is dropped, so three entries give two pins and b.example moves up to index 1.
    nettest::WriteIdentity(file, "CertificatePins=a.example,sha256,AB:CD; broken ;b.example,sha256,EF\n"
                                 "ConsoleSite=http://127.0.0.1:9\nSearchURL=http://s/?q=\n");

    const TOrviPlatformSettings settings(file);

    EXPECT_EQ(settings.AppKey(), "cbc3558b-2d70-4118-89fc-b43d823cfbae");
    EXPECT_EQ(settings.ConsoleSite(), "http://127.0.0.1:9");
    EXPECT_EQ(settings.SearchURL(), "http://s/?q=");
    ASSERT_EQ(settings.CertificatePins().size(), 2u);
    EXPECT_EQ(settings.CertificatePins()[1].Domain, "b.example");
    EXPECT_EQ(settings.CertificatePins()[0].Fingerprint, "AB:CD");
}

TEST(TOrviPlatformSettings, the_user_settings_never_gain_the_platform_section)
{
    const QString root = quilltest::MakeTempDir("platform-user");
    QDir().mkpath(root + "common");
    QFile::copy(quilltest::SourceDir() + "/testing/fixtures/identity.ini", root + "common/Service.ini");
    // The identity is copied to the common file only, so a platform value found in the user's file
    // could only have been carried there by the filer.
    const auto filer = spNew<TOrviAppInfoFiler>(root + "Service.ini", root + "common/Service.ini");

    filer->SetHomeURL("http://h/");

    EXPECT_FALSE(quilltest::ReadFileBytes(root + "Service.ini").contains("Platform"));
    EXPECT_FALSE(quilltest::ReadFileBytes(root + "Service.ini").contains("cbc3558b"));
}

TEST(TOrviPlatformSettings, the_vip_token_key_is_drawn_once_and_read_back)
{
    const QString file = quilltest::MakeTempDir("vipkey") + "Service.ini";
    nettest::WriteText(file, "[Platform]\nAppName=x\n");

    const QString key = TOrviPlatformSettings::VipTokenKey(file);

    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}$").match(key).hasMatch()) << key.toStdString();
    // The first call stored the drawn key in the file, and the second finds it there. The write
    // has to leave the other values of the section alone, hence the look at AppName.
    EXPECT_EQ(TOrviPlatformSettings::VipTokenKey(file), key);
    EXPECT_EQ(plat::TIniFile(file).ReadString("Platform", "AppName", ""), "x");
    nettest::WriteText(file, "[Platform]\nVipTokenKey=0123ABCD\n");
    // The changed file wins over the key returned before, so the key is not remembered within the
    // process.
    EXPECT_EQ(TOrviPlatformSettings::VipTokenKey(file), "0123ABCD");
}
