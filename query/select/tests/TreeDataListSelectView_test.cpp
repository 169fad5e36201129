/*
 * Drives the tree select dialog against the fixture's server and checks ticking, lazy loading,
 * finding, saving and the values it hands back. Most tests call Open, which runs the query and
 * fills a view that is inspected without a modal loop. The tests of Execute set OnDialog instead,
 * and the modal hook installed in SetUp calls it with the dialog Execute created. Both routes
 * store the view in Current before the lookup helpers are used, since these read the tree and the
 * selection grid through it.
 */
#include "TreeDataListSelectView.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxTreeNode.h"
#include "LogicRegistration.h"
#include "OrviChoiceDialogs.h"
#include "OrviDataGrid.h"
#include "OrviDataSpecResult.h"
#include "OrviExcelParams.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"
#include "OrviSheetInfo.h"
#include "../../../model/services/tests/ServicesFixture.h"

#include <Exception.h>

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace {

// The tree 华东 › 上海 › 浦东, 华南 › 广州 of the server's interface
// func_tree1 (leaf-only), two levels at a time.
class TreeDataListSelectViewTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        RegisterSheetInfoKinds();
        RegisterLogic();
        Manager.InitBizPageService(FBizPageService);
        Source.SetTemplateID(QStringLiteral("0"));
        Source.DataSpecName = QStringLiteral("func_tree1");
        // Stands in for the modal loop. A dialog of another type, or any dialog while OnDialog is
        // empty, goes to RecordModal; otherwise the callback's return value becomes the modal
        // result.
        SetShowModalForm([this](QDialog &AForm) {
            auto *view = dynamic_cast<TTreeDataListSelectView *>(&AForm);
            if (!view || !OnDialog)
                return RecordModal(AForm);
            // Set before the callback runs, because callbacks use Node(), which looks through
            // Current.
            Current = view;
            return OnDialog(*view);
        });
    }
    // A dialog over a first run, leaf-only as the interface says unless
    // the design-time flag is given.
    TTreeDataListSelectView &Open(bool AMultiSelect = false,
                                  TOrviTreeSelectOperateInfo AInfo =
                                      TOrviTreeSelectOperateInfoFactory::CreateRunTimeTreeOperateInfo())
    {
        // The order matters: Init supplies the manager and source the query runs with, the operate
        // info is in place before the run, and UpdateView needs the result of that run.
        View = std::make_unique<TTreeDataListSelectView>();
        View->Init(Manager, Source, nullptr);
        View->SetTreeOpearteInfo(AInfo);
        TOrviTreeListSelectSpecResult *spec = View->RunTreeQuery();
        EXPECT_NE(spec, nullptr);
        View->UpdateView(*spec, AMultiSelect);
        Current = View.get();
        return *View;
    }
    // Lifts the leaf-only rule, for tests that tick parents such as 华东 or tick everything.
    static TOrviTreeSelectOperateInfo AnyNode() { return TOrviTreeSelectOperateInfoFactory::CreateNotRunTimeOperateInfo(false); }
    TGxTree &Tree() const { return Current->treeGridValue->Tree(); }
    TGxTreeNode &Node(const QString &ACaption) const
    {
        // Compares the end of the caption and takes the first match in tree order, so the text
        // passed must not also end the caption of an earlier node.
        for (int index = 0; index < Tree().Count(); ++index)
            if (Current->GetNodeText(*Tree().Items(index)).endsWith(ACaption))
                return *Tree().Items(index);
        // The test is already marked failed here; the first node is returned just because a
        // reference has to be.
        ADD_FAILURE() << ACaption.toStdString();
        return *Tree().Items(0);
    }
    QStringList Captions() const
    {
        QStringList captions;
        // Walks the loaded nodes, those under a collapsed parent included. 浦东 is therefore missing
        // until 上海 has been expanded once.
        for (int index = 0; index < Tree().Count(); ++index)
            captions << Current->GetNodeText(*Tree().Items(index));
        return captions;
    }
    QStringList Tickable() const
    {
        QStringList captions;
        // A node in state csNone cannot be ticked at all, unlike one that is merely unticked.
        for (int index = 0; index < Tree().Count(); ++index)
            if (Tree().Items(index)->CheckState() != csNone)
                captions << Current->GetNodeText(*Tree().Items(index));
        return captions;
    }
    QStringList Ticked() const
    {
        QStringList captions;
        // Comes in the view's CheckedNodes order, which can differ from the row order SelectRows
        // gives.
        for (TGxTreeNode *node : Current->CheckedNodes())
            captions << Current->GetNodeText(*node);
        return captions;
    }
    QStringList SelectRows() const
    {
        QStringList rows;
        // Starts at 1 because row 0 is not a selected record; the caption stands in column 1.
        for (int row = 1; row < Current->gridSelect->RowCount(); ++row)
            rows << Current->gridSelect->GetCells(1, row).GetAsString();
        return rows;
    }
    // The query bodies of the tree runs since the last reset.
    QStringList TreeRunBodies() const
    {
        QStringList bodies;
        // The path is decoded before it is compared, as it may arrive percent-encoded. Failed runs
        // count too, since requests are read and not answers.
        for (const plat::JsonPtr &request : FServer.Requests())
            if (QUrl::fromPercentEncoding(request->GetString(QStringLiteral("path")).toUtf8()).endsWith(u"/func_tree1"))
                bodies << request->Get(QStringLiteral("parts"))->At(0)->GetString(QStringLiteral("text"));
        return bodies;
    }

    TOrviRunSpecManager Manager;
    TOrviTreeQueryDataSrc Source;
    std::unique_ptr<TTreeDataListSelectView> View;
    // The dialog the helpers look at: the one opened, or the one shown.
    TTreeDataListSelectView *Current = nullptr;
    // Its return value ends the dialog, so a callback that clicks btnOK returns GetModalResult()
    // to pass on what the click set.
    std::function<int(TTreeDataListSelectView &)> OnDialog;
};

} // namespace

