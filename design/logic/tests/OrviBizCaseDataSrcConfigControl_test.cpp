/*
 * Drives the tree of data sources of a case against a local platform server and checks loading,
 * naming, nesting, pasting, the parameter popup and storing. Show reads JSON into FManager and
 * lets the control build the rows, Stored writes the rows back and serialises them, and signals
 * count changes and collect renames. A child's filter refers to its parent by variable name, so
 * renaming and pasting have to rewrite texts further down. A source the server reports missing is
 * dropped, while one that cannot be checked is kept.
 */
#include "OrviBizCaseDataSrcConfigControl.h"

#include "FormViewsTestBed.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviBizViewClipboard.h"
#include "OrviDataSpecHelper.h"
#include "ParamManagerView.h"

#include <QtCore/QTimer>
#include <QtWidgets/QTreeWidget>
#include "OrviSrcObjectFinder.h"
#include "OrviTemplateBuffer.h"
#include "OrviUpdateController.h"

namespace casedatasrctest {

using namespace logicdesigntest;

// The sources of a case of a block on 销售订单 whose destination is
// 客户档案 of the local platform server, shown in a tree grid.
class TOrviBizCaseDataSrcConfigControlTest : public formviewstest::TFormViewsFixture
{
protected:
    void SetUp() override
    {
        // Runs first because the lines below use the page service and the template of the base
        // fixture.
        TFormViewsFixture::SetUp();
        // Created before InitPopupView, which receives the raw pointer; the fixture keeps
        // ownership.
        FBuffer = std::make_unique<TOrviUserTemplateBuffer>(FBizPageService);
        FPicker.InitBizPageService(FBizPageService);
        FPicker.InitPopupView({}, FBuffer.get(), false);
        FControl.InitSrcTemplate(Template.get());
        FControl.InitDataSrcTreeGrid(FGrid);
        FControl.InitTableSelectView(&FPicker);
        FSpecHelper.InitPageService(FBizPageService);
        FControl.InitDataSpecHelper(&FSpecHelper);
        // The control asks for its expression editor through this callback; handing out the
        // fixture's own view lets a test inspect it afterwards.
        FControl.OnGetExpressView = [this] { return &FExpressView; };
        QObject::connect(&FControl, &TOrviBizCaseDataSrcConfigControl::CaseChanged, [this] { ++FChanged; });
        QObject::connect(&FControl, &TOrviBizCaseDataSrcConfigControl::VarNameChanged,
                         [this](const QString &ANew, const QString &AOld) { FRenames << ANew + u'|' + AOld; });
    }
    void TearDown() override
    {
        // FManager is declared after FControl and thus destroyed before it, so the control is
        // taken off the list while both still exist.
        FControl.UpdateSrcObjFinderGrid(nullptr);
        TFormViewsFixture::TearDown();
    }
    // Loading checks the sources with the server and can remove some, so FManager may hold fewer
    // afterwards than AJson names.
    void Show(const QString &AJson)
    {
        FManager.ReadFromJsonStr(AJson);
        FControl.UpdateSrcObjFinderGrid(&FManager);
    }
    // The rows are written back before serialising; reading FManager alone could miss edits that
    // are still in the grid.
    QString Stored()
    {
        FControl.SaveDataSrc();
        return FManager.SaveToJson()->AsJson();
    }
    // Counts the rows of all levels, so a parent with one child gives 2.
    int Rows() const { return FGrid.Tree().Count(); }
    // ARow counts from 0 at the first tree row, whatever header rows stand above it.
    QString Text(int ACol, int ARow) { return FGrid.GetCells(ACol, FGrid.TreeRow() + ARow).GetText(); }
    bool IsMulti(int ARow)
    {
        return FGrid.GetCheckBoxCells(TOrviBizCaseDataSrcConfigControl::dcMultiRecord, FGrid.TreeRow() + ARow).Checked();
    }
    void TypeName(int ARow, const QString &AName)
    {
        FGrid.GetCells(TOrviBizCaseDataSrcConfigControl::dcVarName, FGrid.TreeRow() + ARow).SetText(AName);
    }
    TGxTreeNode *Node(int ARow) { return FGrid.GetRowNode(FGrid.TreeRow() + ARow); }
    // A table of the server added under the parent (none: the top level).
    void AddTable(TGxTreeNode *AParent, const QString &APath)
    {
        TOrviUserTemplate *found = nullptr;
        TOrviTableMap *table = nullptr;
        // A failed assertion leaves just this helper, not the calling test; the source is then not
        // added.
        ASSERT_TRUE(FBuffer->GetTableMapByPath(APath, found, table));
        FControl.SetAddParentNode(AParent ? AParent : FGrid.TreeVirtualRoot());
        FControl.SelectTableSrc(found, table, APath);
    }

