/*
 * Exercises two controllers that tie combo boxes to the table and field of a procedure.
 * InitCbbTable fills a table box from the template, UpdateView shows what the procedure is bound
 * to, and a choice in a box travels back into the procedure and out through the change callbacks.
 * Both controllers share one TOrviUpdateController, and choices made while it is updating are
 * ignored. The Events list records which callbacks ran and in what order, so an empty list proves
 * that a step was quiet.
 */
#include "OrviProcedureTableBindController.h"

#include "OrviBizClass.h"
#include "OrviImageComboBox.h"
#include "OrviPropDefine.h"
#include "OrviRowColProcedures.h"
#include "OrviUpdateController.h"
#include "OrviUpdateScope.h"
#include "OrviVisibleProcedures.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QComboBox>

namespace bindcontrollertest {

using namespace logicdesigntest;

// 销售订单 with an image-box field binder on a field-bound procedure and a
// detail-table binder on a table-bound one; every event is counted.
class TBindControllerTest : public ::testing::Test
{
protected:
    TBindControllerTest()
    {
        FieldProcedure.InitBizTemplate(Template.get());
        TableProcedure.InitBizTemplate(Template.get());
        FieldBinder.InitCtrl(UpdateCtrl, TableBox, FieldBox);
        FieldBinder.InitProcedure(&FieldProcedure);
        DetailBinder.InitCtrl(UpdateCtrl, DetailBox);
        DetailBinder.InitProcedure(&TableProcedure);
        // The callbacks common to both controllers are set through the base class, so their events
        // land in one list and can be compared in sequence.
        for (TOrviProcedureTableBindBaseController *binder :
             std::initializer_list<TOrviProcedureTableBindBaseController *>{&FieldBinder, &DetailBinder}) {
            binder->OnChanged = [this] { Events << QStringLiteral("changed"); };
            binder->OnTableChanged = [this](TOrviObjectField *ATable) {
                Events << QStringLiteral("table ") + (ATable ? ATable->Caption() : QStringLiteral("-"));
            };
        }
        FieldBinder.OnFieldChanged = [this](TOrviField *AField) {
            Events << QStringLiteral("field ") + (AField ? AField->Caption() : QStringLiteral("-"));
        };
    }

    // "本表单" stands for the master table, which is reached through the template and not by caption;
    // its own caption is 销售订单. Other captions are looked up among the detail tables.
    IOrviBizClass *Table(const QString &ACaption) const
    {
        return ACaption == u"本表单" ? Template->GetBizClassPropDefine()->BizClass()
                                      : Template->FindDetailTableByCaption(ACaption);
    }
    static QStringList Texts(const QComboBox &ABox)
    {
        QStringList texts;
        for (int i = 0; i < ABox.count(); ++i)
            texts << ABox.itemText(i);
        return texts;
    }
    // Fills the boxes without showing the procedures' bindings; that takes UpdateView, so a test
    // can stop between the two states.
    void Fill()
    {
        FieldBinder.InitCbbTable(Template.get());
        DetailBinder.InitCbbTable(Template.get());
    }

    // Declared first and so destroyed last: the procedures and controllers below hold pointers to
    // its tables and fields.
    std::unique_ptr<TOrviUserTemplate> Template = MakeTemplate();
    TOrviDetailFieldVisibleProcedure FieldProcedure;
    TOrviMergeSameValueProcedure TableProcedure;
    TOrviUpdateController UpdateCtrl;
    TOrviImageComboBox TableBox;
    QComboBox FieldBox;
    QComboBox DetailBox;
    TOrviImageCbbProcedureFieldBindController FieldBinder;
    TOrviDetailTableBindController DetailBinder;
    QStringList Events;
};

TEST_F(TBindControllerTest, the_image_box_offers_this_form_then_the_detail_tables_with_the_first_chosen)
{
    Fill();

    ASSERT_EQ(Texts(TableBox), (QStringList{"本表单", "订单明细", "收款计划"}));
    // Each pair is image index and indent: the master table has 0 and 0, the detail tables 1 and
    // 1, which sets them one level below it.
    const int expected[][2] = {{0, 0}, {1, 1}, {1, 1}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TableBox.ItemImageIndex(i), expected[i][0]);
        EXPECT_EQ(TableBox.ItemIndent(i), expected[i][1]);
    }
    EXPECT_EQ(TableBox.currentIndex(), 0);
    EXPECT_EQ(FieldBinder.GetSelectedTable(), Template->GetBizClassPropDefine());
    EXPECT_EQ(Texts(DetailBox), (QStringList{"订单明细", "收款计划"}));
    // The detail box starts with nothing chosen, while the image box preselects its first entry.
    // Neither raises an event.
    EXPECT_EQ(DetailBox.currentIndex(), -1);
    EXPECT_TRUE(Events.isEmpty());
}

