#include "ScreenCursor.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

using namespace plat;

TEST(ScreenCursor, is_one_override_cursor_replaced_in_place_and_removed_by_none)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));

    SetScreenCursor(Qt::SizeHorCursor);
    SetScreenCursor(Qt::SizeAllCursor);
    SetScreenCursor(Qt::SizeAllCursor);

    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    EXPECT_EQ(ScreenCursor(), Qt::SizeAllCursor);

    SetScreenCursor(std::nullopt);
    SetScreenCursor(std::nullopt);

    EXPECT_EQ(ScreenCursor(), std::nullopt);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
