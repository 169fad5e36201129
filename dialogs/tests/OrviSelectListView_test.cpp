// The checked-list picker driven through the modal hook.
#include "OrviSelectListView.h"

#include "../../net/views/tests/NetViewsModalSpy.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

class TOrviSelectListViewTest : public ::testing::Test
{
protected:
    // Runs the picker over AList, checking the rows of AChecks and pressing AButton.
    bool Run(QStringList *AList, TOrviListType AType, const QList<int> &AChecks, const char *AButton,
             const QStringList *ASelected = nullptr)
    {
        FSpy.OnView = [&](TApiView &AView) {
            QListWidget &list = dynamic_cast<TOrviSelectListView &>(AView).CheckList();
            for (int row = 0; row < list.count(); ++row) {
                FTexts << list.item(row)->text();
                if (list.item(row)->isSelected())
                    FSelected << list.item(row)->text();
            }
            for (int row : AChecks)
                list.item(row)->setCheckState(Qt::Checked);
            AView.findChild<QPushButton *>(QString::fromLatin1(AButton))->click();
        };
        return TOrviSelectListView::Execute(QStringLiteral("选择字段"), AList, AType, ASelected);
    }

    netviewstest::TModalSpy FSpy;
    QStringList FTexts;
    QStringList FSelected;
};

TEST_F(TOrviSelectListViewTest, an_empty_or_missing_list_shows_nothing_and_answers_false)
{
    QStringList empty;
    FSpy.OnView = [](TApiView &) { ADD_FAILURE() << "no picker expected"; };

    EXPECT_FALSE(TOrviSelectListView::Execute(QStringLiteral("选择"), &empty, ltString));
    EXPECT_FALSE(TOrviSelectListView::Execute(QStringLiteral("选择"), nullptr, ltString));
}

TEST_F(TOrviSelectListViewTest, ok_keeps_the_checked_entries_in_order)
{
    QStringList list{"name=名称", "code=编码", "memo=备注"};
    const QStringList selected{"memo=备注", "other=其他"};

    EXPECT_TRUE(Run(&list, ltValue, {2, 0}, "btnOK", &selected));

    EXPECT_EQ(FTexts, (QStringList{"名称", "编码", "备注"}));
    EXPECT_EQ(FSelected, QStringList{"备注"});
    EXPECT_EQ(list, (QStringList{"name=名称", "memo=备注"}));
}

TEST_F(TOrviSelectListViewTest, each_list_type_shows_its_part_of_the_entries)
{
    for (const auto &[type, texts] : {std::pair{ltString, QStringList{"a=1", "b"}},
                                      std::pair{ltName, QStringList{"a", "b"}},
                                      std::pair{ltValue, QStringList{"1", ""}}}) {
        SCOPED_TRACE(int(type));
        QStringList list{"a=1", "b"};
        FTexts.clear();

        EXPECT_TRUE(Run(&list, type, {0, 1}, "btnOK"));

        EXPECT_EQ(FTexts, texts);
        EXPECT_EQ(list, (QStringList{"a=1", "b"}));
    }
}

TEST_F(TOrviSelectListViewTest, ok_with_nothing_checked_answers_true_and_an_empty_list)
{
    QStringList list{"a", "b"};

    EXPECT_TRUE(Run(&list, ltString, {}, "btnOK"));

    EXPECT_TRUE(list.isEmpty());
}

TEST_F(TOrviSelectListViewTest, cancel_empties_the_list_and_answers_false)
{
    QStringList list{"a", "b"};

    EXPECT_FALSE(Run(&list, ltString, {1}, "btnCancel"));

    EXPECT_TRUE(list.isEmpty());
}

} // namespace
