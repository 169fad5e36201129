/*
 * Drives the table-select views over a catalogue of templates, from building the tree to reporting
 * the chosen table. InitCatalogTree lists folders and templates; the tables of a catalogue
 * template come later as child nodes, when a click, a double click or a path asks for them. A
 * choice leaves through OnSelectTable, which the fixture records in FSelected, or, in the modal
 * calls, through the modal result and output arguments. The view gets its page service and
 * template buffer before the catalogue is built, and a row has to be current before
 * tvTableDblClick is called directly.
 */
#include "TableSelectView.h"

#include "../../../model/services/tests/ServicesFixture.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviModalForm.h"
#include "OrviNavigateTreeViewAutoPrompter.h"
#include "OrviPrompterController.h"
#include "OrviSimpleTableSelectView.h"
#include "OrviTableMap.h"
#include "OrviTemplateBuffer.h"
#include "OrviTemplateSelectView.h"
#include "OrviUserTemplate.h"
#include "OrviVornGridNaviTreeView.h"
#include "VornTreeView.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace servicestest;

namespace {

// One call of OnSelectTable as the fixture received it. The pointers are not owned here.
struct TSelectedTable
{
    TOrviUserTemplate *Template;
    TOrviTableMap *TableMap;
    QString Path;
};

// The catalogue of the local platform server's application in a
// table-select view over its own template buffer:
//   销售订单 (tables 订单明细 and 收款计划 on the server), 收款单,
//   A / B, A / 采购订单, C; the development entry 开发工具 is left out.
class TTableSelectViewTest : public TServicesFixture
{
protected:
    void SetUp() override
    {
        // Runs first, since FBizPageService comes from the base fixture.
        TServicesFixture::SetUp();
        FBuffer.InitBizPageService(FBizPageService);
        FView.InitBizPageService(FBizPageService);
        FView.InitTemplateBuffer(&FBuffer, false);
        FView.OnSelectTable = [this](TOrviUserTemplate *ATemplate, TOrviTableMap *ATable, const QString &APath) {
            FSelected.push_back({ATemplate, ATable, APath});
        };
    }
    void TearDown() override
    {
        // Some tests set a hook that captures their locals by reference, so it must not stay set
        // after the test.
        SetShowModalForm({});
        TServicesFixture::TearDown();
    }
    TGxTree &Tree() const { return FView.tvTable->Tree(); }
    QStringList Captions() const
    {
        QStringList captions;
        // The index runs through all levels, parent before child: B, a child of A, is listed right
        // after A.
        for (int index = 0; index < Tree().Count(); ++index)
            captions << Tree().FindItem(index)->Caption();
        return captions;
    }
    // The first node with that caption in tree order, nullptr when there is none. A table name can
    // occur under both a local and a catalogue template; the local one stands on top and is found
    // first.
    TGxTreeNode *Node(const QString &ACaption) const
    {
        for (int index = 0; index < Tree().Count(); ++index)
            if (Tree().FindItem(index)->Caption() == ACaption)
                return Tree().FindItem(index);
        return nullptr;
    }
    void MakeCurrent(const TGxTreeNode &ANode)
    {
        FView.tvTable->ChangeCurrent(QPoint(1, FView.tvTable->TreeRow() + ANode.MajorIndex()), false, true);
    }
    QString CurrentCaption() const
    {
        const TGxTreeNode *node = FView.tvTable->CurNode();
        return node ? node->Caption() : QString();
    }
    static QStringList ChildCaptions(const TGxTreeNode &ANode)
    {
        QStringList captions;
        // Direct children only, each as caption and image index, for example 订单明细/16.
        for (int index = 0; index < ANode.ChildCount(); ++index)
            captions << ANode.Items(index)->Caption() + u'/' + QString::number(ANode.Items(index)->ImageIndex());
        return captions;
    }
    QStringList PromptedCaptions() const
    {
        QStringList captions;
        // The prompter keeps its matches in a tree of its own, so these nodes are not those of
        // tvTable.
        const TGxTree &result = FView.PrompterController()->AutoPrompter()->DataGrid().Tree();
        for (int index = 0; index < result.Count(); ++index)
            captions << result.FindItem(index)->Caption();
        return captions;
    }

