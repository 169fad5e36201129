/*
 * Fills destination tables from source tables through the executor of an assign-value procedure,
 * then checks the records, the announced changes and the raised messages. A test sets the
 * destination and the items first and hands over the source last, while the view's Records show
 * the start, the changes and the end of the fill. The first fixture works on the tables of the
 * sales order, the second on a cross table, where items can match headings as well as write
 * values. Column joins the values of a field with commas, so an expected text that ends in a comma
 * has an empty last record.
 */
#include "OrviAssignValueExecutor.h"

#include "../../../model/forms/tests/CrossTableFixture.h"
#include "AssignValueTestBed.h"
#include "OrviChangeTableCmd.h"
#include "OrviDataSrcDefine.h"
#include "OrviThread.h"

#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

namespace OrviAssignValueExecutor_test {

using assignvaluetest::CountedGoods;
using assignvaluetest::GoodsTable;
using assignvaluetest::TAssignValueTest;

// Logs "paint" on each paint.
class TPaintLog : public QWidget
{
public:
    explicit TPaintLog(QStringList &ALog) : FLog(ALog) {}

protected:
    void paintEvent(QPaintEvent *) override { FLog << QStringLiteral("paint"); }

private:
    // Held by reference, so the log must outlive the widget; the test below declares its list
    // before the widget, which is therefore destroyed first.
    QStringList &FLog;
};

// A GUI task that runs a function.
class TCallTask : public TOrviTask
{
public:
    explicit TCallTask(std::function<void()> ACall) : FCall(std::move(ACall)) {}

protected:
    void DoExecute() override { FCall(); }
    // An exception passed in here is dropped, so a test notices a failed call by what is missing
    // from its log.
    void HandleError(const Exception &) override {}

private:
    std::function<void()> FCall;
};

// 订单明细 holds five records, 0 to 2 with goods "a", "b", "c".
class TAssignValueFillTest : public TAssignValueTest
{
protected:
    void SetUp() override
    {
        TAssignValueTest::SetUp();
        // Records 3 and 4 stay empty, and the tests count on them as the room that an append uses
        // up before it has to insert.
        for (int i = 0; i < 3; ++i)
            Write(Detail(), i, u"商品", QString(QChar(u'a' + i)));
    }
    TOrviBizObjectSet &Detail() const { return Set(u"订单明细"); }
    TOrviBizObjectSet &Plan() const { return Set(u"收款计划"); }
    // Fills 商品 and 数量 of 订单明细 from the source's columns.
    void FillDetailGoods(TOrviDestTableFuncType AFunc = ldtInsert)
    {
        FillInto(u"订单明细", AFunc);
        Item(u"商品", QStringLiteral("数据源.商品"));
        Item(u"数量", QStringLiteral("数据源.数量"));
    }
};

TEST_F(TAssignValueFillTest, a_fill_without_destination_or_record_controls_raises)
{
    logictest::TLogicTestView plainView(QStringLiteral("销售订单"));
    const TspRef<IOrviCodeBlockContext> plainContext = plainView.CreateExceuteContext(nullptr);
    // The executor is created without a context; the view's lack of the record controls interface
    // comes out in Init, before a row is filled.
    const TspRef<IOrviProcedureExecutor> executor = Procedure.CreateExecuter();

    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { Run(); }),
              "赋值操作【赋值】的目录表未指定,请联系开发人员检查！");
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { executor->Init(*plainContext); }),
              "当前表单不支持接口IOrviBizObjectCtrlFunc, 请联系开发人员检查!");
}

TEST_F(TAssignValueFillTest, a_fill_whose_table_the_designer_removed_has_no_destination)
{
    const std::unique_ptr<TOrviUserTemplate> designed = servicestest::SalesOrderTemplate();
    TOrviTableMap *detail = designed->FindTableMapByCaption(QStringLiteral("订单明细"));
    Procedure.InitBizTemplate(designed.get());
    TOrviCustomFillManager &fill = Procedure.CustomFillManager();
    fill.SetFillTable(&detail->BizClassPropDefine());
    fill.AddCustomFillItem(QStringLiteral("数据源.数量"), &FieldMap(*detail, u"数量"), latValue, false, false);

    // Deleting the table reaches into the fill manager: the table pointer becomes null, the items
    // go, and the saved JSON has no destTable. The run then raises the same message as a fill that
    // never had a destination.
    TOrviDelTableCmd(designed.get(), detail, nullptr, nullptr).DoExec();

    EXPECT_EQ(fill.FillTable(), nullptr);
    EXPECT_EQ(fill.Count(), 0);
    EXPECT_FALSE(Procedure.SaveToJson()->Get(QStringLiteral("fillConfig"))->Contains(QStringLiteral("destTable")));
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { Run(); }),
              "赋值操作【赋值】的目录表未指定,请联系开发人员检查！");
}