TEST_F(TBindControllerTest, the_filter_keeps_tables_out_of_both_boxes)
{
    // Setting AHandled to true tells the controller that the table is dealt with, so it adds no
    // entry for it.
    const auto keepOutPlan = [](TOrviObjectField *ATable, bool &AHandled) { AHandled = ATable->Caption() == u"收款计划"; };
    FieldBinder.OnLoadDeitalTableHandleEvent = keepOutPlan;
    DetailBinder.OnLoadDeitalTableHandleEvent = keepOutPlan;

    Fill();

    EXPECT_EQ(Texts(TableBox), (QStringList{"本表单", "订单明细"}));
    EXPECT_EQ(Texts(DetailBox), QStringList{"订单明细"});
}

TEST_F(TBindControllerTest, a_binding_the_template_lacks_is_dropped_when_shown)
{
    // A second template has tables with the same captions but other objects. The bindings below
    // are dropped all the same, which shows that tables are matched by identity and not by
    // caption.
    const std::unique_ptr<TOrviUserTemplate> other = MakeTemplate();
    FieldProcedure.SetBizClass(other->FindDetailTableByCaption(QStringLiteral("订单明细")));
    FieldProcedure.SetField(other->FindDetailTableByCaption(QStringLiteral("订单明细"))->GetBasePropDefine(0));
    TableProcedure.SetBizClass(other->FindDetailTableByCaption(QStringLiteral("收款计划")));
    Fill();

    FieldBinder.UpdateView();
    DetailBinder.UpdateView();

    EXPECT_EQ(TableBox.currentIndex(), -1);
    EXPECT_EQ(DetailBox.currentIndex(), -1);
    EXPECT_EQ(FieldProcedure.BizClass(), nullptr);
    EXPECT_EQ(FieldProcedure.Field(), nullptr);
    EXPECT_EQ(FieldBox.count(), 0);
    EXPECT_EQ(TableProcedure.BizClass(), nullptr);
    // One "changed" per controller, even though the first lost both table and field, and no table
    // or field event, since nobody chose anything.
    EXPECT_EQ(Events, (QStringList{"changed", "changed"}));
}

TEST_F(TBindControllerTest, the_bound_table_and_field_are_shown_quietly)
{
    FieldProcedure.SetBizClass(Table("订单明细"));
    FieldProcedure.SetField(Table("订单明细")->FindBasePropDefineByCaption(QStringLiteral("单价")));
    TableProcedure.SetBizClass(Table("收款计划"));
    Fill();

    FieldBinder.UpdateView();
    DetailBinder.UpdateView();

    EXPECT_EQ(TableBox.currentText(), "订单明细");
    EXPECT_EQ(Texts(FieldBox), (QStringList{"商品", "数量", "单价", "金额"}));
    EXPECT_EQ(FieldBox.currentText(), "单价");
    EXPECT_EQ(DetailBox.currentText(), "收款计划");
    // UpdateView must leave the shared bracket closed, or later choices by the user would be
    // ignored.
    EXPECT_FALSE(UpdateCtrl.IsUpdating());
    EXPECT_TRUE(Events.isEmpty());
}

TEST_F(TBindControllerTest, choosing_the_bound_table_again_does_nothing)
{
    FieldProcedure.SetBizClass(Table("订单明细"));
    TableProcedure.SetBizClass(Table("收款计划"));
    // Filled, not yet shown: the image box is on 本表单, the detail box on nothing.
    Fill();

    // Both indexes really move, from 0 to 1 and from -1 to 1, so Qt signals a change. The silence
    // comes from the chosen table being the one already bound.
    TableBox.setCurrentIndex(1);
    DetailBox.setCurrentIndex(1);

    EXPECT_EQ(FieldProcedure.BizClass(), Table("订单明细"));
    EXPECT_EQ(TableProcedure.BizClass(), Table("收款计划"));
    EXPECT_TRUE(Events.isEmpty());
}