TEST_F(TreeDataListSelectViewTest, the_tree_shows_collapsed_with_its_captions_and_keys)
{
    Open();

    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("华东"), QStringLiteral("上海"), QStringLiteral("华南"),
                                       QStringLiteral("广州")}));
    EXPECT_EQ(View->GetNodeKey(Node(QStringLiteral("广州"))), QStringLiteral("2.1"));
    EXPECT_FALSE(Node(QStringLiteral("华东")).GetExpanded());
    // Its child lies on the third level, beyond the two levels loaded, so the node has to announce
    // children it does not hold yet.
    EXPECT_TRUE(Node(QStringLiteral("上海")).SupposeHasChildren());
    // The panel of chosen rows belongs to multi-select; Open defaults to single select.
    EXPECT_TRUE(View->pnlSelect->isHidden());
    EXPECT_EQ(View->windowTitle(), QStringLiteral("树形列表"));
    // Shown first, as the checks below measure the grid's laid-out size.
    View->show();
    TOrviTreeGrid &grid = *View->treeGridValue;
    EXPECT_EQ(grid.TreeRow(), 1) << "no empty rows above the tree";
    EXPECT_EQ(grid.GetColWidths(1), grid.ClientWidth() - 1);
}

TEST_F(TreeDataListSelectViewTest, leaf_only_ticks_leaves_and_a_second_tick_replaces_the_first)
{
    Open();
    // 上海 has no loaded children yet.
    EXPECT_EQ(Tickable(), (QStringList{QStringLiteral("上海"), QStringLiteral("广州")}));

    // Loading 浦东 turns 上海 into a parent, so the box moves from 上海 down to 浦东.
    Node(QStringLiteral("上海")).Expand();
    EXPECT_EQ(Tickable(), (QStringList{QStringLiteral("浦东"), QStringLiteral("广州")}));
    Node(QStringLiteral("浦东")).SetChecked(true);
    EXPECT_EQ(SelectRows(), QStringList{QStringLiteral("浦东")});
    // In single select this unticks 浦东, and the selection grid follows with one row.
    Node(QStringLiteral("广州")).SetChecked(true);

    EXPECT_EQ(Ticked(), QStringList{QStringLiteral("广州")});
    EXPECT_EQ(SelectRows(), QStringList{QStringLiteral("广州")});
}

