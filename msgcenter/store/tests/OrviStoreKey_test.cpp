#include "OrviStoreKey.h"

#include "OrviPath.h"

#include <IniFile.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>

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
