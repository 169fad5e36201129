/*
 * Opens the assign-value view on procedures written as JSON and checks which options it shows,
 * enables and saves. OpenOn composes the JSON and lets the shared fixture build the view; tests
 * then act on controls found by name and read the result from the controls, from the live fill
 * list or from the saved JSON. What the view offers depends on the target table, on insert or
 * update, on a match condition or row and column matches, and on the event that hosts the
 * procedure. A host event therefore has to be set up before the view is opened.
 */
#include "OrviAssignFieldProcedureView.h"

#include "GxCheckBoxCell.h"
#include "OrviAssignValueProcedure.h"
#include "OrviClientEventHandler.h"
#include "OrviFieldMap.h"
#include "OrviImageComboBox.h"
#include "OrviTableMap.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

using namespace logicdesigntest;

namespace {

// These positions belong to the view's own grid: the destination field comes first and the source
// expression last.
enum TAssignViewCol { colFillField = 1, colOpertion, colSlient, colLocked, colSrcExpress };

// 订单明细 rows of the fixture as the view's fill grid lists them.
enum TDetailRow { rowGoods = 1, rowQuantity, rowPrice, rowAmount };

// A bare JSON member without enclosing braces, to be passed as AExtra; OpenOn puts the comma in
// front of it.
const char *const DetailSource =
    R"("srcObject":{"type":"selfForm","className":"tableDefine1","path":"销售订单.订单明细","isShowDialog":true,"isMultiSelect":true})";

} // namespace

class TAssignFieldProcedureViewTest : public TLogicDesignFixture
{
protected:
    // An assign-value procedure on ATable with the fill options AFill
    // (members of "fillConfig" after the table) and the procedure members AExtra.
    TAssignFieldProcedureView &OpenOn(const QString &ATable, const QString &AFill = QString(),
                                      const QString &AExtra = QString(),
                                      const QString &ACmd = QStringLiteral("SingeBlock"))
    {
        // A comma is added just for a part that is present, or the JSON would be malformed. AFill
        // "a":1 on table T gives "fillConfig":{"destTable":"T","a":1}. The texts go in through one
        // arg call, so a percent sign followed by a digit inside them is not replaced again.
        const QString json = QStringLiteral(R"({"name":"assignValue","caption":"赋值1"%1,"fillConfig":{"destTable":"%2"%3}})")
                                 .arg(AExtra.isEmpty() ? QString() : u',' + AExtra, ATable,
                                      AFill.isEmpty() ? QString() : u',' + AFill);
        return OpenAs<TAssignFieldProcedureView>(json, ACmd);
    }
    // A value-changed event on 订单明细.数量 hosts the views opened next.
    TOrviClientEventHandler &UseDetailFieldEvent()
    {
        // The event watches 数量, a field of the same table the tests then fill; this is what makes
        // the view treat the current row as special. Call it before OpenOn, since the host is
        // switched here.
        auto &event = dynamic_cast<TOrviFieldsEventHandler &>(*Formula->AddValueChangedEvent());
        event.FieldList().Add(DetailTable().FindFieldByCaption(QStringLiteral("数量")));
        Host.InitEvent(&event, false);
        return event;
    }
    TOrviTableMap &DetailTable() const { return *Template->FindTableMapByName(QStringLiteral("tableDefine1")); }
    // Looks the list up through Procedure at each call, so it follows the procedure opened last. A
    // procedure of another kind makes the reference cast throw std::bad_cast.
    TOrviCustomFillManager &Fill() const
    {
        return dynamic_cast<TOrviAssignValueProcedure &>(*Procedure).CustomFillManager();
    }
    // Reads the serialised procedure and not the live list, so a test calls SaveView first to see
    // what saving wrote.
    plat::JsonPtr SavedFill() const { return Json(SavedJson())->Get(QStringLiteral("fillConfig")); }
    // Uses isHidden because isVisible is false for a child of a page that is not on screen. A
    // control inside a hidden panel still counts as shown here.
    bool Shown(const char *AName) const { return !Control<QWidget>(AName).isHidden(); }
    bool Ticked(const char *ABox) const { return Control<QCheckBox>(ABox).isChecked(); }
    QString Caption(const char *ABox) const { return Control<QCheckBox>(ABox).text(); }
    TVornDataGrid &Grid() const { return Control<TVornDataGrid>("gridCustomFill"); }
    QString Cell(int ACol, int ARow) const { return Grid().GetCells(ACol, ARow).GetText(); }
    // Calls the grid's colour handler directly with white preset, so white comes back when the
    // handler leaves the colour alone.
    TColor ColorOf(int ARow) const
    {
        TColor color = 0xFFFFFF;
        Grid().OnCellGetColor(&Grid(), QPoint(colSrcExpress, ARow), color);
        return color;
    }
    // Needed after an expression is emptied or an item deleted, before row order and colours are
    // read.
    static void Settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

TEST_F(TAssignFieldProcedureViewTest, the_master_target_is_only_updated)
{
    // The stored options contradict the master table on purpose: an insert that clears the data
    // first.
    OpenOn(QStringLiteral("销售订单"), QStringLiteral(R"("destTableFuncType":"insert","IsClearDataBeforeInsert":true)"));

    EXPECT_EQ(Control<QComboBox>("cbbTable").currentText(), "本表单");
    EXPECT_EQ(Control<QComboBox>("cbbDestTableFunc").currentText(), "更新操作");
    for (const char *name : {"cbbDestTableFunc", "chkIsAppendDataWhenNotMatch", "chkIsClearDataBeforeInsert"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Control<QWidget>(name).isEnabled());
    }
    EXPECT_FALSE(Ticked("chkIsAppendDataWhenNotMatch"));
    EXPECT_FALSE(Ticked("chkIsClearDataBeforeInsert"));
    // Nothing was edited, yet the view is changed, because correcting the stored insert to an
    // update counts as a change that has to be saved.
    EXPECT_TRUE(View->Changed());
    ASSERT_TRUE(SaveView());
    EXPECT_EQ(SavedFill()->GetString(QStringLiteral("destTableFuncType")), "update");
}

TEST_F(TAssignFieldProcedureViewTest, choosing_the_master_as_target_forces_an_update)
{
    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"insert","IsClearDataBeforeInsert":true)"));
    // Makes sure the box starts ticked on the detail table; otherwise finding it unticked after
    // the switch would prove nothing.
    ASSERT_TRUE(Ticked("chkIsClearDataBeforeInsert"));

