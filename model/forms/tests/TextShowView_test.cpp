/*
 * Drives the text viewer dialog through its static calls with no user present. A replacement for
 * the modal show records what the dialog displays and then runs the test's OnShown, which presses
 * buttons in it. A test therefore sets OnShown first, calls Execute or Show, and then checks the
 * answer, the caller's string and the recorded fields. The layout test needs none of this and
 * builds the dialog directly.
 */
#include "TextShowView.h"

#include "OrviModalForm.h"
#include "QuillTest.h"

#include <JsonNode.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace TextShowView_test {

// The viewer as the user meets it: OnShown acts in it while it is modal,
// and what it showed is kept.
class TTextShowViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetShowModalForm([this](QDialog &AForm) {
            auto &view = dynamic_cast<TTextShowView &>(AForm);
            // Recorded before OnShown runs, so Shown is the text as first displayed and not what a
            // test types in later.
            Title = view.windowTitle();
            Shown = view.mmo1->toPlainText();
            CaretAtEnd = view.mmo1->textCursor().atEnd();
            if (OnShown)
                OnShown(view);
            return view.result();
        });
    }
    // The hook captures this, so it must go before the fixture does.
    void TearDown() override { SetShowModalForm({}); }

    std::function<void(TTextShowView &)> OnShown;
    QString Title;
    QString Shown;
    bool CaretAtEnd = false;
};

TEST_F(TTextShowViewTest, ok_hands_the_edited_text_back_under_the_given_caption)
{
    OnShown = [](TTextShowView &AView) {
        AView.mmo1->setPlainText(QStringLiteral("{\"a\":2}"));
        AView.btn1->click();
    };
    QString text = QStringLiteral("{\"a\":1}");

    const bool confirmed = TTextShowView::Execute(QStringLiteral("加载模板数据"), text);

    EXPECT_TRUE(confirmed);
    EXPECT_EQ(text, QStringLiteral("{\"a\":2}"));
    EXPECT_EQ(Title, QStringLiteral("加载模板数据"));
    EXPECT_EQ(Shown, QStringLiteral("{\"a\":1}"));
    EXPECT_TRUE(CaretAtEnd);
}

TEST_F(TTextShowViewTest, ok_without_edits_gives_the_memos_text_back)
{
    OnShown = [](TTextShowView &AView) { AView.btn1->click(); };
    // The memo splits the text into blocks and joins them with a bare \n, so the 14 characters
    // come back as 13 even though nobody edited them.
    QString text = QStringLiteral("line 1\r\nline 2");

    EXPECT_TRUE(TTextShowView::Execute(text));

    EXPECT_EQ(text, QStringLiteral("line 1\nline 2"));
    EXPECT_EQ(Title, QStringLiteral("文本显示器"));
}

TEST_F(TTextShowViewTest, cancel_and_the_close_box_leave_the_callers_text_and_answer_false)
{
    const std::function<void(TTextShowView &)> ways[] = {
        [](TTextShowView &AView) { AView.btn2->click(); },
        [](TTextShowView &AView) { AView.reject(); },
    };
    for (const auto &way : ways) {
        OnShown = [&way](TTextShowView &AView) {
            // Edited before leaving, so a kept text proves that the edit was dropped.
            AView.mmo1->setPlainText(QStringLiteral("changed"));
            way(AView);
        };
        QString text = QStringLiteral("kept");

        EXPECT_FALSE(TTextShowView::Execute(text));

        EXPECT_EQ(text, QStringLiteral("kept"));
    }
}

TEST_F(TTextShowViewTest, copy_puts_the_whole_text_on_the_clipboard)
{
    // Emptied first, so text left by an earlier test cannot make this one pass.
    QGuiApplication::clipboard()->clear();
    OnShown = [](TTextShowView &AView) {
        AView.btnCopyToClipboard->click();
        AView.btn2->click();
    };

    TTextShowView::Show(QStringLiteral("复制我\n第二行"));

    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("复制我\n第二行"));
}

TEST_F(TTextShowViewTest, show_takes_a_json_value_as_its_text_and_nothing_as_an_empty_text)
{
    OnShown = [](TTextShowView &AView) { AView.btn1->click(); };

    EXPECT_TRUE(TTextShowView::Show(plat::TJsonNode::Parse(QStringLiteral("{\"k\": [1, 2]}"))));
    EXPECT_EQ(Shown, QStringLiteral("{\"k\":[1,2]}"));
    EXPECT_TRUE(TTextShowView::Show(plat::JsonPtr()));
    EXPECT_EQ(Shown, QString());
}

TEST_F(TTextShowViewTest, debug_show_answers_true_and_shows_nothing)
{
    OnShown = [](TTextShowView &) { ADD_FAILURE() << "nothing may be shown"; };

    EXPECT_TRUE(TTextShowView::DeBugShow(QStringLiteral("x")));
    EXPECT_TRUE(TTextShowView::DeBugShow(plat::TJsonNode::Object()));
}

TEST(TTextShowView, the_memo_fills_the_dialog_and_the_buttons_keep_to_their_corners)
{
    TTextShowView view;
    view.show();

    // At 644 x 300 the memo ends at 3 + 638 = 641, 3 short of the right edge, and btn2 at 561 + 75
    // = 636, 8 short of it.
    view.resize(644, 300);

    EXPECT_EQ(view.mmo1->geometry(), QRect(3, 3, 638, 253));
    EXPECT_EQ(view.btn1->geometry(), QRect(473, 264, 75, 25));
    EXPECT_EQ(view.btn2->geometry(), QRect(561, 264, 75, 25));
    EXPECT_EQ(view.btnCopyToClipboard->geometry(), QRect(8, 265, 75, 25));
}

} // namespace TextShowView_test