    // Declared before FControl, whose initialiser takes it by reference.
    TOrviUpdateController FUpdate;
    TOrviBizCaseDataSrcConfigControl FControl{FUpdate};
    TVornTreeGrid FGrid;
    TTableSelectView FPicker;
    TOrviDataSpecHelper FSpecHelper;
    TExpressView FExpressView;
    std::unique_ptr<TOrviUserTemplateBuffer> FBuffer;
    TOrviDataSrcManager FManager;
    int FChanged = 0;
    QStringList FRenames;
};

// The child's filter holds 客户 and also 客户甲, which merely starts with the same text. Replacing
// parts of names instead of whole names would thus show up at once.
const QString CustomerWithContacts = QStringLiteral(
    R"([{"type":"table","varName":"客户","isChildSource":true,"srcObject":"客户档案","filter":"客户档案.客户名称='甲'",)"
    R"("subSrcObjectList":[{"type":"table","varName":"联系人","isChildSource":false,"srcObject":"客户档案.联系人",)"
    R"("filter":"客户.客户名称 = 客户甲.客户名称"}]}])");

TEST_F(TOrviBizCaseDataSrcConfigControlTest, a_case_shows_its_sources_and_stores_them_unchanged)
{
    Show(CustomerWithContacts);
    const QString before = FManager.SaveToJson()->AsJson();

    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Text(1, 0), "客户");
    EXPECT_EQ(Text(2, 0), "客户档案");
    EXPECT_EQ(Text(3, 0), "客户档案.客户名称='甲'");
    EXPECT_TRUE(IsMulti(0));
    EXPECT_EQ(Node(1)->Parent(), Node(0));
    // Opening and storing without an edit returns the same JSON and raises no change signal.
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(FChanged, 0);
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, a_source_of_a_template_the_server_lacks_is_dropped_after_its_siblings)
{
    // The unknown source carries a child whose own template exists. The child goes with its
    // parent, while the sibling behind it still loads, which gives one row and no error.
    Show(QStringLiteral(R"([{"type":"table","varName":"供应商","srcObject":"供应商档案","filter":"1=1",)"
                        R"("subSrcObjectList":[{"type":"table","varName":"子","srcObject":"客户档案","filter":"1=1"}]},)"
                        R"({"type":"table","varName":"客户","srcObject":"客户档案","filter":"1=1"}])"));

    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Text(1, 0), "客户");
    EXPECT_EQ(FManager.Count(), 1);
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, a_source_that_cannot_be_checked_is_kept_as_stored_with_one_error)
{
    // After this request the template can no longer be checked, which is not the same answer as a
    // missing one, so the source must not be dropped.
    FServer.Get(QStringLiteral("/_test/bizforms?closeTemplates=1"));
    Show(CustomerWithContacts + QString());
    const QString before = FManager.SaveToJson()->AsJson();

    // Just the parent gets a row, yet its child is not lost: the JSON stored below still equals
    // the one read before.
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(FManager.Count(), 1);
    // The failure may be reported through either channel, so the two are added and must give one
    // report in total.
    EXPECT_EQ(Errors.size() + Spy.Shown.size(), 1);
    EXPECT_EQ(Stored(), before);
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, names_are_unique_apart_from_sources_and_the_destination_template)
{
    TOrviUserTemplate *dest = FBuffer->GetTemplate(QStringLiteral("客户档案"));
    FControl.UpdateDestTemplate(dest);
    Show(QStringLiteral("[]"));
    // Answers the question about a filter that comes with an added table; two of the three answers
    // are used, as the count at the end shows.
    Spy.Answers = {mrNo, mrNo, mrNo};
    AddTable(nullptr, QStringLiteral("客户档案.联系人"));
    AddTable(nullptr, QStringLiteral("客户档案.联系人"));

    TypeName(0, QStringLiteral("客户"));
    // 客户 is taken by row 0, so a number is appended and the name becomes 客户1.
    TypeName(1, QStringLiteral("客户"));
    EXPECT_EQ(Text(1, 1), "客户1");
    // The bracketed part is dropped, which leaves 客户档案. That is the destination template's name,
    // so it becomes 客户档案1.
    TypeName(1, QStringLiteral("客户档案(旧)"));
    EXPECT_EQ(Text(1, 1), "客户档案1");
    // A blank name is replaced by one made from the source path 客户档案.联系人 without its dot.
    TypeName(1, QStringLiteral("  "));
    EXPECT_EQ(Text(1, 1), "客户档案联系人");
    EXPECT_EQ(Spy.Shown.count(QStringLiteral("询问|是否要设置过滤条件?")), 2);
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, renaming_a_parent_rewrites_whole_names_in_its_descendants_once)
{
    Show(CustomerWithContacts);

    TypeName(0, QStringLiteral("买方"));

    // The reference to 客户 is rewritten, while 客户甲 is another name and stays.
    EXPECT_EQ(Text(3, 1), "买方.客户名称 = 客户甲.客户名称");
    EXPECT_EQ(FRenames, QStringList{"买方|客户"});
    EXPECT_TRUE(FControl.HasChanged());
    // Typing the name the row already has is no rename and sends no second signal.
    TypeName(0, QStringLiteral("买方"));
    EXPECT_EQ(FRenames.size(), 1);
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, only_one_sibling_may_have_children)
{
    Show(CustomerWithContacts + QString());
    Spy.Answers = {mrNo};
    AddTable(nullptr, QStringLiteral("客户档案"));
    ASSERT_EQ(Rows(), 3);

    // Row 2 is a top-level sibling of 客户, which already is the multi-record source of that level,
    // so it may not get children.
    EXPECT_FALSE(FControl.CanInsertSubDataSrc(Node(2)));

    EXPECT_EQ(Spy.Shown.back(), "提示|同级节点[客户]已是多记录节点, 同级只允许有一个多记录节点, 请检查！");
    // The box is ticked again because the row still has a child and has to stay multi-record.
    FGrid.GetCheckBoxCells(TOrviBizCaseDataSrcConfigControl::dcMultiRecord, FGrid.TreeRow()).SetChecked(false);
    EXPECT_TRUE(IsMulti(0));
    // Refused for the other reason: a sibling already holds the one multi-record place.
    FGrid.GetCheckBoxCells(TOrviBizCaseDataSrcConfigControl::dcMultiRecord, FGrid.TreeRow() + 2).SetChecked(true);
    EXPECT_FALSE(IsMulti(2));
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, a_pasted_source_gets_unique_names_replaced_in_its_texts)
{
    Show(CustomerWithContacts);
    FGrid.SetCurRow(FGrid.TreeRow());
    FControl.CopyDataSrc(true);
    // Replaces the list with a single source that is not multi-record, so a paste with children is
    // allowed; the copied source outlives the reload.
    Show(QStringLiteral(R"([{"type":"table","varName":"客户","isChildSource":false,"srcObject":"客户档案","filter":"1=1"}])"));

    FControl.PasteDataSrc(nullptr);

    ASSERT_EQ(Rows(), 3);
    // 客户 is taken here, so the pasted parent becomes 客户1 and its child's filter follows. 联系人 is
    // free and stays, and so does 客户甲.
    EXPECT_EQ(Text(1, 1), "客户1");
    EXPECT_EQ(Text(1, 2), "联系人");
    EXPECT_EQ(Text(3, 2), "客户1.客户名称 = 客户甲.客户名称");
    EXPECT_TRUE(IsMulti(1));
    // Two rows arrived, but a paste counts as one change.
    EXPECT_EQ(FChanged, 1);
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, a_source_with_children_is_not_pasted_beside_a_multi_record_one)
{
    Show(CustomerWithContacts);
    FGrid.SetCurRow(FGrid.TreeRow());
    FControl.CopyDataSrc(true);

    // The same copy as in the test before, but now the list still holds 客户 as multi-record, so
    // nothing is added and the message names that row.
    FControl.PasteDataSrc(nullptr);

    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Spy.Shown.back(), "提示|数据源节点[客户]是多记录节点，无法粘贴带有子节点的数据源, 请检查！");
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, a_source_without_name_asks_and_no_fails_the_check)
{
    Show(QString(CustomerWithContacts).replace(QStringLiteral("\"varName\":\"联系人\""), QStringLiteral("\"varName\":\"\"")));
    ASSERT_EQ(Text(1, 1), "");
    // One answer for each check: Yes lets the missing name pass, No makes the check fail.
    Spy.Answers = {mrYes, mrNo};
    EXPECT_TRUE(FControl.CheckConfig());

    EXPECT_FALSE(FControl.CheckConfig());

    // Without a variable name the message has to identify the row by its source path.
    EXPECT_EQ(Spy.Shown.back(), "询问|数据源对象客户档案.联系人未设置变量名,请检查! 是否继续操作?");
}

