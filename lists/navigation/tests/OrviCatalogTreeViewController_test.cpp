#include "OrviCatalogTreeViewController.h"

#include "GxCanvasHelper.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviCatalogTree.h"
#include "OrviModalForm.h"
#include "OrviResourceRule.h"
#include "Screen.h"
#include "SheetRegistration.h"
#include "OrviFormNaviTreeView.h"
#include "pageapp/PageAppTestBed.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using plat::JsonPtr;
using plat::TJsonNode;

namespace {

JsonPtr NaviJson(const QString &AText)
{
    return TJsonNode::Parse(AText);
}

// 96 ppi, no themes and the sheet's classes, for as long as it lives.
struct TNaviPinnedScreen
{
    TNaviPinnedScreen()
    {
        plat::PinPixelsPerInch(96);
        TGxCanvasHelper::SetThemesEnabled(false);
        RegisterSheetClasses();
    }
    ~TNaviPinnedScreen()
    {
        TGxCanvasHelper::SetThemesEnabled(true);
        plat::PinPixelsPerInch(0);
    }
};

// A shown tree view (rows 20 pixels high) bound to a controller over a
// catalogue tree of the folder class.
class TNaviBed
{
public:
    explicit TNaviBed(TOrviCatalogTreeViewController &AController) : Controller(AController)
    {
        View.SetExpandRowCount(0);
        View.SetDefaultRowHeight(20);
        View.SetDefaultColWidth(300);
        View.SetHotTrack(false);
        View.SetShowDefaultPopupMenu(false);
        View.resize(400, 400);
        View.show();
        Tree.SetTemplateName(QStringLiteral("folder"));
        Controller.InitTreeView(&View);
        Controller.InitSrc(&Tree);
    }

    // The rows in order, each caption behind a "-" per level.
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < View.Tree().Count(); ++i) {
            const TGxTreeNode *row = View.Tree().Items(i);
            rows << QString(row->Level(), u'-') + row->Caption();
        }
        return rows;
    }
    TGxTreeNode *Row(const QString &ACaption) const
    {
        for (int i = 0; i < View.Tree().Count(); ++i)
            if (View.Tree().Items(i)->Caption() == ACaption)
                return View.Tree().Items(i);
        return nullptr;
    }
    static TOrviCatalogNode *NodeOf(const TGxTreeNode *ARow) { return static_cast<TOrviCatalogNode *>(ARow->Data()); }
    void ExpectLinked() const
    {
        for (int i = 0; i < View.Tree().Count(); ++i) {
            TGxTreeNode *row = View.Tree().Items(i);
            SCOPED_TRACE(row->Caption().toStdString());
            ASSERT_TRUE(NodeOf(row));
            EXPECT_EQ(NodeOf(row)->Data(), row);
            EXPECT_EQ(NodeOf(row)->OwnerTree(), &Tree);
            EXPECT_EQ(row->Note2(), NodeOf(row)->FormID);
        }
    }
    QPoint CaptionOf(const TGxTreeNode &ARow) const
    {
        const int row = View.TreeRow() + ARow.MajorIndex();
        return QPoint(View.CalcLeft(1) + 120, View.CalcTop(row) + 10);
    }
    void DoubleClick(const TGxTreeNode &ARow)
    {
        const QPointF at = CaptionOf(ARow);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, View.viewport()->mapToGlobal(at), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(View.viewport(), &doubleClick);
    }
    QStringList Expanded() const
    {
        QStringList captions;
        for (int i = 0; i < View.Tree().Count(); ++i)
            if (View.Tree().Items(i)->HasChildren() && View.Tree().Items(i)->GetExpanded())
                captions << View.Tree().Items(i)->Caption();
        return captions;
    }

    TNaviPinnedScreen Screen;
    TOrviCatalogTree Tree;
    TOrviFormNaviTreeView View;
    TOrviCatalogTreeViewController &Controller;
};

// Root
//   E (entry 2001, shown), X (entry 2002, not shown)
//   A (11): A1 (111): A11 (1111)
//   H (12, hidden by the test): H1 (121)
//   C (13): C1 (131)
const QString NaviAnswer = QStringLiteral(R"({"subCatalogList":[
    {"caption":"A","orviId":"11","subCatalogList":[{"caption":"A1","orviId":"111",
        "subCatalogList":[{"caption":"A11","orviId":"1111"}]}]},
    {"caption":"H","orviId":"12","subCatalogList":[{"caption":"H1","orviId":"121"}]},
    {"caption":"C","orviId":"13","subCatalogList":[{"caption":"C1","orviId":"131"}]}],
  "templateList":[{"caption":"E","classTemplateName":"template","orviId":"2001","isShowInCatalog":true},
    {"caption":"X","classTemplateName":"template","orviId":"2002"}]})");

class TNaviControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Read(NaviAnswer);
    }
    // The answer's own keys are not read into the root, which a read tree
    // therefore does not show until told; folders are always shown, so H
    // is hidden here.
    void Read(const QString &AAnswer)
    {
        Bed.Tree.ReadFromJson(NaviJson(AAnswer));
        Bed.Tree.RootCatalogNode()->IsShowInCatalog = true;
        if (TOrviCatalogNode *hidden = Bed.Tree.FindFolderNode("12"))
            hidden->IsShowInCatalog = false;
        Controller.UpdateView();
    }
    void Expand(const QStringList &ACaptions)
    {
        for (int i = 0; i < Bed.View.Tree().Count(); ++i) {
            TGxTreeNode *row = Bed.View.Tree().Items(i);
            if (row->HasChildren())
                row->SetExpanded(ACaptions.contains(row->Caption()));
        }
    }

    TOrviCatalogTreeViewController Controller;
    TNaviBed Bed{Controller};
};

} // namespace

TEST_F(TNaviControllerTest, rows_mirror_the_shown_nodes_and_point_at_them)
{
    EXPECT_EQ(Bed.Rows(), (QStringList{"Root", "-E", "-A", "--A1", "---A11", "-C", "--C1"}));
    Bed.ExpectLinked();
    EXPECT_FALSE(Bed.Tree.FindFolderNode("12")->Data());
    EXPECT_FALSE(Bed.Tree.FindFolderNode("121")->Data());

    Controller.UpdateView(Bed.Tree.FindFolderNode("11"));

    EXPECT_EQ(Bed.Rows(), (QStringList{"A1", "-A11"}));
    EXPECT_FALSE(Bed.Tree.FindFolderNode("13")->Data());
    Bed.ExpectLinked();
}

TEST_F(TNaviControllerTest, saving_lists_expanded_parents_in_pre_order_and_the_current_row)
{
    Expand({"Root", "A", "C"});
    Bed.View.SetCurRow(Bed.Row("E")->RowIndex());

    const JsonPtr whole = Controller.SaveState();
    const JsonPtr subtree = Controller.SaveState(Bed.Row("A"));
    Bed.View.SetCurRow(Bed.Row("A1")->RowIndex());
    const JsonPtr inSubtree = Controller.SaveState(Bed.Row("A"));

    const QString rootId = Bed.Tree.RootCatalogNode()->FormID;
    EXPECT_EQ(whole->AsJson(), QStringLiteral(R"({"explands":["%1","11","13"],)"
                                              R"("lastRow":{"isTemp":true,"templateName":"template","id":"2001"}})")
                                   .arg(rootId));
    EXPECT_EQ(subtree->AsJson(), R"({"explands":["11"]})");
    EXPECT_EQ(inSubtree->AsJson(), R"({"explands":["11"],"lastRow":{"isTemp":false,"templateName":"","id":"111"}})");
}

TEST_F(TNaviControllerTest, loading_a_state_expands_each_listed_row_once_and_collapses_the_rest)
{
    Read(QStringLiteral(R"({"subCatalogList":[
        {"caption":"x1","orviId":"x","subCatalogList":[{"caption":"x1a"}]},
        {"caption":"x2","orviId":"x","subCatalogList":[{"caption":"x2a"}]},
        {"caption":"x3","orviId":"x","subCatalogList":[{"caption":"x3a"}]},
        {"caption":"y","orviId":"y","subCatalogList":[{"caption":"ya"}]}]})"));
    Expand({"y"});

    Controller.LoadState(NaviJson(R"({"explands":["x","x"]})"));

    EXPECT_EQ(Bed.Expanded(), (QStringList{"Root", "x1", "x2"}));
}

TEST_F(TNaviControllerTest, loading_no_state_selects_row_one_and_leaves_only_the_first_node_open)
{
    Expand({"A", "A1", "C"});
    Bed.View.SetCurRow(4);

    Controller.LoadState(JsonPtr());

    EXPECT_EQ(Bed.View.CurRow(), 1);
    EXPECT_EQ(Bed.Expanded(), QStringList{"Root"});
}

