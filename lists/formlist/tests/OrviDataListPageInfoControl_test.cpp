#include "OrviDataListPageInfoControl.h"

#include "OrviFormListConfig.h"
#include "OrviPageInfo.h"
#include "OrviUpdateController.h"
#include "QuillTest.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace {

// The paging tool bar of a form list page over a page info; every change
// "reloads" the list: the change is counted and the bar shows it again.
class TPagingBarTest : public ::testing::Test, public IOrviPageInfoGetter
{
protected:
    void SetUp() override
    {
        const auto label = [&](const QString &AText) {
            auto *item = new QLabel(AText);
            Bar.addWidget(item);
            return item;
        };
        QLabel *records = label("0");
        label("条记录");
        QLabel *pages = label("1");
        label("页");
        ShowAll = Bar.addAction("显示全部");
        Bar.addSeparator();
        QAction *first = Bar.addAction("首页");
        QAction *previous = Bar.addAction("上页");
        QAction *next = Bar.addAction("下页");
        QAction *last = Bar.addAction("尾页");
        Bar.addSeparator();
        label("当前页");
        PageIndexBox = Combo({});
        label("每页");
        PageSizeBox = Combo({"5", "10", "20", "50", "70", "100"});
        SelectAll = Bar.addAction("全选");
        Inverse = Bar.addAction("反选");
        Navigation = {first, previous, next, last};
        Control.InitToolBar(&Bar);
        Control.InitToolBarControls(records, pages, ShowAll, first, last, previous, next, PageIndexBox, PageSizeBox);
        Control.InitSelectedBtns(SelectAll, Inverse);
        Control.Init(&Updating, this, [this](TOrviPageInfo &) {
            ++Changes;
            Control.UpdateView();
        });
    }

    TOrviPageInfo &GetPageInfo() override { return Info; }

    QComboBox *Combo(const QStringList &AItems)
    {
        auto *box = new QComboBox;
        box->setEditable(true);
        box->addItems(AItems);
        Bar.addWidget(box);
        return box;
    }

    void Show(int APageCount, int APageIndex = 0, int APageSize = 20)
    {
        Info.PageCount = APageCount;
        Info.PageIndex = APageIndex;
        Info.PageSize = APageSize;
        Info.Total = APageCount * APageSize;
        Control.UpdateView();
        Settle();
    }
    static void Settle() { QCoreApplication::processEvents(); }

    static void Key(QComboBox *ABox, int AKey)
    {
        QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
        QCoreApplication::sendEvent(ABox->lineEdit(), &press);
    }
    // Types AText and presses Enter.
    static void Type(QComboBox *ABox, const QString &AText)
    {
        Key(ABox, Qt::Key_A);
        ABox->setEditText(AText);
        Key(ABox, Qt::Key_Return);
    }
    QString Label(int AItem) const { return qobject_cast<QLabel *>(Bar.widgetForAction(Bar.actions()[AItem]))->text(); }

    QToolBar Bar;
    QAction *ShowAll = nullptr;
    QAction *SelectAll = nullptr;
    QAction *Inverse = nullptr;
    std::vector<QAction *> Navigation;
    QComboBox *PageIndexBox = nullptr;
    QComboBox *PageSizeBox = nullptr;
    TOrviUpdateController Updating;
    TOrviPageInfo Info;
    TOrviPageInfoTBXToolBarControl Control;
    int Changes = 0;
};

TEST_F(TPagingBarTest, typing_a_page_number_goes_to_that_page_within_the_pages)
{
    const struct
    {
        const char *Text;
        int PageIndex;
        int Changes;
    } cases[] = {{"0", 0, 1}, {"999", 11, 1}, {"abc", 5, 0}, {"7", 6, 1}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Text);
        Show(12, 5);
        Changes = 0;

        Type(PageIndexBox, test.Text);

        EXPECT_EQ(Info.PageIndex, test.PageIndex);
        EXPECT_EQ(Changes, test.Changes);
    }
}

TEST_F(TPagingBarTest, a_page_size_below_six_becomes_five)
{
    const struct
    {
        const char *Text;
        int PageSize;
    } cases[] = {{"3", 5}, {"6", 6}, {"70", 70}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Text);
        Show(4, 2);

        Type(PageSizeBox, test.Text);

        EXPECT_EQ(Info.PageSize, test.PageSize);
        EXPECT_EQ(Info.PageIndex, 0);
    }
}