TEST_F(TAssignValueFillTest, without_a_source_the_items_are_evaluated_once_against_one_empty_row)
{
    FillInto(u"订单明细");
    Item(u"商品", QStringLiteral("\"x\""));

    EXPECT_TRUE(Run());

    EXPECT_EQ(Column(Detail(), u"商品"), "a,b,c,x,");
    // The row that stands in for the missing source has no columns, so a literal can be evaluated
    // against it but a property of 数据源 cannot.
    Procedure.CustomFillManager().Items(0)->SrcExpression = QStringLiteral("数据源.x");
    const auto error = quilltest::Raised<EOrviException>([&] { Run(); });
    ASSERT_TRUE(error);
    QString detail;
    error->GetDetailMsgStr(detail);
    // The engine names properties in capitals.
    EXPECT_TRUE(detail.contains(u"属性x不存在"_qs, Qt::CaseInsensitive)) << detail.toStdString();
    // The failed evaluation must still close the fill, or the set would stay in its updating state
    // for whatever runs next.
    EXPECT_FALSE(Detail().IsUpdating());
    EXPECT_EQ(View.Records.last(), "EndAssign 订单明细");
}

TEST_F(TAssignValueFillTest, a_destination_the_form_lacks_raises)
{
    FillDetailGoods();
    View.Sets = nullptr;

    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { Assign(nullptr); }),
              QStringLiteral("数据表[%1]未找到!").arg(Table(u"订单明细").Name()));
    // The lookup of the destination fails before the fill opens, so not even a StartAssign is
    // recorded.
    EXPECT_TRUE(View.Records.isEmpty());
}

TEST_F(TAssignValueFillTest, the_source_row_is_no_name_of_the_engine_after_the_fill)
{
    FillDetailGoods();

    // The table is a temporary that dies at the end of this statement, so a row name left in the
    // engine would refer to a row that no longer exists.
    Assign(GoodsTable({{"p", 1}}).get());

    EXPECT_TRUE(quilltest::Raised<Exception>([&] { Context->CalcExpression(u"数据源.商品"_qs); }));
    EXPECT_EQ(Value(Detail(), 3, u"商品"), "p");
}

TEST_F(TAssignValueFillTest, a_field_the_fill_set_lacks_raises_and_the_fill_still_ends)
{
    FillInto(u"订单明细");
    // The item's field belongs to 收款计划 while the fill goes to 订单明细, so the lookup fails after the
    // fill has opened; StartAssign must still be paired with EndAssign.
    Procedure.CustomFillManager().AddCustomFillItem(QStringLiteral("1"), &FieldMap(Table(u"收款计划"), u"期数"),
                                                    latValue, false, false);

    const QString error = quilltest::RaisedMessage<Exception>([&] { Assign(nullptr); });

    EXPECT_EQ(error, QStringLiteral("【%1】中无法找到数据项【期数】，请联系设计人员检查!").arg(Detail().GetPath()));
    EXPECT_FALSE(Detail().IsUpdating());
    EXPECT_EQ(View.Records, (QStringList{"StartAssign 订单明细", "EndAssign 订单明细"}));
}

TEST_F(TAssignValueFillTest, appending_inserts_after_the_last_record_that_is_not_empty_only_what_is_missing)
{
    FillDetailGoods();
    TOrviBizObject *formerThird = Detail().GetBizObject(3);
    ASSERT_EQ(Detail().GetObjectCount(), 5);

    EXPECT_TRUE(Assign(GoodsTable({{"p", 1}, {"q", 2}, {"r", 3}}).get()));

    // Three rows need three places after "c", and two empty records are there, so one record is
    // inserted at index 3 and the former record 3 moves to 4. Writing the last of them leaves a
    // new empty record at the end, seven in all.
    EXPECT_EQ(Detail().GetBizObject(4), formerThird);
    EXPECT_EQ(Column(Detail(), u"商品"), "a,b,c,p,q,r,");
    EXPECT_EQ(Column(Detail(), u"数量"), ",,,1,2,3,");
}

TEST_F(TAssignValueFillTest, clearing_before_inserting_resets_every_record_first)
{
    FillDetailGoods();
    Procedure.CustomFillManager().IsClearDataBeforeInsert = true;

    Assign(GoodsTable({{"p", 1}, {"q", 2}}).get());

    // Once the records are reset none counts as filled, so "p" goes to record 0 instead of
    // following "c". The prefix covers the first five records and leaves the rest open.
    EXPECT_TRUE(Column(Detail(), u"商品").startsWith(u"p,q,,,"_qs)) << Column(Detail(), u"商品").toStdString();
}

