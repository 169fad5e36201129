#include "AppNavigateFillterView.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "BizViewTestBed.h"
#include "GxTreeNode.h"
#include "OrviCatalogTree.h"
#include "OrviPopupMenuView.h"
#include "OrviVornGridNaviTreeView.h"

#include <QtGui/QKeyEvent>

#include <gtest/gtest.h>

namespace AppNavigateFillterView_test {

// Root (not shown): 收款单, 销售 (销售订单), 财务 (collapsed: Order List).
const QString FillterTestCatalog = QStringLiteral(R"({"subCatalogList":[
    {"caption":"销售","orviId":"11","templateList":[{"caption":"销售订单","orviId":"1001","href":"/app/o"}]},
    {"caption":"财务","orviId":"12","templateList":[{"caption":"Order List","orviId":"1002","href":"/app/ol",
        "target":"_blank"}]}],
  "templateList":[{"caption":"收款单","orviId":"1003"}]})");

// The search popup over a catalogue of its own; what it opens is recorded
// as "address|target".
class TAppNavigateFillterViewTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        Tree.ReadFromJson(plat::TJsonNode::Parse(FillterTestCatalog));
        Tree.FindFolderNodeByCaption(QStringLiteral("财务"))->Collapse();
        Edit.resize(250, 20);
        Edit.show();
        View = std::make_unique<TAppNavigateFillterView>(Tree, BizView);
        View->RegisterLinkCtrl(&Edit);
        View->OnAppNavigateEvent = [this](const QString &AUrl, const QString &ATarget) {
            Opened << AUrl + u'|' + ATarget;
        };
    }
    void TearDown() override
    {
        View.reset();
        TGxPinnedScreenTest::TearDown();
    }

    void Filter(const QString &AText, int AOwnerWidth = 250)
    {
        View->Filter(nullptr, QRect(QPoint(10, 10), QSize(AOwnerWidth, 20)), AText);
    }
    QStringList Rows() const
    {
        QStringList rows;
        const TGxTree &tree = View->DataGrid().Tree();
        for (int i = 0; i < tree.Count(); ++i)
            rows << tree.Items(i)->Caption();
        return rows;
    }
    bool Shown() const { return View->Popuper() && View->Popuper()->isVisible(); }
    bool Key(Qt::Key AKey) const
    {
        const QKeyEvent event(QEvent::KeyPress, AKey, Qt::NoModifier);
        return View->Popuper()->DoHandleKeyDown(event);
    }
    int Current() const { return View->DataGrid().CurRow(); }

    TOrviCatalogTree Tree;
    netviewstest::TTestBizView BizView;
    QWidget Edit;
    std::unique_ptr<TAppNavigateFillterView> View;
    QStringList Opened;
};

TEST_F(TAppNavigateFillterViewTest, captions_match_by_text_or_by_the_initials_of_their_readings)
{
    const struct
    {
        const char *Text;
        QStringList Rows;
    } cases[] = {
        {"xs", {"销售", "销售订单"}},
        {"DER l", {"Order List"}},
        {"order", {"Order List"}},
        {"skd", {"收款单"}},
        {"售订", {"销售订单"}},
        {"zz", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);

        Filter(QString::fromUtf8(c.Text));

        EXPECT_EQ(Rows(), c.Rows);
        EXPECT_EQ(Shown(), !c.Rows.isEmpty());
        if (!c.Rows.isEmpty()) {
            EXPECT_EQ(Current(), 1);
        }
    }
}

TEST_F(TAppNavigateFillterViewTest, the_popup_is_as_wide_as_the_box_at_least_300_and_200_high)
{
    Filter("x", 250);
    const QSize narrow = View->Popuper()->size();

    Filter("x", 420);

    EXPECT_EQ(narrow, QSize(300, 200));
    EXPECT_EQ(View->Popuper()->size(), QSize(420, 200));
    EXPECT_FALSE(View->IsServerFilter());
}

TEST_F(TAppNavigateFillterViewTest, up_and_down_stay_within_the_rows_and_enter_opens_the_current_one)
{
    Filter("xs");

    const bool upTaken = Key(Qt::Key_Up);
    const int afterUp = Current();
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    const int afterDowns = Current();
    const bool enterTaken = Key(Qt::Key_Return);

    EXPECT_TRUE(upTaken);
    EXPECT_EQ(afterUp, 1);
    EXPECT_EQ(afterDowns, 2);
    EXPECT_TRUE(enterTaken);
    EXPECT_EQ(Opened, QStringList{"/app/o|"});
    EXPECT_FALSE(Shown());
}

TEST_F(TAppNavigateFillterViewTest, escape_closes_without_opening_and_passes_the_key_on)
{
    Filter("order");

    const bool taken = Key(Qt::Key_Escape);

    EXPECT_FALSE(taken);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(TAppNavigateFillterViewTest, a_folder_without_an_address_opens_nothing)
{
    Filter("销售");

    Key(Qt::Key_Return);

    EXPECT_EQ(Rows(), (QStringList{"销售", "销售订单"}));
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(TAppNavigateFillterViewTest, the_search_stays_below_the_node_it_is_given)
{
    View->Filter(Tree.FindFolderNodeByCaption(QStringLiteral("财务")), QRect(0, 0, 250, 20), "l");

    EXPECT_EQ(Rows(), QStringList{"Order List"});
}

} // namespace AppNavigateFillterView_test