    TOrviUserTemplateBuffer FBuffer;
    // Declared after FBuffer and so destroyed before it, as the view was given a pointer to the
    // buffer.
    TTableSelectView FView;
    std::vector<TSelectedTable> FSelected;
};

} // namespace

TEST_F(TTableSelectViewTest, the_catalogue_lists_folders_and_templates_but_no_development_items)
{
    FView.InitCatalogTree();

    EXPECT_TRUE(FView.HasLoadCatalog());
    EXPECT_EQ(Captions(), (QStringList{"销售订单", "收款单", "A", "B", "采购订单", "C"}));
    EXPECT_EQ(Node("销售订单")->Note(), QStringLiteral("销售订单"));
    // The template only announces children at this point; its tables are not loaded yet, which is
    // why Captions does not list them.
    EXPECT_TRUE(Node("销售订单")->SupposeHasChildren());
    EXPECT_EQ(Node("B")->Parent(), Node("A"));
    // The note carries a template's name, and a folder has none.
    EXPECT_TRUE(Node("A")->Note().isEmpty());
    EXPECT_FALSE(FView.tvTable->ShowNodeIcon());
}

TEST_F(TTableSelectViewTest, the_popup_form_builds_the_catalogue_inside_a_grey_frame)
{
    TOrviSelectTableEvent chosen = [](TOrviUserTemplate *, TOrviTableMap *, const QString &) {};

    FView.InitPopupView(chosen, &FBuffer, false);

    EXPECT_TRUE(FView.HasLoadCatalog());
    EXPECT_TRUE(FView.ShowBorder());
    // The one-pixel margins leave the form's own grey background uncovered round its contents, and
    // that makes the frame.
    EXPECT_EQ(FView.layout()->contentsMargins(), QMargins(1, 1, 1, 1));
    EXPECT_EQ(FView.palette().color(QPalette::Window), QColor(128, 128, 128));
    EXPECT_EQ(FView.TemplateBuffer(), &FBuffer);
    EXPECT_TRUE(FView.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(FView.OnSelectTable);
}

TEST_F(TTableSelectViewTest, a_template_can_be_kept_out_before_it_is_listed)
{
    QStringList asked;
    FView.OnBeforeLoadTemplateNode = [&](const QString &AName, const QString &AFormId, bool &IsLoad) {
        asked << AName + u'/' + AFormId;
        // The handler answers through IsLoad, and false keeps the node out. It is asked about the
        // three templates but not about the folders A, B and C.
        IsLoad = AName != u"收款单";
    };

    FView.InitCatalogTree();

    EXPECT_EQ(asked, (QStringList{"销售订单/1001", "收款单/1002", "采购订单/2001"}));
    EXPECT_EQ(Captions(), (QStringList{"销售订单", "A", "B", "采购订单", "C"}));
}

TEST_F(TTableSelectViewTest, double_clicking_a_template_loads_its_tables_and_then_accepts_it)
{
    FView.InitCatalogTree();
    FView.resize(300, 400);
    FView.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FView));
    TGxTreeNode *sales = Node("销售订单");
    const std::int32_t row = FView.tvTable->TreeRow() + sales->MajorIndex();

    // Grid coordinates turned into viewport pixels: 40 right of the tree column's left edge and 5
    // below the row's top.
    const QPoint at(FView.tvTable->CalcLeft(1) + 40, FView.tvTable->CalcTop(row) + 5);
    QWidget *viewport = FView.tvTable->viewport();

    // A plain click comes first, as in real use; the double-click event that follows is built by
    // hand, and the two together may report only one selection.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &doubleClick);

    EXPECT_EQ(ChildCaptions(*sales), (QStringList{"订单明细/16", "收款计划/17"}));
    ASSERT_EQ(FSelected.size(), 1u);
    EXPECT_EQ(FSelected[0].Template->GetName(), QStringLiteral("销售订单"));
    // Choosing the template itself gives its master table, while the path stays the template's
    // name without a table part.
    EXPECT_EQ(FSelected[0].TableMap, FSelected[0].Template->GetMasterTableMap());
    EXPECT_EQ(FSelected[0].Path, QStringLiteral("销售订单"));
    EXPECT_FALSE(FView.isVisible());
}