TEST_F(TreeDataListSelectViewTest, expanding_runs_the_node_once_with_its_key_and_a_failed_run_is_tried_again)
{
    Open();
    // Drops the requests made by Open, so that the counts below start with the first expand.
    FServer.Reset();
    // The failure is used up by one run: the second expand succeeds with no further hook.
    Hook(QStringLiteral("failTree=1"));
    TGxTreeNode &shanghai = Node(QStringLiteral("上海"));

    shanghai.Expand();
    EXPECT_EQ(FShown.size(), 1);
    EXPECT_FALSE(shanghai.HasChildren());
    // After the failure the node still claims children and stays collapsed, which is what lets the
    // next Expand run the query again.
    EXPECT_TRUE(shanghai.SupposeHasChildren());
    EXPECT_FALSE(shanghai.GetExpanded());
    shanghai.Expand();

    const QStringList bodies = TreeRunBodies();
    // Asserted, since the next check reads index 1. The two bodies are the failed run and its
    // repeat.
    ASSERT_EQ(bodies.size(), 2);
    // 1.1 is the key of 上海, sent as the root of the subtree to load.
    EXPECT_TRUE(bodies.at(1).contains(QStringLiteral(R"({"param":"rootID","value":"1.1"})"))) << bodies.at(1).toStdString();
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("华东"), QStringLiteral("上海"), QStringLiteral("浦东"),
                                       QStringLiteral("华南"), QStringLiteral("广州")}));
    // Children once loaded are kept through a collapse, so the count of runs stays at 2.
    shanghai.Collapse();
    shanghai.Expand();
    EXPECT_EQ(TreeRunBodies().size(), 2);
}

TEST_F(TreeDataListSelectViewTest, the_return_path_joins_the_captions_from_the_root_down)
{
    Source.IsReturnPath = true;
    Source.Delimiter = QStringLiteral("/");
    // Runs inside Execute, the one time its dialog exists; 浦东 has to be loaded by the expand
    // before it can be ticked.
    OnDialog = [this](TTreeDataListSelectView &AView) {
        Node(QStringLiteral("上海")).Expand();
        Node(QStringLiteral("浦东")).SetChecked(true);
        AView.btnOK->click();
        return AView.GetModalResult();
    };
    QString caption;
    QString key;

    EXPECT_TRUE(TTreeDataListSelectView::Execute(Manager, Source, nullptr,
                                                 TOrviTreeSelectOperateInfoFactory::CreateRunTimeTreeOperateInfo(),
                                                 caption, key));

    EXPECT_EQ(caption, QStringLiteral("华东/上海/浦东"));
    // The path setting affects the caption alone; the key remains that of the ticked leaf.
    EXPECT_EQ(key, QStringLiteral("1.1.1"));
}

TEST_F(TreeDataListSelectViewTest, execute_ticks_the_given_node_and_ok_without_a_tick_gives_nothing)
{
    QStringList shown;
    OnDialog = [&shown](TTreeDataListSelectView &AView) {
        // Records each ticked caption with 1 if the node is a root or its parent is expanded, else
        // 0. "广州:1" thus says that 广州 was ticked and 华南 opened to reveal it.
        for (TGxTreeNode *node : AView.CheckedNodes())
            shown << AView.GetNodeText(*node) + u':' + QString::number(!node->Parent() || node->Parent()->GetExpanded());
        for (TGxTreeNode *node : AView.CheckedNodes())
            node->SetChecked(false);
        AView.btnOK->click();
        return AView.GetModalResult();
    };
    QString caption;
    // The key is both input and output: 2.1 preselects 广州, and the result overwrites it.
    QString key = QStringLiteral("2.1");

    // Still true with nothing ticked, because OK was pressed; caption and key come back empty
    // instead of keeping their old values.
    EXPECT_TRUE(TTreeDataListSelectView::Execute(Manager, Source, nullptr, AnyNode(), caption, key));

    EXPECT_EQ(shown, QStringList{QStringLiteral("广州:1")});
    EXPECT_TRUE(caption.isEmpty());
    EXPECT_TRUE(key.isEmpty());
    // With no key argument, the caption alone picks the node to tick.
    caption = QStringLiteral("华东");
    EXPECT_TRUE(TTreeDataListSelectView::Execute(Manager, Source, nullptr, AnyNode(), caption));
    EXPECT_EQ(shown.last(), QStringLiteral("华东:1"));
}

TEST_F(TreeDataListSelectViewTest, a_failed_run_shows_the_error_and_no_dialog)
{
    Hook(QStringLiteral("answer=500"));
    int dialogs = 0;
    // Counts the call and returns mrOk, so a dialog shown by mistake would appear in the count.
    OnDialog = [&dialogs](TTreeDataListSelectView &) { return ++dialogs, mrOk; };
    QString caption;

    EXPECT_FALSE(TTreeDataListSelectView::Execute(Manager, Source, nullptr, AnyNode(), caption));

    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(FShown.size(), 1);
}

TEST_F(TreeDataListSelectViewTest, only_a_tree_source_is_taken)
{
    TOrviListQueryDataSrc list;
    TTreeDataListSelectView view;

    // The source's type is checked in Init, before any query is run.
    EXPECT_THROW(view.Init(Manager, list, nullptr), EInvalidCast);
}