// The stored caption is 员工 while the server's definition is called 员工列表, so the cell text tells
// which of the two is shown.
const QString StaffInterface = QStringLiteral(
    R"({"type":"templateFunction","varName":"员工","templateId":"0","functionName":"func_list2",)"
    R"("functionCaption":"员工","functionType":3,"paramBindList":[{"param":"a","value":"1"}]})");

TEST_F(TOrviBizCaseDataSrcConfigControlTest, a_data_interface_shows_its_definition_and_keeps_its_bindings)
{
    Show(u'[' + StaffInterface + u']');

    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Text(2, 0), "员工列表");
    // Bindings are shown one to a line as parameter=value, with a line break after the last one
    // too.
    EXPECT_EQ(Text(3, 0), "a=1\r\n");
    EXPECT_FALSE(FGrid.GetCheckBoxCells(TOrviBizCaseDataSrcConfigControl::dcIsTable, FGrid.TreeRow()).Checked());
    Stored();
    ASSERT_EQ(FManager.Count(), 1);
    EXPECT_EQ(static_cast<TOrviQueryFuncDataSrcObjFinder *>(FManager.VirtualRoot().First())->ParamBindManager().Count(), 1);
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, an_interface_the_server_answers_missing_is_dropped_after_its_siblings)
{
    // The text %1 occurs twice and one arg call fills both, so the same interface is a child of
    // the missing one and also its sibling. The child is dropped with its parent; the sibling
    // remains.
    Show(QStringLiteral(R"([{"type":"templateFunction","varName":"旧","templateId":"0","functionName":"func_list9",)"
                        R"("functionCaption":"旧接口","functionType":3,"subSrcObjectList":[%1]},%1])")
             .arg(StaffInterface));

    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Text(1, 0), "员工");
    EXPECT_EQ(FManager.Count(), 1);
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, an_interface_that_cannot_be_checked_is_kept_with_one_error)
{
    // A stopped server gives no answer at all, so neither source counts as missing, and two rows
    // on the same interface lead to a single report.
    FServer.Stop();
    Show(QStringLiteral("[%1,%1]").arg(StaffInterface));
    const QString before = FManager.SaveToJson()->AsJson();

    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Errors.size() + Spy.Shown.size(), 1);
    EXPECT_EQ(Stored(), before);
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, an_interface_without_parameters_needs_no_condition)
{
    Show(QString(u'[' + StaffInterface + u']').replace(QStringLiteral(R"([{"param":"a","value":"1"}])"), QStringLiteral("[]")));
    ASSERT_EQ(Text(3, 0), "");

    EXPECT_TRUE(FControl.CheckConfig());
    // Without parameters the button shows a message where it would otherwise open the popup.
    FGrid.OnCellButtonClick(&FGrid, TOrviBizCaseDataSrcConfigControl::dcCondition, FGrid.TreeRow());

    // The list holds this message alone, so CheckConfig above asked nothing about the empty
    // condition.
    EXPECT_EQ(Spy.Shown, QStringList{"提示|此数据源未有参数可赋值!"});
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, the_parameter_popup_writes_back_only_the_bound_parameters)
{
    plat::JsonPtr json = TemplateJson();
    const plat::JsonPtr items = json->Get(QStringLiteral("functions"))->Get(QStringLiteral("itemList"));
    for (int i = 0; i < items->Count(); ++i)
        if (items->At(i)->GetString(QStringLiteral("name")) == u"func_list2")
            items->At(i)->Set(QStringLiteral("paramList"),
                              Json(QStringLiteral(R"([{"name":"a","caption":"a","type":0},{"name":"b","caption":"b","type":0}])")));
    // Has to happen before Show: the source below refers to this template as self, and its
    // function must already have parameters a and b.
    Template->ReadFromJson(json);
    // Binds c, which the function does not have, and b, but not a.
    Show(QStringLiteral(R"([{"type":"templateFunction","varName":"客户","templateId":"self","functionName":"func_list2",)"
                        R"("functionCaption":"客户列表","functionType":3,)"
                        R"("paramBindList":[{"param":"c","value":"9"},{"param":"b","value":"2"}]}])"));
    ASSERT_EQ(Rows(), 1);
    FGrid.SetCurRow(FGrid.TreeRow());

    FControl.EditSrcObjCondition();
    TParamManagerView &popup = *FControl.ParamManagerView();
    // Rows follow the function's parameters and not the stored bindings: a is first and empty, b
    // second with 2, and c has no row.
    EXPECT_EQ(popup.Grid().GetCells(1, 1).GetText(), "a");
    EXPECT_EQ(popup.Grid().GetCells(2, 1).GetText(), "");
    EXPECT_EQ(popup.Grid().GetCells(2, 2).GetText(), "2");
    popup.Grid().GetCells(2, 1).SetText(QStringLiteral("1"));
    popup.Grid().GetCells(2, 2).SetText(QString());
    popup.findChild<QAbstractButton *>(QStringLiteral("btnOK"))->click();

    // Value 1 was given to a and b was emptied; an emptied parameter is left out, and c does not
    // return.
    EXPECT_EQ(Text(3, 0), "a=1\r\n");
    EXPECT_EQ(FChanged, 1);
    EXPECT_TRUE(popup.isHidden());
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, a_chosen_interface_becomes_a_child_row_and_its_popup_follows_the_delay)
{
    Show(CustomerWithContacts);
    const TOrviTemplateFuncInfo chosen(QStringLiteral("0"), QStringLiteral("root"), QStringLiteral("func_list2"),
                                       QStringLiteral("func_list2"), QStringLiteral("员工列表"), lrtListSelect);
    // The parent is set before the choice, because DataSpecChosen puts the new row under it.
    FControl.SetAddParentNode(Node(1));

    FControl.DataSpecChosen(chosen);

    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Node(2)->Parent(), Node(1));
    EXPECT_EQ(Text(1, 2), "员工列表");
    EXPECT_EQ(Text(2, 2), "员工列表");
    // 联系人 was stored as not multi-record; getting a child makes it one.
    EXPECT_TRUE(IsMulti(1));
    EXPECT_TRUE(FControl.ParamPopupDelay().isActive());
    EXPECT_EQ(FControl.ParamPopupDelay().interval(), 600);
    // Restarted with 0 so that the next event round fires it, instead of waiting for the 600 just
    // checked.
    FControl.ParamPopupDelay().start(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(3, 2), "");
    EXPECT_EQ(FChanged, 1);
    // The new source is looked up in FManager after the rows are written back: 客户, then 联系人, then
    // the interface, one First for each level.
    Stored();
    const TOrviSrcObjectFinder &added = *FManager.VirtualRoot().First()->First()->First();
    EXPECT_EQ(added.VarName, "员工列表");
    EXPECT_EQ(added.SrcObjType(), "templateFunction");
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, a_table_filter_is_edited_with_its_own_table_and_the_sources_above_it)
{
    FControl.UpdateDestTemplate(FBuffer->GetTemplate(QStringLiteral("客户档案")));
    Show(CustomerWithContacts);
    QStringList tables;
    // Runs while the editor is open and notes the tables on offer: the parent's variable name 客户
    // and 客户档案, the name of the destination template set above.
    OnExpressView = [&tables](TExpressView &AView) {
        for (int i = 0; i < AView.tvTableList->topLevelItemCount(); ++i)
            tables << AView.tvTableList->topLevelItem(i)->text(0);
    };
    ExpressAnswer = QStringLiteral("  联系人.姓名 = 客户.客户名称 ");

    FGrid.OnCellButtonClick(&FGrid, TOrviBizCaseDataSrcConfigControl::dcCondition, FGrid.TreeRow() + 1);

    EXPECT_EQ(FExpressView.windowTitle(), "过滤条件表达式");
    EXPECT_TRUE(tables.contains(QStringLiteral("客户"))) << tables.join(u',').toStdString();
    EXPECT_TRUE(tables.contains(QStringLiteral("客户档案"))) << tables.join(u',').toStdString();
    EXPECT_EQ(Text(3, 1), "联系人.姓名 = 客户.客户名称");
    EXPECT_EQ(FChanged, 1);
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, an_interface_chosen_anew_replaces_the_current_rows_source_and_keeps_its_name)
{
    Show(u'[' + StaffInterface + u']');
    FGrid.SetCurRow(FGrid.TreeRow());
    // The button in the source cell marks this row for replacement, so the choice below changes it
    // instead of adding a row.
    FGrid.OnCellButtonClick(&FGrid, TOrviBizCaseDataSrcConfigControl::dcSrcObject, FGrid.TreeRow());
    const TOrviTemplateFuncInfo chosen(QStringLiteral("0"), QStringLiteral("root"), QStringLiteral("func_list1"),
                                       QStringLiteral("func_list1"), QStringLiteral("商品列表"), lrtListSelect);

    FControl.DataSpecChosen(chosen);

    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Text(1, 0), "员工");
    EXPECT_EQ(Text(2, 0), "商品列表");
    // The old binding a=1 belonged to the former function and does not move to the new one,
    // although the variable name 员工 does.
    EXPECT_EQ(Text(3, 0), "");
    Stored();
    EXPECT_EQ(static_cast<TOrviQueryFuncDataSrcObjFinder *>(FManager.VirtualRoot().First())->DataSpecName(), "func_list1");
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, refreshing_fetches_the_definition_anew_for_every_row_of_the_interface)
{
    Show(QStringLiteral("[%1,%2]").arg(StaffInterface, QString(StaffInterface).replace(QStringLiteral(R"("varName":"员工")"),
                                                                                     QStringLiteral(R"("varName":"职员")"))));
    ASSERT_EQ(Rows(), 2);
    const auto asked = [this] {
        return int(FServer.Paths().filter(QStringLiteral("func_list2")).size());
    };
    // Counted after loading, so that the requests made by Show do not enter the comparison.
    const int before = asked();
    FGrid.SetCurRow(FGrid.TreeRow());

    FControl.RefreshSelectDataSrcRow();

    // Two rows share the interface, yet refreshing one of them sends a single request, whose
    // answer serves both.
    EXPECT_EQ(asked(), before + 1);
    EXPECT_EQ(Text(2, 0), "员工列表");
    EXPECT_EQ(Text(2, 1), "员工列表");
    // The rows appear in the editor under their variable names, so one interface used twice gives
    // two entries.
    FControl.AppendSrcObjToExpressView(FExpressView);
    QStringList tables;
    for (int i = 0; i < FExpressView.tvTableList->topLevelItemCount(); ++i)
        tables << FExpressView.tvTableList->topLevelItem(i)->text(0);
    EXPECT_TRUE(tables.contains(QStringLiteral("员工")) && tables.contains(QStringLiteral("职员")))
        << tables.join(u',').toStdString();
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, a_single_parameter_confirmed_in_the_editor_closes_the_popup_at_once)
{
    plat::JsonPtr json = TemplateJson();
    const plat::JsonPtr items = json->Get(QStringLiteral("functions"))->Get(QStringLiteral("itemList"));
    for (int i = 0; i < items->Count(); ++i)
        if (items->At(i)->GetString(QStringLiteral("name")) == u"func_list2")
            items->At(i)->Set(QStringLiteral("paramList"), Json(QStringLiteral(R"([{"name":"a","caption":"a","type":0}])")));
    Template->ReadFromJson(json);
    Show(QStringLiteral(R"([{"type":"templateFunction","varName":"客户","templateId":"self","functionName":"func_list2",)"
                        R"("functionCaption":"客户列表","functionType":3}])"));
    FGrid.SetCurRow(FGrid.TreeRow());
    FControl.EditSrcObjCondition();
    ExpressAnswer = QStringLiteral(" 本表单.客户 ");

    // The second column of the popup holds the value; its button opens the expression editor,
    // which answers with ExpressAnswer.
    FControl.ParamManagerView()->Grid().OnCellButtonClick(&FControl.ParamManagerView()->Grid(), 2, 1);

    EXPECT_EQ(Text(3, 0), "a=本表单.客户\r\n");
    // No OK button was clicked: with one parameter the confirmed expression is taken over,
    // trimmed, and the popup closes by itself.
    EXPECT_TRUE(FControl.ParamManagerView()->isHidden());
}