TEST_F(TNaviControllerTest, the_last_row_becomes_current_only_while_its_node_has_a_row)
{
    Expand({"Root", "A"});
    const int current = Bed.Row("C")->RowIndex();
    Bed.View.SetCurRow(current);

    Controller.LoadState(NaviJson(R"({"explands":[],"lastRow":{"templateName":"","id":"gone"}})"));
    EXPECT_EQ(Bed.View.CurRow(), current);
    Controller.LoadState(NaviJson(R"({"explands":[],"lastRow":{"templateName":"","id":"12"}})"));
    EXPECT_EQ(Bed.View.CurRow(), current);
    Controller.LoadState(NaviJson(R"({"explands":["11"],"lastRow":{"templateName":"","id":"111"}})"));

    EXPECT_EQ(Bed.View.CurRow(), Bed.Row("A1")->RowIndex());
    EXPECT_EQ(Bed.Expanded(), (QStringList{"Root", "A"}));
}

TEST_F(TNaviControllerTest, a_state_saved_and_loaded_again_gives_the_same_rows)
{
    Expand({"Root", "A", "A1"});
    Bed.View.SetCurRow(Bed.Row("A11")->RowIndex());
    const JsonPtr state = Controller.SaveState();
    Expand({});

    Controller.LoadState(state);

    EXPECT_EQ(Bed.Expanded(), (QStringList{"Root", "A", "A1"}));
    EXPECT_EQ(Bed.View.CurRow(), Bed.Row("A11")->RowIndex());
}

TEST_F(TNaviControllerTest, a_double_click_toggles_a_row_but_never_closes_the_first_top_level_node)
{
    Expand({"Root", "A"});

    Bed.DoubleClick(*Bed.Row("A"));
    Bed.DoubleClick(*Bed.Row("Root"));
    Bed.DoubleClick(*Bed.Row("C"));

    EXPECT_EQ(Bed.Expanded(), (QStringList{"Root", "C"}));
}

TEST_F(TNaviControllerTest, a_right_click_goes_to_the_popup_event_which_decides_whether_it_selects)
{
    Expand({"Root"});
    QList<TOrviCatalogNode *> selected;
    Controller.OnSelectNode = [&](TOrviCatalogNode *ANode) { selected << ANode; };
    const QPoint at = Bed.CaptionOf(*Bed.Row("A"));
    TOrviCatalogNode *const a = Bed.Tree.FindFolderNode("11");
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn);
        selected.clear();
        QList<TOrviCatalogNode *> popped;
        QPoint screen;
        Controller.OnPopupEvent = [&](TOrviCatalogNode *ANode, int X, bool &AGoOn, int Y) {
            popped << ANode;
            screen = QPoint(X, Y);
            AGoOn = goOn;
        };

        QTest::mouseClick(Bed.View.viewport(), Qt::RightButton, {}, at);

        EXPECT_EQ(popped, QList<TOrviCatalogNode *>{a});
        EXPECT_EQ(screen, Bed.View.viewport()->mapToGlobal(at));
        EXPECT_EQ(selected, goOn ? QList<TOrviCatalogNode *>{a} : QList<TOrviCatalogNode *>{});
    }
}

TEST_F(TNaviControllerTest, without_a_popup_event_a_right_click_selects_the_row)
{
    Expand({"Root"});
    QList<TOrviCatalogNode *> selected;
    Controller.OnSelectNode = [&](TOrviCatalogNode *ANode) { selected << ANode; };

    QTest::mouseClick(Bed.View.viewport(), Qt::RightButton, {}, Bed.CaptionOf(*Bed.Row("C")));

    EXPECT_EQ(selected, QList<TOrviCatalogNode *>{Bed.Tree.FindFolderNode("13")});
}

TEST_F(TNaviControllerTest, removing_a_node_takes_its_row_and_subtree)
{
    Controller.RemoveNode("", "11");
    Controller.RemoveNode("template", "2001");
    Controller.RemoveNode("", "none");

    EXPECT_EQ(Bed.Rows(), (QStringList{"Root", "-C", "--C1"}));
    EXPECT_FALSE(Bed.Tree.FindFolderNode("11"));
    EXPECT_FALSE(Bed.Tree.FindNode("template", "2001"));
    Bed.ExpectLinked();
}

