// The advanced query panel of form lists.
#include "OrviCustomFilterPanelView.h"

#include "OrviFieldMap.h"
#include "OrviFilterDateEdit.h"
#include "OrviFilterDefine.h"
#include "OrviFilterItem.h"
#include "OrviModalForm.h"
#include "OrviTableMap.h"
#include "QuillTest.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

class TCustomFilterPanelTest : public ::testing::Test
{
protected:
    void TearDown() override { SetShowModalForm({}); }

    TOrviField &Field(const QString &AName, const QString &ACaption, TOrviFieldType AType)
    {
        std::unique_ptr<TOrviFieldMap> field = Table.CreateDataField();
        field->SetName(AName);
        field->SetCaption(ACaption);
        field->SetFieldType(AType);
        Fields.push_back(std::move(field));
        Define.FieldList().Add(Fields.back().get());
        return *Fields.back();
    }
    // 名称 (text), 数量 (integer), 有效 (Boolean), 日期 (date).
    void AllKinds()
    {
        Field(u"f1"_qs, u"名称"_qs, lftString);
        Field(u"f2"_qs, u"数量"_qs, lftInteger);
        Field(u"f3"_qs, u"有效"_qs, lftBoolean);
        Field(u"f4"_qs, u"日期"_qs, lftDate);
    }
    TCustomFilterPanelView &Init(int AWidth = 600)
    {
        Panel.resize(AWidth, 198);
        Panel.InitView(Define, Manager);
        Panel.OnOK = [this](TCustomFilterPanelView &) { ++OKs; };
        return Panel;
    }
    template <class T>
    T &Control(int AIndex) const
    {
        return dynamic_cast<T &>(*Panel.ControlList().at(std::size_t(AIndex)));
    }
    QString Json() const { return Manager.SaveToJson()->AsJson(); }

    TOrviTableMap Table;
    std::vector<std::unique_ptr<TOrviFieldMap>> Fields;
    TOrviCustomFilterDefine Define;
    TOrviFilterManager Manager;
    TCustomFilterPanelView Panel;
    int OKs = 0;
};

} // namespace

TEST_F(TCustomFilterPanelTest, a_panel_600_wide_lays_three_controls_and_the_buttons_in_two_columns)
{
    Field(u"f1"_qs, u"名称"_qs, lftString);
    Field(u"f2"_qs, u"规格"_qs, lftString);
    Field(u"f3"_qs, u"备注"_qs, lftMemo);
    Init(600);

    const int height = Panel.ReAlignCtrls();

    EXPECT_EQ(Panel.ColCount(), 2);
    const QList<QPoint> cells{{15, 15}, {305, 15}, {15, 50}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto &control = Control<TOrviTextFilterControl>(i);
        EXPECT_EQ(control.FEdt->pos(), cells[i] + QPoint(80, 0));
        EXPECT_EQ(control.FTitleLbl->pos(), cells[i] + QPoint(5, 2));
        EXPECT_EQ(control.FEdt->width(), 184);
    }
    EXPECT_EQ(Panel.btnOK->pos(), QPoint(474, 50));
    EXPECT_EQ(Panel.btnClear->geometry().right() + 1 + 25, 474);
    EXPECT_EQ(Panel.btnOK->text(), u"查询"_qs);
    EXPECT_EQ(Panel.btnClear->text(), u"清空"_qs);
    EXPECT_EQ(height, 90);
}

TEST_F(TCustomFilterPanelTest, a_full_last_line_puts_the_buttons_on_a_line_of_their_own)
{
    Field(u"f1"_qs, u"名称"_qs, lftString);
    Field(u"f2"_qs, u"规格"_qs, lftString);
    Init(600);

    const int height = Panel.ReAlignCtrls();

    EXPECT_EQ(Panel.btnOK->pos(), QPoint(474, 50));
    EXPECT_EQ(height, 90);
}

