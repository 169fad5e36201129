/*
 * Checks how join definitions with missing tables or broken conditions are repaired. CheckFix
 * returns at once for a sound definition, raises for a missing field, and otherwise opens the
 * dialog, which the action in FOnDialog operates; OK hands the repaired definition back, Cancel
 * gives false. Other tests embed the view through OpenView and collect the result with
 * OutputFixedJoinOnSrcDefine. Dialog texts are gathered in FTexts in the order they appear.
 */
#include "JoinOnDataSrcNewVersionFixView.h"

#include "BizClassSelectView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "GxTree.h"
#include "JoinOnFixture.h"

#include <QtWidgets/QTabBar>

using namespace joinontest;
using TNewFixView = TJoinOnDataSrcNewVersionFixView;

namespace {

// The repair of join-on sources; the repair dialog runs the test's action.
class TJoinOnFixViewTest : public TJoinOnFixture<TNewFixView>
{
protected:
    void TearDown() override
    {
        // The view was given plain pointers to the fixture's loader and template, so it is
        // destroyed before the fixture's own teardown.
        FView.reset();
        TJoinOnFixture::TearDown();
    }

    // A view over the definition, as the conversion wizard embeds it.
    TNewFixView &OpenView(TOrviJoinOnDataSrcDefine &ADefine)
    {
        FView = std::make_unique<TNewFixView>();
        // The loader comes first, since Init needs it to resolve the tables.
        FView->InitBizLoader(FLoader.get());
        FView->Init(FTemplate.get(), ADefine);
        return *FView;
    }
    bool CheckFix(TOrviJoinOnDataSrcDefine &ADefine)
    {
        return TNewFixView::CheckFix(FTemplate.get(), *FLoader, ADefine);
    }
    static void SelectTableRow(TNewFixView &AView, int ARow)
    {
        // The point is column and row. Row 0 is the header, so row 2 is the table at index 1.
        AView.TableList().ChangeCurrent(QPoint(1, ARow), false, true);
    }
    static QString State(const TNewFixView &AView, int ARow)
    {
        // Column 1 holds the path, column 2 the load state.
        return AView.TableList().GetCells(2, ARow).GetAsString();
    }
    static TColor StateColor(const TNewFixView &AView, int ARow)
    {
        return AView.TableList().GetCells(2, ARow).GetStyle().FontColor();
    }
    static QStringList TabCaptions(const TNewFixView &AView)
    {
        QStringList captions;
        for (int i = 0; i < AView.JoinOnTabs().count(); ++i)
            captions << AView.JoinOnTabs().tabText(i);
        return captions;
    }

    std::unique_ptr<TNewFixView> FView;
};

} // namespace

TEST_F(TJoinOnFixViewTest, a_clean_definition_passes_without_a_dialog_and_comes_back_loaded)
{
    auto define = Fixture(QStringLiteral("clean"));
    const QJsonDocument before = JsonOf(*define);

    ASSERT_TRUE(CheckFix(*define));

    EXPECT_EQ(FDialogs, 0);
    EXPECT_TRUE(FTexts.isEmpty());
    EXPECT_TRUE(define->IsLoaded(true));
    // The definition passed in comes back with its templates attached, while its stored form stays
    // the same.
    EXPECT_EQ(define->Items(1)->BizTempalte->GetName(), QStringLiteral("客户档案"));
    EXPECT_EQ(JsonOf(*define), before);
}