namespace {

// A controller whose node reload may also hide the node afterwards.
class THidingController : public TOrviCatalogTreeViewController
{
public:
    bool HideReloaded = false;

protected:
    void ReloadCatalogNode(TOrviCatalogNode *ANode) override
    {
        TOrviCatalogTreeViewController::ReloadCatalogNode(ANode);
        if (HideReloaded)
            ANode->IsShowInCatalog = false;
    }
};

// The catalogue of the local platform server under the page of 销售订单:
// 根目录 (1): 销售订单, 收款单, 开发工具, A (11): B (111), 采购订单; C (12).
const QStringList NaviServerRows{"根目录", "-销售订单", "-收款单", "-开发工具", "-A", "--B", "--采购订单", "-C"};

class TNaviServerTest : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        StartPageApp(QStringLiteral("/app/销售订单/5001"));
        FRule.ReadFromJson(NaviJson(R"([{"name":"query","url":"/app/query/{templateName}"}])"));
        FBizPageService.Init(FServer.Url(QStringLiteral("/app/销售订单/5001")), &FRule, FService);
        Bed.Tree.Init(FBizPageService);
        SetShowModalForm([](QDialog &) { return 2; });
        FServer.Reset();
    }
    void TearDown() override
    {
        SetShowModalForm({});
        StopPageApp();
    }
    void LoadTree()
    {
        Bed.Tree.LoadTree();
        Controller.UpdateView();
        Controller.LoadState(JsonPtr());
        FServer.Reset();
    }
    // The filter of every folder query since the last reset.
    QStringList FolderFilters() const
    {
        QStringList filters;
        for (const JsonPtr &request : FServer.Requests()) {
            if (request->GetString("path").startsWith("/_test/"))
                continue;
            EXPECT_EQ(request->GetString("method") + u' ' + request->GetString("path"),
                      QStringLiteral("POST /app/query/folder"));
            const JsonPtr filter = NaviJson(request->Get("parts")->At(0)->GetString("text"))->Get("filter")->At(0);
            filters << filter->GetString("filterField") + u'=' +
                           filter->Get("expressionList")->At(0)->GetString("value");
        }
        return filters;
    }

    TOrviResourceRule FRule;
    TOrviBizPageService FBizPageService;
    THidingController Controller;
    TNaviBed Bed{Controller};
};

} // namespace

TEST_F(TNaviServerTest, an_announced_folder_is_loaded_from_the_server_when_expanded)
{
    FServer.Get("/_test/folders?shallow=1");
    LoadTree();
    FServer.Get("/_test/folders?shallow=1");
    TGxTreeNode *a = Bed.Row("A");
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->HasChildren());
    EXPECT_TRUE(a->SupposeHasChildren());

    a->Expand();

    EXPECT_EQ(FolderFilters(), QStringList{"m_parentId=11"});
    EXPECT_EQ(Bed.Rows(), NaviServerRows);
    EXPECT_TRUE(a->GetExpanded());
    EXPECT_TRUE(Bed.NodeOf(a)->GetExpanded());
    EXPECT_TRUE(Bed.Row("B")->SupposeHasChildren());
    Bed.ExpectLinked();
}

TEST_F(TNaviServerTest, reloading_a_node_keeps_the_expanded_rows_of_its_subtree)
{
    LoadTree();
    Bed.Row("A")->Expand();
    Bed.View.SetCurRow(Bed.Row("B")->RowIndex());

    Controller.ReloadNodeAndRefresh("", "1");

    EXPECT_EQ(FolderFilters(), QStringList{"m_parentId=1"});
    EXPECT_EQ(Bed.Rows(), NaviServerRows);
    EXPECT_EQ(Bed.Expanded(), (QStringList{"根目录", "A"}));
    EXPECT_EQ(Bed.View.CurRow(), Bed.Row("B")->RowIndex());
    Bed.ExpectLinked();
}

TEST_F(TNaviServerTest, a_reloaded_node_no_longer_shown_loses_its_row_and_link)
{
    LoadTree();
    Controller.HideReloaded = true;
    TOrviCatalogNode *a = Bed.Tree.FindFolderNode("11");

    Controller.ReloadNodeAndRefresh(a);

    EXPECT_EQ(Bed.Rows(), (QStringList{"根目录", "-销售订单", "-收款单", "-开发工具", "-C"}));
    EXPECT_FALSE(a->Data());
    Bed.ExpectLinked();
}

TEST_F(TNaviServerTest, reloading_a_node_without_a_row_rebuilds_the_grid)
{
    LoadTree();
    Controller.UpdateView(Bed.Tree.FindFolderNode("11"));

    Controller.ReloadNodeAndRefresh("", "1");

    EXPECT_EQ(FolderFilters(), QStringList{});
    EXPECT_EQ(Bed.Rows(), NaviServerRows);
    Bed.ExpectLinked();
}

TEST_F(TNaviServerTest, an_error_answer_is_swallowed_and_leaves_the_grid)
{
    LoadTree();
    Bed.Row("A")->Expand();
    TGxTreeNode *b = Bed.Row("B");
    FServer.Get("/_test/folders?answer=text");

    EXPECT_NO_THROW(Controller.ReloadNodeAndRefresh("", "11"));

    EXPECT_EQ(Bed.Row("B"), b);
    EXPECT_EQ(Bed.Rows(), NaviServerRows);
    Bed.ExpectLinked();
}