    Choose("cbbTable", QStringLiteral("本表单"));

    // Index 1 is the update entry; the same choice must have reached the procedure as ldtUpdate.
    EXPECT_EQ(Control<QComboBox>("cbbDestTableFunc").currentIndex(), 1);
    EXPECT_FALSE(Control<QWidget>("cbbDestTableFunc").isEnabled());
    EXPECT_FALSE(Ticked("chkIsClearDataBeforeInsert"));
    EXPECT_EQ(Fill().DestTableFuncType(), ldtUpdate);
}

TEST_F(TAssignFieldProcedureViewTest, an_insert_saves_row_and_column_matches_as_values)
{
    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"insert","version":1,"customFillList":[
        {"srcExpression":"数据源.商品","destFieldCaption":"商品","assignType":"rowColMatch","editable":true,"isSilent":false},
        {"srcExpression":"数据源.数量","destFieldCaption":"数量","assignType":"rowColMatch","editable":true,"isSilent":false}])"));

    // For an insert the box about clearing beforehand is offered, while the options that deal with
    // matching or unmatched rows are hidden.
    EXPECT_TRUE(Shown("chkIsClearDataBeforeInsert"));
    EXPECT_EQ(Caption("chkIsClearDataBeforeInsert"), "插入前删除所有行(列)");
    for (const char *name : {"chkIsAppendDataWhenNotMatch", "checkBoxIsClearCellData", "pnlMatchCondition",
                             "checkBoxIsDelFreeColRow", "pnlAssignHint"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Shown(name));
    }
    ASSERT_TRUE(SaveView());
    const plat::JsonPtr items = SavedFill()->Get(QStringLiteral("customFillList"));
    // Both items must survive; saving turns rowColMatch into value and does not drop them.
    ASSERT_EQ(items->Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(items->At(i)->GetString(QStringLiteral("assignType")), "value");
}