TEST_F(TJoinOnFixViewTest, replacing_a_missing_template_repoints_its_conditions)
{
    FServer.Get(QStringLiteral("/_test/folders?customers=1"));
    auto define = Fixture(QStringLiteral("missing_template"));
    QStringList atOpen;
    FOnDialog = [&](TNewFixView &AView) {
        atOpen << State(AView, 2) << TabCaptions(AView);
        EXPECT_EQ(StateColor(AView, 2), TColor(0x0000FF));
        // Pressed too early on purpose: errors remain, so the dialog warns and stays open, and its
        // result is still 0.
        Click(AView, "btnOk");
        EXPECT_EQ(AView.result(), 0);
        // Replacement and deletion act on the current row, so it is selected first.
        SelectTableRow(AView, 2);
        PickTableWhenShown(QStringLiteral("客户档案"));
        Click(AView, "btnReplace");
        // Replacing the table also settled the condition on it, so no error tab is left and the
        // next OK goes through.
        atOpen << State(AView, 2) << QString::number(AView.JoinOnTabs().count());
        Click(AView, "btnOk");
    };

    ASSERT_TRUE(CheckFix(*define));

    EXPECT_EQ(atOpen, (QStringList{"不存在", "[供应商档案] 缺少业务对象", "已加载", "0"}));
    EXPECT_EQ(FTexts, (QStringList{"警告|尚有错误未修正。\r\n[供应商档案] 缺少业务对象", "提示|所有错误已修正！"}));
    // The right side of the condition follows the table to its new path and keeps its field, 客户名称.
    EXPECT_EQ(JsonOf(*define), JsonOf(R"({"version": 3, "tableList": [
        {"table": "本模板", "join": "left", "onList": [{"leftTable": "本模板", "leftField": "f2",
         "leftFieldCaption": "客户", "rightTable": "客户档案", "rightField": "f2", "rightFieldCaption": "客户名称"}]},
        {"table": "客户档案"}]})"));
}

TEST_F(TJoinOnFixViewTest, deleting_a_missing_table_removes_its_conditions)
{
    auto define = Fixture(QStringLiteral("missing_template"));
    QStringList states;
    FOnDialog = [&](TNewFixView &AView) {
        SelectTableRow(AView, 2);
        Click(AView, "btnDelDataSrc");
        // The row stays in the list with an empty path and a deleted state, so row numbers do not
        // shift while the dialog is open.
        states << State(AView, 2) << AView.TableList().GetCells(1, 2).GetAsString();
        EXPECT_EQ(StateColor(AView, 2), TColor(0x800000));
        EXPECT_EQ(AView.JoinOnTabs().count(), 0);
        Click(AView, "btnOk");
    };

    ASSERT_TRUE(CheckFix(*define));

    EXPECT_EQ(states, (QStringList{"已删除", ""}));
    EXPECT_EQ(FTexts, (QStringList{
                          "询问|您确定要删除 [供应商档案] 吗？\r\n\r\n如果执行删除，将会自动删除下列关联项：\r\n\r\n"
                          "[供应商档案] 的关联项 [\"本模板.客户\" = \"供应商档案.客户名称\"]",
                          "提示|已经删除下列关联项：\r\n\r\n[供应商档案] 关联项 [\"本模板.客户\" = \"供应商档案.客户名称\"]",
                      }));
    // With the right neighbour gone, the first entry is the last one and loses its join and onList
    // too.
    EXPECT_EQ(JsonOf(*define), JsonOf(R"({"version": 3, "tableList": [{"table": "本模板"}]})"));
}

TEST_F(TJoinOnFixViewTest, a_loaded_table_is_neither_deleted_nor_replaced)
{
    struct TCase
    {
        const char *Button;
        QString Text;
    };
    const TCase cases[] = {
        {"btnDelDataSrc", "提示|[客户档案] 表不包含任何错误，您不能删除它。"},
        {"btnReplace", "提示|[客户档案] 表不包含任何错误，您不须要替换它。"},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Button);
        FTexts.clear();
        auto define = Fixture(QStringLiteral("clean"));
        TNewFixView &view = OpenView(*define);
        SelectTableRow(view, 2);

        Click(view, test.Button);

        EXPECT_EQ(FTexts, QStringList{test.Text});
        EXPECT_EQ(State(view, 2), QStringLiteral("已加载"));
        // Written back to show that the refused action left no trace in the result either.
        view.OutputFixedJoinOnSrcDefine(*define);
        EXPECT_EQ(define->Count(), 2);
        EXPECT_EQ(define->Items(1)->TablePath, QStringLiteral("客户档案"));
    }
}

TEST_F(TJoinOnFixViewTest, condition_tables_wait_until_every_table_loads)
{
    auto define = Fixture(QStringLiteral("missing_template"));
    TNewFixView &view = OpenView(*define);

    // A condition can point just to tables that are in the list, so the picker is held back with a
    // warning while one of them is still broken.
    view.JoinOnTableButtonClick(1, 1);

    EXPECT_EQ(FTexts, QStringList{"警告|请先修正表数据."});
}

