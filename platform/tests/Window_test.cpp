#include "Window.h"

#include <gtest/gtest.h>

TEST(Window, unknown_handle_is_not_a_window)
{
    EXPECT_FALSE(plat::IsWindow(0));
}
