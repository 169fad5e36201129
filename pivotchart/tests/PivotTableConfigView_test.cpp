/*
 * Drives the pivot configuration panel and the label dialog through their calls and named child
 * widgets, then checks the configuration, the list boxes and the number of change reports. The
 * fixture binds one panel to one configuration, so the effect of a drop can be read from the
 * widget side and from the data side. SetUp leaves an empty configuration and a report counter at
 * zero. Tests that open a modal form first create a TPivotModalSpy, which replaces the function
 * that shows such forms and answers in place of a user.
 */
#include "PivotTableConfigView.h"

#include "OrviModalForm.h"
#include "OrviPivotTableConfig.h"
#include "PivotTableDataLabelView.h"
#include "PivotTestKit.h"
#include "QuillTest.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace pivottest::pivotpaneltest {

// Records the texts of every modal form shown and answers OK, or runs
// OnView on a view.
class TPivotModalSpy
{
public:
    TPivotModalSpy()
    {
        // The stored function captures this, so it must not outlive the spy. Create the spy before
        // the code that opens a form.
        SetShowModalForm([this](QDialog &AForm) {
            // A view goes to OnView only if the callback is set, and the answer is then whatever
            // modal result the callback's clicks left in the view. A message form, or a view
            // without a callback, falls through and is recorded.
            if (auto *view = dynamic_cast<TApiView *>(&AForm); view && OnView) {
                OnView(*view);
                return view->GetModalResult();
            }
            // The window title comes first, then the non-empty label texts, joined by bars: a form
            // titled 提示 with one message is stored as "提示|message".
            QStringList texts{AForm.windowTitle()};
            for (const QLabel *label : AForm.findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    texts << label->text();
            Shown << texts.join(u'|');
            // 1 equals QDialog::Accepted, so a recorded form counts as confirmed.
            return 1;
        });
    }
    // Clearing the hook keeps a later modal form from calling into a destroyed spy.
    ~TPivotModalSpy() { SetShowModalForm({}); }

    std::function<void(TApiView &)> OnView;
    QStringList Shown;
};

// The panel over 区域 (text), 金额 and 数量 (numbers), 商品 (text).
class TPivotConfigViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order of these calls fixes the indexes that the tests pass to DropField: 0 is 区域, 1
        // is 金额, 2 is 数量 and 3 is 商品.
        Fields.Add(QStringLiteral("区域"), lftString);
        Fields.Add(QStringLiteral("金额"), lftFloat);
        Fields.Add(QStringLiteral("数量"), lftInteger);
        Fields.Add(QStringLiteral("商品"), lftString);
        View.OnConfigChanged = [this](TOrviPivotTableConfig &) { ++Reports; };
        View.InitView(Fields.Refs(), Config);
        // InitView itself reports a change, so the counter is reset after it and the tests count
        // only their own actions.
        Reports = 0;
    }

    // Reads what the user sees in the list widget, while Names reads the labels stored in the
    // configuration. Using both shows whether the view and the data agree.
    QStringList Items(TPivotConfigArea AArea) const
    {
        QStringList texts;
        const QListWidget &list = View.ListBox(AArea);
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }
    QStringList Names(const TOrviPivotTableLabelManager &ALabels) const
    {
        QStringList names;
        for (const auto &label : ALabels)
            names << label->Name;
        return names;
    }
    // AField serves as the row in the field list too, which therefore has to keep the order of
    // Fields.
    bool Checked(int AField) const { return View.ListBox(pcaFields).item(AField)->checkState() == Qt::Checked; }

    // Members are destroyed in reverse order, so the view goes before the configuration and the
    // fields it was given by reference and pointer.
    TFieldSet Fields{QStringList()};
    TOrviPivotTableConfig Config;
    TPivotTableConfigView View;
    int Reports = 0;
};