TEST_F(TJoinOnFixViewTest, the_condition_pickers_offer_the_tables_before_and_at_the_row)
{
    auto define = Fixture(QStringLiteral("clean"));
    // Breaks the condition alone: both tables still load, so the view reports the left side of the
    // condition and the pickers are open to use.
    define->Items(1)->OnList().First()->LeftTable().TablePath = QStringLiteral("已改名模板");
    TNewFixView &view = OpenView(*define);
    ASSERT_EQ(TabCaptions(view), QStringList{"[客户档案] 表的关联项表1 [已改名模板] 未能加载业务对象"});
    QStringList offered;
    const auto pickWhenShown = [&](const QString &APick) {
        // APick is captured by value, because the action runs after pickWhenShown has returned.
        WhenShown<TBizClassSelectView>([&offered, APick](TBizClassSelectView &APicker) {
            TVornTreeView &tree = APicker.SelectTable();
            QStringList captions;
            TGxTreeNode *pick = nullptr;
            for (int i = 0; i < tree.Tree().Count(); ++i) {
                captions << tree.Tree().Items(i)->Caption();
                if (captions.last() == APick)
                    pick = tree.Tree().Items(i);
            }
            offered << captions.join(u',');
            // The first visit looks at the choices and hides the picker without choosing anything.
            if (!pick) {
                APicker.hide();
                return;
            }
            tree.ChangeCurrent(QPoint(tree.TreeColumn(), tree.TreeRow() + pick->MajorIndex()), false, true);
            APicker.tvSelectTableDblClick();
        });
    };

    pickWhenShown(QString());
    // Column 4 is the right table, which can be just the table of the row, 客户档案. Column 1 is the
    // left table, which offers those before it, here 本模板.
    view.JoinOnTableButtonClick(4, 1);
    pickWhenShown(QStringLiteral("本模板"));
    view.JoinOnTableButtonClick(1, 1);

    EXPECT_EQ(offered, (QStringList{"客户档案", "本模板"}));
    EXPECT_EQ(FTexts, QStringList{"提示|所有错误已修正！"});
    EXPECT_EQ(view.JoinOnList().GetCells(1, 1).GetAsString(), QStringLiteral("本模板"));
    EXPECT_EQ(view.JoinOnList().GetCells(6, 1).GetAsString(), QStringLiteral("已加载"));
}

TEST_F(TJoinOnFixViewTest, a_missing_field_raises_from_check_fix_without_a_dialog)
{
    auto define = Fixture(QStringLiteral("missing_field"));
    const QJsonDocument before = JsonOf(*define);

    try {
        CheckFix(*define);
        FAIL() << "CheckFix did not raise";
    } catch (const EOrviException &E) {
        // A missing field is no case for the dialog: CheckFix raises with the table, the side and
        // the field, and the definition stays as it was.
        EXPECT_EQ(E.Message(), QStringLiteral("[客户档案] 表的关联项表1 [本模板] 缺失字段 [客户编码]"));
    }

    EXPECT_EQ(FDialogs, 0);
    EXPECT_EQ(JsonOf(*define), before);
}

TEST_F(TJoinOnFixViewTest, choosing_a_field_again_repairs_the_condition)
{
    auto define = Fixture(QStringLiteral("missing_field"));
    TNewFixView &view = OpenView(*define);
    // The same definition opened in a view gets no tab either; the fault shows in the field cell,
    // as a prefix before the stored caption.
    ASSERT_EQ(view.JoinOnTabs().count(), 0);
    SelectTableRow(view, 2);
    TVornDataGrid &grid = view.JoinOnList();
    // The header and one condition.
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(view.JoinOnLabel().text(), QStringLiteral("[客户档案] 的关联项:"));
    EXPECT_EQ(grid.GetCells(2, 1).GetAsString(), QStringLiteral("[加载失败]客户编码"));
    QStringList items;
    grid.OnCellGetComboItems(&grid, 2, 1, items);
    EXPECT_EQ(items, (QStringList{"订单编号", "客户", "联系人", "下单日期", "金额合计", "状态"}));

    grid.GetCells(2, 1).SetAsString(QStringLiteral("客户"));
    grid.OnCellValueChanged2(&grid, 2, 1);

    EXPECT_EQ(grid.GetCells(2, 1).GetAsString(), QStringLiteral("客户"));
    // value gives an empty text when nothing was shown, so the check fails cleanly instead of
    // reading past the end.
    EXPECT_EQ(FTexts.value(0), QStringLiteral("提示|所有错误已修正！"));
    view.OutputFixedJoinOnSrcDefine(*define);
    // The caption chosen in the cell has become the field name f2.
    EXPECT_EQ(define->Items(1)->OnList().First()->LeftTable().FieldName, QStringLiteral("f2"));
}

