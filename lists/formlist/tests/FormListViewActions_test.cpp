// The form list page's row actions on the demo's sales orders: deleting
// orders, the state button 发货 of 已发货, quick edit and the lock field.
#include "FormListView.h"

#include "FormListPageFixture.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "GxDataGridColumn.h"
#include "GxTreeGrid.h"
#include "OrviBizCell.h"
#include "OrviBizField.h"
#include "OrviFormListEventAnalyser.h"
#include "OrviPageInfo.h"
#include "OrviToolBar.h"
#include "OrviVertExBizTable.h"

#include <QtCore/QUrl>

#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

using namespace formlisttest;

namespace {

// The helpers take order indexes from 0. Index 1 is the order SO0002 with form id "2", shown in
// grid row 3 because the orders start at row 2.
class TFormListViewActionsTest : public TFormListPageFixture
{
protected:
    // The orders' list with order AIndex (0 to 2) locked.
    TFormListView &OpenWithLocked(int AIndex)
    {
        // The lock is written into the page's answer before the view reads it, so the server's own
        // order stays unlocked. The column is searched by name; the loop has no end of its own, so
        // the answer must contain orviLocked.
        return Open(OrdersPath, [AIndex](const plat::JsonPtr &AAnswer) {
            const plat::JsonPtr master = AAnswer->Get("dataTableList")->At(0);
            int column = 0;
            while (master->Get("fieldList")->At(column)->AsString() != u"orviLocked")
                ++column;
            master->Get("valueList")->At(AIndex)->SetAt(column, plat::TJsonNode::Boolean(true));
        });
    }
    void SelectOrder(int AIndex) const { FView->DataGrid().ChangeCurrent(QPoint(2, 2 + AIndex), true, true); }
    // Found by object name, which is the state field's name, because the caption switches between
    // 发货 and 取消发货. Null when the tool bar has no such button.
    QAction *ShipButton() const
    {
        for (QAction *action : FView->FuncToolBar().actions())
            if (action->objectName() == u"f7")
                return action;
        return nullptr;
    }
    TOrviToolBarBtn *ToolBarBtn(const QString &AName) const
    {
        return FView->ClientEventAnalyser().ToolBarManager()->FindBtn(AName);
    }
    bool Shipped(int AIndex) const { return List().GetBizObject(AIndex)->GetBoolValueByName("f7"); }
    // The text parts of the requests to APath, in order.
    QStringList PostedParts(const QString &APath, const QString &APart) const
    {
        QStringList texts;
        // Request paths are recorded percent-encoded, so they are decoded before being compared
        // with the readable path. Repeated requests each add their part, which lets a test count
        // the posts.
        for (const plat::JsonPtr &request : FServer.Requests())
            if (QUrl::fromPercentEncoding(request->GetString("path").toUtf8()) == APath)
                for (const plat::JsonPtr &part : request->Get("parts")->Elements())
                    if (part->GetString("name") == APart)
                        texts << part->GetString("text");
        return texts;
    }
    QStringList Deletes() const { return FServer.Paths().filter(QStringLiteral("DELETE ")); }
    void Hook(const QString &AQuery) const { FServer.Get("/_test/listactions?" + AQuery); }
    // The user's checks, as the grid tells the check column of them.
    void CheckOrders(std::initializer_list<int> AIndexes) const
    {
        auto &select = dynamic_cast<TOrviVertSelectCol &>(List().GetSelectCol());
        for (int index : AIndexes) {
            // Setting the cell does not stand for the whole click: the column is also told of the
            // change by hand, with the grid position of its check cell, as the grid would do.
            select.GetCheckCell(List().GetBizObject(index))->SetAsBoolean(true);
            auto *row = dynamic_cast<TOrviDetailBizObject *>(List().GetBizObject(index));
            select.DoCellValueChanged(&FView->DataGrid(), select.SelectGridCol()->ColIndex(), row->SrcPos());
        }
    }
    TGxCell &NoteCell(int AIndex) const
    {
        auto *row = dynamic_cast<TOrviDetailBizObject *>(List().GetBizObject(AIndex));
        // The note cell is the first one after the fixed columns: column 2 when a business field
        // is shown at the left, otherwise column 1.
        return FView->DataGrid().GetCells(List().GetLeftPosVisibleBizField() ? 2 : 1, row->SrcPos());
    }
};

} // namespace