TEST_F(TCustomFilterPanelTest, typed_texts_contain_typed_numbers_equal_and_only_spaces_remove_the_item)
{
    AllKinds();
    Init();

    Control<TOrviTextFilterControl>(0).FEdt->setText(u" 笔 "_qs);
    Control<TOrviTextFilterControl>(1).FEdt->setText(u"12"_qs);
    const QString typed = Json();
    Control<TOrviTextFilterControl>(0).FEdt->setText(u"   "_qs);

    EXPECT_EQ(typed, QStringLiteral(R"([{"filterField":"f1","expressionList":[{"operator":10,"isAnd":true,"value":"笔"}]},)"
                                    R"({"filterField":"f2","expressionList":[{"operator":0,"isAnd":true,"value":"12"}]}])"));
    EXPECT_EQ(Manager.Count(), 1);
    EXPECT_EQ(Control<TOrviTextFilterControl>(0).FilterItem(), nullptr);
}

TEST_F(TCustomFilterPanelTest, a_number_field_takes_no_letters)
{
    AllKinds();
    Init();
    QLineEdit &edit = *Control<TOrviTextFilterControl>(1).FEdt;

    QTest::keyClicks(&edit, u"1a2"_qs);

    EXPECT_EQ(edit.text(), u"12"_qs);
}

TEST_F(TCustomFilterPanelTest, dates_give_after_the_start_and_up_to_the_end)
{
    AllKinds();
    Init();
    auto &dates = Control<TOrviDataTimeControl>(3);

    dates.FEndDateEdt->SetText(u"2024-03-31"_qs);
    const QString endOnly = Json();
    dates.FStartDateEdt->SetText(u"2024-03-01"_qs);
    const QString both = Json();
    dates.FStartDateEdt->SetText(QString());
    dates.FEndDateEdt->SetText(QString());

    EXPECT_EQ(endOnly,
              QStringLiteral(R"([{"filterField":"f4","expressionList":[{"operator":5,"isAnd":true,"value":"2024-03-31"}]}])"));
    EXPECT_EQ(both, QStringLiteral(R"([{"filterField":"f4","expressionList":[{"operator":2,"isAnd":true,"value":"2024-03-01"},)"
                                   R"({"operator":5,"isAnd":true,"value":"2024-03-31"}]}])"));
    EXPECT_EQ(Manager.Count(), 0);
    EXPECT_EQ(dates.FCenterLbl->text(), u"至"_qs);
    EXPECT_EQ(dates.FEndDateEdt->x(), dates.FStartDateEdt->x() + 80 + 5 + 15 + 5);
}

TEST_F(TCustomFilterPanelTest, a_click_on_the_check_box_gives_one_equal_expression_of_its_state)
{
    AllKinds();
    Init();
    QCheckBox &box = *Control<TOrviBoolFilterControl>(2).FCheckBox;

    box.click();
    const QString checked = Json();
    box.click();

    EXPECT_EQ(checked,
              QStringLiteral(R"([{"filterField":"f3","expressionList":[{"operator":0,"isAnd":true,"value":"True"}]}])"));
    EXPECT_EQ(Json(),
              QStringLiteral(R"([{"filterField":"f3","expressionList":[{"operator":0,"isAnd":true,"value":"False"}]}])"));
    EXPECT_EQ(box.text(), u"有效"_qs);
}