TEST_F(TAssignFieldProcedureViewTest, an_insert_inside_a_field_event_of_the_table_replaces_the_current_row)
{
    UseDetailFieldEvent();

    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"insert")"));

    // The same box as for an ordinary insert, with another meaning: the first source record
    // replaces the row the event was raised on, instead of all rows being deleted first.
    EXPECT_EQ(Caption("chkIsClearDataBeforeInsert"), "数据源首条记录替换当前行(列)");
    EXPECT_FALSE(Shown("pnlAssignHint"));
}

TEST_F(TAssignFieldProcedureViewTest, an_update_without_match_condition_hides_the_append_box)
{
    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"update")"));

    // With neither a condition nor a row and column match nothing can be unmatched, so the clear
    // box speaks of a source without data and the append box has no use.
    EXPECT_TRUE(Shown("checkBoxIsClearCellData"));
    EXPECT_EQ(Caption("checkBoxIsClearCellData"), "数据源未查出数据时清空填报的数据项");
    EXPECT_FALSE(Shown("chkIsAppendDataWhenNotMatch"));
    EXPECT_FALSE(Shown("chkIsClearDataBeforeInsert"));
    EXPECT_TRUE(Shown("pnlMatchCondition"));
    EXPECT_FALSE(Shown("pnlAssignHint"));
}

TEST_F(TAssignFieldProcedureViewTest, a_match_condition_shows_the_unmatched_options_and_clearing_asks)
{
    // The procedure has a data source, which the expression editor is then expected to offer as
    // 数据源.
    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"update")"), QString::fromUtf8(DetailSource));
    bool offersSource = false;
    // Runs while the editor is open and just records what it lists; the text handed back is
    // ExpressAnswer. Both have to be set before the click.
    OnExpressView = [&offersSource](TExpressView &AView) {
        offersSource = !AView.tvTableList->findItems(QStringLiteral("数据源"), Qt::MatchExactly).isEmpty();
    };
    ExpressAnswer = QStringLiteral(" 数据源.商品 = 商品 ");

    Click("btnEditMatchCondition");

    EXPECT_TRUE(offersSource);
    // The answer had a blank at either end; the condition is stored trimmed.
    EXPECT_EQ(Control<QPlainTextEdit>("mmoMatchCondition").toPlainText(), "数据源.商品 = 商品");
    EXPECT_EQ(Caption("checkBoxIsClearCellData"), "清空没有匹配上的");
    EXPECT_TRUE(Shown("chkIsAppendDataWhenNotMatch"));
    EXPECT_TRUE(View->Changed());

    // No comes first because the condition has to be there still for the Yes round. Clearing
    // Spy.Shown in each round lets the comparison demand exactly one question.
    for (const int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        Spy.Shown.clear();
        Spy.Answers = {answer};

        Click("btnClearMatchCondition");

        EXPECT_EQ(Spy.Shown, QStringList{"询问|是否清空匹配条件表达式?"});
        EXPECT_EQ(Control<QPlainTextEdit>("mmoMatchCondition").toPlainText().isEmpty(), answer == mrYes);
    }
    // With the condition gone the options return to those of an unconditional update.
    EXPECT_FALSE(Shown("chkIsAppendDataWhenNotMatch"));
    ASSERT_TRUE(SaveView());
    EXPECT_EQ(SavedFill()->GetString(QStringLiteral("destMatch")), "");
}

TEST_F(TAssignFieldProcedureViewTest, an_update_inside_a_field_event_of_the_table_names_the_event)
{
    UseDetailFieldEvent();

    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"update")"));

    // The hint appears for an update hosted by a field event of the target table; neither an
    // insert there nor an update outside such an event shows it.
    ASSERT_TRUE(Shown("pnlAssignHint"));
    EXPECT_EQ(Control<QLabel>("lblEventHint").text(),
              "注:有匹配条件(或行列匹配操作项)时,将对整个目标表进行匹配赋值，否则只更新[值改变]事件触发时所在的行(列)");
}