// Three tables on two other templates, with ten conditions between them.
TEST_F(TJoinOnFixViewTest, an_outage_reads_as_a_failed_load_and_asks_each_template_once)
{
    QString conditions[2];
    for (int i = 0; i < 10; ++i) {
        const QString right = i < 5 ? QStringLiteral("客户档案.联系人") : QStringLiteral("供应商档案");
        // Conditions 0 to 4 go to the first list and 5 to 9 to the second, with no comma before
        // the first of either. Chained arg calls fill the lowest marker left, in order: i = 7
        // gives a comma, f2 on the left, 供应商档案 and f4 on the right.
        conditions[i / 5] += QStringLiteral(R"(%1{"leftTable": "客户档案", "leftField": "f%2", "rightTable": "%3",
            "rightField": "f%4"})")
                                 .arg(i % 5 ? "," : "")
                                 .arg(1 + i % 2)
                                 .arg(right)
                                 .arg(3 + i % 2);
    }
    TOrviJoinOnDataSrcDefine define;
    define.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"version": 3, "tableList": [
        {"table": "客户档案", "join": "left", "onList": [%1]},
        {"table": "客户档案.联系人", "join": "left", "onList": [%2]}, {"table": "供应商档案"}]})")
                                                        .arg(conditions[0], conditions[1])));
    FServer.Get(QStringLiteral("/_test/bizforms?closeTemplates=1"));
    QStringList states;
    int asked = 0;
    FOnDialog = [&](TNewFixView &AView) {
        // Counted before the reload below adds a request. Two tables and ten conditions share
        // 客户档案, yet it is asked for once, as is 供应商档案, so a failed answer is remembered too.
        asked = TemplateRequests("客户档案") + TemplateRequests("供应商档案");
        states << State(AView, 1) << State(AView, 2) << State(AView, 3);
        FServer.Get(QStringLiteral("/_test/bizforms?closeTemplates=0"));
        SelectTableRow(AView, 2);
        Click(AView, "btnReloadBizClass");
        // Reloading affects the selected row: row 2 is loaded, while row 1 stays failed although
        // it uses the same template.
        states << State(AView, 2) << State(AView, 1);
        Click(AView, "btnCancel");
    };

    EXPECT_FALSE(CheckFix(define));

    EXPECT_EQ(asked, 2);
    EXPECT_EQ(states, (QStringList{"加载失败", "加载失败", "加载失败", "已加载", "加载失败"}));
    // One request during the outage and one from the reload.
    EXPECT_EQ(TemplateRequests("客户档案"), 2);
}

TEST_F(TJoinOnFixViewTest, a_missing_last_table_without_conditions_gets_no_tab_but_blocks_ok)
{
    TOrviJoinOnDataSrcDefine define;
    define.ReadFromJson(plat::TJsonNode::Parse(
        QStringLiteral(R"({"version": 3, "tableList": [{"table": "本模板", "join": "left"}, {"table": "供应商档案"}]})")));
    // Starts at -1, so that a dialog that never opened is not mistaken for one without tabs.
    int tabs = -1;
    FOnDialog = [&](TNewFixView &AView) {
        tabs = AView.JoinOnTabs().count();
        // OK is refused although no tab shows an error, because the table list is checked as well.
        // Cancel then closes the dialog and the definition keeps its missing table.
        Click(AView, "btnOk");
        Click(AView, "btnCancel");
    };

    EXPECT_FALSE(CheckFix(define));

    EXPECT_EQ(tabs, 0);
    EXPECT_EQ(FTexts, QStringList{"警告|尚有错误未修正。\r\n[供应商档案] 缺少业务对象"});
    EXPECT_EQ(define.Items(1)->TablePath, QStringLiteral("供应商档案"));
}