TEST_F(TCustomFilterPanelTest, the_controls_show_the_items_held_already_and_write_nothing_back)
{
    AllKinds();
    auto add = [this](const QString &AName, std::initializer_list<std::pair<TOrviFilterOperator, QString>> AExpressions) {
        TOrviFilterItem &item = *Manager.Add(std::make_unique<TOrviFilterItem>());
        item.SetField(AName);
        for (const auto &[op, value] : AExpressions)
            item.AddFilterExpression(op, value, true);
    };
    add(u"f1"_qs, {{lfoEqual, u"笔"_qs}});
    add(u"f3"_qs, {{lfoEqual, u"true"_qs}, {lfoEqual, u"false"_qs}});
    add(u"f4"_qs, {{lfoGreater, u"2024-03-01"_qs}, {lfoLessEqual, u"2024-03-31"_qs}});
    const QString before = Json();

    Init();

    EXPECT_EQ(Json(), before);
    EXPECT_EQ(Manager.Count(), 3);
    EXPECT_EQ(Control<TOrviTextFilterControl>(0).FEdt->text(), u"笔"_qs);
    EXPECT_EQ(Control<TOrviTextFilterControl>(1).FEdt->text(), QString());
    EXPECT_EQ(Control<TOrviBoolFilterControl>(2).FCheckBox->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Control<TOrviDataTimeControl>(3).FStartDateEdt->Text(), u"2024-03-01"_qs);
    EXPECT_EQ(Control<TOrviDataTimeControl>(3).FEndDateEdt->Text(), u"2024-03-31"_qs);
    EXPECT_EQ(Control<TOrviTextFilterControl>(0).FilterItem(), Manager.Items(0));
}

TEST_F(TCustomFilterPanelTest, clearing_empties_the_manager_and_the_controls_and_raises_ok_once)
{
    AllKinds();
    Init();
    Control<TOrviTextFilterControl>(0).FEdt->setText(u"笔"_qs);
    Control<TOrviBoolFilterControl>(2).FCheckBox->click();
    Manager.Add(std::make_unique<TOrviFilterItem>())->SetField(u"其他"_qs);

    Panel.btnClear->click();

    EXPECT_EQ(Manager.Count(), 0);
    EXPECT_EQ(OKs, 1);
    EXPECT_EQ(Control<TOrviTextFilterControl>(0).FEdt->text(), QString());
    EXPECT_FALSE(Control<TOrviBoolFilterControl>(2).FCheckBox->isChecked());
    EXPECT_EQ(Control<TOrviTextFilterControl>(0).FilterItem(), nullptr);
}

TEST_F(TCustomFilterPanelTest, the_query_button_raises_ok_and_leaves_the_items)
{
    AllKinds();
    Init();
    Control<TOrviTextFilterControl>(0).FEdt->setText(u"笔"_qs);

    Panel.btnOK->click();

    EXPECT_EQ(OKs, 1);
    EXPECT_EQ(Manager.Count(), 1);
}

TEST_F(TCustomFilterPanelTest, the_dialog_is_as_high_as_its_lines_and_answers_true_for_the_query_button)
{
    AllKinds();
    QString caption;
    int clientHeight = 0;
    SetShowModalForm([&](QDialog &AForm) {
        auto &panel = dynamic_cast<TCustomFilterPanelView &>(AForm);
        caption = panel.windowTitle();
        clientHeight = panel.height();
        dynamic_cast<TOrviTextFilterControl &>(*panel.ControlList().front()).FEdt->setText(u"笔"_qs);
        panel.btnOK->click();
        return panel.GetModalResult();
    });

    const bool done = TCustomFilterPanelView::Execute(Define, Manager);

    EXPECT_TRUE(done);
    EXPECT_EQ(caption, u"高级查询"_qs);
    EXPECT_EQ(clientHeight, 85 + 40);
    EXPECT_EQ(Manager.Count(), 1);
}

TEST_F(TCustomFilterPanelTest, an_inline_panel_fills_its_container)
{
    AllKinds();
    Init();
    QWidget host;
    host.resize(700, 120);

    Panel.SetInContainer(host);
    host.show();

    EXPECT_EQ(Panel.parentWidget(), &host);
    EXPECT_FALSE(Panel.isWindow());
    EXPECT_TRUE(quilltest::WaitFor([&] { return Panel.size() == host.size(); }));
    // The fixture owns the panel.
    Panel.setParent(nullptr);
}