TEST_F(TreeDataListSelectViewTest, default_values_tick_every_node_holding_one_of_them_in_multi_select)
{
    Open(true, AnyNode());
    EXPECT_FALSE(View->pnlSelect->isHidden());
    // 浦东 must be loaded first, as it is one of the values to be matched.
    Node(QStringLiteral("上海")).Expand();

    // Mixes a caption with a key: 浦东 matches by text, 2.1 is the key of 广州, and the spaces round
    // the comma are ignored.
    View->SetDefValue(QStringLiteral("浦东 , 2.1"));

    // Ticks cascade: a parent whose children are all ticked is ticked too.
    EXPECT_EQ(Ticked(), (QStringList{QStringLiteral("华东"), QStringLiteral("上海"), QStringLiteral("浦东"),
                                     QStringLiteral("华南"), QStringLiteral("广州")}));
    // The rows begin with the matched node, not with its parent 华东, which leads in the tree order
    // above.
    EXPECT_TRUE(SelectRows().startsWith(QStringLiteral("浦东")));
    EXPECT_EQ(SelectRows().size(), 5);
    EXPECT_TRUE(Node(QStringLiteral("华南")).GetExpanded());
}

TEST_F(TreeDataListSelectViewTest, in_single_select_default_values_tick_the_first_node_only)
{
    Open(false, AnyNode());

    // 华东 is named second but comes first in the tree, and tree order decides.
    View->SetDefValue(QStringLiteral("广州,华东"));

    EXPECT_EQ(Ticked(), QStringList{QStringLiteral("华东")});
}

TEST_F(TreeDataListSelectViewTest, the_buttons_tick_all_untick_one_move_and_clear)
{
    Open(true, AnyNode());

    // Takes the four loaded nodes; 浦东 is not fetched for it.
    View->btnAddAll->click();
    EXPECT_EQ(SelectRows(), (QStringList{QStringLiteral("华东"), QStringLiteral("上海"), QStringLiteral("华南"),
                                         QStringLiteral("广州")}));
    // Row 2 holds 上海. Removing it unticks 华东 as well, whose one child it is, so two rows go.
    View->gridSelect->ChangeCurrent(QPoint(1, 2), false, true);
    View->btnDel->click();
    EXPECT_EQ(Ticked(), (QStringList{QStringLiteral("华南"), QStringLiteral("广州")}));
    EXPECT_EQ(SelectRows(), (QStringList{QStringLiteral("华南"), QStringLiteral("广州")}));
    // After the removal row 2 is 广州.
    View->gridSelect->SelectRange(1, 2, 1, 2);
    View->btnMoveUp->click();
    EXPECT_EQ(SelectRows(), (QStringList{QStringLiteral("广州"), QStringLiteral("华南")}));
    // The selection travels with the moved row, so a repeated click goes on moving the same
    // record.
    EXPECT_EQ(View->gridSelect->Selection().Bounds().top(), 1);
    // Already in row 1, the top record stays where it is.
    View->btnMoveUp->click();
    EXPECT_EQ(SelectRows().first(), QStringLiteral("广州"));
    View->btnClear->click();

    EXPECT_TRUE(Ticked().isEmpty());
    EXPECT_TRUE(SelectRows().isEmpty());
}

TEST_F(TreeDataListSelectViewTest, the_move_buttons_move_the_first_selected_range)
{
    Open(true, AnyNode());
    View->btnAddAll->click();
    View->gridSelect->SelectRange(1, 4, 1, 4);
    // Row 2 is added after row 4 but lies above it. The move takes 上海 from row 2 and leaves 广州 in
    // row 4, so "first" means topmost, not first added.
    View->gridSelect->Selection().AddRange(QRect(1, 2, 1, 1));

    View->btnMoveUp->click();

    EXPECT_EQ(SelectRows(), (QStringList{QStringLiteral("上海"), QStringLiteral("华东"), QStringLiteral("华南"),
                                         QStringLiteral("广州")}));
    EXPECT_EQ(View->gridSelect->Selection().Bounds().top(), 1);
}

TEST_F(TreeDataListSelectViewTest, find_wraps_round_and_reveals_the_node_it_finds)
{
    Open();
    // Part of a caption is enough, and 广州 is the one node containing it, hidden under the
    // collapsed 华南.
    View->edtFind->setText(QStringLiteral("广"));

    View->btnFind->click();
    const QPoint found(View->treeGridValue->CurCol(), View->treeGridValue->CurRow());
    EXPECT_EQ(View->treeGridValue->CurNode(), &Node(QStringLiteral("广州")));
    EXPECT_TRUE(Node(QStringLiteral("华南")).GetExpanded());
    // With a single match the search passes the end and comes back to the same cell.
    View->btnFind->click();

    EXPECT_EQ(QPoint(View->treeGridValue->CurCol(), View->treeGridValue->CurRow()), found);
}