TEST_F(TAssignFieldProcedureViewTest, a_lost_target_table_falls_back_to_the_first_table)
{
    // The stored item names 数量, a field of the detail table, so the count of 0 below shows that it
    // is not carried over to the table chosen instead.
    OpenOn(QStringLiteral("已删除的表"), QStringLiteral(R"("customFillList":[
        {"srcExpression":"1","destFieldCaption":"数量","assignType":"value","editable":true,"isSilent":false}])"));

    EXPECT_EQ(Control<QComboBox>("cbbTable").currentIndex(), 0);
    // Compares addresses: the list must point at the template's own definition, which is the first
    // entry of the box.
    EXPECT_EQ(Fill().FillTable(), Template->GetBizClassPropDefine());
    EXPECT_EQ(Fill().Count(), 0);
}

TEST_F(TAssignFieldProcedureViewTest, changing_the_target_clears_the_assignments)
{
    // Version 1 keeps the list from being converted on opening. The view thus starts unchanged,
    // and the change seen at the end comes from the new target.
    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"update","version":1,"customFillList":[
        {"srcExpression":"1","destFieldCaption":"数量","assignType":"value","editable":true,"isSilent":false}])"));
    ASSERT_EQ(Fill().Count(), 1);
    ASSERT_FALSE(View->Changed());

    Choose("cbbTable", QStringLiteral("收款计划"));

    EXPECT_EQ(Fill().Count(), 0);
    EXPECT_EQ(Fill().FillTable(), &Template->FindTableMapByName(QStringLiteral("tableDefine2"))->BizClassPropDefine());
    // The rows now come from 收款计划, whose first field is 期数.
    EXPECT_EQ(Cell(colFillField, 1), "期数");
    EXPECT_TRUE(View->Changed());
}

TEST_F(TAssignFieldProcedureViewTest, the_lock_column_is_hidden_in_a_single_procedure_block)
{
    // Deduction in std::pair turns the literals into const char pointers, so both pairs have one
    // type although the names differ in length; the braced list requires that.
    for (const auto &[cmd, hidden] : {std::pair{"SingeBlock", true}, std::pair{"CondtionBlock", false}}) {
        SCOPED_TRACE(cmd);

        OpenOn(QStringLiteral("订单明细"), QString(), QString(), QString::fromLatin1(cmd));

        EXPECT_EQ(Grid().GetColVisible(colLocked), !hidden);
    }
}

TEST_F(TAssignFieldProcedureViewTest, deleting_free_rows_is_offered_only_where_it_was_checked)
{
    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"insert","isDelFreeColRow":true)"));
    ASSERT_TRUE(Shown("checkBoxIsDelFreeColRow"));
    ASSERT_TRUE(Ticked("checkBoxIsDelFreeColRow"));

    Click("checkBoxIsDelFreeColRow");
    ASSERT_TRUE(SaveView());
    // Taken before the second OpenOn, which puts another procedure in place.
    const QString saved = SavedJson();
    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"insert","isDelFreeColRow":false)"));

    EXPECT_FALSE(Json(saved)->Get(QStringLiteral("fillConfig"))->GetBoolean(QStringLiteral("isDelFreeColRow")));
    // The box appears when the stored flag is true. Once saved as false it is no longer offered on
    // the next opening.
    EXPECT_FALSE(Shown("checkBoxIsDelFreeColRow"));
}

