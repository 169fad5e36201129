#include "OrviCatalogSelectView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviAppNavigateSkin.h"
#include "OrviCatalogTree.h"
#include "QuillTest.h"
#include "VornTreeView.h"

#include <gtest/gtest.h>

namespace OrviCatalogSelectView_test {

// 1 根目录: 11 A (111 B, entry 2001), 12 C (121 D), entry 1001.
const char *const CatalogAnswer = R"({"orviId": "1", "caption": "根目录", "subCatalogList": [
    {"orviId": "11", "caption": "A", "imageIndex": 4, "subCatalogList": [{"orviId": "111", "caption": "B"}],
     "templateList": [{"orviId": "2001", "caption": "采购订单", "templateName": "采购订单"}]},
    {"orviId": "12", "caption": "C", "subCatalogList": [{"orviId": "121", "caption": "D"}]}],
    "templateList": [{"orviId": "1001", "caption": "销售订单", "templateName": "销售订单"}]})";

// The rows' captions in flat order, each indented by its level.
QStringList Rows(const TOrviCatalogSelectView &AView)
{
    QStringList rows;
    const TGxTree &tree = AView.TreeView().Tree();
    for (int i = 0; i < tree.Count(); ++i)
        rows << QString(tree.FindItem(i)->Level() * 2, u' ') + tree.FindItem(i)->Caption();
    return rows;
}

class TOrviCatalogSelectViewTest : public ::testing::Test
{
protected:
    void SetUp() override { Tree.ReadFromJson(QString::fromUtf8(CatalogAnswer)); }

    std::unique_ptr<TOrviCatalogSelectView> Build(const QStringList &ARefused)
    {
        return TOrviCatalogSelectView::BuildCatalogSelectView(
            Tree,
            [this, ARefused](const QString &AID, bool &CanHandle) {
                Asked << AID;
                CanHandle = !ARefused.contains(AID);
            },
            [this](const QString &ACaption, const QString &AId) { Picked << ACaption + u'|' + AId; });
    }

    TOrviCatalogTree Tree;
    QStringList Asked;
    QStringList Picked;
};

TEST_F(TOrviCatalogSelectViewTest, every_folder_becomes_a_row_and_entries_never_appear)
{
    const auto view = Build({});

    EXPECT_EQ(Rows(*view), (QStringList{QStringLiteral("根目录"), QStringLiteral("  A"), QStringLiteral("    B"),
                                        QStringLiteral("  C"), QStringLiteral("    D")}));
    EXPECT_EQ(view->width(), 350);
    EXPECT_EQ(view->TreeView().BgColor(), TOrviAppNavigateSkin::GetDefSkinTreeColor());
    EXPECT_EQ(view->TreeView().Color(), TOrviAppNavigateSkin::GetDefSkinTreeColor());
}

TEST_F(TOrviCatalogSelectViewTest, a_refused_folder_hides_its_whole_subtree)
{
    const auto view = Build({QStringLiteral("11")});

    EXPECT_EQ(Rows(*view), (QStringList{QStringLiteral("根目录"), QStringLiteral("  C"), QStringLiteral("    D")}));
    EXPECT_FALSE(Asked.contains(QStringLiteral("111")));
    EXPECT_TRUE(Asked.contains(QStringLiteral("121")));
    QString caption = QStringLiteral("x");
    EXPECT_FALSE(view->GetCatalogCaption(QStringLiteral("111"), caption));
    EXPECT_EQ(caption, QString());
    EXPECT_TRUE(view->GetCatalogCaption(QStringLiteral("121"), caption));
    EXPECT_EQ(caption, QStringLiteral("D"));
}

TEST_F(TOrviCatalogSelectViewTest, rows_keep_the_folders_id_as_note_and_the_default_id_selects_it)
{
    const auto view = Build({});

    view->SetDefId(QStringLiteral("121"));

    const TGxTreeNode *row = view->TreeView().CurNode();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Caption(), QStringLiteral("D"));
    EXPECT_EQ(row->Note(), QStringLiteral("121"));
}

} // namespace OrviCatalogSelectView_test