TEST_F(TPivotConfigViewTest, new_value_labels_sum_numbers_and_count_texts)
{
    EXPECT_TRUE(View.DropField(1, pcaValue));
    EXPECT_TRUE(View.DropField(3, pcaValue));

    // The field type picks the function and the name prefix: the float 金额 is summed, the text 商品
    // is counted.
    EXPECT_EQ(Names(Config.DataLabelList()), (QStringList{"求合项: 金额", "计数项: 商品"}));
    const TOrviPivotTableLabel &sum = Config.DataLabelList().Items(0);
    EXPECT_FALSE(sum.SubtotalConfig.IsAuto);
    EXPECT_EQ(sum.SubtotalConfig.AggFunc, QStringLiteral("sum"));
    EXPECT_EQ(sum.SubtotalConfig.SubtotalType, dstRowColData);
    EXPECT_EQ(Config.DataLabelList().Items(1).SubtotalConfig.AggFunc, QStringLiteral("count"));
    // Two drops give two reports, one for each.
    EXPECT_EQ(Reports, 2);
    EXPECT_TRUE(Checked(1));
}

TEST_F(TPivotConfigViewTest, a_second_value_adds_the_sum_label_and_taking_one_out_removes_it)
{
    View.DropField(1, pcaValue);
    // A single value needs no label to tell values apart, so the columns are still empty here.
    EXPECT_TRUE(Config.ColLabelList().IsEmpty());
    View.DropField(0, pcaCol);

    View.DropField(2, pcaValue);

    // The second value brings in the label 数值, placed after the 区域 that was already there, hence
    // index 1 below.
    EXPECT_EQ(Items(pcaCol), (QStringList{"区域", "数值"}));
    EXPECT_TRUE(Config.ColLabelList().Items(1).IsSumLabel);

    // Moving the sum label to the rows first shows that it is later removed from the list it is
    // in, not just from the columns.
    EXPECT_TRUE(View.DropLabel(pcaCol, 1, pcaRow));
    EXPECT_EQ(Items(pcaRow), (QStringList{"数值"}));
    // Dropping on the field list takes the label out. One value is left, so the sum label
    // disappears as well.
    EXPECT_TRUE(View.DropLabel(pcaValue, 0, pcaFields));

    EXPECT_EQ(Items(pcaCol), (QStringList{"区域"}));
    EXPECT_TRUE(Items(pcaRow).isEmpty());
    // 金额 was used only by the value just removed, so its check mark goes too.
    EXPECT_FALSE(Checked(1));
}

TEST_F(TPivotConfigViewTest, the_sum_label_stays_in_the_title_lists)
{
    View.DropField(1, pcaValue);
    View.DropField(2, pcaValue);
    ASSERT_EQ(Items(pcaCol), (QStringList{"数值"}));

    // The sum label stands for the set of values and has no place among filters or values. Both
    // drops return false and leave it at index 0 of the columns.
    EXPECT_FALSE(View.DropLabel(pcaCol, 0, pcaFilter));
    EXPECT_FALSE(View.DropLabel(pcaCol, 0, pcaValue));
    View.PopupLabelMenu(pcaCol, 0);
    EXPECT_FALSE(View.LabelMenu().actions()[5]->isEnabled());
    View.LabelMenu().hide();

    // Between rows and columns it may move freely, and the way back restores the starting state.
    EXPECT_TRUE(View.DropLabel(pcaCol, 0, pcaRow));
    EXPECT_TRUE(View.DropLabel(pcaRow, 0, pcaCol));
    EXPECT_EQ(Items(pcaCol), (QStringList{"数值"}));
}

TEST_F(TPivotConfigViewTest, a_field_appears_once_in_a_title_list_and_any_number_of_times_in_the_values)
{
    EXPECT_TRUE(View.DropField(0, pcaRow));
    // The second drop of the same field on the same title list is refused with false instead of
    // adding a duplicate.
    EXPECT_FALSE(View.DropField(0, pcaRow));
    View.DropField(1, pcaValue);
    View.DropField(1, pcaValue);

    EXPECT_EQ(Items(pcaRow), (QStringList{"区域"}));
    EXPECT_EQ(Items(pcaValue), (QStringList{"求合项: 金额", "求合项: 金额"}));

    // Into another title list the field moves.
    View.DropField(0, pcaFilter);
    EXPECT_TRUE(Items(pcaRow).isEmpty());
    EXPECT_EQ(Items(pcaFilter), (QStringList{"区域"}));
}