TEST_F(TAssignFieldProcedureViewTest, the_fill_grid_binds_typed_expressions_and_switches_the_options)
{
    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"update")"));

    TypeCell("gridCustomFill", colSrcExpress, rowQuantity, QStringLiteral("数据源.数量"));

    ASSERT_EQ(Fill().Count(), 1);
    // The row with an item gets its own colour while the row beside it stays white.
    EXPECT_EQ(ColorOf(rowQuantity), 16772846U);
    EXPECT_EQ(ColorOf(rowGoods), 0xFFFFFFU);
    EXPECT_TRUE(View->Changed());
    // A single row and column match switches the options just as a match condition does: the clear
    // box now speaks of unmatched rows and the append box appears.
    TypeCell("gridCustomFill", colOpertion, rowQuantity, QStringLiteral("按行[列]匹配"));
    EXPECT_EQ(Caption("checkBoxIsClearCellData"), "清空没有匹配上的");
    EXPECT_TRUE(Shown("chkIsAppendDataWhenNotMatch"));
    ASSERT_TRUE(SaveView());
    const plat::JsonPtr item = SavedFill()->Get(QStringLiteral("customFillList"))->At(0);
    EXPECT_EQ(item->GetString(QStringLiteral("destFieldCaption")), "数量");
    EXPECT_EQ(item->GetString(QStringLiteral("assignType")), "rowColMatch");

    // Emptying the expression removes the item and with it the match, so captions and colour go
    // back to their state before typing.
    TypeCell("gridCustomFill", colSrcExpress, rowQuantity, QString());
    Settle();

    EXPECT_EQ(Fill().Count(), 0);
    EXPECT_EQ(Caption("checkBoxIsClearCellData"), "数据源未查出数据时清空填报的数据项");
    EXPECT_EQ(ColorOf(rowQuantity), 0xFFFFFFU);
}

TEST_F(TAssignFieldProcedureViewTest, removing_an_item_moves_its_row_below_the_bound_rows)
{
    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"update")"));
    TypeCell("gridCustomFill", colSrcExpress, rowGoods, QStringLiteral("数据源.商品"));
    TypeCell("gridCustomFill", colSrcExpress, rowQuantity, QStringLiteral("数据源.数量"));

    TypeCell("gridCustomFill", colSrcExpress, rowGoods, QString());
    Settle();

    // 商品 on row 1 and 数量 on row 2 were bound. After the first is emptied, 数量 is the one bound row
    // and moves to row 1, and the colour goes with it.
    EXPECT_EQ(Cell(colFillField, 1), "数量");
    EXPECT_EQ(ColorOf(1), 16772846U);
    EXPECT_EQ(ColorOf(rowAmount), 0xFFFFFFU);
}

TEST_F(TAssignFieldProcedureViewTest, the_data_source_area_folds_and_unfolds)
{
    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"update")"), QString::fromUtf8(DetailSource));
    QToolButton &fold = Control<QToolButton>("btnSrcObjPnlVisible");
    QSplitter &splitter = Control<QSplitter>("splitter1");
    ASSERT_TRUE(Shown("pnlDataSrcView"));
    // The tooltip names what the next click will do: 收拢 while the area is open, 展开 while it is
    // folded.
    EXPECT_EQ(fold.toolTip(), "收拢");

    fold.click();

    EXPECT_FALSE(Shown("pnlDataSrcView"));
    // Handle 1 sits in front of the splitter's second widget; it is hidden too, so a folded area
    // cannot be dragged open.
    EXPECT_TRUE(splitter.handle(1)->isHidden());
    EXPECT_EQ(fold.toolTip(), "展开");

    fold.click();

    EXPECT_TRUE(Shown("pnlDataSrcView"));
    EXPECT_EQ(fold.toolTip(), "收拢");
}

TEST_F(TAssignFieldProcedureViewTest, the_panel_unfolds_a_folded_area_when_a_source_is_chosen)
{
    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"update")"), QString::fromUtf8(DetailSource));
    Click("btnSrcObjPnlVisible");
    ASSERT_FALSE(Shown("pnlDataSrcView"));

    Choose("cbbDataSrcType", QStringLiteral("收款计划"));

    EXPECT_TRUE(Shown("pnlDataSrcView"));
    // The button has to follow although it was not clicked, or its next click would be announced
    // wrongly.
    EXPECT_EQ(Control<QToolButton>("btnSrcObjPnlVisible").toolTip(), "收拢");
}

TEST_F(TAssignFieldProcedureViewTest, saving_writes_the_execution_and_the_chosen_source)
{
    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"update")"));

    Choose("cbbExecuteType", QStringLiteral("并行执行"));
    Choose("cbbDataSrcType", QStringLiteral("订单明细"));
    ASSERT_TRUE(SaveView());

    const plat::JsonPtr saved = Json(SavedJson());
    EXPECT_TRUE(saved->GetBoolean(QStringLiteral("concurrent")));
    // The choice is made by the table's caption but stored under its class name.
    EXPECT_EQ(saved->Get(QStringLiteral("srcObject"))->GetString(QStringLiteral("className")), "tableDefine1");
}