TEST_F(TFormListViewActionsTest, deleting_stops_at_a_locked_order_and_keeps_the_ones_before_it)
{
    OpenWithLocked(1);
    const std::int64_t total = FView->GetPageInfo().Total;
    // Rows 2 to 4 are all three orders. Deleting runs from the bottom up: form 3 goes, locked form
    // 2 stops the run, and form 1 is never requested. That is why one DELETE is expected and the
    // total falls by one.
    FView->DataGrid().SelectRange(1, 2, FView->DataGrid().ColCount() - 1, 4);
    FSpy.Answers = {mrYes};

    FView->DeleSelectRow(QString());

    EXPECT_EQ(Deletes(), QStringList{"DELETE /app/销售订单/3"});
    ASSERT_EQ(FSpy.Shown.size(), 2);
    EXPECT_TRUE(FSpy.Shown[0].contains("确定删除选中表单吗?"));
    EXPECT_TRUE(FSpy.Shown[1].contains("对应的记录已锁定，要删除，请先解锁！")) << FSpy.Shown[1].toStdString();
    EXPECT_EQ(Column("订单编号"), (QStringList{"SO0001", "SO0002"}));
    EXPECT_EQ(FView->GetPageInfo().Total, total - 1);
    EXPECT_TRUE(FView->isEnabled());
}

TEST_F(TFormListViewActionsTest, deleting_every_selected_order_broadcasts_each_and_says_so)
{
    Open();
    // Counted beforehand because opening the page may already have broadcast something. The two
    // deletions must add at least two, and they are waited for since they need not have arrived
    // when DeleteSelected returns.
    const std::size_t broadcasts = Broadcasts().size();
    FView->DataGrid().SelectRange(1, 2, FView->DataGrid().ColCount() - 1, 3);
    FSpy.Answers = {mrYes};

    FView->DeleteSelected();

    EXPECT_EQ(Deletes(), (QStringList{"DELETE /app/销售订单/2", "DELETE /app/销售订单/1"}));
    EXPECT_TRUE(FSpy.Shown.last().contains("删除成功"));
    EXPECT_EQ(Column("订单编号"), QStringList{"SO0003"});
    EXPECT_TRUE(quilltest::WaitFor([&] { return Broadcasts().size() >= broadcasts + 2; }));
}

TEST_F(TFormListViewActionsTest, answering_no_deletes_nothing)
{
    Open();
    FSpy.Answers = {mrNo};

    FView->DeleteSelected();

    EXPECT_TRUE(Deletes().isEmpty());
    EXPECT_EQ(List().GetObjectCount(), 3);
}

TEST_F(TFormListViewActionsTest, a_tree_node_with_children_is_not_deleted)
{
    // Row "2" names "1" as its parent, so the first row has a child. The refusal comes without a
    // confirmation: one message is shown and no answer is prepared.
    Seed(QStringLiteral("部门树"),
         QStringLiteral(R"([{"name":"f1","caption":"编号","type":0},{"name":"f2","caption":"上级","type":0}])"),
         QStringLiteral(R"([["1",""],["2","1"]])"), QStringLiteral(R"({"treeKeyField":"编号","treeParentKeyField":"上级"})"));
    Open(ListPath(QStringLiteral("部门树")));
    auto *parent = dynamic_cast<TOrviDetailBizObject *>(List().GetBizObject(0));
    FView->TreeGrid().SetCurRow(parent->SrcPos());

    FView->DeleteSelected();

    ASSERT_EQ(FSpy.Shown.size(), 1);
    EXPECT_TRUE(FSpy.Shown[0].contains("该节点下有子节点，不允许删除"));
    EXPECT_TRUE(Deletes().isEmpty());
}