TEST_F(TPivotConfigViewTest, labels_moved_between_lists_take_the_targets_defaults)
{
    View.DropField(1, pcaValue);
    View.DropField(0, pcaRow);

    // 金额 is appended behind 区域 in the rows, so index 0 in the next call is still 区域. After both
    // moves the rows hold 金额 and the values hold 区域.
    EXPECT_TRUE(View.DropLabel(pcaValue, 0, pcaRow));
    EXPECT_TRUE(View.DropLabel(pcaRow, 0, pcaValue));

    ASSERT_EQ(Names(Config.RowLabelList()), (QStringList{"金额"}));
    // Nothing of the sum settings survives the move: the label is automatic again, has no
    // function, and its name has lost the prefix.
    const TOrviSubtotalConfig &row = Config.RowLabelList().Items(0).SubtotalConfig;
    EXPECT_TRUE(row.IsAuto);
    EXPECT_TRUE(row.AggFunc.isEmpty());
    EXPECT_EQ(row.SubtotalType, dstComm);
    EXPECT_EQ(Names(Config.DataLabelList()), (QStringList{"计数项: 区域"}));
}

TEST_F(TPivotConfigViewTest, moving_within_a_list_and_below_its_end)
{
    View.DropField(0, pcaRow);
    View.DropField(1, pcaRow);
    View.DropField(2, pcaRow);
    Reports = 0;

    // A target past the end is taken as the end: with three labels, 99 puts 区域 last.
    View.MoveLabel(pcaRow, 0, 99);
    EXPECT_EQ(Items(pcaRow), (QStringList{"金额", "数量", "区域"}));
    // Moving a label onto its own position changes nothing and must not report, so the counter
    // stays at 1.
    View.MoveLabel(pcaRow, 1, 1);
    EXPECT_EQ(Reports, 1);

    // The popup decides which label the actions work on, so it has to be opened before an action
    // is triggered. Here that is 区域 at index 2, which action 2 brings to the top.
    View.PopupLabelMenu(pcaRow, 2);
    View.LabelMenu().actions()[2]->trigger();
    EXPECT_EQ(Names(Config.RowLabelList()), (QStringList{"区域", "金额", "数量"}));
    View.LabelMenu().hide();
    View.PopupLabelMenu(pcaRow, 0);
    // The first label cannot go further up, so action 0 is disabled for it.
    EXPECT_FALSE(View.LabelMenu().actions()[0]->isEnabled());
    View.LabelMenu().actions()[4]->trigger();
    EXPECT_EQ(Items(pcaRow), (QStringList{"金额", "数量"}));
    EXPECT_EQ(Reports, 2);
}

TEST_F(TPivotConfigViewTest, checking_a_field_reports_once)
{
    // Checking the text field 区域 puts it into the columns, with one report for the whole step.
    View.SetFieldChecked(0, true);

    EXPECT_EQ(Items(pcaCol), (QStringList{"区域"}));
    EXPECT_EQ(Reports, 1);

    View.DropField(0, pcaValue);
    // Unchecking removes the field from the columns and the values together and still reports
    // once: one check, one drop and one uncheck make three.
    View.SetFieldChecked(0, false);

    EXPECT_TRUE(Config.ColLabelList().IsEmpty());
    EXPECT_TRUE(Config.DataLabelList().IsEmpty());
    EXPECT_EQ(Reports, 3);
}