TEST_F(TAssignFieldProcedureViewTest, an_unedited_update_saves_byte_equal)
{
    OpenOn(QStringLiteral("订单明细"),
           QStringLiteral(R"("destTableFuncType":"update","destMatch":"数据源.商品 = 商品","isAppendDataWhenNotMatch":true,
               "isClearCellData":true,"version":1,"customFillList":[
        {"srcExpression":"数据源.数量","destFieldCaption":"数量","assignType":"formula","editable":false,"isSilent":true}])"),
           QString::fromUtf8(DetailSource));
    // Taken after opening, so the comparison is between two serialised forms and not with the
    // literal above, whose line breaks would differ. Version 1 also rules out a conversion on
    // load.
    const QString before = SavedJson();

    ASSERT_TRUE(SaveView());

    EXPECT_EQ(SavedJson(), before);
}

TEST_F(TAssignFieldProcedureViewTest, the_show_timer_gives_the_assignments_the_room_left)
{
    TAssignFieldProcedureView &view = OpenOn(QStringLiteral("订单明细"));
    QTimer &timer = Control<QTimer>("tmrShow");
    // Opening alone does not start the timer; showing the page does.
    EXPECT_FALSE(timer.isActive());
    Page.resize(600, 900);
    Page.show();
    EXPECT_TRUE(timer.isActive());

    // Called directly instead of waiting for the interval. One tick stops the timer, and the
    // assignment panel gets a minimum height of at least 200.
    view.ShowTimerTick();

    EXPECT_FALSE(timer.isActive());
    EXPECT_GE(Control<QWidget>("pnlFuncView").minimumHeight(), 200);
}

TEST_F(TAssignFieldProcedureViewTest, an_old_fill_list_is_rewritten_against_the_data_source)
{
    // No version member, and f2 is a field name, not an expression on 数据源.
    const QString oldFill = QStringLiteral(R"("destTableFuncType":"update","customFillList":[
        {"srcExpression":"f2","destFieldCaption":"数量","assignType":"value","editable":true,"isSilent":false}])");
    OpenOn(QStringLiteral("订单明细"), oldFill, QString::fromUtf8(DetailSource));

    ASSERT_EQ(Fill().Count(), 1);
    EXPECT_EQ(Fill().Items(0)->SrcExpression, "数据源.数量");
    EXPECT_TRUE(Fill().HasVersion);
    EXPECT_TRUE(View->Changed());

    // Without a data source there is nothing to resolve f2 against. The list stays in its old
    // form, without a version, and the view stays unchanged.
    OpenOn(QStringLiteral("订单明细"), oldFill);

    EXPECT_EQ(Fill().Items(0)->SrcExpression, "f2");
    EXPECT_FALSE(Fill().HasVersion);
    EXPECT_FALSE(View->Changed());
}

TEST_F(TAssignFieldProcedureViewTest, deleting_the_selected_assignment_refreshes_the_options)
{
    OpenOn(QStringLiteral("订单明细"), QStringLiteral(R"("destTableFuncType":"update","version":1,"customFillList":[
        {"srcExpression":"数据源.数量","destFieldCaption":"数量","assignType":"rowColMatch","editable":true,"isSilent":false}])"));
    ASSERT_EQ(Caption("checkBoxIsClearCellData"), "清空没有匹配上的");
    // The delete button works on the current row, so a cell of the item's row is selected first;
    // the Yes for the confirmation is queued before the click.
    Grid().ChangeCurrent(QPoint(colSrcExpress, 1), true, true);
    Spy.Answers = {mrYes};

    Click("btnDelCustomFill");
    Settle();

    EXPECT_EQ(Fill().Count(), 0);
    EXPECT_EQ(Caption("checkBoxIsClearCellData"), "数据源未查出数据时清空填报的数据项");
    EXPECT_FALSE(Shown("chkIsAppendDataWhenNotMatch"));
}