TEST_F(TreeDataListSelectViewTest, ok_hands_the_current_records_caption_and_key_to_the_select_event)
{
    Open();
    QStringList chosen;
    View->FOnSelect = [&chosen](const QString &ACaption, const QString &AKey) { chosen << ACaption << AKey; };
    // Find makes 华南 current without ticking it. The event reports that current record, even though
    // 华南 is a parent and the dialog is leaf-only.
    View->edtFind->setText(QStringLiteral("华南"));
    View->btnFind->click();

    View->btnOK->click();

    EXPECT_EQ(chosen, (QStringList{QStringLiteral("华南"), QStringLiteral("2")}));
    EXPECT_EQ(View->GetModalResult(), mrOk);
}

TEST_F(TreeDataListSelectViewTest, the_interfaces_list_button_shows_on_the_toolbar_and_refreshes_the_tree)
{
    Open();
    // Loads a third level, so that its absence afterwards proves the tree was rebuilt.
    Node(QStringLiteral("上海")).Expand();
    FServer.Reset();
    QToolBar &bar = *View->toolBarFunc;
    ASSERT_FALSE(bar.isHidden());
    // value() yields null for an empty toolbar, which the assertion catches, where indexing would
    // not.
    QAction *refresh = bar.actions().value(0);
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->text(), QStringLiteral("刷新"));

    refresh->trigger();

    ASSERT_EQ(TreeRunBodies().size(), 1);
    // A refresh starts from the root, so it sends no rootID, unlike the run of an expanded node.
    EXPECT_FALSE(TreeRunBodies().at(0).contains(QStringLiteral("rootID")));
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("华东"), QStringLiteral("上海"), QStringLiteral("华南"),
                                       QStringLiteral("广州")}));
    // Refreshing must not add the interface's button a second time.
    EXPECT_EQ(bar.actions().size(), 1);
    EXPECT_NE(View->GetClientEventAnalyser(), nullptr);
}

TEST_F(TreeDataListSelectViewTest, a_failed_refresh_leaves_the_tree_as_it_was)
{
    Open();
    // Expanded before the hook is set, or the failure would hit this run instead of the refresh.
    Node(QStringLiteral("上海")).Expand();
    Hook(QStringLiteral("failTree=1"));

    View->Refresh();

    EXPECT_EQ(FShown.size(), 1);
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("华东"), QStringLiteral("上海"), QStringLiteral("浦东"),
                                       QStringLiteral("华南"), QStringLiteral("广州")}));
}

TEST_F(TreeDataListSelectViewTest, default_captions_with_spaces_round_the_comma_tick_both_nodes_in_multi_select)
{
    Open(true, AnyNode());

    View->SetDefValue(QStringLiteral("上海 , 广州"));

    const QStringList ticked = Ticked();
    // Checks for the two names and not the whole list, because the cascade ticks their parents
    // too.
    EXPECT_TRUE(ticked.contains(QStringLiteral("上海")));
    EXPECT_TRUE(ticked.contains(QStringLiteral("广州")));
}

TEST_F(TreeDataListSelectViewTest, the_tree_saves_to_excel_with_its_title_row)
{
    Open();
    QTemporaryDir dir;
    TOrviChoiceDialogs choices;
    choices.ChooseSaveFile = [&dir](TOrviFileChoice &AChoice) {
        AChoice.FileName = dir.filePath(QStringLiteral("tree.xls"));
        return true;
    };
    // The replacement chooser applies while this object lives, so it must outlast SaveToExcel.
    const TOrviChoiceDialogsScope scope(choices);

    View->SaveToExcel(false, {});

    TVornDataGrid saved;
    saved.LoadFromExcel(dir.filePath(QStringLiteral("tree.xls")), 0, false);
    QStringList texts;
    // Gathers the text of all filled cells, leaving the test independent of the sheet's exact
    // layout.
    for (int row = 0; row < saved.RowCount(); ++row)
        for (int col = 0; col < saved.ColCount(); ++col)
            if (!saved.GetCells(col, row).GetAsString().isEmpty())
                texts << saved.GetCells(col, row).GetAsString();
    EXPECT_TRUE(texts.contains(QStringLiteral("节点标题"))) << texts.join(u',').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("华东")));
    EXPECT_TRUE(texts.contains(QStringLiteral("广州")));
}