TEST_F(TOrviBizCaseDataSrcConfigControlTest, siblings_go_under_the_current_rows_parent_and_children_under_the_row)
{
    using TLevel = TOrviBizCaseDataSrcConfigControl::TSrcLevel;
    Show(CustomerWithContacts);
    TGxTreeNode *parent = nullptr;

    EXPECT_TRUE(FControl.TargetParent(TLevel::Sibling, parent));
    EXPECT_EQ(parent, FGrid.TreeVirtualRoot());
    // Row 1 is 联系人. A sibling of it goes under 客户, a child under the row itself.
    FGrid.SetCurRow(FGrid.TreeRow() + 1);
    EXPECT_TRUE(FControl.TargetParent(TLevel::Sibling, parent));
    EXPECT_EQ(parent, Node(0));
    EXPECT_TRUE(FControl.TargetParent(TLevel::Child, parent));
    EXPECT_EQ(parent, Node(1));
    Spy.Answers = {mrNo};
    // Lands on row 2 as a top-level sibling of 客户, so TargetParent must refuse it children with
    // the same message as CanInsertSubDataSrc.
    AddTable(nullptr, QStringLiteral("客户档案"));
    FGrid.SetCurRow(FGrid.TreeRow() + 2);
    EXPECT_FALSE(FControl.TargetParent(TLevel::Child, parent));
    EXPECT_EQ(Spy.Shown.back(), "提示|同级节点[客户]已是多记录节点, 同级只允许有一个多记录节点, 请检查！");
}

} // namespace casedatasrctest