TEST_F(TFormListViewActionsTest, shipping_one_order_posts_its_version_and_shows_no_success_hint)
{
    Open();
    SelectOrder(1);
    // Lets the tasks queued by the selection run before the button is used.
    Settle();
    QAction *ship = ShipButton();
    ASSERT_NE(ship, nullptr);
    FSpy.Answers = {mrYes};

    FView->StateBtnClick(ship);
    Settle();

    // Order index 1 is form "2". The post carries the version the list holds, 1; after the answer
    // the list must hold 2, otherwise the next change would be sent with an outdated version.
    EXPECT_EQ(PostedParts("/app/销售订单/listState", "optionsJson"),
              QStringList{R"({"fieldName":"f7","stateValue":true,"formList":[{"formId":"2","orviVersion":1}]})"});
    ASSERT_EQ(FSpy.Shown.size(), 1);
    EXPECT_TRUE(FSpy.Shown[0].contains("确定执行发货吗"));
    EXPECT_TRUE(Shipped(1));
    EXPECT_EQ(List().GetBizObject(1)->GetCell(FView->VersionFieldIndex())->AsInteger(), 2);
    EXPECT_EQ(ship->text(), "取消发货");
}

TEST_F(TFormListViewActionsTest, shipping_checked_orders_hints_success_and_a_locked_one_turns_yellow)
{
    Open();
    // Makes the server refuse form 3, which is order index 2, so the first click on orders 0 and 1
    // succeeds and only the second one fails.
    Hook("lockForm=3");
    FView->ToggleMultiCheck();
    CheckOrders({0, 1});
    QAction *ship = ShipButton();
    ASSERT_NE(ship, nullptr);
    // Yes confirms the first click, ok closes its success message, yes confirms the second click.
    // The closing message about the failed row is the fourth dialog.
    FSpy.Answers = {mrYes, mrOk, mrYes};

    FView->StateBtnClick(ship);
    // Without this, orders 0 and 1, shipped by now, would be checked together with the unshipped
    // order 2, and such a mix disables the button.
    List().GetSelectCol().UnSelectAll();
    CheckOrders({2});
    FView->StateBtnClick(ShipButton());

    ASSERT_EQ(FSpy.Shown.size(), 4);
    EXPECT_TRUE(FSpy.Shown[1].contains("发货成功")) << FSpy.Shown[1].toStdString();
    EXPECT_TRUE(FSpy.Shown[3].contains("发货完成, 黄色行记录为出错行，请检查!")) << FSpy.Shown[3].toStdString();
    EXPECT_TRUE(Shipped(0));
    EXPECT_TRUE(Shipped(1));
    EXPECT_FALSE(Shipped(2));
    EXPECT_EQ(NoteCell(2).Postil(), "E01, 错误信息:locked");
}

TEST_F(TFormListViewActionsTest, checked_orders_of_different_states_disable_the_button)
{
    Open();
    SelectOrder(0);
    FSpy.Answers = {mrYes};
    // Ships order 0 alone, so that checking 0 and 1 mixes a shipped order with an unshipped one,
    // while 1 and 2 still share a state.
    FView->StateBtnClick(ShipButton());
    FView->ToggleMultiCheck();

    CheckOrders({0, 1});

    EXPECT_FALSE(ShipButton()->isEnabled());
    List().GetSelectCol().UnSelectAll();
    CheckOrders({1, 2});
    EXPECT_TRUE(ShipButton()->isEnabled());
    EXPECT_EQ(ShipButton()->text(), "发货");
    EXPECT_TRUE(ToolBarBtn("s_toggleFormListMultiCheck")->Checked());
}

TEST_F(TFormListViewActionsTest, a_state_answer_without_tables_or_without_a_row_is_reported)
{
    Open();
    Settle();
    Hook("noTables=1");
    FSpy.Answers = {mrYes, mrOk, mrYes};

    FView->StateBtnClick(ShipButton());
    // Row 1 lies above the first order in row 2, so no order is current. The confirmation is still
    // asked first, and the request to select a row follows as the fourth dialog.
    FView->DataGrid().SetCurRow(1);
    FView->StateBtnClick(ShipButton());

    ASSERT_EQ(FSpy.Shown.size(), 4);
    EXPECT_TRUE(FSpy.Shown[1].contains("服务器返回数据为空，请联系开发人员检查！")) << FSpy.Shown[1].toStdString();
    EXPECT_TRUE(FSpy.Shown[3].contains("请选择一行再进行【发货】")) << FSpy.Shown[3].toStdString();
}