TEST_F(TPivotConfigViewTest, the_flags_are_stored_and_reported)
{
    auto *compact = View.findChild<QCheckBox *>(QStringLiteral("checkBoxIsCompactRowTitle"));
    auto *subtotal = View.findChild<QCheckBox *>(QStringLiteral("checkBoxIsShowRowSubtotal"));
    auto *merge = View.findChild<QCheckBox *>(QStringLiteral("checkBoxIsMergeRowTitleCells"));

    compact->click();

    EXPECT_TRUE(Config.IsCompactRowTitle());
    // isHidden looks at the widget's own state. The panel is not shown in this test, so isVisible
    // would be false for the boxes in either case.
    EXPECT_TRUE(subtotal->isHidden());
    EXPECT_TRUE(merge->isHidden());
    EXPECT_EQ(Reports, 1);
    compact->click();
    subtotal->click();
    EXPECT_TRUE(Config.IsShowRowSubtotal());
    // With compact titles off and row subtotals on, the merge box is offered again.
    EXPECT_FALSE(merge->isHidden());
}

TEST_F(TPivotConfigViewTest, loading_shows_the_labels_with_the_fields_unchecked)
{
    TFieldSet fields({QStringLiteral("区域")});
    TOrviPivotTableConfig config;
    // The label is tied to its field by the name f1, which TFieldSet gives the first field. Its
    // own name 地区 differs from the caption 区域, so the list must show the former.
    config.ReadFromJson(Json(R"({"indexList":[{"name":"地区","fieldName":"f1"}]})"), &fields);
    int reports = 0;
    View.OnConfigChanged = [&](TOrviPivotTableConfig &) { ++reports; };

    View.InitView(fields.Refs(), config);

    EXPECT_EQ(Items(pcaRow), (QStringList{"地区"}));
    // A loaded label does not tick its field, unlike one that was dropped by the user.
    EXPECT_FALSE(Checked(0));
    EXPECT_EQ(reports, 1);
}

TEST_F(TPivotConfigViewTest, a_system_configuration_choice_shows_with_two_entries)
{
    QStringList picked;
    View.OnSysConfigChanged = [&](const QString &AName) { picked << AName; };
    QWidget *panel = View.findChild<QWidget *>(QStringLiteral("pnlSysConfig"));

    // One entry leaves nothing to choose, so the panel stays hidden until a second entry arrives.
    View.UpdateSysConfigList({QStringLiteral("一")});
    EXPECT_TRUE(panel->isHidden());
    View.UpdateSysConfigList({QStringLiteral("一"), QStringLiteral("二")});
    EXPECT_FALSE(panel->isHidden());
    View.UpdateSysConfig(QStringLiteral("二"));

    // Only the explicit choice is reported; filling the list twice added nothing to picked.
    EXPECT_EQ(picked, (QStringList{"二"}));
}

