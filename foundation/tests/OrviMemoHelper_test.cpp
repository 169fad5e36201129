#include "OrviMemoHelper.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtGui/QFontMetrics>
#include <QtWidgets/QPlainTextEdit>

namespace {

class TOrviMemoHelperTest : public ::testing::Test
{
protected:
    void SetUp() override { Memo.resize(200, 10); }

    int LineHeight() const { return QFontMetrics(Memo.font()).height() + 1; }
    bool HasNoBars() const
    {
        return Memo.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
               && Memo.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    }

    QPlainTextEdit Memo;
};

} // namespace

TEST_F(TOrviMemoHelperTest, grows_to_its_lines_and_counts_a_final_line_feed)
{
    const struct {
        QString Text;
        int Lines;
    } cases[] = {{"a\nb\nc", 3}, {"a\nb\n", 3}, {"one line", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        Memo.resize(200, 10);
        Memo.setPlainText(c.Text);

        EXPECT_EQ(TOrviMemoHelper::AutoHeight(&Memo, 0), c.Lines * LineHeight());

        EXPECT_EQ(Memo.height(), c.Lines * LineHeight());
        EXPECT_TRUE(HasNoBars());
    }
}

TEST_F(TOrviMemoHelperTest, never_shrinks)
{
    Memo.resize(200, 500);
    Memo.setPlainText("a\nb");

    EXPECT_EQ(TOrviMemoHelper::AutoHeight(&Memo, 0), -1);
    EXPECT_EQ(Memo.height(), 500);
}

TEST_F(TOrviMemoHelperTest, a_capped_box_shows_the_vertical_bar_until_the_text_fits)
{
    Memo.setPlainText("1\n2\n3\n4\n5\n6");
    const int cap = 3 * LineHeight();
    Memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    EXPECT_EQ(TOrviMemoHelper::AutoHeight(&Memo, cap), cap);
    EXPECT_EQ(Memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    Memo.setPlainText("1\n2");
    TOrviMemoHelper::AutoVScrollBar(&Memo);
    EXPECT_TRUE(HasNoBars());
}