TEST_F(TFormListViewActionsTest, quick_edit_needs_the_version_field)
{
    Open(OrdersPath, [](const plat::JsonPtr &AAnswer) {
        // An empty field name leaves the view without a version column, so its index is -1 and
        // quick edit must refuse before the button or the list changes state.
        AAnswer->Get("tableMapList")->At(0)->SetString("versionFieldName", "");
    });
    ASSERT_EQ(FView->VersionFieldIndex(), -1);

    FView->QuickEdit();

    ASSERT_EQ(FSpy.Shown.size(), 1);
    EXPECT_TRUE(FSpy.Shown[0].contains("当前总表不支持快捷修改, 因为没有表单版本号数据项!"));
    EXPECT_FALSE(ToolBarBtn("s_quickEdit")->Checked());
    EXPECT_FALSE(List().GetAllowEdit());
}

TEST_F(TFormListViewActionsTest, a_quick_edit_posts_the_one_cell_and_its_form_id)
{
    Open();
    FView->QuickEdit();
    ASSERT_TRUE(ToolBarBtn("s_quickEdit")->Checked());
    ASSERT_TRUE(List().GetAllowEdit());

    // Changing the cell is enough to post; no separate save is called. Only the edited field f3
    // and the form id are sent, so the checks below make sure that the order number, absent from
    // the post, survives.
    List().GetBizObject(2)->GetCellByField(List().FindFieldByCaption("联系人"))->SetAsString("韩梅梅");

    const QStringList commits = PostedParts("/app/销售订单/3", "formJson");
    ASSERT_EQ(commits.size(), 1);
    const plat::JsonPtr table = plat::TJsonNode::Parse(commits[0])->Get("dataTableList")->At(0);
    EXPECT_EQ(table->Get("fieldList")->AsJson(), R"(["f3","orviId"])");
    EXPECT_EQ(table->Get("updatedRecList")->AsJson(), R"([["韩梅梅","3"]])");
    EXPECT_EQ(table->GetString("tableCaption"), "销售订单");
    EXPECT_EQ(Column("订单编号").at(2), "SO0003") << "the answer emptied the number";
    // The first look at the number covers the list after the answer was merged; the reload covers
    // what the server stored.
    FView->Refresh();
    EXPECT_EQ(Column("联系人").at(2), "韩梅梅");
    EXPECT_EQ(Column("订单编号").at(2), "SO0003") << "the server emptied the number";
}

TEST_F(TFormListViewActionsTest, a_refused_quick_edit_reloads_the_order_from_the_server)
{
    Open();
    FView->QuickEdit();
    // The server now fails the save, so the typed name must not stay in the list: the cell has to
    // show the server's Alice again.
    FServer.Get("/_test/bizforms?failSave=1");

    List().GetBizObject(1)->GetCellByField(List().FindFieldByCaption("联系人"))->SetAsString("韩梅梅");

    EXPECT_FALSE(FSpy.Shown.isEmpty());
    EXPECT_EQ(Column("联系人").at(1), "Alice");
}

TEST_F(TFormListViewActionsTest, the_lock_field_posts_its_value_with_the_version)
{
    Open();
    TOrviBizObject &order = *List().GetBizObject(1);

    // Works without quick edit and goes to the form's options address rather than through a form
    // save. The version is sent along and rises from 1 to 2 in the list.
    order.GetCellByField(List().FindField("orviLocked"))->SetAsBoolean(true);

    EXPECT_EQ(PostedParts("/app/销售订单/2/options", "optionsJson"),
              QStringList{R"({"orviLocked":true,"orviVersion":1})"});
    EXPECT_EQ(order.GetCell(FView->VersionFieldIndex())->AsInteger(), 2);
    EXPECT_TRUE(order.GetBoolValueByName("orviLocked"));
}

namespace {

// 120 staff, 序号 1 to 120, under one conditional row style; the first page
// holds 50 of them.
class TFormListRowStyleTest : public TFormListPageFixture
{
protected:
    TFormListView &OpenStyled(const QString &AStyle)
    {
        QStringList rows;
        for (int i = 1; i <= 120; ++i)
            rows << QStringLiteral(R"(["%1","员工%1"])").arg(i);
        Seed(QStringLiteral("员工"),
             QStringLiteral(R"([{"name":"f1","caption":"序号","type":1},{"name":"f2","caption":"姓名","type":0}])"),
             u'[' + rows.join(u',') + u']');
        return Open(ListPath(QStringLiteral("员工")), [&](const plat::JsonPtr &AAnswer) {
            ListConfig(AAnswer)->Set("rowStyleList", plat::TJsonNode::Parse(u'[' + AStyle + u']'));
            // The answer just opened holds 50 rows; a page size of 200 lets a later refresh load
            // all 120 at once.
            ListConfig(AAnswer)->Set("pageConfig", plat::TJsonNode::Parse(R"({"defaultPageSize":200})"));
        });
    }
    TGxCell &NameCell(int AIndex) const
    {
        auto *row = dynamic_cast<TOrviVertExBizObject *>(List().GetBizObject(AIndex));
        return row->GetGridSrcCell(List().FindFieldByCaption("姓名"));
    }
};

} // namespace