TEST_F(TPivotConfigViewTest, dragging_a_field_with_the_mouse_drops_it_on_the_row_labels)
{
    View.resize(300, 600);
    View.show();
    // Item rectangles and global positions are reliable only once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
    QListWidget &fields = View.ListBox(pcaFields);
    QListWidget &rows = View.ListBox(pcaRow);
    const QPoint from = fields.visualItemRect(fields.item(0)).center() + QPoint(20, 0);
    // All mouse events are sent to the source viewport, so the drop point in the row list is
    // converted into that viewport's coordinates.
    const QPoint to = fields.viewport()->mapFromGlobal(rows.viewport()->mapToGlobal(QPoint(10, 10)));

    QTest::mousePress(fields.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    // This short move, 20 pixels counted as x plus y, exceeds Qt's default drag distance of 10.
    // The next move then carries the field to the target.
    QTest::mouseMove(fields.viewport(), from + QPoint(10, 10));
    QTest::mouseMove(fields.viewport(), to);
    QTest::mouseRelease(fields.viewport(), Qt::LeftButton, Qt::NoModifier, to);

    EXPECT_EQ(Items(pcaRow), (QStringList{"区域"}));
    EXPECT_EQ(Reports, 1);
}

TEST(TPivotTableConfigView, as_a_dialog_it_edits_a_copy_that_goes_back_on_ok_only)
{
    TPivotModalSpy spy;
    TFieldSet fields({QStringLiteral("区域"), QStringLiteral("金额")});
    TOrviPivotTableConfig config;
    config.SetComponentName(QStringLiteral("v1"));
    int answer = 2;
    // The callback reads answer by reference, so changing it between the two Execute calls
    // switches from Cancel to OK.
    spy.OnView = [&](TApiView &AView) {
        auto &panel = dynamic_cast<TPivotTableConfigView &>(AView);
        // The panel must hold another object than the caller's, otherwise Cancel could not discard
        // the drop.
        EXPECT_NE(panel.Config(), &config);
        panel.DropField(0, pcaRow);
        AView.findChild<QPushButton *>(QString::fromLatin1(answer == 1 ? "btnOK" : "btnCancel"))->click();
    };

    EXPECT_FALSE(TPivotTableConfigView::Execute(fields.Refs(), config));
    EXPECT_TRUE(config.RowLabelList().IsEmpty());
    answer = 1;
    EXPECT_TRUE(TPivotTableConfigView::Execute(fields.Refs(), config));

    ASSERT_EQ(config.RowLabelList().Count(), 1);
    // The copied-back label points to the caller's own field object, not to a duplicate.
    EXPECT_EQ(config.RowLabelList().Items(0).Field, &fields[0]);
    EXPECT_EQ(config.Name(), QStringLiteral("v1"));
}

TEST(TPivotTableDataLabelView, custom_without_a_choice_is_refused)
{
    TPivotModalSpy spy;
    TFieldSet fields({QStringLiteral("区域")});
    TOrviPivotTableLabel label;
    label.Field = &fields[0];
    label.Name = QStringLiteral("区域");
    TPivotTableDataLabelView view;
    view.LoadLabel(label);

    view.findChild<QRadioButton *>(QStringLiteral("rbCustom"))->click();
    view.Confirm();

    EXPECT_EQ(spy.Shown, (QStringList{"提示|请选择一个计算方式!"}));
    // The refusal happens before anything is written to the label, and the modal result of 0 below
    // means the dialog has not been closed.
    EXPECT_TRUE(label.SubtotalConfig.IsAuto);
    EXPECT_EQ(view.GetModalResult(), 0);
}

TEST(TPivotTableDataLabelView, ok_applies_caption_aggregation_and_placement)
{
    TPivotModalSpy spy;
    TFieldSet fields({QStringLiteral("金额")});
    TOrviPivotTableConfig config;
    config.ReadFromJson(Json(R"({"valueList":[{"name":"v","fieldName":"f1","aggFunc":"max","subtotalDataArea":"row"}]})"),
                        &fields);
    TOrviPivotTableLabel &label = config.DataLabelList().Items(0);
    spy.OnView = [](TApiView &AView) {
        EXPECT_EQ(AView.findChild<QLabel *>(QStringLiteral("lblSrcName"))->text(), QStringLiteral("字段名:金额"));
        EXPECT_TRUE(AView.findChild<QWidget *>(QStringLiteral("pnlCalcType"))->isHidden());
        auto *calc = AView.findChild<QListWidget *>(QStringLiteral("lstCalcType"));
        // The stored function max selects row 3 of the list; row 2, chosen next, is average.
        EXPECT_EQ(calc->currentRow(), 3);
        calc->setCurrentRow(2);
        // Moves the placement from the loaded "row" to the back row, which has to arrive as
        // dstBackRowData below.
        AView.findChild<QRadioButton *>(QStringLiteral("rbBackRow"))->setChecked(true);
        AView.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    };

    EXPECT_TRUE(TPivotTableDataLabelView::Execute(label));

    EXPECT_EQ(label.SubtotalConfig.AggFunc, QStringLiteral("average"));
    EXPECT_EQ(label.SubtotalConfig.SubtotalType, dstBackRowData);
    EXPECT_FALSE(label.SubtotalConfig.IsAuto);
}

} // namespace pivottest::pivotpaneltest