TEST_F(TTableSelectViewTest, a_pending_double_click_waits_for_the_tables_of_an_unloaded_template)
{
    FView.InitCatalogTree();
    MakeCurrent(*Node("销售订单"));

    // No click came before, so this single call has to load the two tables and then report the
    // template once.
    FView.tvTableDblClick();

    EXPECT_EQ(Node("销售订单")->ChildCount(), 2);
    ASSERT_EQ(FSelected.size(), 1u);
    EXPECT_EQ(FSelected[0].Path, QStringLiteral("销售订单"));
    EXPECT_TRUE(Node("销售订单")->Note2().isEmpty());
}

TEST_F(TTableSelectViewTest, a_template_the_buffer_cannot_give_keeps_no_tables)
{
    FView.InitCatalogTree();
    MakeCurrent(*Node("收款单"));

    // The catalogue lists this template, but its tables cannot be loaded: the outcome is one
    // message, no child nodes and no selection.
    FView.tvTableDblClick();

    EXPECT_EQ(Node("收款单")->ChildCount(), 0);
    EXPECT_TRUE(FSelected.empty());
    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown[0].contains(QStringLiteral("加载模板信息出错收款单"))) << FShown[0].toStdString();
}

TEST_F(TTableSelectViewTest, a_table_path_selects_the_table_and_a_template_path_only_the_template)
{
    FView.InitCatalogTree();

    // The dot separates template and table. With false only the current row moves; with true, as
    // further down, the choice is also reported through OnSelectTable.
    FView.SelectNodeByTablePath(QStringLiteral("销售订单.订单明细"), false);
    const QString table = CurrentCaption();
    // Collapsed here so that GetExpanded below proves that the next call opened the node again.
    Node("销售订单")->Collapse();
    FView.SelectNodeByTablePath(QStringLiteral("销售订单"), false);

    EXPECT_EQ(table, QStringLiteral("订单明细"));
    EXPECT_EQ(CurrentCaption(), QStringLiteral("销售订单"));
    EXPECT_TRUE(Node("销售订单")->GetExpanded());
    EXPECT_TRUE(FSelected.empty());
    TOrviUserTemplate *templ = nullptr;
    TOrviTableMap *map = nullptr;
    QString path;
    FView.SelectNodeByTablePath(QStringLiteral("销售订单.收款计划"), true);
    ASSERT_EQ(FSelected.size(), 1u);
    EXPECT_EQ(FSelected[0].Path, QStringLiteral("销售订单.收款计划"));
    ASSERT_TRUE(FView.GetSelectTableMap(templ, map, path));
    EXPECT_EQ(map->Caption(), QStringLiteral("收款计划"));
    EXPECT_EQ(FView.GetTableImageIndex(*map), 17);
}

TEST_F(TTableSelectViewTest, locating_a_name_on_no_node_keeps_the_current_row)
{
    FView.InitCatalogTree();
    MakeCurrent(*Node("C"));

    EXPECT_FALSE(FView.LocateTemplateNode(QStringLiteral("x")));
    EXPECT_EQ(CurrentCaption(), QStringLiteral("C"));
    EXPECT_TRUE(FView.LocateTemplateNode(QStringLiteral("采购订单")));
    EXPECT_EQ(CurrentCaption(), QStringLiteral("采购订单"));
    // The node is already current and the answer is still true: the result means found, not moved.
    EXPECT_TRUE(FView.LocateTemplateNode(QStringLiteral("采购订单")));
}

TEST_F(TTableSelectViewTest, template_only_mode_offers_no_tables_in_the_prompter)
{
    // Set before the catalogue is built, so that its template nodes do not announce children.
    FView.SetOnlyShowTemplateName(true);
    FView.InitCatalogTree();
    FView.AppendLocalTemplateView(*FBuffer.GetTemplate(QStringLiteral("销售订单")), QStringLiteral("本单"));
    EXPECT_FALSE(Node("销售订单")->SupposeHasChildren());

    // The table 订单明细 contains 单 as well, so its absence from the four matches shows that tables
    // are left out.
    FView.edtQuery->setText(QStringLiteral("单"));

    EXPECT_EQ(PromptedCaptions(), (QStringList{"本单", "销售订单", "收款单", "采购订单"}));
}