TEST_F(TFormListRowStyleTest, waiting_rows_are_styled_fifty_at_a_time)
{
    OpenStyled(R"({"expression":"本表单.序号>30","fontColor":255,"bgColor":65535,"isApplyBgColor":true})");
    Settle();
    // The slices run here, one by one, not from the page's task queue.
    FView->SetGUITasksActive(false);
    FView->RefreshDataList();
    std::vector<int> left{FView->WaitingRowStyleCount()};

    // Each call styles up to 50 rows and returns whether more are waiting: 120, 70, 20. The third
    // call handles the last 20 and returns false, so the final 0 is added after the loop.
    while (FView->ApplyWaitingRowStyles())
        left.push_back(FView->WaitingRowStyleCount());
    left.push_back(FView->WaitingRowStyleCount());

    EXPECT_EQ(left, (std::vector<int>{120, 70, 20, 0}));
    // Index 40 has 序号 41, which is over 30 and gets the style; index 10 has 11 and keeps the
    // grid's font colour.
    EXPECT_EQ(NameCell(40).GetStyle().FontColor(), 255u);
    EXPECT_EQ(NameCell(40).GetStyle().BgColor(), 65535u);
    EXPECT_EQ(NameCell(10).GetStyle().FontColor(), FView->DataGrid().Style().FontColor());
}

TEST_F(TFormListRowStyleTest, a_row_that_no_longer_matches_gets_the_grid_colours_back)
{
    OpenStyled(R"({"expression":"本表单.序号>30","fontColor":255,"bgColor":65535,"isApplyBgColor":true})");
    TOrviBizObject &row = *List().GetBizObject(40);
    FView->ApplyRowStyle(row, true);
    // Read before the second pass overwrites it; it proves that the row was styled at all, so the
    // return to the grid's colours means something.
    const plat::TColor styled = NameCell(40).GetStyle().BgColor();

    // 序号 drops from 41 to 5, so the condition no longer holds and applying the style again must
    // undo the earlier colours.
    row.GetCellByField(List().FindFieldByCaption("序号"))->SetAsInteger(5);
    FView->ApplyRowStyle(row, true);

    EXPECT_EQ(styled, 65535u);
    EXPECT_EQ(NameCell(40).GetStyle().BgColor(), FView->DataGrid().Style().BgColor());
    EXPECT_EQ(NameCell(40).GetStyle().FontColor(), FView->DataGrid().Style().FontColor());
}

TEST_F(TFormListRowStyleTest, a_bad_row_formula_names_its_grid_row)
{
    // The formula has an unmatched bracket. The raw string needs the delimiter x because the
    // formula's )" would end a plain one.
    OpenStyled(R"x({"rowFormula":"序号)","fontColor":255,"bgColor":65535,"isApplyBgColor":true})x");
    // Opening may already have reported the bad formula, so only messages from the direct call
    // below are counted. Index 3 is grid row 5, the number the message must name.
    FSpy.Shown.clear();

    FView->ApplyRowStyle(*List().GetBizObject(3), true);

    ASSERT_EQ(FSpy.Shown.size(), 1);
    EXPECT_TRUE(FSpy.Shown[0].contains("计算5行的行公式\"序号)\"出错")) << FSpy.Shown[0].toStdString();
}

TEST_F(TFormListViewActionsTest, the_custom_filter_dialog_needs_a_dialog_style_filter)
{
    Open();

    FView->ShowCustomFilter();

    // Comparing the whole list also proves that no filter dialog was shown besides the hint.
    EXPECT_EQ(FSpy.Shown, QStringList{"提示|请联系设计人员在【模板属性】中【总表设置】的【过滤】页中设置高级查询！"});
}