TEST_F(TAssignValueFillTest, updating_another_table_leaves_the_last_rows_values_in_every_record_and_extends_it_past_its_edge)
{
    FillInto(u"收款计划", ldtUpdate);
    Item(u"期数", QStringLiteral("数据源.数量"));
    // Counted before the fill, because the fill itself adds a record.
    const int records = Plan().GetObjectCount();
    ASSERT_GT(records, 0);

    Assign(GoodsTable({{"p", 1}, {"q", 2}}).get());

    // Each source row is written to every record, so the 2 of the second row replaces the 1 of the
    // first. The final comma is the empty record that appears after the last one is written.
    EXPECT_EQ(Column(Plan(), u"期数"), QStringList(records, u"2"_qs).join(u',') + u',');
}

TEST_F(TAssignValueFillTest, from_a_change_of_its_own_record_insert_follows_it_and_update_writes_it_alone)
{
    FillDetailGoods();
    // The triggering record is the anchor: with record 1 as the trigger, "p" and "q" are inserted
    // at 2 and 3 and push "c" to 4.
    TriggerBy(Detail(), 1, u"商品");

    Assign(GoodsTable({{"p", 1}, {"q", 2}}).get());

    EXPECT_EQ(Column(Detail(), u"商品").left(9), "a,b,p,q,c");
    Procedure.CustomFillManager().SetDestTableFuncType(ldtUpdate);
    Assign(GoodsTable({{"s", 7}}).get());
    // In update mode the same trigger limits the write to record 1, so "b" becomes "s" with
    // quantity 7 while the two inserted records keep 1 and 2. left() cuts off the records behind
    // them, which are not checked here.
    EXPECT_EQ(Column(Detail(), u"商品").left(9), "a,s,p,q,c");
    EXPECT_EQ(Column(Detail(), u"数量").left(7), ",7,1,2,");
}

TEST_F(TAssignValueFillTest, the_master_table_is_updated_never_extended_and_stays_in_update_mode)
{
    FillInto(u"销售订单", ldtInsert);
    Item(u"客户", QStringLiteral("数据源.商品"));
    TOrviBizObjectSet &master = Set(u"销售订单");

    // Both rows land in the single master record, so "q" overwrites "p". The executor changes the
    // insert setting of the procedure itself, which is why the update mode is still found there
    // afterwards.
    Assign(GoodsTable({{"p", 1}, {"q", 2}}).get());

    EXPECT_EQ(master.GetObjectCount(), 1);
    EXPECT_EQ(Value(master, 0, u"客户"), "q");
    EXPECT_EQ(Procedure.CustomFillManager().DestTableFuncType(), ldtUpdate);
}

TEST_F(TAssignValueFillTest, an_empty_source_clears_the_fill_fields_of_records_whose_controls_exist)
{
    FillDetailGoods(ldtUpdate);
    Procedure.CustomFillManager().IsClearCellData = true;
    // The recreated record has no controls, and its goods are written again inside a load scope,
    // after which the controls are still missing. The inner block ends the scope before the fill
    // starts.
    Detail().GetBizObject(1)->Recreate();
    {
        const TOrviBizObjectSetLoadScope loading(Detail());
        Write(Detail(), 1, u"商品", QStringLiteral("b"));
    }
    ASSERT_TRUE(View.HasInitedCtrl(Detail().GetBizObject(0)));
    ASSERT_FALSE(View.HasInitedCtrl(Detail().GetBizObject(1)));

    Assign(GoodsTable({}).get());

    // Records 0 and 2 lose their goods, while record 1, without controls, keeps "b".
    EXPECT_EQ(Column(Detail(), u"商品"), ",b,,,");
}

TEST_F(TAssignValueFillTest, matching_rows_and_columns_writes_matched_clears_and_appends_the_others)
{
    FillInto(u"订单明细", ldtUpdate);
    Item(u"商品", QStringLiteral("数据源.商品"), latRowColMatch);
    Item(u"数量", QStringLiteral("数据源.数量"));
    Write(Detail(), 0, u"数量", QStringLiteral("9"));
    Write(Detail(), 2, u"数量", QStringLiteral("9"));
    // Clearing passes over records whose controls do not exist, so the controls are made here for
    // the three records that the fill has to match or clear.
    for (int i = 0; i < 3; ++i)
        View.InitCtrl(Detail().GetBizObject(i), true, false);
    TOrviCustomFillManager &fill = Procedure.CustomFillManager();
    fill.IsClearCellData = true;
    fill.IsAppendWhenNotRowColMatch = true;

    Assign(GoodsTable({{"b", 5}, {"z", 6}, {"y", 7}}).get());

    // 商品 is the key. Row "b" finds record 1 and writes 5 there; records 0 and 2 match no row, so
    // their 9 is cleared while their key stays. "z" and "y" match no record and go to the empty
    // records 3 and 4, and a new empty record follows.
    EXPECT_EQ(Column(Detail(), u"商品"), "a,b,c,z,y,");
    EXPECT_EQ(Column(Detail(), u"数量"), ",5,,6,7,");
}