TEST_F(TTableSelectViewTest, the_prompter_lists_tables_and_its_choice_becomes_current)
{
    FView.InitCatalogTree();
    // Selecting the template loads its tables, which gives the prompter table nodes to match.
    FView.SelectNodeByTablePath(QStringLiteral("销售订单"), false);

    // The letters are the pinyin initials of 收款计划 (shou kuan ji hua), so a table is found without
    // typing Chinese.
    FView.edtQuery->setText(QStringLiteral("skjh"));
    ASSERT_EQ(PromptedCaptions(), QStringList{"收款计划"});
    TOrviNavigateTreeViewAutoPrompter &prompter = *FView.PrompterController()->AutoPrompter();
    TGxTreeNode *row = prompter.DataGrid().Tree().FindItem(0);
    // The Data of a prompter row points to the node it stands for in the view's own tree. OnSelect
    // makes that node current and reports no selection.
    FView.PrompterController()->OnSelect(&prompter, row, static_cast<TGxTreeNode *>(row->Data()));

    EXPECT_EQ(CurrentCaption(), QStringLiteral("收款计划"));
    EXPECT_TRUE(FSelected.empty());
}

TEST_F(TTableSelectViewTest, a_local_template_shows_first_under_its_alias_and_paths_name_it_so)
{
    FView.InitCatalogTree();
    TOrviUserTemplate *local = FBuffer.GetTemplate(QStringLiteral("销售订单"));

    FView.AppendLocalTemplateView(*local, QStringLiteral("本单"));
    // The catalogue's 销售订单 has not loaded its tables, so this is the table under the local
    // template.
    MakeCurrent(*Node("订单明细"));
    TOrviUserTemplate *templ = nullptr;
    TOrviTableMap *table = nullptr;
    QString path;
    ASSERT_TRUE(FView.GetSelectTableMap(templ, table, path));
    FView.tvTableDblClick();

    EXPECT_EQ(Captions().mid(0, 4), (QStringList{"本单", "订单明细", "收款计划", "销售订单"}));
    // The alias row and its two tables are the three rows locked at the top.
    EXPECT_EQ(FView.tvTable->ViewLockRow(), FView.tvTable->TreeRow() + 3);
    EXPECT_EQ(templ, local);
    // GetSelectTableMap calls the local template 本模板, whereas GetTablePath and OnSelectTable use
    // the alias 本单 for the same table.
    EXPECT_EQ(path, QStringLiteral("本模板.订单明细"));
    EXPECT_EQ(FView.GetTablePath(table), QStringLiteral("本单.订单明细"));
    EXPECT_EQ(FView.GetTablePath(local), QStringLiteral("本单"));
    ASSERT_EQ(FSelected.size(), 1u);
    EXPECT_EQ(FSelected[0].Template, local);
    EXPECT_EQ(FSelected[0].TableMap, table);
    EXPECT_EQ(FSelected[0].Path, QStringLiteral("本单.订单明细"));
}

TEST_F(TTableSelectViewTest, the_local_view_shows_the_local_template_alone)
{
    // InitCatalogTree is not called, so the tree holds just the alias and its tables, which are
    // there at once.
    FView.InitLocalTemplateView(*FBuffer.GetTemplate(QStringLiteral("销售订单")), QStringLiteral("本单"));

    EXPECT_EQ(Captions(), (QStringList{"本单", "订单明细", "收款计划"}));
    EXPECT_TRUE(FView.pnlTool->isHidden());
    EXPECT_EQ(FView.GetHeight(), 100);
}

TEST_F(TTableSelectViewTest, table_paths_of_the_buffer_answer_false_when_it_fails)
{
    TOrviUserTemplate *templ = nullptr;
    TOrviTableMap *table = nullptr;

    EXPECT_TRUE(FView.GetTableMapByPath(QStringLiteral("销售订单.订单明细"), templ, table));
    EXPECT_EQ(table->Caption(), QStringLiteral("订单明细"));
    EXPECT_FALSE(FView.GetTableMapByPath(QStringLiteral("没有.表"), templ, table));
    // The cast chooses between the overloads for a template and for a table map; a bare nullptr
    // would fit both.
    EXPECT_EQ(FView.GetTablePath(static_cast<const TOrviUserTemplate *>(nullptr)), QString());
}

