/*
 * Checks the question and hint dialog: what it reports for each way of closing, its captions and
 * buttons, and the size limit for a long message. Answer() installs a handler in place of the
 * modal run, and the fixture removes it after each test. The last two tests work on a dialog
 * directly, without running it modally.
 */
#include "QueryDlg.h"

#include "OrviModalForm.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// The user ticks the box (or not) and presses a button.
void Answer(bool ATick, int AResult)
{
    // Captured by value, since the handler runs after Answer() has returned.
    SetShowModalForm([ATick, AResult](QDialog &AForm) {
        auto &dialog = static_cast<TQueryDlg &>(AForm);
        dialog.chkNoPrompt->setChecked(ATick);
        dialog.done(AResult);
        return AResult;
    });
}

class TQueryDlgTest : public ::testing::Test
{
protected:
    void TearDown() override { SetShowModalForm({}); }
};

} // namespace

TEST_F(TQueryDlgTest, ok_reports_the_box_and_a_cancelled_query_leaves_the_flag_even_when_ticked)
{
    struct TCase
    {
        bool Tick;
        int Result;
        bool Answer;
        bool Flag;
    };
    // Result 1 is the OK case and 2 the cancelled one. In the third case the box is ticked, and
    // the flag must still keep its false.
    for (const TCase &item : {TCase{true, 1, true, true}, TCase{false, 1, true, false}, TCase{true, 2, false, false}}) {
        SCOPED_TRACE(item.Result);
        Answer(item.Tick, item.Result);
        bool noQuery = false;

        EXPECT_EQ(TQueryDlg::QueryYesNo(QStringLiteral("标题"), QStringLiteral("继续吗?"), noQuery), item.Answer);

        EXPECT_EQ(noQuery, item.Flag);
    }
}

TEST_F(TQueryDlgTest, a_hint_always_reports_the_box)
{
    for (const int result : {1, 2}) {
        SCOPED_TRACE(result);
        Answer(true, result);
        bool noQuery = false;

        TQueryDlg::Hint(QString(), QStringLiteral("提示内容"), noQuery);

        EXPECT_TRUE(noQuery);
    }
}

TEST_F(TQueryDlgTest, the_dialog_names_its_caption_and_message_and_a_hint_shows_ok_alone_centred)
{
    TQueryDlg dialog;
    dialog.SetQueryStyle(lqsHint);
    dialog.Prepare(QString(), QStringLiteral("内容"));

    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), "提示");
    EXPECT_EQ(dialog.lblMsg->text(), "内容");
    EXPECT_TRUE(dialog.btnCancel->isHidden());
    EXPECT_EQ(dialog.btnOk->x(), (dialog.width() - dialog.btnOk->width()) / 2);
    // The hidden cancel button is still the default one, also in a hint.
    EXPECT_TRUE(dialog.btnCancel->isDefault());
}

TEST_F(TQueryDlgTest, a_long_message_wraps_within_half_the_screen)
{
    TQueryDlg dialog;
    const QString message = QString(u'长').repeated(2000);

    dialog.Prepare(QStringLiteral("标题"), message);

    const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    const int w = QFontMetrics(dialog.font()).averageCharWidth();
    EXPECT_EQ(dialog.windowTitle(), "标题");
    // Half the screen plus margins that grow with the average character width: for w = 8 they are
    // 2 * 16 + 20 + 32 = 84 pixels.
    EXPECT_LE(dialog.width(), half + 2 * (8 * w / 4) + 10 * w / 4 + 32);
    // More than three text lines high, which shows that the message wrapped and was not cut to one
    // line.
    EXPECT_GT(dialog.lblMsg->height(), 3 * QFontMetrics(dialog.font()).height());
}