TEST_F(TBindControllerTest, choosing_a_table_binds_it_and_clears_the_field)
{
    FieldProcedure.SetBizClass(Table("订单明细"));
    FieldProcedure.SetField(Table("订单明细")->GetBasePropDefine(0));
    Fill();
    FieldBinder.UpdateView();

    // UpdateView had put the image box on index 1, so going to 0 is a real change; the detail box
    // moves from -1 to 0.
    TableBox.setCurrentIndex(0);
    DetailBox.setCurrentIndex(0);

    EXPECT_EQ(FieldProcedure.BizClass(), Table("本表单"));
    EXPECT_EQ(FieldProcedure.Field(), nullptr);
    EXPECT_EQ(FieldBox.currentIndex(), -1);
    EXPECT_EQ(TableProcedure.BizClass(), Table("订单明细"));
    // Each controller reports the table first and the general change after it. The first caption
    // is the master table's own, although the box shows 本表单.
    EXPECT_EQ(Events, (QStringList{"table 销售订单", "changed", "table 订单明细", "changed"}));
}

TEST_F(TBindControllerTest, state_fields_are_never_offered_nor_shown)
{
    IOrviBizClass *master = Table("本表单");
    FieldProcedure.SetBizClass(master);
    // 状态 exists in the master table, so the binding is valid even though the field list leaves it
    // out.
    FieldProcedure.SetField(master->FindBasePropDefineByCaption(QStringLiteral("状态")));
    Fill();

    FieldBinder.UpdateView();

    EXPECT_EQ(Texts(FieldBox), (QStringList{"订单编号", "客户", "联系人", "下单日期", "金额合计"}));
    // A bound field that is not offered shows as no selection and, unlike a table from another
    // template, raises no event.
    EXPECT_EQ(FieldBox.currentIndex(), -1);
    EXPECT_TRUE(Events.isEmpty());
}

TEST_F(TBindControllerTest, choosing_a_field_binds_it)
{
    FieldProcedure.SetBizClass(Table("本表单"));
    Fill();
    FieldBinder.UpdateView();

    FieldBox.setCurrentIndex(FieldBox.findText(QStringLiteral("客户")));

    EXPECT_EQ(FieldProcedure.Field(), Table("本表单")->FindBasePropDefineByCaption(QStringLiteral("客户")));
    // As with tables, the specific event comes before the general one.
    EXPECT_EQ(Events, (QStringList{"field 客户", "changed"}));
}

TEST_F(TBindControllerTest, choices_inside_the_views_update_bracket_are_ignored)
{
    Fill();
    // Holds the bracket open until the end of the test. Fill comes before it, so the choices below
    // are the sole steps inside.
    const TOrviUpdateScope update(UpdateCtrl);

    TableBox.setCurrentIndex(1);
    DetailBox.setCurrentIndex(1);

    EXPECT_EQ(FieldProcedure.BizClass(), nullptr);
    EXPECT_EQ(TableProcedure.BizClass(), nullptr);
    EXPECT_TRUE(Events.isEmpty());
}

TEST_F(TBindControllerTest, what_a_choice_raises_is_shown_and_the_loop_is_spared)
{
    netviewstest::TModalSpy spy;
    QStringList shown;
    // The hint text is read while the view is up and kept as a string, so nothing depends on the
    // view afterwards.
    spy.OnView = [&shown](TApiView &AView) {
        shown << AView.findChild<QPlainTextEdit *>(QStringLiteral("mmoHint"))->toPlainText();
    };
    // Replaces the fixture's callback with one that raises in the middle of a choice. The error
    // has to be caught inside the slot, because Qt does not support exceptions passing through its
    // signal delivery.
    DetailBinder.OnTableChanged = [](TOrviObjectField *) { RaiseOrviError(QStringLiteral("刷新失败")); };
    Fill();

    DetailBox.setCurrentIndex(0);

    EXPECT_EQ(shown, QStringList{"刷新失败"});
    // The procedure is bound before the callback runs, so the new table stays even though the
    // callback raised.
    EXPECT_EQ(TableProcedure.BizClass(), Table("订单明细"));
}

} // namespace bindcontrollertest
