/*
 * Opens constant data sources of the kinds self form, clipboard and event data in their designer
 * view and checks which controls appear, what the define then holds and which rows table the view
 * derives. Each test opens a view from JSON through the fixture, then works on controls by name
 * and reads the outcome from the widgets or the define. Edits to the dialog flags and the filter
 * reach the define at once, so several tests read it without calling SaveView.
 */
#include "ConstantDataSrcProcedureView.h"

#include "OrviBizClass.h"
#include "OrviClientEventHandler.h"
#include "OrviConstantDataSrcProcedure.h"
#include "OrviPropDefine.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTreeWidget>

namespace constantviewtest {

using namespace logicdesigntest;

class TConstantDataSrcProcedureViewTest : public TLogicDesignFixture
{
protected:
    // The own form's rows of the table named ATable, stored with the dialog and both flags.
    TConstantDataSrcProcedureView &OpenSelfForm(const QString &ATable, const QString &APath)
    {
        // The three flags are stored true and the filter is filled, so a test can see what the
        // view switches off or clears. The two-argument arg() fills %1 and %2 in one pass, so a
        // percent sign in the table name is not taken for a placeholder.
        return OpenAs<TConstantDataSrcProcedureView>(
            QStringLiteral(R"({"name":"dataSrc_SelfForm","caption":"本表单","srcObject":{"type":"selfForm",)"
                           R"("className":"%1","path":"%2","filter":"数量 > 1","isShowDialog":true,)"
                           R"("isMultiSelect":true,"isIncludeHideRow":true}})")
                .arg(ATable, APath));
    }
    TConstantDataSrcProcedureView &OpenClipboard()
    {
        return OpenAs<TConstantDataSrcProcedureView>(QStringLiteral(
            R"({"name":"dataSrc_Clipboard","caption":"剪贴板","srcObject":{"type":"clipboard","isShowDialog":false}})"));
    }
    // isHidden() reads the widget's own flag, so this works without the page being on screen, and
    // a control inside a hidden panel still counts as shown.
    bool Shown(const char *AName) const { return !Control<QWidget>(AName).isHidden(); }
    bool Ticked(const char *ABox) const { return Control<QCheckBox>(ABox).isChecked(); }
    // Looks the define up again on each call, because a test that loops opens a new view in each
    // round. A procedure of another type makes the reference cast throw std::bad_cast instead of
    // returning a wrong object.
    TOrviConstantDataSrcDefine &Define() const
    {
        return dynamic_cast<TOrviConstantDataSrcProcedure &>(*Procedure).DataSrcDefine();
    }
    // The captions of the expression editor's tables and their tables, each below its own.
    static QStringList Tables(const TExpressView &AView)
    {
        QStringList result;
        for (int i = 0; i < AView.tvTableList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem &node = *AView.tvTableList->topLevelItem(i);
            result << node.text(0);
            // Goes one level deep: a node 销售订单 with the child 订单明细 gives "销售订单" and "销售订单/订单明细".
            for (int j = 0; j < node.childCount(); ++j)
                result << node.text(0) + u'/' + node.child(j)->text(0);
        }
        return result;
    }
};

TEST_F(TConstantDataSrcProcedureViewTest, the_master_table_offers_no_dialog_and_saves_it_off)
{
    OpenSelfForm(QStringLiteral("tableDefine0"), QStringLiteral("销售订单"));

    EXPECT_FALSE(Shown("pnlBottom"));
    EXPECT_EQ(Control<QPlainTextEdit>("mmoFilter").toPlainText(), "数量 > 1");
    ASSERT_TRUE(SaveView());

    // The JSON stored these flags as true and their panel stayed hidden, so false here shows that
    // saving itself turned them off.
    EXPECT_FALSE(Define().IsShowDlg);
    EXPECT_FALSE(Define().IsMultiSelect);
    EXPECT_FALSE(dynamic_cast<TOrviSelfData &>(Define()).IsIncludeHideRow);
}

TEST_F(TConstantDataSrcProcedureViewTest, a_detail_table_offers_the_hidden_rows_and_saves_them)
{
    OpenSelfForm(QStringLiteral("tableDefine1"), QStringLiteral("销售订单.订单明细"));

    EXPECT_TRUE(Shown("pnlBottom"));
    EXPECT_TRUE(Shown("chkIncludeHideRow"));
    EXPECT_TRUE(Shown("chkComposeMultiRecAsOne"));
    EXPECT_TRUE(Ticked("chkShowDlg"));
    EXPECT_TRUE(Shown("chkMultiSelect"));
    EXPECT_TRUE(Ticked("chkIncludeHideRow"));
    // Filling the controls from stored values must not count as an edit, so this has to be checked
    // before the click below.
    EXPECT_FALSE(View->Changed());

    // Only this box goes from true to false; the other two flags must come through the same save
    // still true.
    Click("chkIncludeHideRow");
    ASSERT_TRUE(SaveView());

    EXPECT_FALSE(dynamic_cast<TOrviSelfData &>(Define()).IsIncludeHideRow);
    EXPECT_TRUE(Define().IsShowDlg);
    EXPECT_TRUE(Define().IsMultiSelect);
}

TEST_F(TConstantDataSrcProcedureViewTest, ticking_multi_select_ticks_the_dialog)
{
    OpenClipboard();
    EXPECT_FALSE(Shown("chkMultiSelect"));

    // The box is hidden at this point, so its state is set directly; setChecked() still emits
    // toggled when the state changes, which is enough to pull the dialog box along.
    Control<QCheckBox>("chkMultiSelect").setChecked(true);

    EXPECT_TRUE(Ticked("chkShowDlg"));
    EXPECT_TRUE(Shown("chkMultiSelect"));
    EXPECT_TRUE(Define().IsShowDlg);
    EXPECT_TRUE(Define().IsMultiSelect);
    EXPECT_TRUE(View->Changed());
}

TEST_F(TConstantDataSrcProcedureViewTest, the_dialog_box_decides_whether_multi_select_shows)
{
    OpenSelfForm(QStringLiteral("tableDefine1"), QStringLiteral("订单明细"));

    Click("chkShowDlg");

    EXPECT_FALSE(Shown("chkMultiSelect"));
    EXPECT_FALSE(Define().IsShowDlg);
    // The count stands at exactly 1 after opening and one click, so a change reported twice would
    // fail here.
    EXPECT_EQ(Notified, 1);
}

TEST_F(TConstantDataSrcProcedureViewTest, clearing_the_filter_asks_first)
{
    for (const int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        OpenSelfForm(QStringLiteral("tableDefine1"), QStringLiteral("订单明细"));
        // Drops what the previous round recorded, so the check below sees this round's question
        // alone. The answer has to be in place before the click, since the question comes up
        // during it.
        Spy.Shown.clear();
        Spy.Answers = {answer};

        Click("btnClearFilter");

        EXPECT_EQ(Spy.Shown, QStringList{"询问|是否清空过滤条件?"});
        // With mrNo the filter stays "数量 > 1" and the view unchanged; with mrYes the filter
        // becomes empty and the view counts as changed.
        EXPECT_EQ(Define().Filter(), answer == mrYes ? "" : "数量 > 1");
        EXPECT_EQ(Control<QPlainTextEdit>("mmoFilter").toPlainText(), Define().Filter());
        EXPECT_EQ(View->Changed(), answer == mrYes);
    }
}

TEST_F(TConstantDataSrcProcedureViewTest, the_filter_editor_offers_the_kinds_data)
{
    const struct
    {
        const char *Name;
        std::function<void()> Open;
        QString Alias;
    } cases[] = {
        {"detail table", [this] { OpenSelfForm(QStringLiteral("tableDefine1"), QStringLiteral("订单明细")); },
         "销售订单/订单明细"},
        {"clipboard", [this] { OpenClipboard(); }, "剪贴板数据源"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Open();
        QStringList tables;
        // The hook fills this round's local list by reference, so it is set anew in each round
        // before the editor opens.
        OnExpressView = [&tables](TExpressView &AView) { tables = Tables(AView); };
        // The blanks around the answer are deliberate input: the define and the memo must both end
        // up with "单价 > 2".
        ExpressAnswer = QStringLiteral(" 单价 > 2 ");

        Click("btnEditFilter");

        EXPECT_TRUE(tables.contains(c.Alias)) << tables.join(u',').toStdString();
        EXPECT_EQ(Define().Filter(), "单价 > 2");
        EXPECT_EQ(Control<QPlainTextEdit>("mmoFilter").toPlainText(), "单价 > 2");
    }
}

TEST_F(TConstantDataSrcProcedureViewTest, the_rows_table_is_a_copy_of_the_own_table_with_the_row_number)
{
    TConstantDataSrcProcedureView &view = OpenSelfForm(QStringLiteral("tableDefine1"), QStringLiteral("订单明细"));

    IOrviBizClass *table = view.GetDataSrcClass();

    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetCaption(), "数据源");
    QStringList fields;
    for (int i = 0; i < table->GetBasePropDefineCount(); ++i)
        fields << table->GetBasePropDefine(i)->Caption();
    EXPECT_EQ(fields, (QStringList{"商品", "数量", "单价", "金额", "_rowNo"}));
    // The own table still has its four fields while the rows table has five, so _rowNo was added
    // to a copy and the template was left alone.
    EXPECT_EQ(Template->FindTableMapByName(QStringLiteral("tableDefine1"))->Count(), 4);
}

TEST_F(TConstantDataSrcProcedureViewTest, a_device_event_gives_its_devices_table)
{
    // The event has to exist and be handed to the host before the view opens, because the event
    // data source in the JSON names no table of its own.
    TOrviClientEventHandler *event = Formula->AddDeviceNotifyEvent();
    Host.InitEvent(event, false);

    TConstantDataSrcProcedureView &view = OpenAs<TConstantDataSrcProcedureView>(
        QStringLiteral(R"({"name":"dataSrc_EventData","caption":"设备","srcObject":{"type":"eventData"}})"));

    ASSERT_TRUE(view.GetDataSrcClass());
    EXPECT_TRUE(view.GetDataSrcClass()->FindBasePropDefineByName(QStringLiteral("_rowNo")));
}

} // namespace constantviewtest
