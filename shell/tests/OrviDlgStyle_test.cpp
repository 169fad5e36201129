#include "OrviDlgStyle.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

TEST(TOrviDlgStyle, frames_the_form_and_caps_the_close_button_at_20)
{
    QWidget form;
    form.resize(300, 200);
    {
        TOrviDlgStyle style;
        style.InitDlgForm(form);

        EXPECT_EQ(form.contentsMargins(), QMargins(6, 1, 6, 6));
        EXPECT_EQ(style.GetTitleBarHeight(), 29);
        EXPECT_TRUE(style.IsControlInStyle(style.CloseButton()));
        EXPECT_FALSE(style.IsControlInStyle(&form));
        for (const auto &[title, button] : {std::pair{40, 20}, std::pair{16, 16}}) {
            SCOPED_TRACE(title);
            style.UpdateTitleConfig(TOrviDlgTitle(title, 0));
            EXPECT_EQ(style.CloseButton()->height(), button);
            EXPECT_EQ(style.GetTitleBarHeight(), title);
        }
    }
    EXPECT_EQ(form.contentsMargins(), QMargins());
    EXPECT_TRUE(form.findChildren<QPushButton *>().isEmpty());
}

TEST(TOrviDlgStyle, a_title_bar_destroyed_first_leaves_a_working_frame)
{
    QWidget form;
    form.resize(300, 200);
    TOrviDlgStyle style;
    style.InitDlgForm(form);
    form.show();

    delete style.TitlePanel();
    form.resize(320, 220);
    form.repaint();

    EXPECT_EQ(style.TitlePanel(), nullptr);
    EXPECT_EQ(style.GetTitleBarHeight(), 0);
    EXPECT_EQ(form.contentsMargins(), QMargins(6, 1, 6, 6));
}