TEST_F(TPagingBarTest, leaving_an_emptied_size_box_restores_its_text_and_reloads)
{
    Show(4, 2, 20);

    Key(PageSizeBox, Qt::Key_Backspace);
    PageSizeBox->setEditText(QString());
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(PageSizeBox->lineEdit(), &leave);
    Settle();

    EXPECT_EQ(PageSizeBox->currentText(), "20");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Info.PageSize, 20);
    EXPECT_EQ(Info.PageIndex, 0);
}

TEST_F(TPagingBarTest, showing_all_rows_disables_paging_and_switching_back_restores_the_size)
{
    Show(4, 2, 20);

    ShowAll->trigger();
    Settle();

    EXPECT_EQ(ShowAll->text(), "分页显示");
    EXPECT_EQ(Info.PageSize, -1);
    EXPECT_EQ(PageSizeBox->currentText(), "全部");
    EXPECT_TRUE(ShowAll->isEnabled());
    EXPECT_TRUE(SelectAll->isEnabled());
    EXPECT_TRUE(Inverse->isEnabled());
    for (QAction *item : Bar.actions()) {
        QWidget *hosted = Bar.widgetForAction(item);
        if (item != ShowAll && item != SelectAll && item != Inverse && !qobject_cast<QLabel *>(hosted)) {
            SCOPED_TRACE(item->text().toStdString());
            EXPECT_FALSE(item->isEnabled());
            EXPECT_FALSE(hosted && hosted->isEnabled());
        }
    }
    EXPECT_FALSE(PageIndexBox->isEnabled());

    ShowAll->trigger();

    EXPECT_EQ(ShowAll->text(), "显示全部");
    EXPECT_EQ(Info.PageSize, 20);
    EXPECT_EQ(Info.PageIndex, 0);
}

TEST_F(TPagingBarTest, the_page_list_offers_at_most_a_hundred_pages_while_typing_reaches_any)
{
    Show(250);
    QStringList expected;
    for (int i = 1; i <= 100; ++i)
        expected << QString::number(i);

    const int listed = PageIndexBox->count();
    Type(PageIndexBox, "250");

    EXPECT_EQ(listed, 100);
    EXPECT_EQ(PageIndexBox->itemText(0), "1");
    EXPECT_EQ(PageIndexBox->itemText(99), "100");
    EXPECT_EQ(Info.PageIndex, 249);
    Settle();
    EXPECT_EQ(PageIndexBox->currentText(), "250");
}

TEST_F(TPagingBarTest, one_page_or_none_shows_one_page_and_no_navigation)
{
    for (const int pages : {0, 1}) {
        SCOPED_TRACE(pages);

        Show(pages);

        EXPECT_EQ(Label(2), "1");
        for (const QAction *button : Navigation)
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        EXPECT_EQ(PageIndexBox->currentText(), "1");
    }
}

TEST_F(TPagingBarTest, navigation_buttons_move_by_one_or_to_the_ends)
{
    Show(5, 2);
    EXPECT_EQ(Label(0), "100");

    Navigation[2]->trigger();
    EXPECT_EQ(Info.PageIndex, 3);
    Navigation[3]->trigger();
    EXPECT_EQ(Info.PageIndex, 4);
    EXPECT_FALSE(Navigation[2]->isEnabled());
    Navigation[1]->trigger();
    EXPECT_EQ(Info.PageIndex, 3);
    Navigation[0]->trigger();
    EXPECT_EQ(Info.PageIndex, 0);
    EXPECT_FALSE(Navigation[1]->isEnabled());
}

TEST(TOrviPageInfoHelper, a_list_page_size_lies_between_five_and_three_thousand_and_a_tree_shows_all)
{
    const struct
    {
        int Size;
        bool Tree;
        int Expected;
    } cases[] = {{50, true, -1}, {2, false, 5}, {5000, false, 3000}, {200, false, 200}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Size);
        TOrviPageInfoConfig config;
        config.DefPageSize = test.Size;
        config.IncRowCount = test.Size;

        TOrviPageInfoHelper::AdjustPageInfo(config, test.Tree);

        EXPECT_EQ(config.DefPageSize, test.Expected);
        EXPECT_EQ(config.IncRowCount, test.Tree ? test.Size : test.Expected);
    }
}

} // namespace