TEST_F(TTableSelectViewTest, show_modal_get_table_map_answers_the_current_table)
{
    FView.InitCatalogTree();
    FView.SelectNodeByTablePath(QStringLiteral("销售订单.订单明细"), false);
    QString caption;
    SetShowModalForm([&](QDialog &AForm) {
        caption = AForm.windowTitle();
        // Plays the user's part: the double click sets the modal result that the hook returns. The
        // choice leaves through templ and table, and OnSelectTable is not called.
        FView.tvTableDblClick();
        return FView.GetModalResult();
    });
    TOrviUserTemplate *templ = nullptr;
    TOrviTableMap *table = nullptr;

    ASSERT_TRUE(FView.ShowModalGetTableMap(templ, table));

    EXPECT_EQ(caption, QStringLiteral("选择数据表"));
    EXPECT_EQ(templ->GetName(), QStringLiteral("销售订单"));
    EXPECT_EQ(table->Caption(), QStringLiteral("订单明细"));
    EXPECT_TRUE(FSelected.empty());
}

TEST_F(TTableSelectViewTest, the_name_select_view_locates_the_name_and_replaces_it_on_ok)
{
    TOrviTemplateNameSelectView select(nullptr, FBizPageService);
    TTableSelectView &view = select.TableSelectView();
    QString atShow;
    SetShowModalForm([&](QDialog &AForm) {
        // Read before the hook locates anything, so the caption shows that SelectTemplate had
        // already moved to the name passed in.
        atShow = AForm.windowTitle() + u'|' + view.tvTable->CurNode()->Caption();
        view.LocateTemplateNode(QStringLiteral("销售订单"));
        // The result 1 counts as acceptance, and name then becomes the template that is current at
        // that moment.
        view.SetModalResult(1);
        return view.GetModalResult();
    });
    QString name = QStringLiteral("收款单");

    ASSERT_TRUE(select.SelectTemplate(name));

    EXPECT_EQ(atShow, QStringLiteral("选择模板|收款单"));
    EXPECT_EQ(name, QStringLiteral("销售订单"));
    EXPECT_TRUE(view.OnlyShowTemplateName());
}

TEST_F(TTableSelectViewTest, the_simple_view_stays_open_while_its_handler_refuses)
{
    TOrviSimpleTableSelectView view;
    view.InitBizPageService(FBizPageService);
    view.InitTemplateBuffer(&FBuffer, false);
    view.InitCatalogTree();
    QLineEdit anchor;
    anchor.setGeometry(100, 100, 200, 24);
    anchor.show();
    std::vector<bool> visibleAfter;
    int asked = 0;
    // Queued before Select, which does not return until a choice is accepted; the timer fires in
    // the event loop that runs inside it.
    QTimer::singleShot(0, [&] {
        TGxTreeNode *sales = view.tvTable->Tree().FindItem(0);
        view.tvTable->ChangeCurrent(QPoint(1, view.tvTable->TreeRow() + sales->MajorIndex()), false, true);
        view.tvTableDblClick();
        visibleAfter.push_back(view.isVisible());
        view.tvTableDblClick();
    });
    IOrviBizTemplate *templ = nullptr;
    IOrviBizClass *table = nullptr;
    QString path;

    // The handler refuses the first double click (asked is 1, and 1 > 1 is false), so the view
    // stays visible. It accepts the second (2 > 1), which lets Select return.
    const bool selected = view.Select(anchor, templ, table, path,
                                      [&](TOrviSimpleTableSelectView *, IOrviBizTemplate *, IOrviBizClass *,
                                          bool &IsAccept) { IsAccept = ++asked > 1; });

    EXPECT_TRUE(selected);
    EXPECT_EQ(visibleAfter, std::vector<bool>{true});
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(path, QStringLiteral("销售订单"));
    EXPECT_EQ(templ->GetName(), QStringLiteral("销售订单"));
    // The handler passed to Select refers to asked, a local of this test, so the view must not
    // keep it afterwards.
    EXPECT_FALSE(view.OnAcceptSelect);
}
