#include "OrviHardwareId.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

TEST(GetHardwareId, is_the_cpu_identification_then_the_optional_disk_serial_and_stable)
{
    const QString id = GetHardwareId();
    const QRegularExpression form(QStringLiteral("^([0-9A-F]{32})?(_.*)?$"),
                                  QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_GE(id.size(), 32);
#endif
    EXPECT_EQ(GetHardwareId(), id);
}