TEST_F(TAssignValueFillTest, only_changed_values_are_announced_with_their_items_silence)
{
    FillInto(u"订单明细", ldtUpdate);
    Item(u"商品", QStringLiteral("\"a\""));
    Item(u"数量", QStringLiteral("3"), latValue, true);
    View.Records.clear();
    // Record 1 now holds the value the fill will write, as record 0 already does, so neither may
    // announce 商品.
    Write(Detail(), 1, u"商品", QStringLiteral("a"));

    Assign(GoodsTable({{"p", 1}}).get());

    // The slice skips the first entry of the log. Announcements run record by record and, within a
    // record, in the order of the items; the quantity carries the silence of its item.
    EXPECT_EQ(View.Records.mid(1, 5), (QStringList{"Changed 数量 0 silent=1", "Changed 数量 1 silent=1",
                                                   "Changed 商品 2 silent=0", "Changed 数量 2 silent=1",
                                                   "Changed 商品 3 silent=0"}));
}

TEST_F(TAssignValueFillTest, a_long_append_lets_the_loop_run_every_500_rows_holding_the_views_tasks)
{
    FillDetailGoods();
    QStringList events;
    const auto task = spNew<TCallTask>([&] { events << QStringLiteral("task"); });
    QTimer tick;
    tick.setSingleShot(true);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        events << QStringLiteral("tick");
        View.AddGUITask(spNew<TCallTask>([&] { events << QStringLiteral("tick task"); }), 0);
    });
    TPaintLog painted(events);
    painted.resize(20, 20);
    painted.show();
    // The first paint caused by show() is waited for and cleared away, so that a later "paint" can
    // come from nothing but the update() below.
    ASSERT_TRUE(quilltest::WaitFor([&] { return !events.isEmpty(); }));
    events.clear();
    // The count is a running total of the class, so the test compares differences.
    int before = TOrviAssignValueExecutor::YieldCount();
    View.AddGUITask(task, 0);
    tick.start(0);
    painted.update();

    Assign(CountedGoods(500).get());
    // Exactly 500 rows do not yield. The timer, the paint and the task are all pending by now, so
    // an empty log proves that the event loop did not run.
    EXPECT_EQ(TOrviAssignValueExecutor::YieldCount(), before);
    EXPECT_TRUE(events.isEmpty());
    before = TOrviAssignValueExecutor::YieldCount();
    Assign(CountedGoods(1001).get());
    events << QStringLiteral("end");

    // 1001 rows yield twice. During those yields the timer and the paint get through, but the
    // tasks of the view, including the one added by the timer, wait until the fill is over.
    EXPECT_EQ(TOrviAssignValueExecutor::YieldCount() - before, 2);
    // The five entries are tick, paint, end and the two tasks; the tasks arrive once this wait
    // runs the loop again.
    EXPECT_TRUE(quilltest::WaitFor([&] { return events.size() == 5; }));
    const int end = events.indexOf(u"end"_qs);
    EXPECT_LT(events.indexOf(u"tick"_qs), end);
    EXPECT_LT(events.indexOf(u"paint"_qs), end);
    EXPECT_GT(events.indexOf(u"task"_qs), end);
    EXPECT_GT(events.indexOf(u"tick task"_qs), end);
}

} // namespace OrviAssignValueExecutor_test

namespace OrviAssignValueExecutor_test {

// The cross table 销售矩阵 of 区域销售, its row headings 东 and 西, its
// column headings 1月, 2月 and 3月, filled by a procedure of the template.
class TAssignValueCrossTest : public crosstabletest::TCrossTableTest
{
protected:
    void SetUp() override
    {
        TCrossTableTest::SetUp();
        RegisterLogic();
        Open();
        View.Sets = Manager.get();
        View.Template = Template.get();
        Procedure.Caption = QStringLiteral("赋值");
        Procedure.InitBizTemplate(Template.get());
        Procedure.CustomFillManager().SetFillTable(&CrossMap().BizClassPropDefine());
        // The headings are the keys of the match: row 0 is 东, row 1 is 西, and column n carries the
        // month n + 1.
        for (int row = 0; row < 2; ++row)
            Rows().GetBizObject(row)->SetValue(u"地区"_qs, logictest::Text(row == 0 ? u"东"_qs : u"西"_qs));
        for (int col = 0; col < 3; ++col)
            Cols().GetBizObject(col)->SetValue(u"月份"_qs, logictest::Text(QStringLiteral("%1月").arg(col + 1)));
    }
    void Item(const char16_t *AField, const QString &AExpression, TOrviAssignType AType)
    {
        Procedure.CustomFillManager().AddCustomFillItem(AExpression, &FieldMap(AField), AType, false, false);
    }
    // Each call makes a fresh executor and hands it the source directly, so no data source of the
    // procedure is needed. The cast to a reference throws if the executor lacks the interface.
    void Assign(TOrviDataTable *ASource)
    {
        const TspRef<IOrviProcedureExecutor> executor = Procedure.CreateExecuter();
        executor->Init(*Context);
        dynamic_cast<IOrviDoAssignValue &>(*executor).DoAssignValue(ASource);
    }
    static std::unique_ptr<TOrviDataTable> Sales(const std::vector<std::tuple<QString, QString, int>> &ARows)
    {
        auto table = std::make_unique<TOrviDataTable>();
        // Each column has a name and a caption, and the items address it by the caption, as in
        // 数据源.地区.
        table->AddColumn(QStringLiteral("region"), QStringLiteral("地区"), lftString);
        table->AddColumn(QStringLiteral("month"), QStringLiteral("月份"), lftString);
        table->AddColumn(QStringLiteral("qty"), QStringLiteral("销量"), lftInteger);
        for (const auto &[region, month, qty] : ARows) {
            TOrviDataRow *row = table->AddDataRow();
            row->SetAsString(0, region);
            row->SetAsString(1, month);
            row->SetAsInt64(2, qty);
        }
        return table;
    }
    // A cell that was never written reads as an empty string.
    QString Sold(int ARow, int ACol)
    {
        TGxFormulaValue value;
        At(ARow, ACol).FindPropValue(u"销量"_qs, value);
        return TOrviPropValueConvert::ToStr(value);
    }

    assignvaluetest::TAssignValueTestView View{QStringLiteral("区域销售")};
    // Created from View while the members are initialised, so View must be declared before it; the
    // sets and the template reach the view later, in SetUp.
    TspRef<IOrviCodeBlockContext> Context = View.CreateExceuteContext(nullptr);
    TOrviAssignValueProcedure Procedure;
};

TEST_F(TAssignValueCrossTest, matching_region_and_month_writes_the_crossing_of_each_row_and_grows_past_the_corner)
{
    Procedure.CustomFillManager().SetDestTableFuncType(ldtUpdate);
    Item(u"地区", QStringLiteral("数据源.地区"), latRowColMatch);
    Item(u"月份", QStringLiteral("数据源.月份"), latRowColMatch);
    Item(u"销量", QStringLiteral("数据源.销量"), latValue);

    // 东 and 2月 cross at row 0, column 1; 西 and 3月 at row 1, column 2, the last cell of the
    // headings set above. No heading equals 北.
    Assign(Sales({{"东", "2月", 5}, {"西", "3月", 7}, {"北", "1月", 9}}).get());

    EXPECT_EQ(Sold(0, 1), "5");
    EXPECT_EQ(Sold(1, 2), "7");
    EXPECT_EQ(Sold(0, 0), "");
    // The template lets the rows grow, not the columns.
    EXPECT_EQ(Rows().GetObjectCount(), 3);
    EXPECT_EQ(Cols().GetObjectCount(), 3);
}

TEST_F(TAssignValueCrossTest, appending_row_headings_grows_the_rows_and_keeps_one_free_row)
{
    Item(u"地区", QStringLiteral("数据源.地区"), latValue);

    // 北 goes to row 2 and 南 to row 3, and row 4 is the free one. Five rows by three columns give
    // the 15 data cells checked below; month and quantity have no item and are not used.
    Assign(Sales({{"北", "", 0}, {"南", "", 0}}).get());

    ASSERT_EQ(Rows().GetObjectCount(), 5);
    TGxFormulaValue value;
    Rows().GetBizObject(3)->FindPropValue(u"地区"_qs, value);
    EXPECT_EQ(TOrviPropValueConvert::ToStr(value), "南");
    EXPECT_EQ(Data().GetObjectCount(), 15);
}

} // namespace OrviAssignValueExecutor_test
